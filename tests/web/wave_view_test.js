// The wave view on the page, in headless Chromium: its buttons and chords do what they say and never
// reach the program; a moving view changes from frame to frame, a paused or steady one does not;
// it shows in the editor and on the pattern only; a link with &view=steady opens in it; and the
// view's canvas, steady or still, equals the headless build's --view shot of the same waves at its
// size, in the editor and on the pattern, to a level; on the pattern of the lesson's experiment the
// probe reads the view with its path difference, by mouse and by finger, the marks show on the view
// while the pointer is on it and never in the saved pictures, and both go when the pointer leaves.
//
// node wave_view_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { canvasRgba, difference, launchChromium, recordProblems, screenTimeoutMs, waitForShot } =
  require("./canvas_shots.js");
const { readIndexedPng } = require("./indexed_png.js");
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

// The middle of the picture's pixel (x, y) on the page.
async function pagePoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
}

async function probeComesToRead(page, wanted) {
  await page.waitForFunction((parts) => {
    const probe = document.getElementById("guide-probe").textContent;
    return parts.length === 0 ? probe === "" : parts.every((part) => probe.includes(part));
  }, wanted, { timeout: screenTimeoutMs }).catch(async () => {
    const probe = await page.locator("#guide-probe").textContent();
    throw new Error(`the probe reads "${probe}", not ${wanted.length === 0 ? "nothing" : JSON.stringify(wanted)}`);
  });
}

// The view's pixels that differ from bare, all within reach of the marks' places (picture pixels,
// as [x, y]), and some near each: or else why not.
function marksOnly(rgba, bare, width, height, places) {
  const reach = 8 * Math.max(1, width / 320);
  const near = places.map(() => 0);
  let far = 0;
  for (let i = 0; i < width * height; ++i) {
    if (rgba.readUInt32LE(4 * i) === bare.readUInt32LE(4 * i)) continue;
    const x = (i % width) + 0.5, y = Math.floor(i / width) + 0.5;
    const at = places.findIndex(([px, py]) => Math.abs(x - px * width / 320) <= reach
      && Math.abs(y - py * height / 200) <= reach);
    if (at < 0) ++far;
    else ++near[at];
  }
  if (far > 0) return `${far} pixels away from the marks differ`;
  const missing = places.filter((_, i) => near[i] === 0);
  return missing.length > 0 ? `no mark at ${JSON.stringify(missing)}` : "";
}

async function waitForCanvas(page, what, test) {
  const deadline = Date.now() + screenTimeoutMs;
  let why = "";
  while (Date.now() < deadline) {
    const size = await page.evaluate(() => {
      const canvas = document.getElementById("wave-view");
      return { width: canvas.width, height: canvas.height };
    });
    why = test(await canvasRgba(page, "wave-view"), size);
    if (why === "") return;
    await framesPass(page, 2);
  }
  throw new Error(`${what}: ${why}`);
}

