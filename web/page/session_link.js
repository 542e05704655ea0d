// Sessions as links: an address ending in #keys= and a URL-encoded key script plays that script,
// then hands over to the user; "Copy link" makes such an address of every key the program has taken
// so far, and "Save keys" saves them as a key script that the native program replays with --play.
import { baseName, download } from "./save_picture.js";

// Browsers, servers and mail programs take addresses of a few thousand characters; a script that
// does not fit is refused with a word, never cut.
export const longestKeysInAddress = 8192;
const prefix = "#keys=";

function kilobytes(characters) {
  return (characters / 1024).toFixed(1);
}

// The wave view's choices follow the keys as "&view=moving|steady" and "&sources=round|fans"; the
// keys themselves are URL-encoded, so no "&" of theirs is left to be taken for one.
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
  if (!fragment.startsWith(prefix)) return "";
  const encoded = fragment.slice(prefix.length).split("&")[0];
  if (encoded.length > longestKeysInAddress) {
    say(`The keys in this address are too long (${kilobytes(encoded.length)} KB, at most 8 KB): the program starts without them.`);
    return "";
  }
  try {
    return decodeURIComponent(encoded);
  } catch {
    say("The keys in this address are not URL-encoded text: the program starts without them.");
    return "";
  }
}

// The address that plays script, or null when it would be too long; view: the view's part
// ("&view=steady"), or "".
export function addressForKeys(script, place, view = "") {
  const encoded = encodeURIComponent(script);
  if (encoded.length > longestKeysInAddress) return null;
  return `${place.origin}${place.pathname}${place.search}${prefix}${encoded}${view}`;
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

// Wires the buttons. sessionScript() is the script so far, viewPart() the view's part of a link;
// say(text) puts a line under the picture.
export function offerSessionLinks({ copyButton, saveButton, linkField, sessionScript, viewPart, say }) {
  copyButton.addEventListener("click", async () => {
    const script = sessionScript();
    const address = addressForKeys(script, location, viewPart());
    if (address === null) {
      linkField.hidden = true;
      say(`The keys typed so far are too long for a link (${kilobytes(encodeURIComponent(script).length)} KB, at most 8 KB): Save keys keeps them as a file.`);
      return;
    }
    linkField.value = address;
    linkField.hidden = false;
    try {
      await navigator.clipboard.writeText(address);
      say("Link copied: it opens the program and plays the keys typed so far.");
    } catch {
      linkField.select();
      say("Copy the link from the field: this browser did not let the page copy it.");
    }
  });
  saveButton.addEventListener("click", () => saveKeys(sessionScript()));
}
