// The guide under the canvas: what the screen on show is, its keys and its state, as the program
// tells it (Module.showGuide), and the probe's line (Module.showProbe). Its keys are buttons that
// send the program the key they name: small ones in a row on a desktop page, for a mouse or a pen
// with no keyboard; on a touch device, or a page too narrow for the picture and the keys side by
// side with a keyboard in mind, big ones, a direction pad for the arrows and one big button where
// any key will do.

// The direction pad's keys, by their key script names.
const arrows = new Set(["up", "left", "right", "down"]);
// A button's word for the history's commands, by their key script names: a chord such as Ctrl+Backspace
// says nothing under a finger, and would not fit a button.
const buttonWords = new Map([["undo", "Undo"], ["redo", "Redo"], ["edit-again", "Edit"]]);
// A page narrower than this (CSS pixels) shows the picture below twice its size: a phone or a
// small window, where the buttons are the easier way to play.
const narrowPage = 640;
// Holding a direction repeats it, as a held key does.
const repeatDelayMs = 450, repeatEveryMs = 110;

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// What a history key's button says under its word: the action, less the word where it opens with
// it ("Edit" over "these waves again", "Undo" alone), so that the two read as one phrase.
function actionAfter(word, action) {
  const opening = `${word.toLowerCase()} `;
  if (`${action.toLowerCase()} `.startsWith(opening)) return action.slice(opening.length);
  return action;
}

// A label too long for its button at its size is set smaller until it fits, never cut.
function fitLabels(keys) {
  for (const text of keys.querySelectorAll(".key-label, .key-action")) {
    text.style.fontSize = "";
    if (text.scrollWidth <= text.clientWidth) continue;
    const size = parseFloat(getComputedStyle(text).fontSize);
    text.style.fontSize = `${Math.floor((10 * size * text.clientWidth) / text.scrollWidth) / 10}px`;
  }
}

// The keys line in its parts: keys in one colour, what they do in another, as in the window.
function showLine(line, guide) {
  line.replaceChildren();
  const single = guide.groups.length === 1 && guide.keys.length === 1;
  guide.groups.forEach((group, i) => {
    if (i > 0) line.append(" \u00B7 ");
    line.append(element("span", "guide-key", group.label), single ? ": " : " ",
      element("span", "guide-action", group.action));
  });
}

// The canvas's accessible name follows the screen: "Wave simulator: the editor, wave 2 of 2".
function nameCanvas(canvas, guide) {
  const first = guide.stateParts[0];
  canvas.setAttribute("aria-label", `Wave simulator: the ${guide.screen}${first ? `, ${first}` : ""}`);
}

export function createGuide({ screen, line, state, probe, keys, canvas, send }) {
  const coarse = matchMedia("(pointer: coarse)");
  let shownKeys = "";
  // A held direction's repeats; they stop when its button goes, as the keys change under a finger.
  let stopRepeat = () => {};

  function chooseLayout() {
    const touch = coarse.matches || innerWidth < narrowPage;
    document.body.classList.toggle("touch", touch);
    document.body.classList.toggle("landscape", touch && innerWidth > innerHeight);
  }

  function button(key, big) {
    const made = element("button", big ? "touch-key any" : "touch-key");
    made.type = "button";
    // Keys on the keyboard are the keyboard's way in; these are for fingers and the pointer.
    made.tabIndex = -1;
    made.dataset.code = String(key.code);
    // A word of a label ("space") is set smaller than a key's sign, so that it fits a button as wide.
    const word = buttonWords.get(key.name) ?? key.label;
    made.append(element("span", word.length > 3 ? "key-label word" : "key-label", word));
    const action = buttonWords.has(key.name) ? actionAfter(word, key.action) : key.action;
    if (action) made.append(element("span", "key-action", action));
    made.setAttribute("aria-label", `${key.label}: ${key.action}`);
    let repeat = null;
    const stop = () => {
      clearTimeout(repeat);
      clearInterval(repeat);
      repeat = null;
    };
    made.addEventListener("pointerdown", (event) => {
      // Neither the focus nor a double-tap zoom may move away from the picture.
      event.preventDefault();
      send(key.code);
      if (!arrows.has(key.name)) return;
      stopRepeat();
      stopRepeat = stop;
      repeat = setTimeout(() => {
        repeat = setInterval(() => send(key.code), repeatEveryMs);
      }, repeatDelayMs);
    });
    for (const type of ["pointerup", "pointercancel", "pointerleave"]) made.addEventListener(type, stop);
    made.addEventListener("contextmenu", (event) => event.preventDefault());
    // The key acts as the finger comes down, and the keys may change before it lifts: the click
    // that a touch makes as it ends must not land on whatever has taken the key's place.
    made.addEventListener("touchend", (event) => event.preventDefault());
    return made;
  }

  function showKeys(guideKeys, anyKey) {
    stopRepeat();
    keys.replaceChildren();
    // Where any key will do, one big button for its key, the first; the history's, if any, beside it.
    if (anyKey) keys.append(button(guideKeys[0], true));
    const pad = element("div", "direction-pad");
    const others = element("div", "other-keys");
    for (const key of anyKey ? guideKeys.slice(1) : guideKeys) {
      const made = button(key, false);
      if (arrows.has(key.name)) {
        made.classList.add(key.name);
        pad.append(made);
      } else {
        others.append(made);
      }
    }
    if (pad.childElementCount > 0) keys.append(pad);
    if (others.childElementCount > 0) keys.append(others);
    fitLabels(keys);
  }

  function layOut() {
    chooseLayout();
    fitLabels(keys);
  }
  chooseLayout();
  addEventListener("resize", layOut);
  coarse.addEventListener("change", layOut);

  return {
    show(guide) {
      screen.textContent = guide.screen;
      showLine(line, guide);
      state.textContent = guide.state;
      nameCanvas(canvas, guide);
      const described = JSON.stringify([guide.keys, guide.anyKey]);
      if (described === shownKeys) return;
      shownKeys = described;
      showKeys(guide.keys, guide.anyKey);
    },
    // The probe's line: what is under the pointer on the picture, "" for nothing.
    showProbe(text) {
      probe.textContent = text;
    },
  };
}
