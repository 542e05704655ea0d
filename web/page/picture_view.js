// The canvas shows the program's latest picture, drawn after it changed and never otherwise, so
// that a still screen costs nothing to show. A browser pays dearly for every picture it puts on
// the screen (in headless Chromium, half a percent of a core for each one a second), so an
// animation is drawn at most 12 times a second, each time its latest picture, while the program
// moves on at its own pace. Drawing on timers rather than on the browser's animation frames costs
// less again, and a hidden tab slows them down by itself. A canvas that need not keep in step with
// the rest of the page (desynchronized) costs the page's own process about half as much for each
// picture, as measured in headless Chromium; browsers that do not know the hint draw as before.
//
// A picture that follows a pause is drawn at once, as the program shows it: the draws come out of
// an allowance that grows by one every 83 ms up to two, so that a key's picture and the one the
// program draws straight after it (the editor's, then the pattern) both go to the canvas at once.
// An animation the program plays by itself, a second or more after the last key (the 3D view, the
// closing title), is drawn at most 8 times a second, which costs the browser a third less.

const shortestDrawMilliseconds = 83;
const shortestAnimationDrawMilliseconds = 125;
const answerMilliseconds = 1000;
const drawsAtOnce = 2;

// lastKeyAt(): when the page last took a key for the program, on the clock of performance.now().
export function createPictureView(canvas, lastKeyAt) {
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const image = context.createImageData(canvas.width, canvas.height);
  let latest = null;
  let drawPending = false;
  let allowance = drawsAtOnce;
  let allowanceAt = performance.now();

  function drawMilliseconds() {
    const answering = performance.now() - lastKeyAt() < answerMilliseconds;
    return answering ? shortestDrawMilliseconds : shortestAnimationDrawMilliseconds;
  }

  function allowanceNow() {
    const now = performance.now();
    allowance = Math.min(drawsAtOnce, allowance + (now - allowanceAt) / drawMilliseconds());
    allowanceAt = now;
    return allowance;
  }

  function draw() {
    drawPending = false;
    allowanceNow();
    allowance -= 1;
    image.data.set(latest.rgba());
    context.putImageData(image, 0, 0);
  }

  return {
    // picture: { indices, colours, rgba() } as app.js gives it.
    show(picture) {
      latest = picture;
      if (drawPending) return;
      const short = 1 - allowanceNow();
      if (short <= 0) {
        draw();
        return;
      }
      drawPending = true;
      setTimeout(draw, short * drawMilliseconds());
    },
    latest: () => latest,
  };
}
