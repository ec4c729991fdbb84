// The page around the web build: the runs it asks for, the DOM's input as
// host events for the program (which runs in worker.js, so that the page's
// main thread stays free), the pointer and the bell that the program asks
// for, and control.ini in localStorage.
"use strict";

const params = new URLSearchParams(location.search);
const canvas = document.getElementById("screen");
const profileKey = "gyrelles/control.ini";

// Host event kinds, in the order of win16::HostEventKind.
const KeyDown = 0, KeyUp = 1, MouseMove = 2, ButtonDown = 3, ButtonUp = 4, FocusLost = 5, Close = 6,
      ScreenResized = 7;

// The runs the page knows: the saver in the page as `gyrelles --window` runs it,
// setup as `gyr /c`, the saver full screen or covering the page as `gyr /s`.
const runs = {
  window: { commandLine: "/s", input: false },
  setup: { commandLine: "/c", input: true },
  saver: { commandLine: "/s", input: true },
};

const state = {
  mode: "loading",     // the run now going, or "loading" and "ended"
  next: null,          // the run asked for while another ends
  exitCodes: [],       // of every run that ended, for tests
  windows: [],         // the top-level windows as win16 last told them
  presents: 0,
};
window.gyrelles = state;

function status(text) { document.getElementById("status").textContent = text; }

// --- control.ini: localStorage holds its bytes, one character each --------------
function bytesOf(text) { return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xFF); }
function textOf(bytes) { let t = ""; for (const b of bytes) t += String.fromCharCode(b); return t; }

// --- the program, in a worker; the host's page half -----------------------------
const worker = new Worker("worker.js");
const offscreen = canvas.transferControlToOffscreen();
worker.postMessage({ canvas: offscreen }, [offscreen]);
const cursors = ["none", "default", "text", "wait", "crosshair", "n-resize", "move"];
let audio = null;
let reads = 0;
const pendingReads = new Map();

function post(kind, fields = {}) {
  worker.postMessage({ event: [kind, fields.vk | 0, fields.ch | 0, fields.modifiers | 0, fields.button | 0,
                               fields.x | 0, fields.y | 0] });
}

function beep() {
  if (params.has("quiet")) return;
  try {
    audio = audio || new AudioContext();
    if (audio.state !== "running") return;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    gain.gain.value = 0.08;
    tone.frequency.value = 880;
    tone.connect(gain).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.08);
  } catch (_) { /* no sound: the beep is only a courtesy */ }
}

function runEnded(exitCode) {
  state.exitCodes.push(exitCode);
  const ended = state.mode;
  state.mode = "ended";
  document.body.dataset.mode = "ended";
  if (ended === "saver" && document.fullscreenElement) document.exitFullscreen().catch(() => {});
  if (!state.next && !params.has("virtual")) state.next = "window";
  if (state.next) startNext();
}

worker.onmessage = ({ data }) => {
  if (data.presents !== undefined) {
    state.presents++;
    state.programBusyMs = data.busyMs;
  }
  else if (data.cursor !== undefined) canvas.style.cursor = cursors[data.cursor] || "default";
  else if (data.windows) state.windows = data.windows;
  else if (data.beep) beep();
  else if (data.profile !== undefined) {
    if (data.profile === null) localStorage.removeItem(profileKey);
    else localStorage.setItem(profileKey, textOf(data.profile));
  } else if (data.ended !== undefined) runEnded(data.ended);
  else if (data.read) {
    pendingReads.get(data.read)(data);
    pendingReads.delete(data.read);
  }
};

// The canvas's pixels as RGBA, for tests.
state.readPixels = () => new Promise((resolve) => {
  const id = ++reads;
  pendingReads.set(id, resolve);
  worker.postMessage({ read: id });
});

// --- runs ------------------------------------------------------------------------
function screenSize() {
  if (params.has("size")) {
    const [w, h] = params.get("size").split("x").map(Number);
    return { width: w, height: h };
  }
  return { width: Math.max(1, window.innerWidth), height: Math.max(1, window.innerHeight) };
}

function startNext() {
  const mode = state.next;
  state.next = null;
  const { width, height } = screenSize();
  const run = { width, height, commandLine: runs[mode].commandLine, timerMs: Number(params.get("timer-ms")) || 0,
                // A switch for measurements that no text documents: 1 mirrors every scene, 2 none.
                mirroring: Number(params.get("test-mirroring")) || 0 };
  if (params.has("virtual")) {
    run.virtual = true;
    run.startTick = Number(params.get("start-tick")) || 0;
    run.durationMs = Number(params.get("duration-ms")) || 0;
  }
  state.mode = mode;
  state.size = { width, height };
  document.body.dataset.mode = mode;
  canvas.style.width = width + "px";
  canvas.style.height = height + "px";
  // Every host starts with the arrow; the program changes it from there.
  canvas.style.cursor = "default";
  if (runs[mode].input) canvas.focus();
  const text = localStorage.getItem(profileKey);
  worker.postMessage({ start: run, profile: text === null ? null : bytesOf(text) });
}

// Asks for a run: at once when none runs, else after the running one has
// ended, which a Close asks it to do.
function ask(mode) {
  state.next = mode;
  if (state.mode === "ended") startNext();
  else if (state.mode !== "loading") post(Close);
}

