// Reads the headless build's shots: 8-bit indexed-colour PNG files, one colour index per pixel and
// a PLTE of the mode's palette.
"use strict";

const fs = require("node:fs");
const zlib = require("node:zlib");

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunks(file) {
  const found = [];
  for (let at = signature.length; at < file.length;) {
    const length = file.readUInt32BE(at);
    found.push({ type: file.toString("latin1", at + 4, at + 8), data: file.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return found;
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left), toUp = Math.abs(estimate - up), toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes each row's filter; with one byte per pixel the byte to the left is the pixel to the left.
function unfilter(raw, width, height) {
  const pixels = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? pixels[y * width + x - 1] : 0;
      const up = y > 0 ? pixels[(y - 1) * width + x] : 0;
      const upLeft = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
      const predictions = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)];
      if (!(filter in predictions)) throw new Error(`unknown PNG filter ${filter}`);
      pixels[y * width + x] = (row[x] + predictions[filter]) & 0xff;
    }
  }
  return pixels;
}

// { width, height, indices: one byte per pixel, palette: [[red, green, blue], ...] }
function readIndexedPng(path) {
  const file = fs.readFileSync(path);
  if (!file.subarray(0, signature.length).equals(signature)) throw new Error(`${path} is not a PNG file`);
  const all = chunks(file);
  const header = all.find((chunk) => chunk.type === "IHDR").data;
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  if (header[8] !== 8 || header[9] !== 3 || header[12] !== 0) {
    throw new Error(`${path} is not an 8-bit indexed-colour PNG without interlacing`);
  }
  const plte = all.find((chunk) => chunk.type === "PLTE").data;
  const palette = [];
  for (let at = 0; at + 3 <= plte.length; at += 3) palette.push([plte[at], plte[at + 1], plte[at + 2]]);
  const raw = zlib.inflateSync(Buffer.concat(all.filter((chunk) => chunk.type === "IDAT").map((chunk) => chunk.data)));
  return { width, height, indices: unfilter(raw, width, height), palette };
}

module.exports = { readIndexedPng };
