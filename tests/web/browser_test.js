// Types one whole run into the browser build in headless Chromium and checks the canvas, pixel for
// pixel and in colour, against the headless build's shots of the same keys; then checks that the
// page says the program has ended, that "Start again" starts it again, and that Ctrl+Break ends it.
//
// node browser_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { parseArgs } = require("node:util");
const { chromium } = require("playwright-core");

const { readIndexedPng } = require("./indexed_png.js");
const { serveFolder } = require("./static_server.js");

const width = 320, height = 200;
const screenTimeoutMs = 30000;
const wholeTestMs = 180000;

// Each step types its keys, then waits for the canvas to show its shot. In the 3D view the
// background (colour 64) pulses, so its pixels need only be one grey, whatever the level.
const run = [
  { keys: [], shot: "opening-title" },
  { keys: ["x", "Escape"], shot: "pattern" },
  { keys: ["a", "b"], shot: "menu" },
  { keys: ["3", "ArrowRight", "ArrowRight", "ArrowDown", "0", "a"], shot: "surface", pulsing: 64 },
  { keys: ["Escape", "x"] },
];

// Playwright's names for the keys the run types, as the key script names them.
const scriptTokens = { Escape: "<esc>", ArrowRight: "<right>", ArrowDown: "<down>" };

function scriptToken(key) {
  if (key.length === 1) return key;
  if (!(key in scriptTokens)) throw new Error(`the key script has no name for ${key}`);
  return scriptTokens[key];
}

function keyScript() {
  return run.map((step) => [...step.keys.map(scriptToken), step.shot ? `<shot ${step.shot}>` : ""].join(" ")).join("\n");
}

function takeShots(native, work) {
  const script = path.join(work, "run.keys");
  const shots = path.join(work, "shots");
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(script, `${keyScript()}\n`);
  execFileSync(native, ["--play", script, "--shots", shots], { stdio: "inherit" });
  return shots;
}

async function canvasRgba(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode(...data.subarray(at, at + 8192));
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// "" when the canvas shows the shot, else what differs.
function difference(rgba, shot, pulsing) {
  let differing = 0, first = "";
  const pulseColours = new Set();
  for (let i = 0; i < width * height; ++i) {
    const [red, green, blue, alpha] = rgba.subarray(4 * i, 4 * i + 4);
    const got = `${red},${green},${blue},${alpha}`;
    const pulses = shot.indices[i] === pulsing;
    if (pulses) pulseColours.add(got);
    const want = pulses ? "a grey" : `${shot.palette[shot.indices[i]]},255`;
    if (pulses ? red === green && green === blue && alpha === 255 : got === want) continue;
    if (differing++ === 0) first = ` (first at x ${i % width}, y ${Math.floor(i / width)}: ${got} for ${want})`;
  }
  const problems = [];
  if (differing > 0) problems.push(`${differing} pixels differ${first}`);
  if (pulseColours.size > 1) problems.push(`colour ${pulsing} shows as ${pulseColours.size} colours at once`);
  return problems.join("; ");
}

async function waitForShot(page, name, shots, work, pulsing) {
  const shot = readIndexedPng(path.join(shots, `${name}.png`));
  const deadline = Date.now() + screenTimeoutMs;
  let differs = "no picture";
  while (Date.now() < deadline) {
    differs = difference(await canvasRgba(page), shot, pulsing);
    if (differs === "") break;
    await page.waitForTimeout(50);
  }
  await page.screenshot({ path: path.join(work, `page-${name}.png`) });
  if (differs !== "") {
    const png = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
    fs.writeFileSync(path.join(work, `canvas-${name}.png`), Buffer.from(png.split(",")[1], "base64"));
    throw new Error(`the canvas never showed ${name}: ${differs}; see ${work}`);
  }
}

// Records every key press, bar the modifiers, that was left to the page's default action: none
// that the program reads may be.
async function watchKeys(page) {
  await page.evaluate(() => {
    window.keysLeftToPage = [];
    addEventListener("keydown", (event) => {
      if (!event.defaultPrevented && !["Control", "Shift", "Alt", "Meta"].includes(event.key)) {
        window.keysLeftToPage.push(event.key);
      }
    });
  });
}

async function expectKeysKept(page) {
  const left = await page.evaluate(() => window.keysLeftToPage);
  if (left.length > 0) throw new Error(`keys reached the page: ${left.join(" ")}`);
}

async function expectEnded(page) {
  await page.locator("#ended").waitFor({ state: "visible", timeout: screenTimeoutMs });
  const text = await page.locator("#ended-text").textContent();
  if (text !== "The program has ended.") throw new Error(`the page says "${text}" at the end`);
}

// A 320 x 200 picture at 4:3 fills a 960 x 600 page at 800 x 600, centred.
async function expectLetterbox(page) {
  const box = await page.locator("#screen").boundingBox();
  const placed = [box.x, box.y, box.width, box.height].map(Math.round).join();
  if (placed !== "80,0,800,600") throw new Error(`the canvas sits at ${placed}, not 80,0,800,600`);
}

async function playRun(page, url, shots, work) {
  await page.goto(url);
  await watchKeys(page);
  await expectLetterbox(page);
  for (const step of run) {
    for (const key of step.keys) await page.keyboard.press(key);
    if (step.shot) await waitForShot(page, step.shot, shots, work, step.pulsing);
  }
  await expectEnded(page);
  await expectKeysKept(page);

  await Promise.all([page.waitForEvent("load"), page.locator("#start-again").click()]);
  await watchKeys(page);
  await waitForShot(page, run[0].shot, shots, work);
  await page.keyboard.press("Control+Pause");
  await expectEnded(page);
  await expectKeysKept(page);
}

async function main() {
  const { values } = parseArgs({
    options: { native: { type: "string" }, site: { type: "string" }, work: { type: "string" }, chromium: { type: "string" } },
  });
  for (const old of fs.readdirSync(values.work)) {
    if (/^(page|canvas)-.*\.png$/.test(old)) fs.rmSync(path.join(values.work, old));
  }
  const shots = takeShots(values.native, values.work);
  const server = await serveFolder(values.site);
  const profile = fs.mkdtempSync(path.join(values.work, "profile-"));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: values.chromium,
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    viewport: { width: 960, height: 600 },
  });
  try {
    const page = browser.pages()[0] ?? (await browser.newPage());
    const problems = [];
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(`console error: ${message.text()}`);
    });
    await playRun(page, server.url, shots, values.work);
    if (problems.length > 0) throw new Error(problems.join("; "));
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const started = Date.now();
setTimeout(() => {
  console.log(`FAIL: browser test: still running after ${wholeTestMs / 1000} s`);
  console.log("browser: 0 passed, 1 failed");
  process.exit(1);
}, wholeTestMs).unref();
main().then(
  () => {
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`PASS: browser test: ${run.filter((step) => step.shot).length} screens match the headless shots pixel for `
      + `pixel; the end notice, Start again and Ctrl+Break work (${seconds} s)`);
    console.log("browser: 1 passed, 0 failed");
  },
  (error) => {
    console.log(`FAIL: browser test: ${error.message}`);
    console.log("browser: 0 passed, 1 failed");
    process.exitCode = 1;
  },
);
