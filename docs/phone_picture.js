// The browser page on a phone (390 x 844, touch), brought to the editor by tapping its touch keys,
// as a PNG for the README:
//   node phone_picture.js --site FOLDER --shot EDITOR.png --out FILE.png --chromium BROWSER
// The picture is taken once the canvas shows the headless shot of the same keys.
"use strict";

const path = require("node:path");
const { parseArgs } = require("node:util");

const { launchChromium, waitForShot } = require("../tests/web/canvas_shots.js");
const { serveFolder } = require("../tests/web/static_server.js");
const { touchKey, waitForScreen } = require("../tests/web/touch_keys.js");

// The keys of docs/guide.keys, as touch keys; the opening title takes any key.
const taps = ["any key", ...Array(8).fill("\u2190"), ...Array(4).fill("."), "space", "y", ...Array(10).fill("\u2192"),
  ...Array(4).fill(","), "b", "b"];

async function main() {
  const { values } = parseArgs({ options: { site: { type: "string" }, shot: { type: "string" }, out: { type: "string" }, chromium: { type: "string" } } });
  const server = await serveFolder(values.site);
  const browser = await launchChromium(values.chromium);
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(server.url);
    for (const label of taps) {
      await touchKey(page, label).tap();
      if (label === "space") await waitForScreen(page, "add a wave");
      if (label === "y" || label === "any key") await waitForScreen(page, "editor");
    }
    await waitForShot(page, values.shot, { work: path.dirname(values.out) });
    await page.screenshot({ path: values.out });
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`phone picture: ${error.message}`);
  process.exitCode = 1;
});
