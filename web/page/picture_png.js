// The picture as a PNG file with the same bytes as a headless shot: 8-bit indexed colour, the
// palette of the screen on show, rows unfiltered, compressed by a port of zlib at its default level
// and split into IDAT chunks of 8192 bytes as libpng writes them.

export const pictureWidth = 320, pictureHeight = 200;
const idatChunkSize = 8192;

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const bytes = new Uint8Array(12 + data.length);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) bytes[4 + i] = type.charCodeAt(i);
  bytes.set(data, 8);
  view.setUint32(8 + data.length, crc32(bytes.subarray(4, 8 + data.length)));
  return bytes;
}

function header(width, height) {
  const data = new Uint8Array(13);
  const view = new DataView(data.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  data.set([8, 3, 0, 0, 0], 8);  // bit depth, indexed colour, deflate, no filter choice, no interlace
  return data;
}

// Each row behind a filter byte of 0, no filter.
function unfilteredRows(indices, width, height) {
  const rows = new Uint8Array(height * (width + 1));
  for (let y = 0; y < height; ++y) rows.set(indices.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  return rows;
}

// indices: one colour index a pixel, row by row; colours: red, green, blue of each palette entry;
// width and height: the program's picture's unless given (the wave view's picture);
// deflate: zlib's deflate at its default settings, as pako.deflate.
export function picturePng({ indices, colours, width = pictureWidth, height = pictureHeight }, deflate) {
  const compressed = deflate(unfilteredRows(indices, width, height));
  const parts = [Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a), chunk("IHDR", header(width, height)),
    chunk("PLTE", colours)];
  for (let at = 0; at < compressed.length; at += idatChunkSize) {
    parts.push(chunk("IDAT", compressed.subarray(at, at + idatChunkSize)));
  }
  parts.push(chunk("IEND", new Uint8Array(0)));
  const file = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    file.set(part, at);
    at += part.length;
  }
  return file;
}
