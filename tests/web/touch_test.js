// The browser build on a touch device, driven by taps alone (Playwright's touch emulation): at
// 390 x 844 and 820 x 1180, a whole run through the guide's touch keys, the canvas at each screen
// matching the headless build's shots of the keys the tapped buttons sent; the picture fills the
// page's width with the keys below it, none of them covers it, and they are all as wide, each label
// within its button. At 390 x 844 once more in fullscreen, which keeps the keys. At 844 x 390 the keys sit beside
// the picture, and a keyboard still works.
//
// node touch_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { launchChromium, screenTimeoutMs, waitForShot } = require("./canvas_shots.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { serveFolder } = require("./static_server.js");
const { touchKey, waitForScreen } = require("./touch_keys.js");

const wholeTestMs = 300000;
const extended = 256;
const codes = { "<enter>": 13, "<esc>": 27, "<space>": 32, "<up>": extended + 72, "<left>": extended + 75,
  "<right>": extended + 77, "<down>": extended + 80 };
const codeOf = (token) => codes[token] ?? token.charCodeAt(0);

// Each step waits for the guide to name its screen, checks the canvas against its shot, then taps
// the buttons labelled so, each of which must send the key of its script token. The editor shot
// comes once its title texts have gone (3 s after the set-up), which the headless run gets by
// waiting; its idle polls let the editor's passes catch up with the keys.
const run = [
  { screen: "opening title", shot: "touch-opening", taps: [["any key", "<enter>"]] },
  { screen: "editor", taps: [["\u2192", "<right>"], ["\u2192", "<right>"], ["\u2191", "<up>"], [".", "."], ["space", "<space>"]] },
  { screen: "add a wave", taps: [["y", "y"]] },
  { screen: "editor", taps: [["b", "b"], ["b", "b"], ["\u2193", "<down>"]] },
  { screen: "editor", settle: "<wait 4> <idle>*3", shot: "touch-editor", taps: [["Esc", "<esc>"]] },
  { screen: "pattern", shot: "touch-pattern", taps: [["any key", "<enter>"]] },
  { screen: "colour key", shot: "touch-colour-key", taps: [["any key", "<enter>"]] },
  { screen: "menu", shot: "touch-menu", taps: [["3", "3"]] },
  { screen: "3D view", shot: "touch-surface", pulsing: 64, taps: [["\u2190", "<left>"], ["a", "a"]] },
  { screen: "3D view", shot: "touch-surface-turned", pulsing: 64, taps: [["Esc", "<esc>"]] },
  { screen: "closing title", taps: [["any key", "<enter>"]] },
];

function takeShots(native, work) {
  const script = run.map((step) => [step.settle ?? "", step.shot ? `<shot ${step.shot}>` : "", ...step.taps.map(([, token]) => token)]
    .join(" ")).join("\n");
  const file = path.join(work, "touch.keys");
  const shots = path.join(work, "touch-shots");
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(file, `${script}\n`);
  execFileSync(native, ["--play", file, "--shots", shots], { stdio: "inherit" });
  return shots;
}

async function boxes(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height, right: x + width, bottom: y + height };
    };
    return {
      canvas: box(document.getElementById("screen")),
      keys: [...document.querySelectorAll("#touch-keys button")].map((button) => {
        const label = button.querySelector(".key-label");
        const inner = label.getBoundingClientRect(), outer = button.getBoundingClientRect();
        return { label: label.textContent, other: button.parentElement.classList.contains("other-keys"),
          overflows: label.scrollWidth > label.clientWidth + 0.5 || inner.left < outer.left - 0.5 || inner.right > outer.right + 0.5,
          ...box(button) };
      }),
      page: { width: innerWidth, height: innerHeight },
    };
  });
}

const overlaps = (a, b) => a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;

