// Saves the picture on show: the exact 320 x 200 indexed PNG, as a headless shot has it, or a copy
// at 4:3 with every pixel a sharp 5 x 6 block; and the wave view's picture as its headless shot has it.
import { pictureHeight, picturePng, pictureWidth } from "./picture_png.js";

const copyScaleX = 5, copyScaleY = 6;

function twoDigits(number) {
  return String(number).padStart(2, "0");
}

// "wave-simulator-2026-12-23-134501", as the window names its screenshots.
export function baseName(now) {
  const date = [now.getFullYear(), twoDigits(now.getMonth() + 1), twoDigits(now.getDate())].join("-");
  const time = [now.getHours(), now.getMinutes(), now.getSeconds()].map(twoDigits).join("");
  return `wave-simulator-${date}-${time}`;
}

export function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// name: the file's name without ".png".
export function saveExactPicture(picture, name = baseName(new Date())) {
  const png = picturePng(picture, (bytes) => globalThis.pako.deflate(bytes));
  download(new Blob([png], { type: "image/png" }), `${name}.png`);
}

export function saveFourByThreeCopy(picture, name = baseName(new Date())) {
  const source = document.createElement("canvas");
  source.width = pictureWidth;
  source.height = pictureHeight;
  const sourceContext = source.getContext("2d");
  const image = sourceContext.createImageData(pictureWidth, pictureHeight);
  image.data.set(picture.rgba());
  sourceContext.putImageData(image, 0, 0);

  const copy = document.createElement("canvas");
  copy.width = pictureWidth * copyScaleX;
  copy.height = pictureHeight * copyScaleY;
  const copyContext = copy.getContext("2d", { alpha: false });
  copyContext.imageSmoothingEnabled = false;
  copyContext.drawImage(source, 0, 0, copy.width, copy.height);
  copy.toBlob((blob) => download(blob, `${name}-4x3.png`), "image/png");
}
