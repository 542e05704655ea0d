// The browser build with a mouse and a finger on the canvas, in headless Chromium: a mouse drag and
// a touch drag in the editor, the wheel, a drag in the 3D view, the probe's line on the pattern (a
// finger's that moves there too, which does not go on), a whole run by clicks on the guide's keys
// on a desktop page with no keyboard at all, and a session link of the pointer's keys that the
// headless build replays to the same picture. Every canvas is
// compared with the headless build's shot of the keys the pointer stands for.
//
// node pointer_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { launchChromium, screenTimeoutMs, waitForShot } = require("./canvas_shots.js");
const { readIndexedPng } = require("./indexed_png.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { mouseDrag, pagePoint, pageScript, touchDrag } = require("./pointer_gestures.js");
const { serveFolder } = require("./static_server.js");
const { touchKey, waitForScreen } = require("./touch_keys.js");

const wholeTestMs = 300000;
const desktop = { width: 960, height: 600 };

// The editor's title texts go 3 s after set-up, and it shows a key's effect on the poll after the
// one that took it: the shots wait as the canvas is waited for.
const script = `
<shot opening> <enter> <wait 3> <idle>*2 <shot editor>
<right>*12 <up>*8 .*3 n <idle>*2 <shot editor-dragged>
<left>*24 <down>*18 <idle>*2 <shot editor-touched>
`;
const surfaceScript = `
<shot opening> <enter> <wait 3> <idle>*2 <shot editor> <esc> <shot pattern> <enter> <enter> 3 <shot surface>
a*2 <right>*3 <up>*2 <shot surface-dragged>
`;
// The whole run by clicks: each step's screen, its shot, then the labels clicked and their keys.
const clicks = [
  { screen: "opening title", shot: "opening", keys: [["any key", "<enter>"]] },
  { screen: "editor", keys: [["\u2192", "<right>"], ["\u2192", "<right>"], [".", "."], ["space", "<space>"]] },
  { screen: "add a wave", keys: [["y", "y"]] },
  { screen: "editor", settle: "<wait 4> <idle>*3", shot: "clicked-editor", keys: [["Esc", "<esc>"]] },
  { screen: "pattern", shot: "clicked-pattern", keys: [["any key", "<enter>"]] },
  { screen: "colour key", keys: [["any key", "<enter>"]] },
  { screen: "menu", keys: [["3", "3"]] },
  { screen: "3D view", keys: [["\u2190", "<left>"], ["a", "a"]] },
  { screen: "3D view", shot: "clicked-surface", pulsing: 64, keys: [["Esc", "<esc>"]] },
  { screen: "closing title", keys: [["any key", "<enter>"]] },
];

function nativeShots(native, work, name, keys) {
  const file = path.join(work, `${name}.keys`);
  const shots = path.join(work, `${name}-shots`);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(file, keys);
  execFileSync(native, ["--play", file, "--shots", shots], { stdio: "inherit" });
  return shots;
}

async function newPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: desktop, ...options });
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console error: ${message.text()}`);
  });
  // Every key the page sees would be a keyboard's: the pointer's go straight to the queue.
  await page.addInitScript(() => {
    window.keysTyped = 0;
    addEventListener("keydown", () => ++window.keysTyped, true);
  });
  await page.goto(url);
  return { context, page };
}

async function clickPicture(page, x = 160, y = 100) {
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

async function dragsInTheEditor(browser, url, shots, native, work) {
  const { context, page } = await newPage(browser, url, { hasTouch: true });
  try {
    await waitForShot(page, path.join(shots, "opening.png"), { work });
    await clickPicture(page);
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    if ((await page.locator("#screen").evaluate((canvas) => canvas.style.cursor)) !== "move") {
      throw new Error("the pointer over the editor is not a move cursor");
    }
    // Up and right past where it ends and back: 12 steps right, 8 up; then three notches up turn the
    // wave, and one down with Shift shrinks it.
    await mouseDrag(page, [[160, 100], [180, 90], [240, 40], [230, 55], [220, 60]]);
    for (let notch = 0; notch < 3; ++notch) await page.mouse.wheel(0, -100);
    await page.keyboard.down("Shift");
    await page.mouse.wheel(0, 100);
    await page.keyboard.up("Shift");
    await waitForShot(page, path.join(shots, "editor-dragged.png"), { work });
    await touchDrag(page, [[220, 60], [200, 80], [140, 110], [100, 150]]);
    await waitForShot(page, path.join(shots, "editor-touched.png"), { work });
    // The session's keys, as Save keys keeps them, replay headless to the same picture.
    const replay = nativeShots(native, work, "pointer-replay", `${await pageScript(page)} <idle>*2 <shot replayed>`);
    if (!fs.readFileSync(path.join(replay, "replayed.png")).equals(fs.readFileSync(path.join(shots, "editor-touched.png")))) {
      throw new Error("the session's keys replay to another picture");
    }
    if (page.problems.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context.close();
  }
}

async function probeAndSurface(browser, url, shots, work) {
  const { context, page } = await newPage(browser, url, { hasTouch: true });
  try {
    await waitForShot(page, path.join(shots, "opening.png"), { work });
    await clickPicture(page);
    await waitForShot(page, path.join(shots, "editor.png"), { work });
    await touchKey(page, "Esc").click();
    await waitForShot(page, path.join(shots, "pattern.png"), { work });
    const pattern = readIndexedPng(path.join(shots, "pattern.png")).indices;
    const probeReads = async (x, y) => {
      const wanted = `x ${x} \u00b7 y ${y} \u00b7 level ${pattern[y * 320 + x]} (31 is calm)`;
      await page.waitForFunction((text) => document.getElementById("guide-probe").textContent === text, wanted,
        { timeout: screenTimeoutMs }).catch(async () => {
        throw new Error(`the probe reads "${await page.locator("#guide-probe").textContent()}", not "${wanted}"`);
      });
    };
    const at = await pagePoint(page, 120, 80);
    await page.mouse.move(at.x, at.y);
    await probeReads(120, 80);
    // A finger that moves on the pattern reads the probe and does not go on; the probe at the
    // mouse's next place says that the touch's end has been acted on.
    await touchDrag(page, [[120, 80], [140, 80], [121, 80]]);
    const next = await pagePoint(page, 122, 80);
    await page.mouse.move(next.x, next.y);
    await probeReads(122, 80);
    const screen = await page.locator("#guide-screen").textContent();
    if (screen !== "pattern") throw new Error(`a finger that moved on the pattern went on to the ${screen}`);
    await page.mouse.move(at.x, at.y);
    await page.mouse.click(at.x, at.y);
    await waitForScreen(page, "colour key");
    await page.mouse.click(at.x, at.y);
    await waitForScreen(page, "menu");
    await touchKey(page, "3").click();
    await waitForShot(page, path.join(shots, "surface.png"), { pulsing: 64, work });
    const middle = await pagePoint(page, 100, 100);
    await page.mouse.move(middle.x, middle.y);
    if ((await page.locator("#screen").evaluate((canvas) => canvas.style.cursor)) !== "grab") {
      throw new Error("the pointer over the 3D view is not a grab cursor");
    }
    for (let notch = 0; notch < 2; ++notch) await page.mouse.wheel(0, -100);
    // Three steps right and two up, a step for every twelfth of the picture's width.
    await mouseDrag(page, [[100, 100], [130, 100], [185, 100], [185, 80], [185, 52]]);
    await waitForShot(page, path.join(shots, "surface-dragged.png"), { pulsing: 64, work });
    if (page.problems.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context.close();
  }
}

