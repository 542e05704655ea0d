// Checks of sessions in the browser, added to browser_test.js's list: a #keys= address plays its
// script and hands over, "Copy link" makes a short address that opens the same picture, after
// several tests too, "Save keys" saves every key in a script that the headless build replays to
// the same picture, and scripts too long for an address are refused with a line, not cut.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const pako = require("/usr/share/nodejs/pako");

const longestKeysInAddress = 8192;
const longestShortLink = 2048;

// A script's length as a #zkeys= address packs it.
function packedLength(script) {
  return Buffer.from(pako.deflateRaw(Buffer.from(script), { level: 9 })).toString("base64url").length;
}

// Keys from a fixed seed, which the editor takes but packing cannot shorten much.
function scatteredKeys(count) {
  const keys = "acdefghijklmnopqrstuvwxz0123456789".split("");
  let seed = 12345;
  const picked = [];
  for (let i = 0; i < count; ++i) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    picked.push(keys[seed % keys.length]);
  }
  return picked.join(" ");
}

async function sessionScript(page) {
  return page.evaluate(() => {
    const at = window.Module._webSessionScript();
    const memory = window.Module.HEAPU8;
    let end = at;
    while (memory[end] !== 0) ++end;
    return new TextDecoder().decode(memory.subarray(at, end));
  });
}

async function copiedLink(page) {
  await page.locator("#copy-link").click();
  await page.locator("#link").waitFor({ state: "visible" });
  return page.locator("#link").inputValue();
}

// Shots of the native build for a script, in a folder of their own.
function nativeShots(session, name, script) {
  const file = path.join(session.work, `${name}.keys`);
  const shots = path.join(session.work, `${name}-shots`);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.writeFileSync(file, script);
  execFileSync(session.native, ["--play", file, "--shots", shots], { stdio: "inherit" });
  return shots;
}

function addressWith(session, script) {
  return `${session.url}#keys=${encodeURIComponent(script)}`;
}

async function line(page) {
  return page.locator("#status").textContent();
}

