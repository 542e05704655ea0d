// The ruler on the page, in headless Chromium: the Ruler button and Alt+Shift+M turn ruler mode on
// and off; in it a mouse drag and a finger's drag lay the ruler, read in the probe's line, the
// arrows move its end from the current wave's centre, and Backspace (key or touch key) clears it;
// its line lies on a canvas of its own, so the program's canvas and the session's keys stay as
// they were, and out of ruler mode the arrows are the program's again.
//
// node ruler_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { launchChromium, screenTimeoutMs, waitForShot } = require("./canvas_shots.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { mouseDrag, pageScript, touchDrag } = require("./pointer_gestures.js");
const { serveFolder } = require("./static_server.js");
const { touchKey } = require("./touch_keys.js");

const wholeTestMs = 120000;
const desktop = { width: 960, height: 600 };
const script = "<shot opening> <enter> <wait 3> <idle>*2 <shot editor> <right> <idle>*2 <shot moved>\n";

function nativeShots(native, work) {
  const file = path.join(work, "ruler.keys");
  const shots = path.join(work, "ruler-shots");
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(file, script);
  execFileSync(native, ["--play", file, "--shots", shots], { stdio: "inherit" });
  return shots;
}

async function readingIs(page, wanted) {
  await page.waitForFunction((text) => document.getElementById("guide-probe").textContent === text, wanted,
    { timeout: screenTimeoutMs }).catch(async () => {
    throw new Error(`the reading line says "${await page.locator("#guide-probe").textContent()}", not "${wanted}"`);
  });
}

const rulerPressed = (page) => page.evaluate(() => document.getElementById("ruler-button").getAttribute("aria-pressed"));
const rulerShows = (page) => page.evaluate(() => !document.getElementById("ruler").hidden);

async function rulerByMouseKeysAndTouch(browser, url, shots, work) {
  const context = await browser.newContext({ viewport: desktop, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  try {
    await page.goto(url);
    await waitForShot(page, path.join(shots, "opening.png"), { work });
    await page.keyboard.press("Enter");
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    await page.locator("#ruler-button").click();
    await readingIs(page, "ruler: drag on the picture, or arrows");
    if ((await rulerPressed(page)) !== "true") throw new Error("the Ruler button does not show ruler mode on");
    if ((await page.locator("#screen").evaluate((canvas) => canvas.style.cursor)) !== "crosshair") {
      throw new Error("the pointer in ruler mode is no crosshair");
    }
    // From (100, 50) to (120, 50): 20 px, 20 / (2 pi x 5) = 0.64 of the default crest spacing.
    await mouseDrag(page, [[100, 50], [110, 53], [120, 50]]);
    await readingIs(page, "ruler 20.0 px = 0.64 \u03bb \u00b7 angle 0.0\u00b0");
    if (!(await rulerShows(page))) throw new Error("the ruler's line does not show");
    const middle = await page.evaluate(() => {
      const canvas = document.getElementById("ruler");
      const x = Math.floor((110.5 * canvas.width) / 320), y = Math.floor((50.5 * canvas.height) / 200);
      return [...canvas.getContext("2d").getImageData(x, y, 1, 1).data].join(" ");
    });
    if (middle !== "255 255 255 255") throw new Error(`the ruler's canvas is ${middle} in the line's middle`);
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    // A touch key clears it, and the arrows lay one from the wave's centre (160, 100) to
    // (180, 99): sqrt(20^2 + 1) = 20.0 px, atan(1 / 20) = 2.9 degrees.
    await touchKey(page, "Backspace").click();
    await readingIs(page, "ruler: drag on the picture, or arrows");
    if (await rulerShows(page)) throw new Error("the ruler's line stays after Backspace");
    await page.keyboard.press("Shift+ArrowRight");
    await page.keyboard.press("Shift+ArrowRight");
    await page.keyboard.press("ArrowUp");
    await readingIs(page, "ruler 20.0 px = 0.64 \u03bb \u00b7 angle 2.9\u00b0");
    // A finger lays the next: (40, 150) to (43, 146), 5 px at atan(4 / 3) = 53.1 degrees.
    await touchDrag(page, [[40, 150], [42, 148], [43, 146]]);
    await readingIs(page, "ruler 5.0 px = 0.16 \u03bb \u00b7 angle 53.1\u00b0");
    await page.keyboard.press("Delete");
    await readingIs(page, "ruler: drag on the picture, or arrows");
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    await page.keyboard.press("Alt+Shift+M");
    await page.waitForFunction(() => document.getElementById("ruler-button").getAttribute("aria-pressed") === "false",
      null, { timeout: screenTimeoutMs });
    await page.keyboard.press("ArrowRight");
    await waitForShot(page, path.join(shots, "moved.png"), { work });
    // Of the keys above, the program saw Enter and the last Right alone.
    const keys = (await pageScript(page)).replace(/<(wait|clock|shot) [^>]*>|<idle>|#[^\n]*/g, "").trim().split(/\s+/);
    if (keys.join(" ") !== "<enter> <right>") throw new Error(`the program took ${keys.join(" ")}`);
    if (problems.length > 0) throw new Error(problems.join("; "));
  } finally {
    await context.close();
  }
}

async function main() {
  const values = testOptions();
  const shots = nativeShots(values.native, values.work);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  await runChecks("ruler", [
    ["the ruler by mouse, keys, touch key and finger, over the program's picture and never in it", () =>
      rulerByMouseKeysAndTouch(browser, server.url, shots, values.work)],
  ], { browser, server });
}

runTestFile("ruler", wholeTestMs, main);
