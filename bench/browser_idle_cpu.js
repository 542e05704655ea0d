// What the browser version costs while it only waits: every process of headless Chromium together
// (browser, renderer, GPU and utility processes), as a share of one core over SECONDS on each of
// the still screens, the 3D view (whose background pulses) and the closing title (whose letters
// move). Prints a markdown table; exits 1 when a screen misses its goal.
//
// node browser_idle_cpu.js --native BINARY --site FOLDER --work FOLDER --chromium BROWSER [--seconds S]
"use strict";

const { parseArgs } = require("node:util");

const { launchChromium, takeShots, waitForShot } = require("../tests/web/canvas_shots.js");
const { serveFolder } = require("../tests/web/static_server.js");
const { measure, settleMilliseconds } = require("./browser_cpu.js");

const stillGoal = 3, animatedGoal = 4;
const run = [
  { keys: [], shot: "opening-title", measure: "opening title", goal: stillGoal },
  { keys: ["x"], idle: true, shot: "editor", measure: "editor", goal: stillGoal },
  { keys: ["Escape"], shot: "pattern", measure: "pattern", goal: stillGoal },
  { keys: ["a"], shot: "colour-key", measure: "colour key", goal: stillGoal },
  { keys: ["b"], shot: "menu", measure: "end-of-test menu", goal: stillGoal },
  { keys: ["3"], shot: "surface", pulsing: 64, measure: "3D view", goal: animatedGoal },
  { keys: ["Escape"], measure: "closing title", goal: animatedGoal },
];

async function main() {
  const { values } = parseArgs({
    options: {
      native: { type: "string" }, site: { type: "string" }, work: { type: "string" }, chromium: { type: "string" },
      seconds: { type: "string", default: "10" },
    },
  });
  const seconds = Number(values.seconds);
  const shots = takeShots(values.native, values.work, run);
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  const rows = [];
  let missed = 0;
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 600 } });
    await page.goto(server.url);
    for (const step of run) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (step.shot) await waitForShot(page, `${shots}/${step.shot}.png`, { pulsing: step.pulsing, work: values.work });
      // What a screen costs once it is on show.
      await page.waitForTimeout(settleMilliseconds);
      const percent = await measure(seconds);
      const meets = percent < step.goal;
      if (!meets) ++missed;
      rows.push(`| ${step.measure} | ${percent.toFixed(1)} % | < ${step.goal} % | ${meets ? "pass" : "MISSED"} |`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`Headless Chromium, all its processes, while the browser version waits (share of one core over ${seconds} s):`);
  console.log("| Screen | CPU | Goal | Result |");
  console.log("|---|---:|---|---|");
  for (const row of rows) console.log(row);
  process.exitCode = missed > 0 ? 1 : 0;
}

main().catch((error) => {
  console.log(`browser idle cost: ${error.message}`);
  process.exitCode = 2;
});
