// The wave view on the page, each measured in one run of headless Chromium:
//  - a frame of two-sources (two fans of one wavelength 80 pixels apart at the bottom, aimed up,
//    size 230) at the largest canvas the page gives the view, 1280 x 960, moving and steady
//    (goal < 8 ms);
//  - a frame of 25 waves of size 400 with 25 wavelengths on a 5 x 5 grid 60 x 40 pixels apart, each
//    turned 140 degrees on from the one before (bench/browser_waves.js), at 960 x 720, moving and
//    steady (goal < 30 ms);
//  - every process of the browser together while the moving view of two-sources is on show at
//    its canvas's size, the largest and that of a 960 x 600 page, against the same page with the
//    view paused (goal < 20 % of a core).
// Frames are timed by calling the page's renderer as the page does, a median of 30.
// Prints a markdown table; exits 1 when a goal is missed.
//
// node browser_view.js --site FOLDER --chromium BROWSER [--seconds S]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { parseArgs } = require("node:util");

const { launchChromium } = require("../tests/web/canvas_shots.js");
const { serveFolder } = require("../tests/web/static_server.js");
const { measure, settleMilliseconds } = require("./browser_cpu.js");
const { gridScript } = require("./browser_waves.js");

const frames = 30;
// A page this large gives the view its largest canvas, 1280 x 960, at one device pixel a CSS one.
const largePage = { width: 1400, height: 1220 };
// The page of the browser tests: a canvas of 469 x 352.
const smallPage = { width: 960, height: 600 };

// The example's keys without its comments, as the page's Examples list has them.
function exampleKeys(name) {
  const text = fs.readFileSync(path.join(__dirname, "..", "examples", `${name}.keys`), "utf8");
  return `${text.split("\n").map((line) => line.replace(/(^|\s)#.*$/, "").trim()).filter(Boolean).join("\n")}\n`;
}

// Before the page's scripts: the view's handle as the program gives it, and a count of its frames.
function instrument() {
  window.viewBench = { handle: 0, frames: 0 };
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      const show = value.showWaves;
      value.showWaves = (handle, place) => {
        window.viewBench.handle = handle;
        show(handle, place);
      };
    },
  });
}

async function openWithView(browser, url, script, waves, viewport) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(`${url}#keys=${encodeURIComponent(script)}&view=moving`);
  await page.waitForFunction((count) => document.getElementById("guide-state").textContent
    .startsWith(`wave ${count} of ${count}`), waves, { timeout: 120000, polling: 100 });
  await page.waitForFunction(() => !document.getElementById("wave-view").hidden);
  return { context, page };
}

// The median time of a frame, in milliseconds.
async function frameMs(page, look, width, height) {
  return page.evaluate(({ look, width, height, frames }) => {
    const times = [];
    for (let i = 0; i < frames; ++i) {
      const started = performance.now();
      window.Module._webRenderView(window.viewBench.handle, look, 0, i / 30, width, height);
      times.push(performance.now() - started);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, { look, width, height, frames });
}

// The moving view of two-sources on show at the page's pace, against the same page paused.
async function addCpuRow(browser, url, viewport, seconds, add) {
  const { context, page } = await openWithView(browser, url, exampleKeys("two-sources"), 2, viewport);
  await page.waitForTimeout(settleMilliseconds);
  const moving = await measure(seconds);
  const { size, rate } = await page.evaluate(() => {
    const view = document.getElementById("wave-view");
    let frames = 0;
    const render = window.Module._webRenderView;
    window.Module._webRenderView = (...args) => {
      ++frames;
      return render(...args);
    };
    const size = `${view.width} x ${view.height}`;
    return new Promise((done) => setTimeout(() => done({ size, rate: frames / 2 }), 2000));
  });
  await page.locator("#view-pause").click();
  await page.waitForTimeout(1000);
  const paused = await measure(seconds);
  add(`two-sources, moving view on show at ${size}, ${rate.toFixed(0)} frames a second: the browser's CPU`,
    `${moving.toFixed(1)} % (paused: ${paused.toFixed(1)} %)`, "< 20 %", moving < 20);
  await context.close();
}

async function main() {
  const { values } = parseArgs({
    options: { site: { type: "string" }, chromium: { type: "string" }, seconds: { type: "string", default: "10" } },
  });
  const seconds = Number(values.seconds);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const rows = [];
  let missed = 0;
  const add = (what, figure, goal, meets) => {
    if (!meets) ++missed;
    rows.push(`| ${what} | ${figure} | ${goal} | ${meets ? "pass" : "MISSED"} |`);
  };
  try {
    const two = await openWithView(browser, server.url, exampleKeys("two-sources"), 2, largePage);
    // The engine compiles the renderer's hot code again, optimised, in the first seconds it runs.
    await two.page.waitForTimeout(settleMilliseconds);
    for (const [look, name] of [[0, "moving"], [1, "steady"]]) {
      const ms = await frameMs(two.page, look, 1280, 960);
      add(`two-sources, ${name}, 1280 x 960: a frame`, `${ms.toFixed(1)} ms`, "< 8 ms", ms < 8);
    }
    await two.context.close();
    for (const viewport of [largePage, smallPage]) await addCpuRow(browser, server.url, viewport, seconds, add);

    const grid = await openWithView(browser, server.url, gridScript("b"), 25, largePage);
    await grid.page.waitForTimeout(settleMilliseconds);
    for (const [look, name] of [[0, "moving"], [1, "steady"]]) {
      const ms = await frameMs(grid.page, look, 960, 720);
      add(`25 waves of size 400, 25 wavelengths, 60 x 40 pixels apart, each turned 140° on, ${name}, 960 x 720: a frame`,
        `${ms.toFixed(1)} ms`, "< 30 ms", ms < 30);
    }
    await grid.context.close();
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`The wave view in headless Chromium (CPU: every process of the browser, share of one core over ${seconds} s):`);
  console.log("| What | Figure | Goal | Result |");
  console.log("|---|---:|---|---|");
  for (const row of rows) console.log(row);
  process.exitCode = missed > 0 ? 1 : 0;
}

main().catch((error) => {
  console.log(`browser view: ${error.message}`);
  process.exitCode = 2;
});
