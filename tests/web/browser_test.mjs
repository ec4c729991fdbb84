// The page in headless chromium, against the native programs:
//   pixels   the canvas of a virtual-clock run is exactly the PNG that
//            `gyrelles --record` wrote for the same size, start tick, length
//            and settings (the cases of run.sh);
//   setup    the setup dialog by mouse and keyboard leaves in localStorage
//            exactly the control.ini that gyr /c wrote for the same actions;
//   load     a control.ini loaded through the page is kept as it stands;
//   password a password set in setup, then full screen: a wrong password shows
//            the notice, the right one ends saver mode.
// Screenshots of the page, the setup dialog and the prompt go to the shots
// folder. Usage: node browser_test.mjs CHROMIUM PAGE_DIR WORK_DIR SHOTS_DIR
import { launch, openPage, evaluate, until, serve } from "./cdp.mjs";
import { readFile, writeFile, mkdtemp } from "node:fs/promises";
import { join } from "node:path";

const [chromium, pageDir, workDir, shotsDir] = process.argv.slice(2);
const cases = JSON.parse(await readFile(join(workDir, "cases.json"), "utf8"));
let failures = 0;
function fail(message) {
  console.error("FAIL: " + message);
  failures++;
}

const server = await serve({ "/refs/": join(workDir, "refs"), "/": pageDir });
const browser = await launch(chromium, await mkdtemp(join(workDir, "chromium-")));
const width = 1024, height = 768;
const page = await openPage(browser, width, height);

async function open(query, profileText) {
  // localStorage belongs to the origin: set it from a page of the origin
  // that runs nothing, then load the page itself.
  await page.send("Page.navigate", { url: server.url + "/refs/blank.html" });
  await until(page, "document.readyState !== 'loading'");
  await evaluate(page, profileText === null ? "localStorage.clear()"
    : `localStorage.clear(), localStorage.setItem("gyrelles/control.ini", ${JSON.stringify(profileText)})`);
  await page.send("Page.navigate", { url: server.url + "/" + query });
  await until(page, "window.gyrelles !== undefined && gyrelles.mode !== 'loading'");
}

async function shot(name) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  await writeFile(join(shotsDir, name), Buffer.from(data, "base64"));
}

// A step that times out leaves a screenshot of where it stood.
page.onTimeout = () => shot("failure.png");

try {

// --- same pixels as the native recorder -----------------------------------------
for (const run of cases) {
  await open(`?virtual=1&quiet&size=${run.size}&start-tick=${run.startTick}&duration-ms=${run.durationMs}` +
             `&timer-ms=55`, run.profile);
  await until(page, "gyrelles.exitCodes.length === 1", 60000);
  const result = await evaluate(page, `(async () => {
    const response = await fetch("/refs/${run.name}.png");
    const picture = await createImageBitmap(await response.blob(),
      { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const scratch = new OffscreenCanvas(picture.width, picture.height).getContext("2d");
    scratch.drawImage(picture, 0, 0);
    const expected = scratch.getImageData(0, 0, picture.width, picture.height).data;
    const screen = await gyrelles.readPixels();
    const got = screen.pixels;
    let differing = 0, first = -1;
    for (let i = 0; i < expected.length; i += 4) {
      if (got[i] !== expected[i] || got[i + 1] !== expected[i + 1] || got[i + 2] !== expected[i + 2]) {
        if (first < 0) first = i / 4;
        differing++;
      }
    }
    return { size: screen.width + "x" + screen.height, expected: picture.width + "x" + picture.height,
             differing, first, exitCode: gyrelles.exitCodes[0], presents: gyrelles.presents };
  })()`);
  if (result.size !== result.expected) fail(`${run.name}: the canvas is ${result.size}, the recording ${result.expected}`);
  else if (result.differing !== 0) {
    fail(`${run.name}: ${result.differing} pixels differ from gyrelles --record, the first at ` +
         `(${result.first % Number(run.size.split("x")[0])}, ${Math.floor(result.first / Number(run.size.split("x")[0]))})`);
  } else if (result.presents < 2) fail(`${run.name}: the page presented ${result.presents} frames`);
  else console.log(`pixels ${run.name}: ${result.size} as gyrelles --record (${result.presents} frames)`);
}

// --- input ------------------------------------------------------------------------
const special = { Enter: [13, "Enter", "\r"], Tab: [9, "Tab", ""], Alt: [18, "AltLeft", ""] };
async function key(name, modifiers = 0) {
  let [vk, code, text] = special[name] || [name.toUpperCase().charCodeAt(0), "Key" + name.toUpperCase(), name];
  if (modifiers & 1) text = "";
  await page.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", key: name, code,
                                              windowsVirtualKeyCode: vk, text, modifiers });
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: name, code, windowsVirtualKeyCode: vk,
                                              modifiers });
}
async function alt(letter) {
  await page.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Alt", code: "AltLeft",
                                              windowsVirtualKeyCode: 18, modifiers: 1 });
  await key(letter, 1);
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Alt", code: "AltLeft", windowsVirtualKeyCode: 18 });
}
async function type(text) { for (const letter of text) await key(letter); }
async function click(x, y) {
  await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
  await page.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
  await page.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
}
// A point of the setup dialog in dialog units, as tests/e2e/x11_setup.sh
// finds it: 1.5 pixels a unit in Helv 8, inside the frame and the caption.
async function inDialog(dx, dy) {
  const [dialog] = await evaluate(page, "gyrelles.windows");
  return [dialog.left + 4 + Math.floor(dx * 3 / 2), dialog.top + 23 + Math.floor(dy * 3 / 2)];
}
const profile = () => evaluate(page, "localStorage.getItem('gyrelles/control.ini')");
const dialogCount = (count) => `gyrelles.windows.filter((w) => !(w.left === 0 && w.top === 0 && w.right === ${width}` +
                               ` && w.bottom === ${height})).length === ${count}`;