// --- input -----------------------------------------------------------------------
const codes = {
  Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10, ShiftRight: 0x10,
  ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12, Pause: 0x13, CapsLock: 0x14,
  Escape: 0x1B, Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24, ArrowLeft: 0x25,
  ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, PrintScreen: 0x2C, Insert: 0x2D, Delete: 0x2E,
  NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E, NumpadDivide: 0x6F,
  NumLock: 0x90, ScrollLock: 0x91, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC, Minus: 0xBD, Period: 0xBE,
  Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC, BracketRight: 0xDD, Quote: 0xDE,
};

function virtualKeyOf(event) {
  const code = event.code || "";
  if (codes[code]) return codes[code];
  let match = /^Key([A-Z])$/.exec(code);
  if (match) return match[1].charCodeAt(0);
  if ((match = /^Digit([0-9])$/.exec(code))) return 0x30 + Number(match[1]);
  if ((match = /^Numpad([0-9])$/.exec(code))) return 0x60 + Number(match[1]);
  if ((match = /^F([0-9]+)$/.exec(code))) return 0x6F + Number(match[1]);
  return event.keyCode & 0xFF;
}

const typed = { Enter: 13, Tab: 9, Backspace: 8, Escape: 27 };

function characterOf(event) {
  if (typed[event.key] !== undefined) return typed[event.key];
  if (event.key.length !== 1 || (event.ctrlKey && !event.altKey)) return 0;
  const code = event.key.charCodeAt(0);
  return code < 256 ? code : 0;
}

function modifiersOf(event) { return (event.altKey ? 1 : 0) | (event.shiftKey ? 2 : 0) | (event.ctrlKey ? 4 : 0); }

function takesInput() { return state.mode !== "loading" && state.mode !== "ended" && runs[state.mode].input; }

function key(kind) {
  return (event) => {
    noteActivity();
    if (!takesInput()) return;
    event.preventDefault();
    if (kind === KeyDown && audio && audio.state === "suspended") audio.resume();
    post(kind, { vk: virtualKeyOf(event), ch: kind === KeyDown ? characterOf(event) : 0,
                 modifiers: modifiersOf(event) });
  };
}
window.addEventListener("keydown", key(KeyDown));
window.addEventListener("keyup", key(KeyUp));

function pointAt(event) {
  const box = canvas.getBoundingClientRect();
  return { x: Math.floor((event.clientX - box.left) * state.size.width / box.width),
           y: Math.floor((event.clientY - box.top) * state.size.height / box.height) };
}
const buttons = [0, 2, 1];  // DOM buttons: left, middle, right; ours: Left, Right, Middle
function mouse(kind) {
  return (event) => {
    noteActivity();
    if (!takesInput()) return;
    event.preventDefault();
    const { x, y } = pointAt(event);
    post(kind, { x, y, button: buttons[event.button] | 0, modifiers: modifiersOf(event) });
  };
}
canvas.addEventListener("mousemove", mouse(MouseMove));
canvas.addEventListener("mousedown", mouse(ButtonDown));
canvas.addEventListener("mouseup", mouse(ButtonUp));
canvas.addEventListener("contextmenu", (event) => event.preventDefault());
canvas.tabIndex = -1;
window.addEventListener("blur", () => { if (takesInput()) post(FocusLost); });
window.addEventListener("resize", () => {
  if (params.has("size") || state.mode === "loading" || state.mode === "ended") return;
  const { width, height } = screenSize();
  state.size = { width, height };
  canvas.style.width = width + "px";
  canvas.style.height = height + "px";
  post(ScreenResized, { x: width, y: height });
});

// --- idle minutes ----------------------------------------------------------------
let idleTimer = 0;
function noteActivity() {
  clearTimeout(idleTimer);
  const minutes = Number(document.getElementById("idle").value);
  if (minutes > 0) idleTimer = setTimeout(() => { if (state.mode === "window") ask("saver"); }, minutes * 60000);
}
document.getElementById("idle").addEventListener("change", (event) => {
  localStorage.setItem("gyrelles/idle-minutes", event.target.value);
  noteActivity();
});
document.getElementById("idle").value = localStorage.getItem("gyrelles/idle-minutes") || "0";
document.addEventListener("pointermove", noteActivity, { passive: true });

// --- the buttons -----------------------------------------------------------------
document.getElementById("setup").addEventListener("click", () => ask("setup"));
document.getElementById("fullscreen").addEventListener("click", () => {
  const request = document.documentElement.requestFullscreen
    ? document.documentElement.requestFullscreen().catch(() => {}) : Promise.resolve();
  // The saver starts when the page has its full size, or at once without it.
  request.then(() => ask("saver"));
});
document.getElementById("download").addEventListener("click", () => {
  const text = localStorage.getItem(profileKey) || "";
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytesOf(text)], { type: "text/plain" }));
  link.download = "control.ini";
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  status(text ? "control.ini downloaded." : "No settings saved yet: control.ini is empty.");
});
document.getElementById("load").addEventListener("change", async (event) => {
  const file = event.target.files[0];
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  localStorage.setItem(profileKey, textOf(bytes));
  event.target.value = "";
  status("Loaded " + file.name + "; the saver starts again with its settings.");
  ask("window");
});

// --- the first run ---------------------------------------------------------------
state.mode = "ended";
ask(params.get("mode") || "window");
noteActivity();
