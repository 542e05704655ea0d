// Puts the page together: the program's hooks on Module, the keys, the buttons, offline use, and
// the notice when the program ends.
import { offerExamples } from "./examples.js";
import { keepForOffline } from "./offline.js";
import { labelFullscreenButton, toggleFullscreen } from "./fullscreen.js";
import { createGuide } from "./guide.js";
import { createKeyQueue } from "./key_queue.js";
import { actionForKey, historyKeyName, keyAction, waveViewAction } from "./keys.js";
import { loadProgram } from "./loader.js";
import { createPictureView } from "./picture_view.js";
import { createPointer } from "./pointer.js";
import { createRuler } from "./ruler.js";
import { baseName, saveExactPicture, saveFourByThreeCopy } from "./save_picture.js";
import { keysOfFragment, offerSessionLinks, textAt, textOrNullAt, viewOfFragment } from "./session_link.js";
import { createWaveView } from "./wave_view.js";

const canvas = document.getElementById("screen");
const stage = document.getElementById("stage");
const status = document.getElementById("status");
const notice = document.getElementById("ended");
const noticeText = document.getElementById("ended-text");

const queue = createKeyQueue();
const view = createPictureView(canvas, () => queue.lastPushAt());
let running = false;
let ended = false;
let printScreenDown = false;
let steppableEnd = false;
// What the page says about a link's keys, once the loading line has gone.
let startLine = "";
const guide = createGuide({
  screen: document.getElementById("guide-screen"),
  line: document.getElementById("guide-line"),
  state: document.getElementById("guide-state"),
  probe: document.getElementById("guide-probe"),
  keys: document.getElementById("touch-keys"),
  canvas,
  // In ruler mode its keys (the arrows, Backspace) move or clear the ruler.
  send: (code) => {
    if (running && !ruler.takesKey(code, false)) queue.push(code);
  },
});

// What fullscreen holds: the picture alone, or on a touch device the whole page as laid out there,
// picture, guide and touch keys, without which a finger could not go on.
function playArea() {
  return document.body.classList.contains("touch") ? document.documentElement : stage;
}

function end(message, canStepBack = false) {
  running = false;
  ended = true;
  noticeText.textContent = message;
  notice.hidden = false;
  steppableEnd = canStepBack;
  document.getElementById("undo-end").hidden = !canStepBack;
  document.getElementById("start-again").focus();
}

// Undo, Redo and Edit again, by key or button: commands to the program's history, never keys.
// After the closing title's last key the program waits for one, and the notice goes.
function stepHistory(name) {
  if (ended && steppableEnd && name !== "Redo") {
    ended = false;
    running = true;
    notice.hidden = true;
    canvas.focus();
  }
  if (running) queue.push(keyCodeOf(name));
}

// A note under the picture, never over it: it goes after a few seconds, or at the next key; one
// that untilKey keeps (what became of an address's keys) waits for the key.
const noteMs = 4000;
const playingLinkLine = "Opening the link: its keys are playing, and keys typed now wait for them.";
let noteTimer = 0;
function say(text, untilKey = false) {
  status.textContent = text;
  clearTimeout(noteTimer);
  if (!untilKey) noteTimer = setTimeout(() => { status.textContent = ""; }, noteMs);
}
function dropNote() {
  clearTimeout(noteTimer);
  status.textContent = "";
}

// With the wave view on, Save picture saves the view's picture beside the program's.
function savePicture(save) {
  const picture = view.latest();
  if (!picture) return;
  const name = baseName(new Date());
  save(picture, name);
  const viewPicture = save === saveExactPicture ? waveView.picture() : null;
  if (viewPicture) saveExactPicture(viewPicture, `${name}-view`);
}

let rgbaAddress = 0;

// The program's picture as views of its memory, which it overwrites with the next picture. Each
// view is taken as it is read: memory that grows is a new buffer, and views of the old one are empty.
function pictureAt(indices, colours, colourCount) {
  const pixels = canvas.width * canvas.height;
  return {
    get indices() {
      return module.HEAPU8.subarray(indices, indices + pixels);
    },
    get colours() {
      return module.HEAPU8.subarray(colours, colours + colourCount * 3);
    },
    rgba() {
      if (rgbaAddress === 0) rgbaAddress = module._malloc(pixels * 4);
      module._webWriteRgba(indices, colours, colourCount, rgbaAddress);
      return module.HEAPU8.subarray(rgbaAddress, rgbaAddress + pixels * 4);
    },
  };
}

const module = {
  showPicture: (indices, colours, colourCount) => {
    view.show(pictureAt(indices, colours, colourCount));
    waveView.pictureChanged();
  },
  takeKey: () => queue.take(),
  waitForKeyOrTime: (milliseconds) => queue.waitForKeyOrTime(milliseconds),
  breakRequested: () => queue.breakRequested(),
  startKeys: () => {
    const keys = keysOfFragment(location.hash, (line) => { startLine = line; });
    if (keys) say(playingLinkLine, true);
    return keys;
  },
  // Keys typed meanwhile wait in the queue, behind the link's.
  startKeysPlayed: () => {
    if (status.textContent === playingLinkLine) dropNote();
  },
  startKeysRefused: (message) => {
    startLine = `The keys in this address have a fault (${message}): the program starts without them.`;
  },
  showGuide: (shown) => guide.show(shown),
  showProbe: (text) => guide.showProbe(text),
  showWaves: (handle, place) => waveView.showWaves(handle, place),
  pointerReady: (handle, kinds) => {
    pointer.ready(handle, kinds);
    ruler.ready(handle);
  },
  showRuler: (shown) => ruler.show(shown),
  viewMarksMoved: () => waveView.marksMoved(),
  showCursor: (cursor) => pointer.showCursor(cursor),
  pushPointerKey: (code) => {
    if (running) queue.push(code);
  },
  programEnded: (canStepBack) => end("The program has ended.", canStepBack),
  programFailed: (message, canStepBack) => end(`The program stopped on an error: ${message}.`, canStepBack),
  // The note is drawn (a frame, then a turn after it) before the replay holds the page.
  replayStarting: () => {
    say("Stepping back...");
    return new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn, 0)));
  },
  onAbort: (what) => end(`The program stopped on an error: ${what}.`),
};

