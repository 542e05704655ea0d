// The page's key translation: the same key texts as the window build gives the program.
import assert from "node:assert/strict";
import { test } from "node:test";

import { breakKey, keyForEvent } from "../../web/page/keys.js";

const extended = 256;

function press(key, { code = "", ctrl = false, alt = false, meta = false, altGraph = false, composing = false } = {}) {
  return keyForEvent({
    key, code, ctrlKey: ctrl, altKey: alt, metaKey: meta, isComposing: composing,
    getModifierState: (name) => name === "AltGraph" && altGraph,
  });
}

test("printable characters are themselves, others in code page 437 or dropped", () => {
  assert.equal(press("x"), 120);
  assert.equal(press("X"), 88);
  assert.equal(press(" "), 32);
  assert.equal(press("~"), 126);
  assert.equal(press("£"), 156);
  assert.equal(press("é"), 130);
  assert.equal(press("ß"), 225);
  assert.equal(press("€"), null);
  assert.equal(press("😀"), null);
});

test("control keys are one-character key texts", () => {
  assert.equal(press("Enter"), 13);
  assert.equal(press("Enter", { code: "NumpadEnter" }), 13);
  assert.equal(press("Escape"), 27);
  assert.equal(press("Backspace"), 8);
  assert.equal(press("Tab"), 9);
});

test("keys without a character are 256 plus their scan code", () => {
  const scans = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
    PageDown: 81, Insert: 82, Delete: 83, F1: 59, F5: 63, F10: 68, F11: 133, F12: 134,
  };
  for (const [key, scan] of Object.entries(scans)) assert.equal(press(key), extended + scan, key);
});

test("the keypad moves with Num Lock off and types digits with it on", () => {
  assert.equal(press("ArrowUp", { code: "Numpad8" }), extended + 72);
  assert.equal(press("PageDown", { code: "Numpad3" }), extended + 81);
  assert.equal(press("Delete", { code: "NumpadDecimal" }), extended + 83);
  assert.equal(press("8", { code: "Numpad8" }), 56);
});

test("Ctrl+Break breaks; Pause alone does nothing", () => {
  assert.equal(press("Pause", { code: "Pause", ctrl: true }), breakKey);
  assert.equal(press("Cancel", { code: "Pause", ctrl: true }), breakKey);
  assert.equal(press("Pause", { code: "Pause" }), null);
});

test("shortcuts, modifiers and unfinished input stay the browser's", () => {
  assert.equal(press("r", { ctrl: true }), null);
  assert.equal(press("x", { alt: true }), null);
  assert.equal(press("c", { meta: true }), null);
  assert.equal(press("@", { ctrl: true, alt: true, altGraph: true }), 64);
  assert.equal(press("Shift"), null);
  assert.equal(press("Dead"), null);
  assert.equal(press("e", { composing: true }), null);
});