// The lesson's experiment on its pattern, in the steady view with round sources: the probe at the
// quiet points the README's lesson names, by mouse and by finger, and the marks at the two centres
// (130, 195) and (190, 195) and at their midpoint.
async function probeAndMarks(browser, url, native, work) {
  const lesson = fs.readFileSync(path.join(__dirname, "..", "..", "examples", "lesson-two-sources.keys"), "utf8");
  const { context, page } = await newPage(browser,
    `${url}#keys=${encodeURIComponent(lesson)}&view=steady&sources=round`, { hasTouch: true });
  const downloads = [];
  page.on("download", (file) => downloads.push(file));
  try {
    await waitForScreen(page, "editor");
    await page.keyboard.press("Escape");
    await waitForScreen(page, "pattern");
    const size = await page.evaluate(() => {
      const box = document.getElementById("screen").getBoundingClientRect();
      return `${Math.round(box.width * devicePixelRatio)}x${Math.round(box.height * devicePixelRatio)}`;
    });
    const file = path.join(work, "lesson.keys");
    const shots = path.join(work, "lesson-shots");
    fs.rmSync(shots, { recursive: true, force: true });
    fs.writeFileSync(file, `${lesson}\n<esc> <shot pattern>\n`);
    execFileSync(native, ["--play", file, "--shots", shots, "--view", "steady", "--round-sources", "--view-size", size],
      { stdio: "inherit" });
    await waitForShot(page, path.join(shots, "pattern-view.png"), { work, canvas: "wave-view", levelsBelow: 64 });
    const bare = await canvasRgba(page, "wave-view");
    const places = [[130.5, 195.5], [190.5, 195.5], [160.5, 195.5]];
    const withMarks = (rgba, { width, height }) => marksOnly(rgba, bare, width, height, places);
    const withoutMarks = (rgba) => (rgba.equals(bare) ? "" : "the view still shows marks");

    const m1 = await pagePoint(page, 241, 45);
    await page.mouse.move(m1.x, m1.y);
    await probeComesToRead(page, ["x 241 \u00b7 y 45 \u00b7 amplitude ",
      " \u00b7 quiet \u00b7 r1 186.6 \u00b7 r2 158.4 px \u00b7 difference 28.2 px = 1.49 \u03bb: quiet line \u00b7 angle 28.4\u00b0"]);
    await waitForCanvas(page, "the mouse on the view shows the marks", withMarks);
    // PrintScreen with the marks on show saves the program's picture and the view without them.
    await page.keyboard.press("PrintScreen");
    const deadline = Date.now() + screenTimeoutMs;
    while (downloads.length < 2 && Date.now() < deadline) await framesPass(page, 2);
    const saved = {};
    for (const each of downloads) saved[each.suggestedFilename().endsWith("-view.png") ? "view" : "picture"] = each;
    if (!saved.view || !saved.picture) throw new Error(`PrintScreen saved ${downloads.map((d) => d.suggestedFilename())}`);
    if (!fs.readFileSync(await saved.picture.path()).equals(fs.readFileSync(path.join(shots, "pattern.png")))) {
      throw new Error("the saved picture is not the pattern's shot");
    }
    const savedView = path.join(work, "lesson-saved-view.png");
    await saved.view.saveAs(savedView);
    const unmarked = difference(bare, readIndexedPng(savedView));
    if (unmarked !== "") throw new Error(`the saved view is not the view without its marks: ${unmarked}`);

    // Off the canvas, the probe and the marks go; so they do when a drag leaves it and is let go there.
    const box = await page.locator("#screen").boundingBox();
    const off = { x: box.x + box.width / 2, y: box.y + box.height + 4 };
    await page.mouse.move(off.x, off.y);
    await probeComesToRead(page, []);
    await waitForCanvas(page, "the mouse gone, the marks go", withoutMarks);
    await page.mouse.move(m1.x, m1.y);
    await waitForCanvas(page, "the mouse back, the marks come back", withMarks);
    await page.mouse.down();
    await page.mouse.move(off.x, off.y, { steps: 4 });
    await page.mouse.up();
    await probeComesToRead(page, []);
    await waitForCanvas(page, "a drag let go off the canvas takes the marks away", withoutMarks);

    // A finger held on the view reads it and shows the marks; lifted, both go, and the pattern stays.
    const session = await page.context().newCDPSession(page);
    const touch = async (type, at) => session.send("Input.dispatchTouchEvent",
      { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
    await touch("touchStart", m1);
    await touch("touchMove", await pagePoint(page, 184, 45));
    await probeComesToRead(page, ["x 184 \u00b7 y 45 \u00b7 amplitude ",
      " \u00b7 quiet \u00b7 r1 159.4 \u00b7 r2 150.1 px \u00b7 difference 9.3 px = 0.49 \u03bb: quiet line \u00b7 angle 9.1\u00b0"]);
    await waitForCanvas(page, "a finger on the view shows the marks", withMarks);
    await touch("touchEnd");
    await probeComesToRead(page, []);
    await waitForCanvas(page, "the finger lifted, the marks go", withoutMarks);
    const screen = await page.locator("#guide-screen").textContent();
    if (screen !== "pattern") throw new Error(`a finger that moved on the pattern went on to the ${screen}`);

    // With the view hidden, the probe reads the program's pattern again.
    await page.keyboard.press("Alt+Shift+KeyV");
    await page.mouse.move(m1.x, m1.y);
    await probeComesToRead(page, ["x 241 \u00b7 y 45 \u00b7 level ", "(31 is calm) \u00b7 r1 186.6"]);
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
    ["the probe on the view and its marks, by mouse and by finger, gone when the pointer leaves, not in saved pictures",
      () => probeAndMarks(browser, server.url, values.native, values.work)],
  ];
  await runChecks("wave view", checks, { browser, server });
}

runTestFile("wave view", wholeTestMs, main);
