// The page's link forms: the #keys= links that the README, the docs and the examples use still open,
// a #zkeys= link opens the script it packs, a link is written in the shorter form, and a fragment
// that is neither is refused with a line.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { test } from "node:test";
import zlib from "node:zlib";

const require = createRequire(import.meta.url);
globalThis.pako = require("/usr/share/nodejs/pako");
const { addressForKeys, keysOfFragment, longestKeysInAddress, packKeys } = await import("../../web/page/session_link.js");

const place = { origin: "http://127.0.0.1:8000", pathname: "/", search: "" };

function opened(fragment) {
  const said = [];
  const keys = keysOfFragment(fragment, (line) => said.push(line));
  return { keys, said };
}

test("a #keys= link opens its URL-encoded script, the view's part after it", () => {
  const script = "x <space> y <right>*3 . <esc>\n# a comment: 100% £\n";
  assert.deepEqual(opened(`#keys=${encodeURIComponent(script)}&view=steady`), { keys: script, said: [] });
});

test("a link is written in the shorter form, and opens the script it was made of", () => {
  const short = "x";
  const long = `# wave-simulator session\nx ${"<space> y <right>*7 m*3 b*2 . ".repeat(24)}<esc>\n`;
  for (const [script, prefix] of [[short, "#keys="], [long, "#zkeys="], ["", "#keys="]]) {
    const address = addressForKeys(script, place, "&view=moving");
    const fragment = address.slice(address.indexOf("#"));
    assert.ok(fragment.startsWith(prefix), `${prefix} for ${JSON.stringify(script)}: ${fragment}`);
    assert.ok(fragment.endsWith("&view=moving"));
    assert.deepEqual(opened(fragment), { keys: script, said: [] });
  }
  assert.ok(addressForKeys(long, place).length < encodeURIComponent(long).length / 4);
  assert.equal(addressForKeys(long, place, "", { readable: true }), `${place.origin}/#keys=${encodeURIComponent(long)}`);
});

test("keys are packed as zlib's raw deflate at level 9, in base64url", () => {
  const script = `x ${"<right>*123 <space> y ".repeat(40)}`;
  const zlibs = zlib.deflateRawSync(Buffer.from(script), { level: 9 }).toString("base64url");
  assert.equal(packKeys(script), zlibs);
});

test("a fragment that is not keys, or too long, is refused with a line", () => {
  for (const fragment of ["#zkeys=!!!", "#zkeys=AAAA", `#zkeys=${packKeys("x").slice(0, 2)}`, "#keys=%E0%A4%A"]) {
    const { keys, said } = opened(fragment);
    assert.equal(keys, "", fragment);
    assert.equal(said.length, 1, fragment);
  }
  const tooLong = opened(`#zkeys=${"A".repeat(longestKeysInAddress + 1)}`);
  assert.match(tooLong.said[0], /too long \([\d.]+ KB, at most 8 KB\)/);
  assert.deepEqual(opened("#view=steady"), { keys: "", said: [] });
});
