// Checks of long sessions in the browser, added to browser_test.js's list: hundreds of steps back,
// by keys and by the Undo button, and a step back after a link of 100,000 keys, each landing on
// the headless build's picture with nothing lost on the way; and the notice when the program
// stops on a fault of its own.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

// Headless shots of the editor with one wave moved right by each of `moves` (rising), taken once
// the editor's title texts have gone, as they have by the time the page is compared.
function movedShots(session, moves) {
  const folder = path.join(session.work, "long-session-shots");
  const keys = path.join(session.work, "long-session.keys");
  fs.rmSync(folder, { recursive: true, force: true });
  const steps = moves.map((count, at) => `<right>*${count - (moves[at - 1] ?? 0)} <idle>*2 <shot moved-${count}>`);
  fs.writeFileSync(keys, `x <wait 4> <idle>*2 ${steps.join(" ")}\n`);
  execFileSync(session.native, ["--play", keys, "--shots", folder]);
  return (count) => path.join(folder, `moved-${count}.png`);
}

module.exports = function addLongSessionChecks({ check, openPage }) {
  const typed = 400, stepsBack = 500;

  for (const [by, stepBack] of [
    ["Ctrl+Z", (page) => page.keyboard.press("Control+z")],
    ["the Undo button", (page) => page.locator("#undo").click()],
  ]) {
    check(`${stepsBack} steps back by ${by} after ${typed} keys, each step back to where the session stood`, async (session, context) => {
      const shot = movedShots(session, [typed - 300, typed]);
      const page = await openPage(context, session.url);
      await session.playTo(page, "editor");
      for (let i = 0; i < typed; ++i) await page.keyboard.press("ArrowRight");
      await session.waitForShotFile(page, shot(typed));
      for (let i = 0; i < 300; ++i) await stepBack(page);
      await session.waitForShotFile(page, shot(typed - 300));
      // The rest go back past the first move, and past the key that left the opening title.
      for (let i = 300; i < stepsBack; ++i) await stepBack(page);
      await session.waitForShot(page, "opening-title");
      await page.locator("#screen").focus();
      await page.keyboard.press("x");
      await session.waitForShot(page, "editor");
      if (!(await page.locator("#ended").isHidden())) throw new Error("the end notice shows");
      return page;
    });
  }

  check("a link of 100,000 keys opens, and Ctrl+Z after it steps back to where the link left off", async (session, context) => {
    const shot = movedShots(session, [1, 2]);
    const page = await openPage(context, `${session.url}#keys=${encodeURIComponent("x <right>*50000 <left>*49999")}`);
    await session.waitForShotFile(page, shot(1));
    await page.keyboard.press("ArrowRight");
    await session.waitForShotFile(page, shot(2));
    await page.keyboard.press("Control+z");
    await session.waitForShotFile(page, shot(1));
    return page;
  });

  check("a fault inside the program's code is told of, with Start again", async (session, context) => {
    const page = await openPage(context, session.url);
    await session.playTo(page, "editor");
    await page.evaluate(() => setTimeout(() => { throw new WebAssembly.RuntimeError("memory access out of bounds"); }));
    await page.locator("#ended").waitFor({ state: "visible" });
    const said = await page.locator("#ended-text").textContent();
    if (said !== "The program stopped on an error: memory access out of bounds.") throw new Error(`the notice says "${said}"`);
    if (!(await page.locator("#start-again").isVisible())) throw new Error("the notice offers no Start again");
    page.problems = page.problems.filter((problem) => !problem.includes("memory access out of bounds"));
    return page;
  });
};
