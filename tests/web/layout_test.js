// The page's layout at the sizes people use, desktops (1280 x 800, 1366 x 768, 1920 x 1080, a
// narrow window of 600 x 800) and touch devices (a phone upright, 390 x 844, and on its side,
// 844 x 390, and a tablet, 820 x 1180), through every screen of a run, in ruler mode too: the picture lies wholly on
// the page and never moves, whatever the guide under it says; every button lies on the page, or
// can be scrolled to where the page scrolls; no label is cut off, and no two touch keys overlap. A drag on a desktop page, as
// the guide grows under it, moves the wave only as the pointer moves.
//
// node layout_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const fs = require("node:fs");
const path = require("node:path");

const { launchChromium, screenTimeoutMs } = require("./canvas_shots.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { serveFolder } = require("./static_server.js");
const { waitForScreen } = require("./touch_keys.js");

const wholeTestMs = 300000;
const sizes = [
  { width: 1280, height: 800 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 }, { width: 600, height: 800 },
  { width: 390, height: 844, touch: true }, { width: 844, height: 390, touch: true }, { width: 820, height: 1180, touch: true },
];
// The screens in the order a run meets them, each with the keys that lead on from it. The first
// move in the editor gives the guide its undo key; ruler mode gives the guide the ruler's keys.
const run = [
  { screen: "opening title", keys: ["x"] },
  { screen: "editor", keys: ["ArrowRight"] },
  { screen: "editor", keys: [" "], undo: true },
  { screen: "add a wave", keys: ["n"] },
  { screen: "editor", keys: ["?"] },
  { screen: "editor help", keys: ["Escape"] },
  { screen: "editor", keys: ["Alt+Shift+M"] },
  { screen: "editor", keys: ["Escape"], ruler: true },
  { screen: "pattern", keys: ["Alt+Shift+M"], ruler: true },
  { screen: "pattern", keys: ["a"] },
  { screen: "colour key", keys: ["a"] },
  { screen: "menu", keys: ["3"] },
  { screen: "3D view", keys: ["Escape"] },
  { screen: "closing title", keys: [] },
];

// What is wrong with the page as it stands, as a list of lines.
async function layoutProblems(page) {
  return page.evaluate(() => {
    const problems = [];
    const scroller = document.scrollingElement.scrollHeight > innerHeight ? document.scrollingElement : document.body;
    const scrolls = scroller.scrollHeight > scroller.clientHeight + 0.5;
    const inside = (box) => box.left >= -0.5 && box.top >= -0.5 && box.right <= innerWidth + 0.5 && box.bottom <= innerHeight + 0.5;
    const describe = (box) => `${box.left.toFixed(0)}, ${box.top.toFixed(0)} to ${box.right.toFixed(0)}, ${box.bottom.toFixed(0)}`;
    scroller.scrollTop = 0;
    const canvas = document.getElementById("screen").getBoundingClientRect();
    if (!inside(canvas)) problems.push(`the picture lies at ${describe(canvas)}`);
    const buttons = [...document.querySelectorAll("button")].filter((button) => button.offsetParent !== null &&
      !button.closest("dialog, #ended"));
    for (const button of buttons) {
      const name = button.getAttribute("aria-label") ?? button.textContent;
      button.scrollIntoView({ block: "nearest" });
      const box = button.getBoundingClientRect();
      if (!inside(box)) problems.push(`"${name}" lies at ${describe(box)}${scrolls ? " even scrolled to" : ""}`);
      for (const text of [button, ...button.querySelectorAll("span")]) {
        const part = text.getBoundingClientRect();
        const cut = text.scrollWidth > text.clientWidth + 0.5 || text.scrollHeight > text.clientHeight + 0.5 ||
          part.left < box.left - 0.5 || part.right > box.right + 0.5 || part.top < box.top - 0.5 || part.bottom > box.bottom + 0.5;
        if (cut) problems.push(`the label "${text.textContent}" of "${name}" is cut off`);
      }
    }
    const keys = [...document.querySelectorAll("#touch-keys button")].map((key) => [key, key.getBoundingClientRect()]);
    keys.forEach(([key, box], i) => {
      for (const [other, near] of keys.slice(i + 1)) {
        const overlap = Math.min(box.right, near.right) - Math.max(box.left, near.left) > 0.5 &&
          Math.min(box.bottom, near.bottom) - Math.max(box.top, near.top) > 0.5;
        if (overlap) problems.push(`the keys "${key.getAttribute("aria-label")}" and "${other.getAttribute("aria-label")}" overlap`);
      }
    });
    scroller.scrollTop = 0;
    return { problems, canvas: describe(canvas) };
  });
}

async function checkSize(browser, url, size, work) {
  const context = await browser.newContext({ viewport: { width: size.width, height: size.height },
    hasTouch: Boolean(size.touch), isMobile: Boolean(size.touch), deviceScaleFactor: size.touch ? 2 : 1 });
  const label = `${size.width} x ${size.height}`;
  try {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
    await page.goto(url);
    let canvasAtFirst = null;
    const problems = [];
    for (const step of run) {
      await waitForScreen(page, step.screen);
      if (step.undo) {
        await page.waitForFunction(() => document.getElementById("guide-line").textContent.includes("undo"), null,
          { timeout: screenTimeoutMs });
      }
      if (step.ruler) {
        await page.waitForFunction(() => document.getElementById("guide-line").textContent.includes("clear"), null,
          { timeout: screenTimeoutMs });
      }
      // The guide is laid out before it is measured.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const found = await layoutProblems(page);
      canvasAtFirst ??= found.canvas;
      if (found.canvas !== canvasAtFirst) found.problems.push(`the picture moved from ${canvasAtFirst} to ${found.canvas}`);
      if (found.problems.length > 0) {
        const shot = path.join(work, `page-layout-${size.width}x${size.height}-${step.screen.replace(/ /g, "-")}.png`);
        await page.screenshot({ path: shot });
        problems.push(`${step.screen}: ${found.problems.join("; ")} (see ${shot})`);
      }
      for (const key of step.keys) await page.keyboard.press(key);
    }
    problems.push(...errors);
    if (problems.length > 0) throw new Error(`${label}: ${problems.join("\n  ")}`);
  } finally {
    await context.close();
  }
}

// The guide gains the undo key at a drag's first move, and its line grows: the picture must stay
// under the pointer, so the wave keeps its height.
async function dragSideways(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    const page = await context.newPage();
    const keys = fs.readFileSync(path.join(__dirname, "../../examples/two-sources.keys"), "utf8");
    await page.goto(`${url}#keys=${encodeURIComponent(keys)}`);
    const state = page.locator("#guide-state");
    await page.waitForFunction(() => document.getElementById("guide-state").textContent.startsWith("wave 2 of 2 · x 200 · y 195"),
      null, { timeout: screenTimeoutMs });
    const box = await page.locator("#screen").boundingBox();
    const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200];
    await page.mouse.move(...at(200, 195));
    await page.mouse.down();
    for (let step = 1; step <= 20; ++step) await page.mouse.move(...at(200 + step, 195));
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById("guide-state").textContent.includes("x 220"), null,
      { timeout: screenTimeoutMs });
    const now = await state.textContent();
    if (!now.includes("x 220 · y 195")) throw new Error(`after the drag: ${now}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const values = testOptions();
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const checks = sizes.map((size) => [
    `at ${size.width} x ${size.height}${size.touch ? " (touch)" : ""} every screen keeps the picture in place and on the page, every button reachable and every label whole`,
    () => checkSize(browser, server.url, size, values.work)]);
  checks.push(["a drag sideways on a desktop page keeps the wave at its height while the guide grows",
    () => dragSideways(browser, server.url)]);
  await runChecks("layout", checks, { browser, server });
}

runTestFile("layout", wholeTestMs, main);
