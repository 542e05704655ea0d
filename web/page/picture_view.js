// The canvas shows the program's latest picture, drawn after it changed and never otherwise, so
// that a still screen costs nothing to show. A browser pays dearly for every picture it puts on
// the screen (in headless Chromium, half a percent of a core for each one a second), so an
// animation is drawn at most 12 times a second, each time its latest picture, while the program
// moves on at its own pace. Drawing on timers rather than on the browser's animation frames costs
// less again, and a hidden tab slows them down by itself.

const shortestDrawMilliseconds = 83;

export function createPictureView(canvas) {
  const context = canvas.getContext("2d", { alpha: false });
  const image = context.createImageData(canvas.width, canvas.height);
  let latest = null;
  let drawPending = false;
  let lastDrawn = -Infinity;

  function draw() {
    drawPending = false;
    lastDrawn = performance.now();
    image.data.set(latest.rgba());
    context.putImageData(image, 0, 0);
  }

  return {
    // picture: { indices, colours, rgba() } as app.js gives it.
    show(picture) {
      latest = picture;
      if (drawPending) return;
      drawPending = true;
      setTimeout(draw, Math.max(0, lastDrawn + shortestDrawMilliseconds - performance.now()));
    },
    latest: () => latest,
  };
}
