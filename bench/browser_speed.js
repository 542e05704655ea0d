// Where a user of the browser version waits, in headless Chromium, each measured in one run:
//  - a #keys= link that places 25 waves of size 400: from the program's start to the poll that
//    follows its last key (goal < 0.3 s);
//  - the same link with a 20 s pause before its last key (goal < 0.3 s, the pause not waited out);
//  - then Esc: from the key to the finished pattern on the canvas (goal within one 60 Hz frame);
//  - Copy link there: the length of the link that opens that pattern again (goal at most 2 KB);
//  - the first visit: the bytes the server sent, against the site's own size (goal: each once);
//  - after 10,000 keys typed in 20 tests of 25 waves, to the menu: n, then Ctrl+Z, from the key to
//    the menu back on the canvas (goal < 80 ms); then n and 19 moves, and twenty Ctrl+Z at a key
//    repeat rate of 30 a second, from the last to the menu (goal < 0.2 s).
// Prints a markdown table; exits 1 when a goal is missed.
//
// node browser_speed.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { parseArgs } = require("node:util");

const { launchChromium, waitForShot } = require("../tests/web/canvas_shots.js");
const { readIndexedPng } = require("../tests/web/indexed_png.js");
const { serveFolder } = require("../tests/web/static_server.js");
const { gridScript, keyCount, sessionTestKeys } = require("./browser_waves.js");

// Before the page's own scripts: the time the program starts, the first poll that finds the link's
// keys spent (the backend asks the page for a key only then), the time of each key typed and of
// each picture put on the canvas, with a copy of those after a key.
function instrument() {
  const times = { started: 0, linkDone: 0, keys: [], draws: [] };
  window.speedTimes = times;
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = () => {
        times.started = performance.now();
        initialized();
      };
      const take = value.takeKey;
      value.takeKey = () => {
        if (times.linkDone === 0) times.linkDone = performance.now();
        return take();
      };
    },
  });
  addEventListener("keydown", () => { if (!times.paused) times.keys.push(performance.now()); }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const at = performance.now();
    if (times.keys.length > 0 && !times.paused) times.draws.push({ at, pixels: Array.from(image.data) });
    return put.call(this, image, ...rest);
  };
}

function sameAsShot(rgba, shot) {
  for (let i = 0; i < shot.indices.length; ++i) {
    const colour = shot.palette[shot.indices[i]];
    for (let c = 0; c < 3; ++c) if (rgba[4 * i + c] !== colour[c]) return false;
  }
  return true;
}

function siteBytes(site) {
  return fs.readdirSync(site).reduce((total, file) => total + fs.statSync(path.join(site, file)).size, 0);
}

