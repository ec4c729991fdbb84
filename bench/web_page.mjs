// The page of `make web` in headless chromium at 1920 x 1080: for each case
// the frames a second it keeps and the share of the page's main thread that
// is busy (CDP Performance.getMetrics' TaskDuration over the wall time) and
// the share the program's worker spends outside its waits, how
// long opening the setup dialog takes from the button to the dialog on the
// canvas, and how much the page loads, plain and gzip-compressed.
// Usage: node bench/web_page.mjs CHROMIUM PAGE_DIR [SECONDS]; with
// GYRELLES_BENCH_OPENING_ONLY set, only the opening of setup is measured.
import { launch, openPage, evaluate, until, serve } from "../tests/web/cdp.mjs";
import { readFile, readdir, mkdtemp, rm } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { tmpdir } from "node:os";

const [chromium, pageDir, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText) || 10;
const width = 1920, height = 1080;

let plain = 0, packed = 0;
for (const file of await readdir(pageDir)) {
  if (!/\.(html|js|css|wasm)$/.test(file)) continue;
  const bytes = await readFile(join(pageDir, file));
  plain += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
}
console.log(`load: ${(plain / 1024).toFixed(0)} KiB, ${(packed / 1024).toFixed(0)} KiB gzip-compressed (goal: under 1.5 MB)`);

const server = await serve({ "/": pageDir });
const profileDir = await mkdtemp(join(tmpdir(), "gyrelles-bench-"));
const browser = await launch(chromium, profileDir, [`--window-size=${width},${height}`]);
const page = await openPage(browser, width, height);
await page.send("Performance.enable", { timeDomain: "timeTicks" });

async function metrics() {
  const { metrics: list } = await page.send("Performance.getMetrics");
  return Object.fromEntries(list.map((m) => [m.name, m.value]));
}

const cases = process.env.GYRELLES_BENCH_OPENING_ONLY ? [] : [
  { name: "defaults", profile: null, query: "" },
  { name: "heaviest (99 gyrelles, 200-pixel pen, eraser, mirrored)",
    profile: "[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n", query: "&test-mirroring=1" },
  { name: "heaviest at the 10 ms pace",
    profile: "[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n", query: "&test-mirroring=1&timer-ms=10" },
];
for (const run of cases) {
  await page.send("Page.navigate", { url: server.url + "/index.html?quiet" });
  await until(page, "window.gyrelles !== undefined");
  await evaluate(page, run.profile === null ? "localStorage.clear()"
    : `localStorage.setItem("gyrelles/control.ini", ${JSON.stringify(run.profile)})`);
  await page.send("Page.navigate", { url: server.url + "/index.html?quiet" + run.query });
  await until(page, "window.gyrelles !== undefined && gyrelles.mode === 'window' && gyrelles.presents > 5");
  // A second to settle, then the measured stretch.
  await new Promise((r) => setTimeout(r, 1000));
  const before = await metrics();
  const framesBefore = await evaluate(page, "gyrelles.presents");
  const programBefore = await evaluate(page, "gyrelles.programBusyMs");
  const started = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const elapsed = (Date.now() - started) / 1000;
  const after = await metrics();
  const frames = (await evaluate(page, "gyrelles.presents")) - framesBefore;
  const busy = (after.TaskDuration - before.TaskDuration) / elapsed;
  const program = ((await evaluate(page, "gyrelles.programBusyMs")) - programBefore) / 1000 / elapsed;
  console.log(`${run.name}: ${(frames / elapsed).toFixed(1)} frames a second, main thread busy ` +
              `${(busy * 100).toFixed(1)} % (goals: 18.2 at 55 ms, 25 %); the program's worker busy ` +
              `${(program * 100).toFixed(1)} %`);
}

// Opening setup: from the button's click to the dialog's first frame.
const openings = [];
for (let i = 0; i < 5; i++) {
  await page.send("Page.navigate", { url: server.url + "/index.html?quiet" });
  await until(page, "window.gyrelles !== undefined && gyrelles.mode === 'window' && gyrelles.presents > 5");
  // As a user would click: a moment after the page has come up.
  await new Promise((r) => setTimeout(r, 1500));
  openings.push(await evaluate(page, `new Promise((resolve) => {
    const start = performance.now();
    const presents = () => gyrelles.presents;
    document.getElementById("setup").click();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      if (gyrelles.mode === "setup" && gyrelles.windows.length > 0 && gyrelles.presents > 0) {
        resolve(performance.now() - start);
      } else channel.port2.postMessage(0);
    };
    gyrelles.presents = 0;
    channel.port2.postMessage(0);
  })`));
}
openings.sort((a, b) => a - b);
console.log(`opening setup: median ${openings[2].toFixed(1)} ms, worst ${openings[4].toFixed(1)} ms of 5 ` +
            `(goal: under one 55 ms tick)`);
await browser.close();
await server.close();
await rm(profileDir, { recursive: true, force: true });
