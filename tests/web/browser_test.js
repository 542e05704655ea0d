// The browser build in headless Chromium, one named check at a time, each in a fresh browser
// context: the canvas against the headless build's shots of the same keys, pixel for pixel; the
// keys that stay the browser's; fullscreen; the loading line and the lines for a wrong opening;
// saving the picture; offline use after a first visit; the end notice, Start again and Ctrl+Break;
// sessions as links and the Examples list.
//
// node browser_test.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const { launchChromium, screenTimeoutMs, takeShots, waitForShot } = require("./canvas_shots.js");
const { runChecks, runTestFile, testOptions } = require("./check_runner.js");
const { serveFolder } = require("./static_server.js");

const root = path.resolve(__dirname, "../..");
const wholeTestMs = 600000;
const viewport = { width: 960, height: 600 };
const extended = 256;

// Each step types its keys, then waits for the canvas to show its shot. In the 3D view the
// background (colour 64) pulses, so its pixels need only be one grey, whatever the level.
const run = [
  { keys: [], shot: "opening-title" },
  { keys: ["x"], idle: true, shot: "editor" },
  { keys: ["Escape"], shot: "pattern" },
  { keys: ["a", "b"], shot: "menu" },
  { keys: ["3", "ArrowRight", "ArrowRight", "ArrowDown", "0", "a"], shot: "surface", pulsing: 64 },
  { keys: ["Escape", "x"] },
];

class Session {
  constructor(options) {
    Object.assign(this, options);
  }

  shotFile(name) {
    return path.join(this.shots, `${name}.png`);
  }

  async waitForShot(page, name, pulsing) {
    await this.waitForShotFile(page, this.shotFile(name), pulsing);
  }

  async waitForShotFile(page, file, pulsing) {
    await waitForShot(page, file, { pulsing, work: this.work });
  }

  // Types the run's keys up to the step whose shot is `name`, and waits for that shot.
  async playTo(page, name) {
    for (const step of run) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (step.shot) await this.waitForShot(page, step.shot, step.pulsing);
      if (step.shot === name) return;
    }
    throw new Error(`the run has no shot ${name}`);
  }
}

