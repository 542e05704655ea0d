// Checks of the Examples list, added to browser_test.js's list: each example opens from the list,
// by mouse, keyboard or touch, on a #keys= address whose canvas, once the editor's titles have gone,
// is the headless build's shot of its script; the list and its pictures are kept for offline use.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const root = path.resolve(__dirname, "../..");

// The headless editor shots, NAME-editor.png, made once for every check.
function editorShots(session) {
  if (!session.exampleShots) {
    session.exampleShots = path.join(session.work, "example-shots");
    fs.rmSync(session.exampleShots, { recursive: true, force: true });
    execFileSync(path.join(root, "scripts/example_shots.sh"), [session.native, session.exampleShots], { stdio: "inherit" });
  }
  return session.exampleShots;
}

function siteExamples(session) {
  return JSON.parse(fs.readFileSync(path.join(session.site, "examples.json"), "utf8"));
}

async function expectOpened(session, page, name) {
  if (!decodeURIComponent(new URL(page.url()).hash).startsWith("#keys=")) throw new Error(`${name} opened ${page.url()}`);
  await session.waitForShotFile(page, path.join(editorShots(session), `${name}-editor.png`));
}

module.exports = function addExampleChecks({ check, openPage, takeKeysTaken, waitForServiceWorker }) {
  check("every example opens from the Examples list by mouse: its name, line and picture, then its editor", async (session, context) => {
    const examples = siteExamples(session);
    const names = fs.readdirSync(path.join(root, "examples")).filter((f) => f.endsWith(".keys")).map((f) => f.slice(0, -5)).sort((a, b) => (a < b ? -1 : 1));
    if (examples.map((e) => e.name).join() !== names.join()) throw new Error(`the list holds ${examples.map((e) => e.name).join(", ")}`);
    const page = await openPage(context, session.url);
    for (const example of examples) {
      await page.locator("#examples-button").click();
      const entry = page.locator(`#examples .example[data-name="${example.name}"]`);
      const text = await entry.textContent();
      if (!text.includes(example.name) || !text.includes(example.shows)) throw new Error(`the entry of ${example.name} reads "${text}"`);
      const shown = await entry.locator("img").evaluate((img) => img.complete && img.naturalWidth === 320 && img.naturalHeight === 200);
      if (!shown) throw new Error(`the picture of ${example.name} is not shown`);
      await Promise.all([page.waitForEvent("load"), entry.click()]);
      await expectOpened(session, page, example.name);
    }
    return page;
  });

  check("the Examples list by keyboard: Enter opens it, Tab moves along, Enter opens one, Esc closes it", async (session, context) => {
    const [first, second] = siteExamples(session);
    const page = await openPage(context, session.url);
    await page.locator("#examples-button").focus();
    await page.keyboard.press("Enter");
    await page.locator("#examples").waitFor({ state: "visible" });
    const focused = () => page.evaluate(() => document.activeElement?.dataset?.name ?? null);
    if ((await focused()) !== first.name) throw new Error(`the list opens with ${await focused()} focused`);
    // Esc closes the list and the program behind it, still on its opening title, never sees it.
    await takeKeysTaken(page);
    await page.keyboard.press("Escape");
    await page.locator("#examples").waitFor({ state: "hidden" });
    const taken = await takeKeysTaken(page);
    if (taken.length > 0) throw new Error(`the program took ${taken.join()} from the list`);
    await page.locator("#examples-button").focus();
    await page.keyboard.press("Enter");
    await page.keyboard.press("Tab");
    if ((await focused()) !== second.name) throw new Error(`Tab moves to ${await focused()}`);
    await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
    await expectOpened(session, page, second.name);
    return page;
  });

  check("the Examples list by touch: a tap opens it and a tap opens an example", async (session, browser) => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    try {
      const example = siteExamples(session).at(-1);
      const page = await openPage(context, session.url);
      await page.locator("#examples-button").tap();
      const entry = page.locator(`#examples .example[data-name="${example.name}"]`);
      await entry.scrollIntoViewIfNeeded();
      await Promise.all([page.waitForEvent("load"), entry.tap()]);
      await expectOpened(session, page, example.name);
      if (page.problems.length > 0) throw new Error(page.problems.join("; "));
    } finally {
      await context.close();
    }
  }, { ownContext: true });

  check("after a first visit the Examples list, its pictures and an example open offline", async (session, context) => {
    const worker = fs.readFileSync(path.join(session.site, "service_worker.js"), "utf8");
    const wanted = ["examples.json", "examples.js", "examples.css", ...siteExamples(session).map((e) => e.picture)];
    const missing = wanted.filter((file) => !worker.includes(`"${file}"`));
    if (missing.length > 0) throw new Error(`the worker's files leave out ${missing.join(", ")}`);
    const page = await openPage(context, session.url);
    await waitForServiceWorker(page);
    await context.setOffline(true);
    try {
      await page.reload();
      await page.locator("#examples-button").click();
      const pictures = page.locator("#examples .example img");
      await page.waitForFunction(() => [...document.querySelectorAll("#examples .example img")]
        .every((img) => img.complete && img.naturalWidth === 320), null, { timeout: 10000 });
      const example = siteExamples(session)[0];
      if ((await pictures.count()) !== siteExamples(session).length) throw new Error("the list offline is not whole");
      await Promise.all([page.waitForEvent("load"), page.locator(`#examples .example[data-name="${example.name}"]`).click()]);
      await expectOpened(session, page, example.name);
    } finally {
      await context.setOffline(false);
    }
    return page;
  });
};
