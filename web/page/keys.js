// What a key press means to the program, as the window build reads the keyboard: a code page 437
// character 0..255, or 256 + the scan code of a key without a character.

export const breakKey = "break";
const extended = 256;

// Named keys, by KeyboardEvent.key. The keypad with Num Lock off reports these names too, so it
// acts as the arrow and editing keys.
const namedKeys = new Map([
  ["Enter", 13], ["Escape", 27], ["Backspace", 8], ["Tab", 9],
  ["ArrowUp", extended + 72], ["ArrowDown", extended + 80],
  ["ArrowLeft", extended + 75], ["ArrowRight", extended + 77],
  ["Home", extended + 71], ["End", extended + 79],
  ["PageUp", extended + 73], ["PageDown", extended + 81],
  ["Insert", extended + 82], ["Delete", extended + 83],
  ["F1", extended + 59], ["F2", extended + 60], ["F3", extended + 61], ["F4", extended + 62],
  ["F5", extended + 63], ["F6", extended + 64], ["F7", extended + 65], ["F8", extended + 66],
  ["F9", extended + 67], ["F10", extended + 68], ["F11", extended + 133], ["F12", extended + 134],
]);

// The upper half of code page 437 without its line-drawing and shading characters (176..223),
// which no keyboard types.
const upperHalf = new Map(Array.from(
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»", (character, i) => [character, 128 + i],
).concat(Array.from("αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0", (character, i) => [character, 224 + i])));

function characterCode(character) {
  const code = character.codePointAt(0);
  if (code >= 0x20 && code < 0x7f) return code;
  return upperHalf.get(character) ?? null;
}

// A shortcut such as Ctrl+R stays the browser's; AltGr, which some systems report as Ctrl+Alt,
// still types its character.
function isShortcut(event) {
  if (event.getModifierState("AltGraph")) return false;
  return event.ctrlKey || event.altKey || event.metaKey;
}

// The key's code for the program, breakKey for Ctrl+Break, or null for a key the program never reads.
export function keyForEvent(event) {
  if (event.isComposing) return null;
  if (event.ctrlKey && (event.key === "Pause" || event.key === "Cancel" || event.code === "Pause")) return breakKey;
  const named = namedKeys.get(event.key);
  if (named !== undefined) return named;
  const characters = Array.from(event.key);
  if (characters.length !== 1 || isShortcut(event)) return null;
  return characterCode(characters[0]);
}
