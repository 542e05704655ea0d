// The wave view on the page, in headless Chromium: its buttons and chords do what they say and never
// reach the program; a moving view changes from frame to frame, a paused or steady one does not;
// it shows in the editor and on the pattern only; a link with &view=steady opens in it; and the
// view's canvas, steady or still, equals the headless build's --view shot of the same waves at its
// size, in the editor and on the pattern, to a level.
//
// node wave_view_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { canvasRgba, launchChromium, recordProblems, screenTimeoutMs, waitForShot } = require("./canvas_shots.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { serveFolder } = require("./static_server.js");
const { waitForScreen } = require("./touch_keys.js");

const wholeTestMs = 300000;
const desktop = { width: 960, height: 600 };
// Two waves of one wavelength, the second moved off the first, so that they interfere.
const waves = "<enter> <wait 3> <space> y <right>*6 <up>*3 <idle>*2";
const script = `<shot opening> ${waves} <shot editor> <esc> <shot pattern>\n`;

async function newPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: desktop, ...options });
  const page = await context.newPage();
  recordProblems(page);
  await page.goto(url);
  return { context, page };
}

function checkProblems(page) {
  if (page.problems.length > 0) throw new Error(page.problems.join("; "));
}

// Types the run's keys up to the editor with both waves placed, as the headless run has them.
async function toEditor(page) {
  await waitForScreen(page, "opening title");
  await page.keyboard.press("Enter");
  await waitForScreen(page, "editor");
  // The title texts go after 3 s; the first wave's guide state comes before them.
  await page.keyboard.press("Space");
  await waitForScreen(page, "add a wave");
  await page.keyboard.press("y");
  await waitForScreen(page, "editor");
  for (let i = 0; i < 6; ++i) await page.keyboard.press("ArrowRight");
  for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowUp");
}

const pressed = (page, id) => page.evaluate((button) => document.getElementById(button)
  .getAttribute("aria-pressed"), id);
const viewShows = (page) => page.evaluate(() => !document.getElementById("wave-view").hidden);

async function viewHash(page) {
  return (await canvasRgba(page, "wave-view")).toString("base64");
}

// A few of the browser's animation frames, in which a moving view would have been drawn again.
async function framesPass(page, count) {
  await page.evaluate((frames) => new Promise((done) => {
    const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(frames);
  }), count);
}

async function waitForChange(page, before) {
  const deadline = Date.now() + screenTimeoutMs;
  while (Date.now() < deadline) {
    await framesPass(page, 2);
    if ((await viewHash(page)) !== before) return;
  }
  throw new Error("the view never changed");
}

async function buttonsAndFrames(browser, url) {
  const { context, page } = await newPage(browser, url);
  try {
    // On a screen that goes on at any key, the chords do nothing to the program.
    await waitForScreen(page, "opening title");
    for (const key of ["V", "S", "O", "P", "S"]) await page.keyboard.press(`Alt+Shift+Key${key}`);
    if ((await pressed(page, "view-show")) !== "true") throw new Error("Alt+Shift+V did not show the view");
    if (await viewShows(page)) throw new Error("the view shows on the opening title");
    // Pause is for the moving view only; the next two go back to fans, not paused.
    for (const key of ["P", "P", "O"]) await page.keyboard.press(`Alt+Shift+Key${key}`);
    if ((await pressed(page, "view-round")) !== "false") throw new Error("Alt+Shift+O did not go back to fans");
    await page.keyboard.press("Enter");
    await waitForScreen(page, "editor");
    const taken = await page.evaluate(() => {
      const at = window.Module._webSessionScript();
      let end = at;
      while (window.Module.HEAPU8[end] !== 0) ++end;
      return new TextDecoder().decode(window.Module.HEAPU8.subarray(at, end));
    });
    if (/[vsopVSOP]/.test(taken.replace(/#.*$/gm, "").replace(/<[^>]*>/g, ""))) {
      throw new Error(`the program took the view's chords: ${JSON.stringify(taken)}`);
    }
    await page.keyboard.press("Space");
    await waitForScreen(page, "add a wave");
    await page.keyboard.press("y");
    await waitForScreen(page, "editor");
    if (!(await viewShows(page))) throw new Error("the view does not show in the editor");
    const legend = await page.locator("#guide-view").textContent();
    if (!legend.includes("moving")) throw new Error(`the guide says "${legend}" of a moving view`);

    // Moving: it changes between frames; paused, it does not.
    await waitForChange(page, await viewHash(page));
    await page.locator("#view-pause").click();
    if ((await pressed(page, "view-pause")) !== "true") throw new Error("Pause is not shown pressed");
    await framesPass(page, 2);
    const paused = await viewHash(page);
    await framesPass(page, 8);
    if ((await viewHash(page)) !== paused) throw new Error("the paused view changed");
    await page.locator("#view-pause").click();
    await waitForChange(page, paused);

    // Steady: still between frames, and it says what its colours mean.
    await page.locator("#view-steady").click();
    await framesPass(page, 2);
    const steady = await viewHash(page);
    await framesPass(page, 8);
    if ((await viewHash(page)) !== steady) throw new Error("the steady view changed");
    if (!(await page.locator("#guide-view").textContent()).includes("bright: loud \u00B7 dark: quiet")) {
      throw new Error("the guide does not say what the steady view's colours mean");
    }
    // Round sources draw other waves; a move changes the view at once.
    await page.locator("#view-round").click();
    await waitForChange(page, steady);
    const round = await viewHash(page);
    await page.keyboard.press("ArrowLeft");
    await waitForChange(page, round);

    // Shown on the pattern, in the picture's place; not on the colour key.
    await page.keyboard.press("Escape");
    await waitForScreen(page, "pattern");
    if (!(await viewShows(page))) throw new Error("the view does not show on the pattern");
    await page.keyboard.press("Enter");
    await waitForScreen(page, "colour key");
    if (await viewShows(page)) throw new Error("the view shows on the colour key");

    // The choices are kept for the next visit.
    const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("wave-simulator-view")));
    if (!kept.shown || !kept.steady || !kept.round) throw new Error(`the choices kept are ${JSON.stringify(kept)}`);
    await page.locator("#view-show").click();
    if ((await pressed(page, "view-show")) !== "false") throw new Error("Wave view did not hide the view");
    checkProblems(page);
  } finally {
    await context.close();
  }
}