module.exports = function addSessionChecks({ check, openPage, download, takeKeysTaken }) {
  // The link's keys end on the pattern, which no clock changes; the user then goes on to the key.
  const linked = "x <space> y <right>*3 . <esc>";

  // A record's pause is fed to the program's clock, never waited out: with an hour's pause in the
  // link, the picture of its last key comes within the check's own time limit only if it is not
  // waited out; and a key typed at once waits for the link.
  check("a link with an hour's pause opens at once, and a key typed while it plays waits for it", async (session, context) => {
    const paused = "<clock 72000> x <space> y <right> <wait 3600> <right> . <esc>";
    const shots = nativeShots(session, "paused", `${paused} <shot paused> x <shot typed>\n`);
    const page = await openPage(context, addressWith(session, paused));
    await page.keyboard.press("x");
    await session.waitForShotFile(page, path.join(shots, "typed.png"));
    return page;
  });

  check("a #keys= address plays its keys, then hands over; Copy link plays them and the typed ones again", async (session, context) => {
    const shots = nativeShots(session, "link", `${linked} <shot linked> x <shot typed>\n`);
    const at = (name) => path.join(shots, `${name}.png`);
    const page = await openPage(context, addressWith(session, linked));
    await session.waitForShotFile(page, at("linked"));
    await page.keyboard.press("x");
    await session.waitForShotFile(page, at("typed"));

    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const address = await copiedLink(page);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (copied !== address) throw new Error(`the clipboard holds "${copied}", the field "${address}"`);
    if (!/#z?keys=/.test(address.slice(session.url.length, session.url.length + 7))) throw new Error(`the link is ${address}`);
    // Its note lies beside the picture, never over it, and goes by itself within 5 s.
    const note = await page.locator("#status").boundingBox();
    const canvas = await page.locator("#screen").boundingBox();
    if (!(await line(page)).startsWith("Link copied")) throw new Error(`the page says "${await line(page)}"`);
    if (note.y < canvas.y + canvas.height && canvas.y < note.y + note.height &&
        note.x < canvas.x + canvas.width && canvas.x < note.x + note.width) {
      throw new Error(`the note at ${JSON.stringify(note)} lies over the picture at ${JSON.stringify(canvas)}`);
    }
    await page.waitForFunction(() => document.getElementById("status").textContent === "", null, { timeout: 5000 });

    const again = await openPage(context, address);
    await session.waitForShotFile(again, at("typed"));
    await takeKeysTaken(again);

    const saved = (await download(page, () => page.locator("#save-keys").click())).toString("utf8");
    if (!/^# wave-simulator \S+ session recorded \d{4}-\d\d-\d\d /.test(saved)) {
      throw new Error(`the saved keys do not open with their version and date: ${saved}`);
    }
    if (saved !== await sessionScript(page)) throw new Error("Save keys did not keep the whole session");
    const replayed = nativeShots(session, "saved", `${saved}<shot replayed>\n`);
    if (!fs.readFileSync(path.join(replayed, "replayed.png")).equals(fs.readFileSync(at("typed")))) {
      throw new Error("the saved keys replayed headless give another picture");
    }
    await again.close();
    return page;
  });

  check("after three tests Copy link gives a link of at most 2 KB that opens the same picture", async (session, context) => {
    // Playwright's key names, as the key script writes them.
    const tokens = { " ": "<space>", Escape: "<esc>", Enter: "<enter>", ArrowLeft: "<left>", ArrowRight: "<right>",
      ArrowUp: "<up>", ArrowDown: "<down>" };
    const keys = [];
    const press = (key, times = 1) => {
      for (let i = 0; i < times; ++i) keys.push(key);
    };
    press("x");
    press("ArrowRight", 6);
    press(" ");
    press("y");
    press("ArrowLeft", 10);
    press("m", 5);
    for (const key of ["Escape", "Enter", "Enter", "n"]) press(key);
    press("ArrowUp", 8);
    press(",", 2);
    press(" ");
    press("y");
    press("ArrowDown", 12);
    press("v", 3);
    for (const key of ["Escape", "Enter", "Enter", "n"]) press(key);
    for (let wave = 0; wave < 6; ++wave) {
      press(" ");
      press("y");
      press(wave % 2 === 0 ? "ArrowRight" : "ArrowDown", wave + 3);
      press(".", wave);
      press("ArrowLeft", 2);
      press("ArrowRight", 2);
      press("b", 2);
    }
    press("z", 2);
    press("Escape");
    const shots = nativeShots(session, "three-tests", `${keys.map((key) => tokens[key] ?? key).join(" ")} <shot pattern>\n`);
    const pattern = path.join(shots, "pattern.png");
    const page = await openPage(context, session.url);
    await session.waitForShot(page, "opening-title");
    for (const key of keys) await page.keyboard.press(key);
    await session.waitForShotFile(page, pattern);
    const script = await sessionScript(page);

    const address = await copiedLink(page);
    if (address.length > longestShortLink) throw new Error(`the link is ${address.length} characters long`);
    if (address.length >= session.url.length + Math.min(encodeURIComponent(script).length, packedLength(script))) {
      throw new Error(`the link (${address.length} characters) is no shorter than the session's`);
    }
    const said = await line(page);
    if (!said.startsWith("Link copied: it opens the program on this screen")) throw new Error(`the page says "${said}"`);
    const again = await openPage(context, address);
    await session.waitForShotFile(again, pattern);
    await again.close();
    return page;
  });

  // A fault in the keys is told in the words --play uses for the same script.
  function playsRefusal(session, script) {
    const file = path.join(session.work, "refused.keys");
    fs.writeFileSync(file, script);
    try {
      execFileSync(session.native, ["--play", file], { stdio: "pipe" });
    } catch (error) {
      if (error.status === 2) return error.stderr.toString().trim().slice(`wave-simulator: ${file}: `.length);
    }
    throw new Error(`--play did not refuse ${JSON.stringify(script)}`);
  }
  const fault = (session, script) => `The keys in this address have a fault (${playsRefusal(session, script)}): the program starts without them.`;

  check("an address with keys over 8 KB, or with a fault, is refused with a line; the program starts without them", async (session, context) => {
    const shots = nativeShots(session, "plain", "<shot opening>\n");
    const tooLong = `x ${"<left> <right> ".repeat(longestKeysInAddress / 20)}`;
    const refusals = [[tooLong, /too long \([\d.]+ KB, at most 8 KB\)/]];
    for (const faulty of ["x <nonsense>", "x\0y"]) refusals.push([faulty, fault(session, faulty)]);
    for (const [script, says] of refusals) {
      const page = await openPage(context, addressWith(session, script));
      await session.waitForShotFile(page, path.join(shots, "opening.png"));
      await page.waitForFunction(() => document.getElementById("status").textContent !== "");
      const said = await line(page);
      if (typeof says === "string" ? said !== says : !says.test(said)) throw new Error(`the page says "${said}", not "${says}"`);
      await page.close();
    }
    return null;
  });

  check("Copy link refuses keys that would make an address over 8 KB, and leaves them to Save keys", async (session, context) => {
    // The 3D view, which only the whole session reaches; the link's own keys pack to just under
    // the limit, and the typed ones take it over.
    let count = 4000;
    const linked = (keys) => `x ${scatteredKeys(keys)} <esc> <enter> <enter> 3`;
    while (packedLength(linked(count + 200)) < longestKeysInAddress - 400) count += 200;
    const nearly = linked(count);
    const packed = Buffer.from(pako.deflateRaw(Buffer.from(nearly), { level: 9 })).toString("base64url");
    const page = await openPage(context, `${session.url}#zkeys=${packed}`);
    await page.waitForFunction(() => document.getElementById("guide-screen").textContent === "3D view", null,
      { timeout: 60000 });
    const typed = async () => packedLength(await sessionScript(page));
    let presses = 0;
    while ((await typed()) <= longestKeysInAddress) {
      for (let i = 0; i < 20; ++i) await page.keyboard.press(["ArrowLeft", "ArrowUp", "ArrowRight", "0"][(presses + i * 7) % 4]);
      presses += 20;
      await takeKeysTaken(page);
      if (presses > 2000) throw new Error("the typed keys never took the session over 8 KB");
    }
    await page.locator("#copy-link").click();
    const said = await line(page);
    if (!/too long for a link \([\d.]+ KB, at most 8 KB\): Save keys/.test(said)) throw new Error(`the page says "${said}"`);
    if (await page.locator("#link").isVisible()) throw new Error("a link was offered all the same");
    const saved = (await download(page, () => page.locator("#save-keys").click())).toString("utf8");
    if (saved !== await sessionScript(page) || packedLength(saved) <= longestKeysInAddress) {
      throw new Error("Save keys did not keep every key");
    }
    return page;
  });
};