// A page whose errors fail the check, and which records every key the program takes from it and
// every key press, bar the modifiers, left to the browser.
async function openPage(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console error: ${message.text()}`);
  });
  await page.goto(url);
  await watchKeysTaken(page);
  return page;
}

async function watchKeysTaken(page) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: screenTimeoutMs });
  // Listens after the page does, so that it sees what the page made of each press.
  await page.evaluate(() => {
    window.keysLeftToBrowser = [];
    addEventListener("keydown", (event) => {
      if (!event.defaultPrevented && !["Control", "Shift", "Alt", "Meta"].includes(event.key)) {
        window.keysLeftToBrowser.push(event.key);
      }
    });
    window.keysTaken = [];
    const take = window.Module.takeKey;
    window.Module.takeKey = () => {
      const code = take();
      if (code >= 0) window.keysTaken.push(code);
      return code;
    };
  });
}

// Lets the program poll a few times, so that any key waiting for it has been taken.
async function settle(page) {
  await page.evaluate(() => new Promise((done) => {
    let frames = 5;
    const next = () => (--frames === 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

async function takeKeysTaken(page) {
  await settle(page);
  return page.evaluate(() => window.keysTaken.splice(0));
}

async function expectEnded(page) {
  await page.locator("#ended").waitFor({ state: "visible", timeout: screenTimeoutMs });
  const text = await page.locator("#ended-text").textContent();
  if (text !== "The program has ended.") throw new Error(`the page says "${text}" at the end`);
}

async function expectKeysKept(page) {
  const left = await page.evaluate(() => window.keysLeftToBrowser.splice(0));
  if (left.length > 0) throw new Error(`keys the program reads were left to the browser: ${left.join(" ")}`);
}

// The canvas at 4:3 within the page or screen, centred across, drawn sharp.
async function expectPictureFits(page, room) {
  const placed = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const box = canvas.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
  });
  const describe = `${placed.width.toFixed(1)} x ${placed.height.toFixed(1)} at ${placed.x.toFixed(1)}, ${placed.y.toFixed(1)}`;
  if (Math.abs(placed.width / placed.height - 4 / 3) > 0.005) throw new Error(`the picture is ${describe}, not 4:3`);
  if (placed.width > room.width + 0.5 || placed.height > room.height + 0.5) throw new Error(`the picture ${describe} overflows`);
  if (Math.abs(placed.x * 2 + placed.width - room.width) > 1) throw new Error(`the picture ${describe} is not centred`);
  if (room.fill && Math.max(placed.width / room.width, placed.height / room.height) < 0.99) {
    throw new Error(`the picture ${describe} does not fill the screen`);
  }
  if (placed.rendering !== "pixelated") throw new Error(`the picture is drawn ${placed.rendering}, not pixelated`);
}

// Waits until the page holds to what(): the fullscreen state and its button's label follow a key
// or a click a frame or more later. False when it never does.
function comesTrue(page, what, argument = null) {
  return page.waitForFunction(what, argument, { timeout: screenTimeoutMs }).then(() => true, () => false);
}

// The id of the element shown fullscreen comes to be id (null: none), or failure is thrown.
async function expectFullscreen(page, id, failure) {
  if (!(await comesTrue(page, (want) => (document.fullscreenElement?.id ?? null) === want, id))) throw new Error(failure);
}

async function download(page, action) {
  const [file] = await Promise.all([page.waitForEvent("download", { timeout: screenTimeoutMs }), action()]);
  return fs.readFileSync(await file.path());
}

function pngSize(file) {
  return { width: file.readUInt32BE(16), height: file.readUInt32BE(20) };
}

const checks = [];
function check(name, body, options) {
  checks.push({ name, body, options });
}

check("every screen matches the headless shots pixel for pixel, and the program keeps its keys", async (session, context) => {
  const page = await openPage(context, session.url);
  await expectPictureFits(page, { width: viewport.width, height: viewport.height });
  for (const step of run) {
    for (const key of step.keys) await page.keyboard.press(key);
    if (step.shot) await session.waitForShot(page, step.shot, step.pulsing);
  }
  await expectEnded(page);
  await expectKeysKept(page);
  return page;
});

check("the end notice, Start again and Ctrl+Break", async (session, context) => {
  const page = await openPage(context, session.url);
  await session.playTo(page, "editor");
  await page.keyboard.press("Control+Pause");
  await expectEnded(page);
  await Promise.all([page.waitForEvent("load"), page.locator("#start-again").click()]);
  await session.waitForShot(page, "opening-title");
  return page;
});

// Headless shots of the editor with one wave, before and after a move, and of its pattern, taken
// once the editor's title texts have gone, as they have by the time the page is compared.
function historyShots(session) {
  const folder = path.join(session.work, "history-shots");
  const keys = path.join(session.work, "history.keys");
  fs.rmSync(folder, { recursive: true, force: true });
  fs.writeFileSync(keys, "x <wait 4> <idle>*2 <shot editor> <right> <idle>*2 <shot moved> <esc> <shot pattern>\n");
  execFileSync(session.native, ["--play", keys, "--shots", folder]);
  return (name) => path.join(folder, `${name}.png`);
}

check("Undo, Redo and Edit again step the session, by keys and by buttons, and after the end", async (session, context) => {
  const shot = historyShots(session);
  const page = await openPage(context, session.url);
  await session.playTo(page, "editor");
  await page.keyboard.press("ArrowRight");
  await session.waitForShotFile(page, shot("moved"));
  await page.keyboard.press("Control+z");
  await session.waitForShotFile(page, shot("editor"));
  // The session as it now stands, without the move taken back.
  await page.locator("#copy-link").click();
  await page.locator("#link").waitFor({ state: "visible" });
  const linked = await openPage(context, await page.locator("#link").inputValue());
  await session.waitForShotFile(linked, shot("editor"));
  await linked.close();
  await page.locator("#screen").focus();
  await page.keyboard.press("Control+y");
  await session.waitForShotFile(page, shot("moved"));
  await page.locator("#undo").click();
  await session.waitForShotFile(page, shot("editor"));
  await page.locator("#redo").click();
  await session.waitForShotFile(page, shot("moved"));
  await page.locator("#screen").focus();
  await page.keyboard.press("Escape");
  await session.waitForShotFile(page, shot("pattern"));
  await page.locator("#edit-again").click();
  await session.waitForShotFile(page, shot("moved"));
  await page.locator("#screen").focus();
  for (const key of ["Escape", "x", "x", "q", "x"]) await page.keyboard.press(key);
  await expectEnded(page);
  await page.locator("#undo-end").click();
  if (!(await page.locator("#ended").isHidden())) throw new Error("the end notice stays after Undo");
  await page.keyboard.press("Control+Backspace");
  await session.waitForShotFile(page, shot("moved"));
  await expectKeysKept(page);
  return page;
});

check("keys the program reads reach it, F1 to F10 included", async (session, context) => {
  const page = await openPage(context, session.url);
  await session.playTo(page, "editor");
  await takeKeysTaken(page);
  const keys = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"].filter((key) => key !== "F5");
  for (const key of keys) await page.keyboard.press(key);
  const taken = await takeKeysTaken(page);
  const wanted = [59, 60, 61, 62, 64, 65, 66, 67, 68].map((scan) => extended + scan);
  if (taken.join() !== wanted.join()) throw new Error(`the program took ${taken.join()} for ${keys.join(" ")}`);
  await expectKeysKept(page);
  return page;
});

// The presses are dispatched into the page rather than typed, so that the browser does not act on
// them (reload, close, go back) but the page's handling is the same.
check("the browser's shortcuts stay the browser's", async (session, context) => {
  const page = await openPage(context, session.url);
  await session.playTo(page, "editor");
  await takeKeysTaken(page);
  const shortcuts = [
    { key: "Tab" }, { key: "F5" }, { key: "F5", ctrlKey: true }, { key: "F11" }, { key: "F12" },
    { key: "F10", shiftKey: true }, { key: "r", ctrlKey: true }, { key: "I", ctrlKey: true, shiftKey: true },
    { key: "ArrowLeft", altKey: true }, { key: "ArrowRight", altKey: true }, { key: "w", ctrlKey: true },
    { key: "l", ctrlKey: true }, { key: "x", altKey: true }, { key: "n", metaKey: true }, { key: "Escape", ctrlKey: true },
    { key: "z", ctrlKey: true, altKey: true },
  ];
  const prevented = await page.evaluate((presses) => presses.filter((press) => {
    const event = new KeyboardEvent("keydown", { ...press, bubbles: true, cancelable: true });
    return !document.getElementById("screen").dispatchEvent(event);
  }).map((press) => JSON.stringify(press)), shortcuts);
  if (prevented.length > 0) throw new Error(`the page took ${prevented.join(" ")}`);
  const taken = await takeKeysTaken(page);
  if (taken.length > 0) throw new Error(`the program was given ${taken.join()}`);

  await page.evaluate(() => window.keysLeftToBrowser.splice(0));
  await page.locator("#screen").focus();
  await page.keyboard.press("Tab");
  const focused = await page.evaluate(() => document.activeElement?.id);
  if (focused !== "undo") throw new Error(`Tab moved the focus to "${focused}", not to the first button`);
  if ((await takeKeysTaken(page)).length > 0) throw new Error("the program was given Tab");
  await page.evaluate(() => window.keysLeftToBrowser.splice(0));
  return page;
});

check("Alt+Enter and the button toggle fullscreen, 4:3 and sharp; the program never sees Alt+Enter", async (session, context) => {
  const page = await openPage(context, session.url);
  await session.playTo(page, "editor");
  await takeKeysTaken(page);
  await page.keyboard.press("Alt+Enter");
  await expectFullscreen(page, "stage", "Alt+Enter did not show the picture fullscreen");
  const screenSize = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  await expectPictureFits(page, { ...screenSize, fill: true });
  await session.waitForShot(page, "editor");
  await page.keyboard.press("Alt+Enter");
  await expectFullscreen(page, null, "Alt+Enter did not leave fullscreen");
  const taken = await takeKeysTaken(page);
  if (taken.length > 0) throw new Error(`the program was given ${taken.join()} for Alt+Enter`);

  await page.locator("#fullscreen").click();
  await expectFullscreen(page, "stage", "the Fullscreen button did not show the picture fullscreen");
  await page.evaluate(() => document.exitFullscreen());
  await expectFullscreen(page, null, "fullscreen did not end");
  if (!(await comesTrue(page, () => document.getElementById("fullscreen").textContent === "Fullscreen"))) {
    throw new Error(`the button says "${await page.locator("#fullscreen").textContent()}" after fullscreen`);
  }
  await session.waitForShot(page, "editor");
  await expectKeysKept(page);
  return page;
});

