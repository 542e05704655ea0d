// Checks of sessions in the browser, added to browser_test.js's list: a #keys= address plays its
// script and hands over, "Copy link" makes an address of every key taken so far that plays the same
// again, "Save keys" saves a script that the headless build replays to the same picture, and
// scripts too long for an address are refused with a line, not cut.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const longestKeysInAddress = 8192;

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

  // A record's pause is fed to the program's clock, never waited out: the picture of its last key
  // comes long before the pause would have passed, and a key typed at once waits for the link.
  check("a link with a 20 s pause opens at once, and a key typed while it plays waits for it", async (session, context) => {
    const paused = "<clock 72000> x <space> y <right> <wait 20> <right> . <esc>";
    const shots = nativeShots(session, "paused", `${paused} <shot paused> x <shot typed>\n`);
    const started = Date.now();
    const page = await openPage(context, addressWith(session, paused));
    await page.keyboard.press("x");
    await session.waitForShotFile(page, path.join(shots, "typed.png"));
    const seconds = (Date.now() - started) / 1000;
    if (seconds >= 10) throw new Error(`the link took ${seconds} s, as if its 20 s pause were waited out`);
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
    await page.locator("#copy-link").click();
    await page.locator("#link").waitFor({ state: "visible" });
    const address = await page.locator("#link").inputValue();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (copied !== address) throw new Error(`the clipboard holds "${copied}", the field "${address}"`);
    if (!address.startsWith(`${session.url}#keys=`)) throw new Error(`the link is ${address}`);
    // Its note lies beside the picture, never over it, and goes by itself within 5 s.
    const note = await page.locator("#status").boundingBox();
    const canvas = await page.locator("#screen").boundingBox();
    if (!(await line(page)).startsWith("Link copied")) throw new Error(`the page says "${await line(page)}"`);
    if (note.y < canvas.y + canvas.height && canvas.y < note.y + note.height &&
        note.x < canvas.x + canvas.width && canvas.x < note.x + note.width) {
      throw new Error(`the note at ${JSON.stringify(note)} lies over the picture at ${JSON.stringify(canvas)}`);
    }
    await page.waitForFunction(() => document.getElementById("status").textContent === "", null, { timeout: 5000 });
    const script = decodeURIComponent(address.slice(address.indexOf("#keys=") + 6));
    if (!/^# wave-simulator \S+ session recorded \d{4}-\d\d-\d\d /.test(script)) {
      throw new Error(`the link's script does not open with its version and date: ${script}`);
    }

    const again = await openPage(context, address);
    await session.waitForShotFile(again, at("typed"));
    await takeKeysTaken(again);

    const saved = (await download(page, () => page.locator("#save-keys").click())).toString("utf8");
    if (saved !== script) throw new Error(`Save keys gave\n${saved}\nand the link\n${script}`);
    const replayed = nativeShots(session, "saved", `${saved}<shot replayed>\n`);
    if (!fs.readFileSync(path.join(replayed, "replayed.png")).equals(fs.readFileSync(at("typed")))) {
      throw new Error("the saved keys replayed headless give another picture");
    }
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
    // Just under the limit from the link; the typed keys take it over.
    const pairs = Math.floor((longestKeysInAddress - 400) / encodeURIComponent("<left> <right> ").length);
    const nearly = `x ${"<left> <right> ".repeat(pairs)}`;
    const page = await openPage(context, addressWith(session, nearly));
    await page.waitForFunction(() => window.Module._webSessionScript !== undefined);
    await page.waitForFunction((count) => {
      const at = window.Module._webSessionScript();
      const memory = window.Module.HEAPU8;
      let end = at;
      while (memory[end] !== 0) ++end;
      return (new TextDecoder().decode(memory.subarray(at, end)).match(/<right>/g) || []).length >= count;
    }, pairs, { timeout: 30000 });
    for (let i = 0; i < 40; ++i) await page.keyboard.press(i % 2 === 0 ? "ArrowLeft" : "ArrowRight");
    await takeKeysTaken(page);
    await page.locator("#copy-link").click();
    const said = await line(page);
    if (!/too long for a link \([\d.]+ KB, at most 8 KB\): Save keys/.test(said)) throw new Error(`the page says "${said}"`);
    if (await page.locator("#link").isVisible()) throw new Error("a link was offered all the same");
    const saved = (await download(page, () => page.locator("#save-keys").click())).toString("utf8");
    if ((saved.match(/<right>/g) || []).length !== pairs + 20) throw new Error("Save keys did not keep every key");
    return page;
  });
};