// --- setup by mouse and keyboard --------------------------------------------------
await open("?quiet", null);
await until(page, "gyrelles.mode === 'window' && gyrelles.presents > 40");
await shot("page.png");
await click(...await evaluate(page, `(() => { const b = document.getElementById("setup").getBoundingClientRect();
                                             return [Math.round(b.x + b.width / 2), Math.round(b.y + b.height / 2)]; })()`));
await until(page, "gyrelles.mode === 'setup' && " + dialogCount(1));
await shot("setup.png");
// The arrow over the dialogs; hidden over the saver (below).
await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: 300, y: 150 });
await until(page, "document.getElementById('screen').style.cursor === 'default'");
for (let i = 0; i < 3; i++) await click(...await inDialog(73, 22));
await alt("p");
await key("Enter");
await until(page, "gyrelles.mode === 'window'");
const expectedSetup = await readFile(join(workDir, "setup-control.ini"), "latin1");
const stored = await profile();
if (stored !== expectedSetup) fail(`setup stored ${JSON.stringify(stored)}, gyr /c wrote ${JSON.stringify(expectedSetup)}`);
else console.log("setup: localStorage holds what gyr /c wrote, byte for byte");

// --- loading a control.ini -----------------------------------------------------
await open("?quiet", null);
const { root } = await page.send("DOM.getDocument");
const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#load" });
await page.send("DOM.setFileInputFiles", { nodeId, files: [join(workDir, "setup-control.ini")] });
await until(page, `localStorage.getItem("gyrelles/control.ini") === ${JSON.stringify(expectedSetup)}`);
// The saver starts again with the loaded settings.
await until(page, "gyrelles.exitCodes.length === 1 && gyrelles.mode === 'window'");
console.log("load: the chosen file is control.ini, byte for byte");

// --- a password, then full screen --------------------------------------------------
await open("?mode=setup&quiet", null);
await until(page, "gyrelles.mode === 'setup' && " + dialogCount(1));
await alt("p");
await alt("s");
await until(page, dialogCount(2));
await type("gyrelles");
await key("Tab");
await type("gyrelles");
await key("Enter");
await until(page, dialogCount(1));
await key("Enter");
await until(page, "gyrelles.mode === 'window'");
const withPassword = await profile();
if (!/^Password=m\{O\('Hgv\r?$/m.test(withPassword || "") || !/^PWProtected=1\r?$/m.test(withPassword || "")) {
  fail(`setup with a password stored ${JSON.stringify(withPassword)}`);
}
const fullScreen = await evaluate(page, `(() => { const b = document.getElementById("fullscreen").getBoundingClientRect();
                                             return [Math.round(b.x + b.width / 2), Math.round(b.y + b.height / 2)]; })()`);
await click(...fullScreen);
await until(page, "gyrelles.mode === 'saver' && gyrelles.presents > 0");
// A move of a pixel is no input to the saver, but it asks for the pointer.
await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: fullScreen[0] + 1, y: fullScreen[1] });
await until(page, "document.getElementById('screen').style.cursor === 'none'");
const endedBefore = await evaluate(page, "gyrelles.exitCodes.length");
await key("a");
await until(page, dialogCount(1));
await shot("prompt.png");
await type("wrong");
await key("Enter");
// The notice comes over the prompt; its OK ends the prompt too.
await until(page, dialogCount(2));
await shot("notice.png");
if ((await evaluate(page, "gyrelles.mode")) !== "saver") fail("a wrong password ended saver mode");
await key("Enter");
await until(page, dialogCount(0));
if ((await evaluate(page, "gyrelles.mode")) !== "saver") fail("the notice's OK ended saver mode");
await key("a");
await until(page, dialogCount(1));
await type("gyrelles");
await key("Enter");
await until(page, `gyrelles.exitCodes.length > ${endedBefore}`);
console.log("password: the wrong one showed the notice, the right one ended saver mode");

} catch (error) {
  fail(error.stack || String(error));
}
if (failures > 0) console.error(page.console.join("\n"));
await browser.close();
await server.close();
process.exit(failures > 0 ? 1 : 0);
