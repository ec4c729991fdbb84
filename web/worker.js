// The program's side of the page: a worker that runs the web build, so that
// its drawing, its palette's conversion and its waits never take the page's
// main thread. It is the host's JavaScript half (Module.host, called from
// src/host/web): it draws into the canvas that the page handed over as an
// OffscreenCanvas, takes the page's input as host events, and tells the page
// what the page must do itself (the pointer's shape, the bell, control.ini
// for localStorage, the end of a run).
"use strict";
importScripts("gyrelles.js");

const home = "/gyrelles/home";
const profilePath = home + "/control.ini";
let canvas = null;
let context = null;
let program = null;
let compiled = null;
let wakeUp = null;
let wakeTimer = 0;
const queue = [];
let image = null;
let presents = 0;
// How long the program has run outside its waits, for the benchmark.
let busyMs = 0;
let wokenAt = performance.now();

function profileToFiles(bytes) {
  const FS = program.FS;
  FS.mkdirTree(home);
  if (bytes !== null) FS.writeFile(profilePath, bytes);
  else if (FS.analyzePath(profilePath).exists) FS.unlink(profilePath);
}

// The program writes control.ini by replacing the file; whenever the file is
// another, or changed, since the last look, the page is sent its bytes. The
// host looks before it hands on each event, so a password set while setup
// still runs is kept too.
let seenProfile = null;
function watchProfile(always = false) {
  const found = program.FS.analyzePath(profilePath);
  const node = found.exists ? found.object : null;
  const seen = node ? [node, node.timestamp, node.usedBytes] : [null];
  if (!always && seenProfile && seen.every((value, index) => value === seenProfile[index])) return;
  const first = seenProfile === null;
  seenProfile = seen;
  if (!first || always) {
    postMessage({ profile: node ? program.FS.readFile(profilePath) : null });
  }
}

const host = {
  wait(ms) {
    busyMs += performance.now() - wokenAt;
    wokenAt = performance.now();
    if (queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      wakeUp = () => { clearTimeout(wakeTimer); wakeUp = null; wokenAt = performance.now(); resolve(); };
      if (ms >= 0) wakeTimer = setTimeout(wakeUp, ms);
    });
  },
  nextEvent(index) {
    watchProfile();
    const event = queue.shift();
    if (!event) return 0;
    program.HEAP32.set(event, index);
    return 1;
  },
  putRows(pointer, width, height, first, count) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = null;
    }
    const buffer = program.HEAPU8.buffer;
    if (!image || image.buffer !== buffer || image.pointer !== pointer) {
      image = { buffer, pointer, data: new ImageData(new Uint8ClampedArray(buffer, pointer, width * height * 4),
                                                     width, height) };
    }
    if (count === 0) return;
    context.putImageData(image.data, 0, 0, 0, first, width, count);
  },
  frameShown() {
    presents++;
    postMessage({ presents, busyMs: busyMs + performance.now() - wokenAt });
  },
  cursorShape(shape) { postMessage({ cursor: shape }); },
  beep() { postMessage({ beep: true }); },
  windows(index, count) {
    const all = program.HEAP32.subarray(index, index + count * 6);
    const windows = [];
    for (let i = 0; i < count; i++) {
      const [handle, left, top, right, bottom, active] = all.subarray(i * 6, i * 6 + 6);
      windows.push({ handle, left, top, right, bottom, active: active !== 0 });
    }
    postMessage({ windows });
  },
  // Called by a program as its main() starts: it waits here, made and ready,
  // until the page gives it a run.
  async nextRun(fieldsIndex, linePointer, lineSize) {
    const instance = this.instance;
    const run = await new Promise((resolve) => { instance.gyrellesGiveRun = resolve; instance.gyrellesReady(); });
    const duration = run.durationMs || 0;
    instance.HEAP32.set([run.width, run.height, run.virtual ? 1 : 0, run.startTick | 0, duration % 0x100000000,
                         Math.floor(duration / 0x100000000), run.timerMs | 0, run.mirroring | 0], fieldsIndex);
    instance.stringToUTF8(run.commandLine, linePointer, lineSize);
  },
  runEnded(exitCode) {
    watchProfile(true);
    program = null;
    queue.length = 0;
    postMessage({ ended: exitCode });
  },
};

// Every run is a program of its own, as every start of gyr is a process of
// its own: a fresh instance of the compiled module, whose saver begins with
// its static records as a new process finds them. The next one is made while
// the page is idle, and waits in its main() for its run, so that a run starts
// without the time it takes to make an instance.
let spare = null;
function makeInstance() {
  compiled = compiled || WebAssembly.compileStreaming(fetch("gyrelles.wasm"));
  const instance = {
    preRun: [() => { instance.ENV.GYRELLES_HOME = home; }],
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)).then((made) => receive(made));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  instance.host = Object.assign(Object.create(host), { instance });
  instance.gyrellesWaiting = new Promise((resolve) => { instance.gyrellesReady = resolve; });
  Gyrelles(instance);
  return instance;
}

async function start(run, profile) {
  const instance = spare || makeInstance();
  spare = null;
  await instance.gyrellesWaiting;
  // Events posted while the instance was made are this run's: a Close that
  // the page sent at once ends it at its first wait.
  wakeUp = null;
  image = null;
  canvas.width = run.width;
  canvas.height = run.height;
  program = instance;
  profileToFiles(profile);
  seenProfile = null;
  instance.gyrellesGiveRun(run);
  // The next one, once this run has had a moment to start.
  setTimeout(() => { if (!spare) spare = makeInstance(); }, 500);
}

onmessage = ({ data }) => {
  if (data.canvas) {
    canvas = data.canvas;
    context = canvas.getContext("2d", { alpha: false });
  } else if (data.start) {
    start(data.start, data.profile);
  } else if (data.event) {
    queue.push(data.event);
    if (wakeUp) wakeUp();
  } else if (data.read) {
    // The canvas's pixels, for tests.
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    postMessage({ pixels, width: canvas.width, height: canvas.height, read: data.read });
  }
};