check("while the program loads, a line says so and shows how far it has come", async (session, context) => {
  const slow = await serveFolder(session.site, { slowWasm: 3000 });
  try {
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.statusLines = [];
      addEventListener("DOMContentLoaded", () => {
        const status = document.getElementById("status");
        new MutationObserver(() => window.statusLines.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
      });
    });
    await page.goto(slow.url);
    await session.waitForShot(page, "opening-title");
    const lines = await page.evaluate(() => window.statusLines);
    const shares = lines.map((line) => /^Loading the program… (\d+) %/.exec(line)).filter(Boolean).map((found) => Number(found[1]));
    if (!shares.some((share) => share > 0 && share < 100)) throw new Error(`the loading line said only: ${lines.join(" | ")}`);
    const last = await page.locator("#status").textContent();
    if (last !== "") throw new Error(`the line still says "${last}" once the program runs`);
    return page;
  } finally {
    await slow.close();
  }
});

check("opened as a file, the page says how to serve it", async (session, context) => {
  const page = await context.newPage();
  await page.goto(`file://${path.resolve(session.site)}/index.html`);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "");
  const line = await page.locator("#status").textContent();
  if (!line.includes("web/serve.sh")) throw new Error(`the page says "${line}"`);
  return null;
});

check("without JavaScript, a line says that the page needs it", async (session, browser) => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(session.url);
    const line = await page.locator("#status").innerText();
    if (!line.includes("needs JavaScript")) throw new Error(`the page says "${line}"`);
  } finally {
    await context.close();
  }
  return null;
}, { ownContext: true });