async function linkOpensSteady(browser, url) {
  const { context, page } = await newPage(browser, `${url}#keys=${encodeURIComponent("x\n")}&view=steady`);
  try {
    await waitForScreen(page, "editor");
    await page.waitForFunction(() => !document.getElementById("wave-view").hidden, null, { timeout: screenTimeoutMs });
    if ((await pressed(page, "view-steady")) !== "true") throw new Error("the link's view is not steady");
    const kept = await page.evaluate(() => localStorage.getItem("wave-simulator-view"));
    if (kept !== null) throw new Error(`the link's choices were kept: ${kept}`);
    checkProblems(page);
  } finally {
    await context.close();
  }
}

// A view that stands still (steady, or moving and paused from the start at t = 0, as a page that
// asks for reduced motion starts it) equals the headless shot of the same waves at its size: the
// program's pixels over it exactly, the view's levels within one (each vector unit's estimates).
async function sameAsHeadless(browser, url, native, work, look) {
  const { context, page } = await newPage(browser, url, { reducedMotion: "reduce" });
  try {
    await waitForScreen(page, "opening title");
    await page.locator("#view-show").click();
    if (look === "steady") await page.locator("#view-steady").click();
    await toEditor(page);
    await page.waitForFunction(() => !document.getElementById("wave-view").hidden, null, { timeout: screenTimeoutMs });
    const size = await page.evaluate(() => {
      const box = document.getElementById("screen").getBoundingClientRect();
      return `${Math.round(box.width * devicePixelRatio)}x${Math.round(box.height * devicePixelRatio)}`;
    });
    const file = path.join(work, `view-${look}.keys`);
    const shots = path.join(work, `view-${look}-shots`);
    fs.rmSync(shots, { recursive: true, force: true });
    fs.writeFileSync(file, script);
    execFileSync(native, ["--play", file, "--shots", shots, "--view", look, "--view-size", size], { stdio: "inherit" });
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    await waitForShot(page, path.join(shots, "editor-view.png"), { work, canvas: "wave-view", levelsBelow: 64 });
    await page.keyboard.press("Escape");
    await waitForScreen(page, "pattern");
    await waitForShot(page, path.join(shots, "pattern-view.png"), { work, canvas: "wave-view", levelsBelow: 64 });
    checkProblems(page);
  } finally {
    await context.close();
  }
}

async function main() {
  const values = testOptions();
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const checks = [
    ["the view's buttons and chords, a moving view that changes, a paused or steady one that does not", () =>
      buttonsAndFrames(browser, server.url)],
    ["a link with &view=steady opens in the steady view, which it does not keep", () =>
      linkOpensSteady(browser, server.url)],
    ["the still view, at the start under reduced motion, equals the headless shot in the editor and on the pattern",
      () => sameAsHeadless(browser, server.url, values.native, values.work, "still")],
    ["the steady view equals the headless shot in the editor and on the pattern", () =>
      sameAsHeadless(browser, server.url, values.native, values.work, "steady")],
  ];
  await runChecks("wave view", checks, { browser, server });
}

runTestFile("wave view", wholeTestMs, main);
