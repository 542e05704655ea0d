// The page's key policy: which presses go to the program and which stay the browser's. What a key
// means to the program is the portable key table's business, tested with the C++ code.
import assert from "node:assert/strict";
import { test } from "node:test";

import { actionForKey, keyAction } from "../../web/page/keys.js";

function press(key, { code = "", ctrl = false, alt = false, shift = false, meta = false, altGraph = false, composing = false } = {}) {
  return actionForKey({
    key, code, ctrlKey: ctrl, altKey: alt, shiftKey: shift, metaKey: meta, isComposing: composing,
    getModifierState: (name) => name === "AltGraph" && altGraph,
  });
}

function expectAll(cases, action) {
  for (const [key, modifiers] of cases) {
    assert.equal(press(key, modifiers), action, `${JSON.stringify(modifiers ?? {})} ${key}`);
  }
}

test("keys the program reads reach it, F1 to F10 included", () => {
  const plain = ["x", "X", " ", "~", "£", "é", "Enter", "Escape", "Backspace", "ArrowLeft", "ArrowUp", "Home", "End",
    "PageUp", "PageDown", "Insert", "Delete", "F1", "F2", "F3", "F4", "F6", "F7", "F8", "F9", "F10", "€"];
  expectAll(plain.map((key) => [key]), keyAction.program);
  expectAll([["X", { shift: true }], ["ArrowDown", { code: "Numpad2" }], ["£", { shift: true }]], keyAction.program);
});

test("the browser's own shortcuts stay the browser's", () => {
  expectAll([
    ["Tab"], ["Tab", { shift: true }], ["F5"], ["F5", { ctrl: true }], ["F11"], ["F12"], ["F10", { shift: true }],
    ["r", { ctrl: true }], ["R", { ctrl: true, shift: true }], ["I", { ctrl: true, shift: true }], ["w", { ctrl: true }],
    ["l", { ctrl: true }], ["ArrowLeft", { alt: true }], ["ArrowRight", { alt: true }], ["c", { meta: true }],
  ], keyAction.browser);
});

test("a key with Ctrl, Alt or Cmd never reaches the program as the plain key", () => {
  const keys = ["a", "3", ",", "Escape", "ArrowUp", "Home", "F1", "F9", " "];
  for (const modifiers of [{ ctrl: true }, { alt: true }, { meta: true }, { ctrl: true, shift: true }]) {
    expectAll(keys.map((key) => [key, modifiers]), keyAction.browser);
  }
  expectAll([["Enter", { ctrl: true }], ["Enter", { meta: true }], ["z", { alt: true }], ["Backspace", { alt: true }],
    ["z", { ctrl: true, alt: true }]], keyAction.browser);
});

test("the history's chords are the page's, Cmd standing for Ctrl", () => {
  expectAll([["z", { ctrl: true }], ["Z", { ctrl: true, shift: true }], ["y", { ctrl: true }], ["z", { meta: true }],
    ["Backspace", { ctrl: true }], ["Backspace", { meta: true }]], keyAction.history);
});

test("AltGr still types its character", () => {
  expectAll([["@", { ctrl: true, alt: true, altGraph: true }], ["€", { altGraph: true }]], keyAction.program);
});

test("Alt+Enter is fullscreen, PrintScreen the screenshot, Ctrl+Break the end", () => {
  assert.equal(press("Enter", { alt: true }), keyAction.fullscreen);
  assert.equal(press("Enter", { alt: true, shift: true }), keyAction.fullscreen);
  assert.equal(press("PrintScreen"), keyAction.screenshot);
  assert.equal(press("Pause", { code: "Pause", ctrl: true }), keyAction.breakProgram);
  assert.equal(press("Cancel", { code: "Pause", ctrl: true }), keyAction.breakProgram);
  assert.equal(press("Pause", { code: "Pause" }), keyAction.program);
});

test("unfinished input is the input method's", () => {
  expectAll([["e", { composing: true }], ["Process"]], keyAction.browser);
});

test("the wave view's chords are the page's, by the key's place, an Option key's character or not", () => {
  expectAll([["V", { code: "KeyV", alt: true, shift: true }], ["S", { code: "KeyS", alt: true, shift: true }],
    ["P", { code: "KeyP", alt: true, shift: true }], ["\u00D8", { code: "KeyO", alt: true, shift: true }]],
  keyAction.waveView);
  expectAll([["v", { code: "KeyV", alt: true }], ["V", { code: "KeyV", ctrl: true, alt: true, shift: true }]],
    keyAction.browser);
  expectAll([["V", { code: "KeyV", shift: true }]], keyAction.program);
});

test("the ruler's chord is the page's, by the key's place, an Option key's character or not", () => {
  expectAll([["M", { code: "KeyM", alt: true, shift: true }], ["\u00C2", { code: "KeyM", alt: true, shift: true }]],
    keyAction.ruler);
  expectAll([["m", { code: "KeyM", alt: true }], ["M", { code: "KeyM", ctrl: true, alt: true, shift: true }]],
    keyAction.browser);
  expectAll([["M", { code: "KeyM", shift: true }]], keyAction.program);
});