check("the canvas is named after the screen, and the guide's keys stand out from what they do", async (session, context) => {
  const page = await openPage(context, session.url);
  const named = (name) => page.getByRole("application", { name, exact: true }).waitFor({ timeout: screenTimeoutMs });
  await named("Wave simulator: the opening title");
  await page.keyboard.press("x");
  await named("Wave simulator: the editor, wave 1 of 1");
  const colours = await page.evaluate(() => {
    const colour = (selector) => [...document.querySelectorAll(selector)].map((part) => getComputedStyle(part).color);
    return { keys: colour("#guide-line .guide-key"), actions: colour("#guide-line .guide-action"),
      line: document.getElementById("guide-line").textContent };
  });
  if (!colours.line.startsWith("arrows move \u00B7 , turn left")) throw new Error(`the guide says "${colours.line}"`);
  if (colours.keys.length < 10 || colours.keys.length !== colours.actions.length) {
    throw new Error(`the guide has ${colours.keys.length} keys and ${colours.actions.length} actions`);
  }
  if (new Set(colours.keys).size !== 1 || new Set(colours.actions).size !== 1 || colours.keys[0] === colours.actions[0]) {
    throw new Error(`keys in ${[...new Set(colours.keys)]}, actions in ${[...new Set(colours.actions)]}`);
  }
  // Reached by the keyboard (back from the first button), the canvas shows a ring around it,
  // outside the picture.
  await page.locator("#controls button").first().focus();
  await page.keyboard.press("Shift+Tab");
  const ring = await page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return { id: document.activeElement.id, style: style.outlineStyle, width: parseFloat(style.outlineWidth),
      offset: parseFloat(style.outlineOffset) };
  });
  if (ring.id !== "screen" || ring.style === "none" || ring.width < 2 || ring.offset < 0) {
    throw new Error(`reached by Tab: ${JSON.stringify(ring)}`);
  }
  return page;
});

check("a line under the picture says what the program is", async (session, context) => {
  const page = await openPage(context, session.url);
  const line = await page.locator("#about").innerText();
  const canvas = await page.locator("#screen").boundingBox();
  const about = await page.locator("#about").boundingBox();
  if (!/wave/i.test(line) || about.y < canvas.y + canvas.height) throw new Error(`the line "${line}" is not under the picture`);
  return page;
});

