// Which key presses are the program's and which stay the browser's. What a key means to the program
// is not decided here: the program's own key table reads KeyboardEvent.key (see app.js).

export const keyAction = Object.freeze({
  program: "program",
  browser: "browser",
  breakProgram: "break",
  fullscreen: "fullscreen",
  screenshot: "screenshot",
  history: "history",
  waveView: "waveView",
  ruler: "ruler",
});

// The wave view's chords, by the key's place on the keyboard, so that a Mac's Option, which types a
// character of its own, still means them: Alt+Shift with V (show or hide), S (moving or steady),
// P (pause) or O (round sources or fans). No browser takes these.
const waveViewChords = new Map([["KeyV", "show"], ["KeyS", "steady"], ["KeyP", "pause"], ["KeyO", "round"]]);
export function waveViewAction(event) {
  if (!event.altKey || !event.shiftKey || event.ctrlKey || event.metaKey) return null;
  return waveViewChords.get(event.code) ?? null;
}

// Ruler mode on or off: Alt+Shift+M, by the key's place, as the view's chords.
export function isRulerChord(event) {
  return event.altKey && event.shiftKey && !event.ctrlKey && !event.metaKey && event.code === "KeyM";
}

// The session's history, the only shortcuts besides Ctrl+Break that the page takes from the
// browser: Ctrl+Z steps back, Ctrl+Y or Ctrl+Shift+Z forward again, Ctrl+Backspace edits the waves
// again; Cmd for Ctrl on a Mac. The name is the history command's, as the program names it for a page.
export function historyKeyName(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  if (key === "z") return event.shiftKey ? "Redo" : "Undo";
  if (key === "y") return "Redo";
  if (key === "Backspace") return "EditAgain";
  return null;
}

// Keys the browser keeps even without a modifier: focus, reload, fullscreen and developer tools.
const browserKeys = new Set(["Tab", "F5", "F11", "F12"]);

function isCtrlBreak(event) {
  return event.ctrlKey && (event.key === "Pause" || event.key === "Cancel" || event.code === "Pause");
}

// AltGr, which some systems report as Ctrl+Alt, types characters rather than shortcuts.
function typesWithAltGraph(event) {
  return typeof event.getModifierState === "function" && event.getModifierState("AltGraph");
}

export function actionForKey(event) {
  if (event.isComposing || event.key === "Process") return keyAction.browser;
  if (isCtrlBreak(event)) return keyAction.breakProgram;
  if (event.key === "Enter" && event.altKey && !event.ctrlKey && !event.metaKey) return keyAction.fullscreen;
  if (event.key === "PrintScreen") return keyAction.screenshot;
  if (browserKeys.has(event.key)) return keyAction.browser;
  // Shift+F10 opens the context menu.
  if (event.key === "F10" && event.shiftKey) return keyAction.browser;
  if (typesWithAltGraph(event)) return keyAction.program;
  if (historyKeyName(event)) return keyAction.history;
  if (waveViewAction(event)) return keyAction.waveView;
  if (isRulerChord(event)) return keyAction.ruler;
  // Any other key with Ctrl, Alt or Cmd is a shortcut, never the plain key.
  if (event.ctrlKey || event.altKey || event.metaKey) return keyAction.browser;
  return keyAction.program;
}
