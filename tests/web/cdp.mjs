// A small client of the Chrome DevTools protocol over chromium's
// --remote-debugging-pipe (messages as JSON, each ended by a NUL byte; we
// write on the browser's descriptor 3 and read its descriptor 4), and a
// static file server for the page. No npm package is needed.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

export async function launch(chromium, userDataDir, extraArguments = []) {
  const browser = spawn(chromium, [
    "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--disable-gpu", "--disable-extensions", "--mute-audio", "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
    `--user-data-dir=${userDataDir}`, ...extraArguments, "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let log = "";
  browser.stderr.on("data", (chunk) => { log += chunk; });
  const toBrowser = browser.stdio[3];
  const fromBrowser = browser.stdio[4];
  let nextId = 1;
  const pending = new Map();
  const listeners = [];
  let buffered = "";
  fromBrowser.on("data", (chunk) => {
    buffered += chunk.toString("utf8");
    let end;
    while ((end = buffered.indexOf("\0")) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      if (message.id && pending.has(message.id)) {
        const { resolve, reject, method } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const exited = new Promise((resolve) => browser.on("exit", resolve));
  exited.then(() => { for (const { reject } of pending.values()) reject(new Error("chromium ended:\n" + log)); });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject, method });
    toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  });
  return {
    send,
    on(listener) { listeners.push(listener); },
    async close() {
      try { await send("Browser.close"); } catch (_) { /* already gone */ }
      await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
      browser.kill("SIGKILL");
    },
    log: () => log,
  };
}

// A tab of its own: every call goes to its session.
export async function openPage(browser, width, height) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = {
    send: (method, params) => browser.send(method, params, sessionId),
    sessionId,
    console: [],
  };
  browser.on((message) => {
    if (message.sessionId !== sessionId) return;
    if (message.method === "Runtime.consoleAPICalled") {
      page.console.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
    } else if (message.method === "Runtime.exceptionThrown") {
      page.console.push("exception: " + JSON.stringify(message.params.exceptionDetails.exception?.description ??
                                                        message.params.exceptionDetails.text));
    }
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
  return page;
}

// The value of an expression in the page, promises awaited.
export async function evaluate(page, expression) {
  const { result, exceptionDetails } = await page.send("Runtime.evaluate",
    { expression, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return result.value;
}

// Polls an expression until it is true, every 20 ms for at most the time.
export async function until(page, expression, milliseconds = 20000) {
  const end = Date.now() + milliseconds;
  for (;;) {
    if (await evaluate(page, expression)) return;
    if (Date.now() > end) {
      if (page.onTimeout) await page.onTimeout();
      const seen = await evaluate(page, "JSON.stringify(window.gyrelles && [gyrelles.mode, gyrelles.windows])");
      throw new Error(`timed out waiting for ${expression}\n(the page: ${seen})\n` + page.console.join("\n"));
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                ".png": "image/png", ".html": "text/html" };

// Serves each folder of the map under its prefix ("/" for the page).
export function serve(folders) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    for (const [prefix, folder] of Object.entries(folders)) {
      if (!path.startsWith(prefix)) continue;
      const relative = normalize(path.slice(prefix.length) || "index.html");
      if (relative.startsWith("..")) break;
      try {
        const body = await readFile(join(folder, relative === "." ? "index.html" : relative));
        response.writeHead(200, { "Content-Type": types[extname(relative)] || "application/octet-stream",
                                  "Cache-Control": "no-store" });
        response.end(body);
        return;
      } catch (_) { break; }
    }
    response.writeHead(404);
    response.end();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((r) => server.close(r)),
  })));
}