async function main() {
  const { values } = parseArgs({
    options: { native: { type: "string" }, site: { type: "string" }, work: { type: "string" }, chromium: { type: "string" } },
  });
  const script = gridScript();
  fs.mkdirSync(values.work, { recursive: true });
  const keysFile = path.join(values.work, "grid.keys");
  fs.writeFileSync(keysFile, `${script}<esc> <shot pattern>\n`);
  const shots = path.join(values.work, "shots");
  fs.rmSync(shots, { recursive: true, force: true });
  execFileSync(values.native, ["--play", keysFile, "--shots", shots], { stdio: "inherit" });
  const patternShot = readIndexedPng(path.join(shots, "pattern.png"));
  const menuFile = path.join(values.work, "menu.keys");
  fs.writeFileSync(menuFile, "x <esc> x x <idle>*60 <shot menu>\n");
  execFileSync(values.native, ["--play", menuFile, "--shots", shots], { stdio: "inherit" });
  const menuShot = readIndexedPng(path.join(shots, "menu.png"));

  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const rows = [];
  let missed = 0;
  const add = (what, figure, goal, meets) => {
    if (!meets) ++missed;
    rows.push(`| ${what} | ${figure} | ${goal} | ${meets ? "pass" : "MISSED"} |`);
  };
  try {
    // A first visit: a context of its own, with an empty cache and no service worker yet.
    const context = await browser.newContext({ viewport: { width: 960, height: 600 } });
    const page = await context.newPage();
    await page.addInitScript(instrument);
    await page.goto(`${server.url}#keys=${encodeURIComponent(script)}`);
    // The editor's current wave blinks with the clock, so its picture is not waited for.
    await page.waitForFunction(() => window.speedTimes.linkDone > 0, null, { timeout: 60000, polling: 50 });
    const linkMs = await page.evaluate(() => window.speedTimes.linkDone - window.speedTimes.started);
    add(`link of 25 waves of size 400 (${keyCount(script)} keys): program start to its last key`,
      `${linkMs.toFixed(0)} ms`, "< 300 ms", linkMs < 300);

    // A user looks at the set-up before asking for its pattern.
    await page.waitForTimeout(1000);
    await page.keyboard.press("Escape");
    await waitForShot(page, path.join(shots, "pattern.png"), { work: values.work });
    const { keys, draws } = await page.evaluate(() => window.speedTimes);
    const pressed = keys[keys.length - 1];
    const drawn = draws.find((draw) => draw.at >= pressed && sameAsShot(draw.pixels, patternShot));
    const patternMs = drawn ? drawn.at - pressed : Infinity;
    add("first pattern of the page, 25 waves of size 400: Esc to the canvas", `${patternMs.toFixed(1)} ms`,
      "< 16.7 ms", patternMs < 16.7);
    await page.locator("#copy-link").click();
    await page.locator("#link").waitFor({ state: "visible" });
    const linkLength = (await page.locator("#link").inputValue()).length;
    add("Copy link on that pattern: the link's length", `${linkLength} characters`, "<= 2048", linkLength <= 2048);

    // Every file the first visit needs, fetched by the page and kept by the service worker.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const served = server.servedBytes(), site = siteBytes(values.site);
    add("first visit: bytes sent, against the site's size", `${(served / 1e3).toFixed(0)} KB of ${(site / 1e3).toFixed(0)} KB`,
      "each file once", served <= site);
    await context.close();

    // A recorded session's pauses are fed to the clock, never waited out.
    const paused = `<clock 72000> ${script}<wait 20> <right>`;
    const pausedContext = await browser.newContext({ viewport: { width: 960, height: 600 } });
    const pausedPage = await pausedContext.newPage();
    await pausedPage.addInitScript(instrument);
    await pausedPage.goto(`${server.url}#keys=${encodeURIComponent(paused)}`);
    await pausedPage.waitForFunction(() => window.speedTimes.linkDone > 0, null, { timeout: 60000, polling: 50 });
    const pausedMs = await pausedPage.evaluate(() => window.speedTimes.linkDone - window.speedTimes.started);
    add("the same link with a 20 s pause in it: program start to its last key", `${pausedMs.toFixed(0)} ms`,
      "< 300 ms", pausedMs < 300);
    await pausedContext.close();

    // Steps back after a long session, each landing on the menu, which stands still on the canvas.
    // The keys are typed as fast as the page takes them (a link holds at most 8 KB), a test at a
    // time, as a key during the mosaic would end it.
    const longContext = await browser.newContext({ viewport: { width: 960, height: 600 } });
    const longPage = await longContext.newPage();
    await longPage.addInitScript(instrument);
    await longPage.goto(server.url);
    await longPage.waitForFunction(() => window.speedTimes.linkDone > 0, null, { timeout: 60000, polling: 50 });
    const typeKeys = (keys) => longPage.evaluate((names) => {
      for (const key of names) {
        dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
        dispatchEvent(new KeyboardEvent("keyup", { key, bubbles: true }));
      }
    }, keys);
    await longPage.evaluate(() => { window.speedTimes.paused = true; });
    for (let test = 0; test < 20; ++test) {
      await typeKeys([test === 0 ? "x" : "n", ...sessionTestKeys(25, 18)]);
      await waitForShot(longPage, path.join(shots, "menu.png"), { work: values.work });
    }
    await longPage.evaluate(() => { window.speedTimes.paused = false; });
    const menuAfterLastKey = async () => {
      await longPage.waitForTimeout(1000);
      const { keys, draws } = await longPage.evaluate(() => window.speedTimes);
      const pressed = keys[keys.length - 1];
      const drawn = draws.find((draw) => draw.at >= pressed && sameAsShot(draw.pixels, menuShot));
      await longPage.evaluate(() => { window.speedTimes.draws = []; });
      return drawn ? drawn.at - pressed : Infinity;
    };
    await longPage.keyboard.press("n");
    await longPage.waitForTimeout(500);
    await longPage.keyboard.press("Control+z");
    const stepMs = await menuAfterLastKey();
    add("one step back after 10,000 keys, 20 tests of 25 waves: Ctrl+Z to the canvas",
      `${stepMs.toFixed(1)} ms`, "< 80 ms", stepMs < 80);
    await longPage.keyboard.press("n");
    for (let move = 0; move < 19; ++move) await longPage.keyboard.press("ArrowRight");
    await longPage.waitForTimeout(500);
    for (let step = 0; step < 20; ++step) {
      await longPage.keyboard.press("Control+z");
      if (step < 19) await longPage.waitForTimeout(1000 / 30);
    }
    const rowMs = await menuAfterLastKey();
    add("twenty steps back in a row at 30 a second after it: the last Ctrl+Z to the canvas",
      `${rowMs.toFixed(1)} ms`, "< 200 ms", rowMs < 200);
    await longContext.close();
  } finally {
    await browser.close();
    await server.close();
  }
  console.log("Headless Chromium, the browser version, where a user waits:");
  console.log("| Measure | Figure | Goal | Result |");
  console.log("|---|---:|---|---|");
  for (const row of rows) console.log(row);
  process.exitCode = missed > 0 ? 1 : 0;
}

main().catch((error) => {
  console.log(`browser speed: ${error.message}`);
  process.exitCode = 2;
});
