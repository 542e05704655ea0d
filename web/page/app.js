// The page's side of the browser build: the canvas the program draws on, the queue its keys wait
// in, and the notice when it ends. Emscripten's output finds the hooks on window.Module.
import { breakKey, keyForEvent } from "./keys.js";

const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const picture = context.createImageData(canvas.width, canvas.height);
const notice = document.getElementById("ended");
const noticeText = document.getElementById("ended-text");
const startAgain = document.getElementById("start-again");

// Every key typed waits here, in order, until the program polls for it: none is lost however long
// the program takes between polls.
const typed = [];
let breakRequested = false;
let running = true;

function onKeyDown(event) {
  if (!running) return;
  const key = keyForEvent(event);
  if (key === null) return;
  // The program reads this key: it must not scroll the page, move the focus or open a menu.
  event.preventDefault();
  if (key === breakKey) breakRequested = true;
  else typed.push(key);
}

function end(message) {
  running = false;
  noticeText.textContent = message;
  notice.hidden = false;
  startAgain.focus();
}

window.Module = {
  showPicture(rgba) {
    picture.data.set(rgba);
    context.putImageData(picture, 0, 0);
  },
  takeKey: () => (typed.length > 0 ? typed.shift() : -1),
  breakRequested: () => breakRequested,
  programEnded: () => end("The program has ended."),
  onAbort: () => end("The program stopped on an error."),
};

addEventListener("keydown", onKeyDown);
startAgain.addEventListener("click", () => location.reload());
canvas.focus();

const program = document.createElement("script");
program.src = "wave-simulator.js";
document.body.append(program);
