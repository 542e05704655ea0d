// The headless build's shots of a run of keys, and the page's canvas in headless Chromium compared
// with them pixel for pixel: shared by the browser tests and the browser's idle-cost benchmark.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { chromium } = require("playwright-core");

const { readIndexedPng } = require("./indexed_png.js");

const screenTimeoutMs = 30000;

// Playwright's names for the keys the runs type, as the key script names them.
const scriptTokens = { Escape: "<esc>", ArrowRight: "<right>", ArrowDown: "<down>" };

function scriptToken(key) {
  if (key.length === 1) return key;
  if (!(key in scriptTokens)) throw new Error(`the key script has no name for ${key}`);
  return scriptTokens[key];
}

// run: steps of { keys: Playwright key names, idle: one poll that finds no key, shot: a name }.
function keyScript(run) {
  return run.map((step) => [...step.keys.map(scriptToken), step.idle ? "<idle>" : "", step.shot ? `<shot ${step.shot}>` : ""]
    .join(" ")).join("\n");
}

// Plays the run headless; returns the folder of its shots.
function takeShots(native, work, run) {
  const script = path.join(work, "run.keys");
  const shots = path.join(work, "shots");
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(script, `${keyScript(run)}\n`);
  execFileSync(native, ["--play", script, "--shots", shots], { stdio: "inherit" });
  return shots;
}

// The canvas's pixels: the program's, or the wave view's ("wave-view").
async function canvasRgba(page, id = "screen") {
  const base64 = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode(...data.subarray(at, at + 8192));
    return btoa(text);
  }, id);
  return Buffer.from(base64, "base64");
}

// "" when the canvas shows the shot, else what differs. Pixels of colour `pulsing` need only be one
// grey, whatever the level, as that colour pulses. Pixels of an index below `levelsBelow` (a wave
// view's levels) may show the level next to theirs: the page's vector unit estimates as closely as
// the native one, not to the same bits.
function difference(rgba, shot, pulsing, levelsBelow = 0) {
  let differing = 0, first = "";
  const pulseColours = new Set();
  const { width, height } = shot;
  if (rgba.length !== 4 * width * height) return `the canvas has ${rgba.length / 4} pixels, not ${width} x ${height}`;
  for (let i = 0; i < width * height; ++i) {
    const [red, green, blue, alpha] = rgba.subarray(4 * i, 4 * i + 4);
    const got = `${red},${green},${blue},${alpha}`;
    const pulses = shot.indices[i] === pulsing;
    if (pulses) pulseColours.add(got);
    const want = pulses ? "a grey" : `${shot.palette[shot.indices[i]]},255`;
    if (pulses ? red === green && green === blue && alpha === 255 : got === want) continue;
    const level = shot.indices[i];
    const near = (other) => other >= 0 && other < levelsBelow && got === `${shot.palette[other]},255`;
    if (level < levelsBelow && (near(level - 1) || near(level + 1))) continue;
    if (differing++ === 0) first = ` (first at x ${i % width}, y ${Math.floor(i / width)}: ${got} for ${want})`;
  }
  const problems = [];
  if (differing > 0) problems.push(`${differing} pixels differ${first}`);
  if (pulseColours.size > 1) problems.push(`colour ${pulsing} shows as ${pulseColours.size} colours at once`);
  return problems.join("; ");
}

// Waits for the canvas (by default the program's) to show the shot; if it never does, leaves
// pictures of the page and the canvas in `work` and throws.
async function waitForShot(page, shotFile, { pulsing, work, canvas = "screen", levelsBelow = 0 }) {
  const shot = readIndexedPng(shotFile);
  const name = path.basename(shotFile, ".png");
  const deadline = Date.now() + screenTimeoutMs;
  let differs = "no picture";
  while (Date.now() < deadline) {
    differs = difference(await canvasRgba(page, canvas), shot, pulsing, levelsBelow);
    if (differs === "") return;
    await page.waitForTimeout(50);
  }
  await page.screenshot({ path: path.join(work, `page-${name}.png`) });
  const png = await page.evaluate((id) => document.getElementById(id).toDataURL("image/png"), canvas);
  fs.writeFileSync(path.join(work, `canvas-${name}.png`), Buffer.from(png.split(",")[1], "base64"));
  throw new Error(`the canvas never showed ${name}: ${differs}; see ${work}`);
}

// Gathers the page's errors in page.problems, which fail the check that reads them.
function recordProblems(page) {
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console error: ${message.text()}`);
  });
}

// Headless Chromium without the work of its own that it would do beside the page: updates, sync,
// first-run pages.
function launchChromium(executablePath) {
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

module.exports = { canvasRgba, difference, launchChromium, recordProblems, screenTimeoutMs, takeShots, waitForShot };
