// Sessions as links: an address whose fragment holds a key script plays that script, then hands
// over to the user. "Copy link" makes the shortest such address that opens the program where it
// stands: the keys that build the waves on show and go on to their screen where there are such
// keys, else every key the program has taken so far; "Save keys" always saves every key, as a key
// script that the native program replays with --play.
//
// A fragment holds its script in one of two forms: #keys= and the script URL-encoded, which
// people write by hand and the README's links use, or #zkeys= and the script's UTF-8 packed by
// raw deflate at level 9, in base64url; a link is written in whichever is shorter. The page loads
// pako, which is zlib's deflate and inflate.
import { baseName, download } from "./save_picture.js";

// Browsers, servers and mail programs take addresses of a few thousand characters; a script that
// does not fit is refused with a word, never cut.
export const longestKeysInAddress = 8192;
const plainPrefix = "#keys=";
const packedPrefix = "#zkeys=";

function kilobytes(characters) {
  return (characters / 1024).toFixed(1);
}

function base64Url(bytes) {
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function bytesOfBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error("not base64url");
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

export function packKeys(script) {
  return base64Url(globalThis.pako.deflateRaw(new TextEncoder().encode(script), { level: 9 }));
}

// Throws where the text is not a whole packed script.
export function unpackKeys(packed) {
  const inflator = new globalThis.pako.Inflate({ raw: true });
  inflator.push(bytesOfBase64Url(packed), true);
  if (inflator.err || !inflator.ended) throw new Error("not packed keys");
  return new TextDecoder("utf-8", { fatal: true }).decode(inflator.result);
}

// The wave view's choices follow the keys as "&view=moving|steady" and "&sources=round|fans"; the
// keys themselves are URL-encoded or base64url, so no "&" of theirs is left to be taken for one.
const viewLooks = new Set(["moving", "steady"]);
const viewSources = new Set(["round", "fans"]);

// The view's choices that an address's fragment makes, each undefined where it makes none.
export function viewOfFragment(fragment) {
  const choices = { view: undefined, sources: undefined };
  for (const part of fragment.replace(/^#/, "").split("&")) {
    const [name, value] = part.split("=");
    if (name === "view" && viewLooks.has(value)) choices.view = value;
    if (name === "sources" && viewSources.has(value)) choices.sources = value;
  }
  return choices;
}

// The key script of an address's fragment, or "" when it has none or cannot have it (say tells why).
export function keysOfFragment(fragment, say) {
  const packed = fragment.startsWith(packedPrefix);
  if (!packed && !fragment.startsWith(plainPrefix)) return "";
  const encoded = fragment.slice((packed ? packedPrefix : plainPrefix).length).split("&")[0];
  if (encoded.length > longestKeysInAddress) {
    say(`The keys in this address are too long (${kilobytes(encoded.length)} KB, at most 8 KB): the program starts without them.`);
    return "";
  }
  try {
    return packed ? unpackKeys(encoded) : decodeURIComponent(encoded);
  } catch {
    say(packed ? "The keys in this address are not packed keys: the program starts without them."
      : "The keys in this address are not URL-encoded text: the program starts without them.");
    return "";
  }
}

// The fragment that plays script, in its shorter form unless readable, and the length of its keys.
function fragmentForKeys(script, readable = false) {
  const plain = encodeURIComponent(script);
  const packed = readable ? null : packKeys(script);
  return packed === null || plain.length <= packed.length ? { fragment: `${plainPrefix}${plain}`, length: plain.length }
    : { fragment: `${packedPrefix}${packed}`, length: packed.length };
}

// The address that plays script, or null when it would be too long; view: the view's part
// ("&view=steady"), or "". A readable one is always #keys=, as the examples' addresses are.
export function addressForKeys(script, place, view = "", { readable = false } = {}) {
  const { fragment, length } = fragmentForKeys(script, readable);
  if (length > longestKeysInAddress) return null;
  return `${place.origin}${place.pathname}${place.search}${fragment}${view}`;
}

export function saveKeys(script) {
  download(new Blob([script], { type: "text/plain" }), `${baseName(new Date())}.keys`);
}

// The text a program function returns, as a pointer to UTF-8 bytes ending in 0.
export function textAt(memory, at) {
  let end = at;
  while (memory[end] !== 0) ++end;
  return new TextDecoder().decode(memory.subarray(at, end));
}

// The text a program function returns, or null for a null pointer.
export function textOrNullAt(memory, at) {
  return at === 0 ? null : textAt(memory, at);
}

// Wires the buttons. sessionScript() is the script so far, reopeningScript() the keys that open the
// program where it stands (null where there are none), viewPart() the view's part of a link;
// say(text) puts a line under the picture.
export function offerSessionLinks({ copyButton, saveButton, linkField, sessionScript, reopeningScript, viewPart, say }) {
  copyButton.addEventListener("click", async () => {
    const session = sessionScript();
    const reopening = reopeningScript();
    const sessionAddress = addressForKeys(session, location, viewPart());
    const reopeningAddress = reopening === null ? null : addressForKeys(reopening, location, viewPart());
    const reopens = reopeningAddress !== null && (sessionAddress === null || reopeningAddress.length <= sessionAddress.length);
    const address = reopens ? reopeningAddress : sessionAddress;
    if (address === null) {
      linkField.hidden = true;
      say(`The keys typed so far are too long for a link (${kilobytes(fragmentForKeys(session).length)} KB, at most 8 KB): Save keys keeps them as a file.`);
      return;
    }
    linkField.value = address;
    linkField.hidden = false;
    try {
      await navigator.clipboard.writeText(address);
      say(reopens ? "Link copied: it opens the program on this screen, with these waves." : "Link copied: it opens the program and plays the keys typed so far.");
    } catch {
      linkField.select();
      say("Copy the link from the field: this browser did not let the page copy it.");
    }
  });
  saveButton.addEventListener("click", () => saveKeys(sessionScript()));
}
