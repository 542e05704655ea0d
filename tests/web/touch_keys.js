// The page's touch keys, found as a finger would find them: by the label they show.
"use strict";

const { screenTimeoutMs } = require("./canvas_shots.js");

function escaped(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// The touch key whose label is exactly `label`.
function touchKey(page, label) {
  return page.locator("#touch-keys button")
    .filter({ has: page.locator(".key-label", { hasText: new RegExp(`^${escaped(label)}$`) }) });
}

// Until the guide under the canvas names the screen.
async function waitForScreen(page, screen) {
  await page.waitForFunction((name) => document.getElementById("guide-screen").textContent === name, screen,
    { timeout: screenTimeoutMs });
}

module.exports = { touchKey, waitForScreen };