// A fault inside the program's code leaves nothing that could go on or step back: the notice says
// so, and Start again is left.
function onProgramFault(error) {
  if (error instanceof WebAssembly.RuntimeError && !ended) end(`The program stopped on an error: ${error.message}.`);
}
addEventListener("error", (event) => onProgramFault(event.error));
addEventListener("unhandledrejection", (event) => onProgramFault(event.reason));

const pointer = createPointer(canvas, module, () => running);
const ruler = createRuler({
  canvas: document.getElementById("ruler"),
  screen: canvas,
  button: document.getElementById("ruler-button"),
  module,
});
const waveView = createWaveView({
  canvas: document.getElementById("wave-view"),
  screen: canvas,
  legend: document.getElementById("guide-view"),
  buttons: {
    show: document.getElementById("view-show"),
    steady: document.getElementById("view-steady"),
    pause: document.getElementById("view-pause"),
    round: document.getElementById("view-round"),
  },
  module,
  linkChoices: viewOfFragment(location.hash),
  reducedMotion: matchMedia("(prefers-reduced-motion: reduce)").matches,
});

// What the program's key table makes of KeyboardEvent.key, or of the name of a history command: a
// code for the queue, or -1 for a key it never reads. (ccall would wait for the sleeping program to finish.)
function keyCodeOf(key) {
  const bytes = new TextEncoder().encode(key);
  const at = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, at);
  module.HEAPU8[at + bytes.length] = 0;
  try {
    return module._webKeyCode(at);
  } finally {
    module._free(at);
  }
}

// Enter and space on a focused button press the button.
function pressesButton(event) {
  return event.target instanceof HTMLButtonElement && (event.key === "Enter" || event.key === " ");
}

function onKeyDown(event) {
  switch (actionForKey(event)) {
    case keyAction.breakProgram:
      event.preventDefault();
      if (running) queue.requestBreak();
      break;
    case keyAction.fullscreen:
      event.preventDefault();
      toggleFullscreen(playArea());
      break;
    case keyAction.screenshot:
      event.preventDefault();
      printScreenDown = true;
      savePicture(saveExactPicture);
      break;
    case keyAction.history:
      event.preventDefault();
      stepHistory(historyKeyName(event));
      break;
    // The view is the page's: the program never hears of its chords.
    case keyAction.waveView:
      event.preventDefault();
      waveView.actions[waveViewAction(event)]();
      break;
    // The ruler is the page's too.
    case keyAction.ruler:
      event.preventDefault();
      ruler.toggle();
      break;
    case keyAction.program: {
      if (!running || pressesButton(event)) return;
      const code = keyCodeOf(event.key);
      if (code < 0) return;
      // The program reads this key: it must not scroll the page, move the focus or open a menu.
      event.preventDefault();
      dropNote();
      if (!ruler.takesKey(code, event.shiftKey)) queue.push(code);
      break;
    }
    default:
  }
}

// Most systems deliver PrintScreen only as it is released.
function onKeyUp(event) {
  if (actionForKey(event) !== keyAction.screenshot) return;
  if (!printScreenDown) savePicture(saveExactPicture);
  printScreenDown = false;
}

async function start() {
  if (location.protocol === "file:") return;
  addEventListener("keydown", onKeyDown);
  addEventListener("keyup", onKeyUp);
  document.getElementById("fullscreen").addEventListener("click", () => toggleFullscreen(playArea()));
  document.getElementById("save-picture").addEventListener("click", () => savePicture(saveExactPicture));
  document.getElementById("save-copy").addEventListener("click", () => savePicture(saveFourByThreeCopy));
  document.getElementById("start-again").addEventListener("click", () => location.reload());
  for (const [id, name] of [["undo", "Undo"], ["redo", "Redo"], ["edit-again", "EditAgain"], ["undo-end", "Undo"]]) {
    document.getElementById(id).addEventListener("click", () => stepHistory(name));
  }
  labelFullscreenButton(document.getElementById("fullscreen"));
  offerSessionLinks({
    copyButton: document.getElementById("copy-link"),
    saveButton: document.getElementById("save-keys"),
    linkField: document.getElementById("link"),
    sessionScript: () => textAt(module.HEAPU8, module._webSessionScript()),
    reopeningScript: () => textOrNullAt(module.HEAPU8, module._webReopeningScript()),
    viewPart: () => waveView.linkPart(),
    say,
  });
  keepForOffline(status);
  offerExamples(document.getElementById("examples-button"), canvas);
  // The keys go to the picture from the start; its ring is for when the keyboard brings it there.
  canvas.focus({ focusVisible: false });
  try {
    await loadProgram(module, status);
  } catch (error) {
    status.textContent = `The program could not load: ${error.message}`;
    return;
  }
  running = !ended;
  if (startLine) say(startLine, true);
}

start();
