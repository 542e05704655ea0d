// A mouse's and a finger's gestures on the page's picture, at the middle of the picture's pixels.
"use strict";

// The middle of the picture's pixel (x, y) on the page.
async function pagePoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
}

async function mouseDrag(page, points) {
  const [first, ...rest] = points;
  const start = await pagePoint(page, ...first);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  for (const point of rest) {
    const at = await pagePoint(page, ...point);
    await page.mouse.move(at.x, at.y, { steps: 4 });
  }
  await page.mouse.up();
}

// A finger's drag, as the browser's touch input brings it (Chromium's DevTools protocol).
async function touchDrag(page, points) {
  const session = await page.context().newCDPSession(page);
  const touch = async (type, point) => {
    const at = point ? await pagePoint(page, ...point) : null;
    await session.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
  };
  await touch("touchStart", points[0]);
  for (const point of points.slice(1)) await touch("touchMove", point);
  await touch("touchEnd");
}

// The session's keys as Copy link keeps them.
function pageScript(page) {
  return page.evaluate(() => {
    const module = window.Module;
    const at = module._webSessionScript();
    return new TextDecoder().decode(module.HEAPU8.subarray(at, module.HEAPU8.indexOf(0, at)));
  });
}

module.exports = { mouseDrag, pagePoint, pageScript, touchDrag };