async function clicksThroughRun(browser, url, shots, work) {
  const { context, page } = await newPage(browser, url);
  try {
    for (const step of clicks) {
      await waitForScreen(page, step.screen);
      if (step.shot) await waitForShot(page, path.join(shots, `${step.shot}.png`), { pulsing: step.pulsing, work });
      for (const [label] of step.keys) await touchKey(page, label).click({ timeout: screenTimeoutMs });
    }
    await page.locator("#ended").waitFor({ state: "visible", timeout: screenTimeoutMs });
    const typed = await page.evaluate(() => window.keysTyped);
    if (typed !== 0) throw new Error(`the page saw ${typed} key presses`);
    if (page.problems.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context.close();
  }
}

async function main() {
  const values = testOptions();
  const clickScript = clicks.map((step) => [step.settle ?? "", step.shot ? `<shot ${step.shot}>` : "",
    ...step.keys.map(([, token]) => token)].join(" ")).join("\n");
  const shots = nativeShots(values.native, values.work, "pointer", script);
  const surfaceShots = nativeShots(values.native, values.work, "pointer-surface", surfaceScript);
  const clickShots = nativeShots(values.native, values.work, "clicks", clickScript);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const checks = [
    ["a mouse drag, the wheel and a touch drag in the editor, and their link's replay", () =>
      dragsInTheEditor(browser, server.url, shots, values.native, values.work)],
    ["the probe on the pattern by mouse and finger, clicks on the any-key screens, the wheel and a drag in the 3D view", () =>
      probeAndSurface(browser, server.url, surfaceShots, values.work)],
    ["clicks on the guide's keys alone through a whole run on a desktop page", () =>
      clicksThroughRun(browser, server.url, clickShots, values.work)],
  ];
  await runChecks("pointer", checks, { browser, server });
}

runTestFile("pointer", wholeTestMs, main);