check("Save picture and PrintScreen give the --play shot's bytes; the 4:3 copy is 1600 x 1200", async (session, context) => {
  const page = await openPage(context, session.url);
  for (const [shot, save] of [["pattern", () => page.locator("#save-picture").click()], ["menu", () => page.keyboard.press("PrintScreen")]]) {
    await session.playTo(page, shot);
    const saved = await download(page, save);
    if (!saved.equals(fs.readFileSync(session.shotFile(shot)))) {
      fs.writeFileSync(path.join(session.work, `saved-${shot}.png`), saved);
      throw new Error(`the saved ${shot} differs from its shot; see ${session.work}`);
    }
    await page.goto(session.url);
    await watchKeysTaken(page);
  }
  await session.playTo(page, "editor");
  const copy = await download(page, () => page.locator("#save-copy").click());
  const size = pngSize(copy);
  if (size.width !== 1600 || size.height !== 1200) throw new Error(`the 4:3 copy is ${size.width} x ${size.height}`);
  return page;
});

async function waitForServiceWorker(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
    }
  });
}

// The browser's own verdict on whether the page can be installed as an app; a context without a
// profile is always private, which is no fault of the page.
async function expectInstallable(page) {
  const devTools = await page.context().newCDPSession(page);
  const { installabilityErrors } = await devTools.send("Page.getInstallabilityErrors");
  const errors = installabilityErrors.map((error) => error.errorId).filter((id) => id !== "in-incognito");
  if (errors.length > 0) throw new Error(`the page cannot be installed: ${errors.join(", ")}`);
}

check("after a first visit the page works offline, from its versioned cache, and can be installed", async (session, context) => {
  const page = await openPage(context, session.url);
  await waitForServiceWorker(page);
  await expectInstallable(page);
  await context.setOffline(true);
  try {
    await page.reload();
    await watchKeysTaken(page);
    await session.playTo(page, "pattern");
    const caches = await page.evaluate(() => caches.keys());
    if (caches.length !== 1 || !/^wave-simulator-[0-9a-f]{16}$/.test(caches[0])) {
      throw new Error(`the page keeps the caches ${caches.join(", ")}`);
    }
  } finally {
    await context.setOffline(false);
  }
  return page;
});

// A copy of the site, changed and stamped again as web/build.sh stamps a new build.
function rebuildCopy(copy) {
  fs.copyFileSync(path.join(root, "web/page/service_worker.js"), path.join(copy, "service_worker.js"));
  const page = path.join(copy, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("<body>", "<body data-build=\"second\">"));
  execFileSync(path.join(root, "web/stamp_service_worker.sh"), [copy]);
}

check("a new build replaces the old one on the next visit", async (session, context) => {
  const copy = fs.mkdtempSync(path.join(session.work, "site-"));
  fs.cpSync(session.site, copy, { recursive: true });
  const server = await serveFolder(copy);
  try {
    const page = await openPage(context, server.url);
    await waitForServiceWorker(page);
    const [first] = await page.evaluate(() => caches.keys());
    rebuildCopy(copy);
    await page.reload();
    await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old), first,
      { timeout: screenTimeoutMs });
    await page.locator("#status").filter({ hasText: "A new version is ready" }).waitFor({ timeout: screenTimeoutMs });
    await page.reload();
    await watchKeysTaken(page);
    const build = await page.evaluate(() => document.body.dataset.build);
    if (build !== "second") throw new Error("the page is still the old build after the new one was installed");
    await session.waitForShot(page, "opening-title");
    return page;
  } finally {
    await server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

require("./session_link_checks.js")({ check, openPage, download, takeKeysTaken });
require("./example_checks.js")({ check, openPage, takeKeysTaken, waitForServiceWorker });
require("./long_session_checks.js")({ check, openPage });

async function runCheck(session, browser, { name, body, options }) {
  const context = options?.ownContext ? null : await browser.newContext({ viewport, acceptDownloads: true });
  try {
    const page = await body(session, context ?? browser);
    if (page?.problems?.length > 0) throw new Error(page.problems.join("; "));
  } finally {
    await context?.close();
  }
}

async function main() {
  const values = testOptions();
  for (const old of fs.readdirSync(values.work)) {
    if (/^(page|canvas|saved)-.*\.png$/.test(old)) fs.rmSync(path.join(values.work, old));
  }
  const shots = takeShots(values.native, values.work, run);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const session = new Session({ url: server.url, site: values.site, work: values.work, shots, native: values.native });
  await runChecks("browser", checks.map((one) => [one.name, () => runCheck(session, browser, one)]), { browser, server });
}

runTestFile("browser", wholeTestMs, main);