// The keys are there, none covers the picture, each is whole on the page, and they sit below it
// (portrait) or beside it (landscape).
async function expectKeysPlaced(page, where) {
  const { canvas, keys, page: size } = await boxes(page);
  const label = `${size.width} x ${size.height}`;
  if (keys.length === 0) throw new Error(`${label}: no touch keys`);
  if (where === "below" && (Math.abs(canvas.x) > 0.5 || Math.abs(canvas.width - size.width) > 0.5)) {
    throw new Error(`${label}: the picture is ${canvas.width} wide at ${canvas.x}, not the page's width`);
  }
  if (where === "beside" && Math.abs(canvas.height - size.height) > 0.5) {
    throw new Error(`${label}: the picture is ${canvas.height} tall, not the page's height`);
  }
  // Every button of the other keys is as wide as the next, and its label fits inside it.
  const widths = new Set(keys.filter((key) => key.other).map((key) => Math.round(key.width)));
  if (widths.size > 1) throw new Error(`${label}: the keys have widths ${[...widths].join(", ")}`);
  for (const key of keys) {
    if (key.overflows) throw new Error(`${label}: the label of ${key.label} overflows its button`);
    if (overlaps(key, canvas)) throw new Error(`${label}: the key ${key.label} covers the picture`);
    if (key.x < 0 || key.y < 0 || key.right > size.width + 0.5 || key.bottom > size.height + 0.5) {
      throw new Error(`${label}: the key ${key.label} is not whole on the page (${key.x}, ${key.y} to ${key.right}, ${key.bottom})`);
    }
    if (where === "below" && key.y < canvas.bottom) throw new Error(`${label}: the key ${key.label} is not below the picture`);
    if (where === "beside" && key.x < canvas.right) throw new Error(`${label}: the key ${key.label} is not beside the picture`);
  }
}

async function tap(page, label, token) {
  const button = touchKey(page, label);
  const code = Number(await button.getAttribute("data-code", { timeout: screenTimeoutMs }));
  if (code !== codeOf(token)) throw new Error(`the key "${label}" sends ${code}, not ${token}`);
  await button.tap();
}

async function newTouchPage(browser, viewport) {
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console error: ${message.text()}`);
  });
  return { context, page };
}

// fullscreen: the Fullscreen button is tapped first, and the run goes on in fullscreen, which holds
// the whole play area: the picture, the guide and its touch keys.
async function tapThroughRun(browser, url, viewport, shots, work, fullscreen = false) {
  const { context, page } = await newTouchPage(browser, viewport);
  try {
    await page.goto(url);
    if (fullscreen) {
      await waitForScreen(page, "opening title");
      await page.locator("#fullscreen").tap();
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null,
        { timeout: screenTimeoutMs });
    }
    for (const step of run) {
      await waitForScreen(page, step.screen);
      if (step.shot) await waitForShot(page, path.join(shots, `${step.shot}.png`), { pulsing: step.pulsing, work });
      if (step.screen === "editor" || step.screen === "3D view" || step.screen === "opening title") {
        await expectKeysPlaced(page, "below");
      }
      for (const [label, token] of step.taps) await tap(page, label, token);
    }
    await page.locator("#ended").waitFor({ state: "visible", timeout: screenTimeoutMs });
    if (fullscreen && !(await page.evaluate(() => document.fullscreenElement === document.documentElement))) {
      throw new Error("the run left fullscreen");
    }
    if (page.problems.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context.close();
  }
}

async function landscape(browser, url) {
  const { context, page } = await newTouchPage(browser, { width: 844, height: 390 });
  try {
    await page.goto(url);
    await waitForScreen(page, "opening title");
    await expectKeysPlaced(page, "beside");
    await tap(page, "any key", "<enter>");
    await waitForScreen(page, "editor");
    await expectKeysPlaced(page, "beside");
    // A keyboard beside the touch keys works as ever.
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction(() => document.getElementById("guide-state").textContent.includes("x 165"), null,
      { timeout: screenTimeoutMs });
    if (page.problems.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context.close();
  }
}

async function main() {
  const values = testOptions();
  const shots = takeShots(values.native, values.work);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const checks = [
    ["taps alone through a whole run at 390 x 844", () => tapThroughRun(browser, server.url, { width: 390, height: 844 }, shots, values.work)],
    ["at 390 x 844 Fullscreen keeps the touch keys, and taps alone go through a whole run in it",
      () => tapThroughRun(browser, server.url, { width: 390, height: 844 }, shots, values.work, true)],
    ["taps alone through a whole run at 820 x 1180", () => tapThroughRun(browser, server.url, { width: 820, height: 1180 }, shots, values.work)],
    ["at 844 x 390 the keys sit beside the picture, and a keyboard still works", () => landscape(browser, server.url)],
  ];
  await runChecks("touch", checks, { browser, server });
}

runTestFile("touch", wholeTestMs, main);
