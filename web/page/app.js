// Puts the page together: the program's hooks on Module, the keys, the buttons, offline use, and
// the notice when the program ends.
import { keepForOffline } from "./offline.js";
import { labelFullscreenButton, toggleFullscreen } from "./fullscreen.js";
import { createGuide } from "./guide.js";
import { createKeyQueue } from "./key_queue.js";
import { actionForKey, keyAction } from "./keys.js";
import { loadProgram } from "./loader.js";
import { createPictureView } from "./picture_view.js";
import { saveExactPicture, saveFourByThreeCopy } from "./save_picture.js";
import { keysOfFragment, offerSessionLinks, textAt } from "./session_link.js";

const canvas = document.getElementById("screen");
const stage = document.getElementById("stage");
const status = document.getElementById("status");
const notice = document.getElementById("ended");
const noticeText = document.getElementById("ended-text");

const view = createPictureView(canvas);
const queue = createKeyQueue();
let running = false;
let ended = false;
let printScreenDown = false;
// What the page says about a #keys= address, once the loading line has gone.
let startLine = "";
const guide = createGuide({
  screen: document.getElementById("guide-screen"),
  line: document.getElementById("guide-line"),
  state: document.getElementById("guide-state"),
  keys: document.getElementById("touch-keys"),
  send: (code) => {
    if (running) queue.push(code);
  },
});

function end(message) {
  running = false;
  ended = true;
  noticeText.textContent = message;
  notice.hidden = false;
  document.getElementById("start-again").focus();
}

// A line under the picture; the loading line uses it too, and clears it once the program runs.
function say(text) {
  status.textContent = text;
}

function savePicture(save) {
  const picture = view.latest();
  if (picture) save(picture);
}

let rgbaAddress = 0;

// The program's picture as views of its memory, which it overwrites with the next picture.
function pictureAt(indices, colours, colourCount) {
  const memory = module.HEAPU8;
  const pixels = canvas.width * canvas.height;
  return {
    indices: memory.subarray(indices, indices + pixels),
    colours: memory.subarray(colours, colours + colourCount * 3),
    rgba() {
      if (rgbaAddress === 0) rgbaAddress = module._malloc(pixels * 4);
      module._webWriteRgba(indices, colours, colourCount, rgbaAddress);
      return memory.subarray(rgbaAddress, rgbaAddress + pixels * 4);
    },
  };
}

const module = {
  showPicture: (indices, colours, colourCount) => view.show(pictureAt(indices, colours, colourCount)),
  takeKey: () => queue.take(),
  waitForKeyOrTime: (milliseconds) => queue.waitForKeyOrTime(milliseconds),
  breakRequested: () => queue.breakRequested(),
  startKeys: () => keysOfFragment(location.hash, (line) => { startLine = line; }),
  startKeysRefused: (message) => {
    startLine = `The keys in this address have a fault (${message}): the program starts without them.`;
  },
  showGuide: (shown) => guide.show(shown),
  programEnded: () => end("The program has ended."),
  onAbort: () => end("The program stopped on an error."),
};

// What the program's key table makes of KeyboardEvent.key: a code for the queue, or -1 for a key it
// never reads. (ccall would wait for the sleeping program to finish.)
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
      toggleFullscreen(stage);
      break;
    case keyAction.screenshot:
      event.preventDefault();
      printScreenDown = true;
      savePicture(saveExactPicture);
      break;
    case keyAction.program: {
      if (!running || pressesButton(event)) return;
      const code = keyCodeOf(event.key);
      if (code < 0) return;
      // The program reads this key: it must not scroll the page, move the focus or open a menu.
      event.preventDefault();
      queue.push(code);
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
  document.getElementById("fullscreen").addEventListener("click", () => toggleFullscreen(stage));
  document.getElementById("save-picture").addEventListener("click", () => savePicture(saveExactPicture));
  document.getElementById("save-copy").addEventListener("click", () => savePicture(saveFourByThreeCopy));
  document.getElementById("start-again").addEventListener("click", () => location.reload());
  labelFullscreenButton(document.getElementById("fullscreen"));
  offerSessionLinks({
    copyButton: document.getElementById("copy-link"),
    saveButton: document.getElementById("save-keys"),
    linkField: document.getElementById("link"),
    sessionScript: () => textAt(module.HEAPU8, module._webSessionScript()),
    say,
  });
  keepForOffline(status);
  canvas.focus();
  try {
    await loadProgram(module, status);
  } catch (error) {
    status.textContent = `The program could not load: ${error.message}`;
    return;
  }
  running = !ended;
  if (startLine) say(startLine);
}

start();
