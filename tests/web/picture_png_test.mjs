// The page's PNG writer against the headless shots: every screen of the README's tour, written
// again from its colour indices and palette, has the same bytes, in 16 colours and in 256, in one
// IDAT chunk and in several.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { picturePng } from "../../web/page/picture_png.js";

const require = createRequire(import.meta.url);
const { readIndexedPng } = require("./indexed_png.js");
const pako = require("/usr/share/nodejs/pako");

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const native = process.env.WAVE_SIMULATOR ?? path.join(root, "build/wave-simulator");

function idatChunks(file) {
  let count = 0;
  for (let at = 8; at < file.length; at += 12 + file.readUInt32BE(at)) {
    if (file.toString("latin1", at + 4, at + 8) === "IDAT") ++count;
  }
  return count;
}

test("a saved picture has the bytes of the headless shot", () => {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), "wave-shots-"));
  try {
    execFileSync(native, ["--play", path.join(root, "docs/tour.keys"), "--shots", shots]);
    const names = fs.readdirSync(shots).filter((name) => name.endsWith(".png"));
    const kinds = new Set();
    for (const name of names) {
      const file = fs.readFileSync(path.join(shots, name));
      const shot = readIndexedPng(path.join(shots, name));
      const colours = Uint8Array.from(shot.palette.flat());
      const saved = Buffer.from(picturePng({ indices: shot.indices, colours }, (bytes) => pako.deflate(bytes)));
      assert.ok(saved.equals(file), `${name} differs`);
      kinds.add(`${shot.palette.length} colours`).add(idatChunks(file) > 1 ? "several IDAT" : "one IDAT");
    }
    assert.deepEqual([...kinds].sort(), ["16 colours", "256 colours", "one IDAT", "several IDAT"]);
  } finally {
    fs.rmSync(shots, { recursive: true, force: true });
  }
});
