// The wave view on the page: the guide's waves as physics has them, drawn by the program's code
// (platform/web/web_view.h) on a canvas of its own over the program's, at that canvas's size in
// device pixels, so that it is smooth at any size. In the editor it holds the program's picture
// over it, on the pattern it takes its place; on every other screen it is not shown and the
// program's canvas shows as it always does.
//
// It draws only when something it shows changed: the waves, the program's picture under it, its
// size or a choice, on the browser's next animation frame; the moving view, besides, at most 30
// times a second on timers, and not at all while paused or hidden. A page that asks for animation
// frames keeps the browser making one for every frame of the display, drawn or not, which costs
// headless Chromium a tenth of a core at 1280 x 960 before anything is drawn; timers cost a fifth of
// that, and a hidden tab slows them down by itself. While it moves, its frames are kept within a
// budget of the page's time: where they take longer it is drawn at less detail, which the canvas
// enlarges smoothly, and never coarser than the program's own picture. Still, it is drawn in full.
//
// While the pointer is on it, the program draws its marks over it (each wave's centre, and the
// midpoint of the two waves the probe names); when they alone move, the pixels are put again with
// the marks moved, and the view is not drawn again. Its probe reads the view while it shows.

// The looks as webRenderView numbers them; the page's still view is the moving one paused at 0 s.
const looks = Object.freeze({ moving: 0, steady: 1 });
const largestWidth = 1280, largestHeight = 960;
const frameMilliseconds = 1000 / 30;
// A frame falls due a little early rather than a display frame late.
const frameSlackMilliseconds = 4;
const storageKey = "wave-simulator-view";
// A moving frame's time on the page, in milliseconds, a twelfth of a core at 30 frames a second:
// the browser spends as long again showing the canvas enlarged.
const frameBudgetMilliseconds = 2.5;
// The detail changes in sixteenths of the full size each way, and only after this many frames at
// one detail, so that the canvas is seldom made again.
const detailSteps = 16;
const framesJudged = 8;
// Stepping up by a sixteenth makes a frame up to half as long again: below this share of the
// budget that still fits.
const roomToStepUp = 0.6;
// The program's picture is 320 pixels wide; a view coarser than that would blur its waves.
const smallestDetailWidth = 320;

// What the colours mean, for the guide.
const legends = {
  moving: "moving view: light crests, dark troughs, as in the pattern · close wavelengths beat slowly",
  paused: "moving view, paused: light crests, dark troughs, as in the pattern",
  steady: "steady view: bright: loud · dark: quiet · "
    + "waves of different wavelengths show no fringes between them",
};

function storedChoices() {
  try {
    const stored = JSON.parse(localStorage.getItem(storageKey) ?? "{}");
    return {
      shown: stored.shown === true,
      steady: stored.steady === true,
      round: stored.round === true,
    };
  } catch {
    return { shown: false, steady: false, round: false };
  }
}

function storeChoices({ shown, steady, round }) {
  try {
    localStorage.setItem(storageKey, JSON.stringify({ shown, steady, round }));
  } catch {
    // A page that may not store keeps the choices for this visit only.
  }
}

// linkChoices: { view: "moving" | "steady" | undefined, sources: "round" | "fans" | undefined }
// as a link gave them; they hold for this visit and are not stored.
export function createWaveView({ canvas, screen, legend, buttons, module, linkChoices, reducedMotion }) {
  // As the program's canvas: one that need not keep in step with the rest of the page costs the
  // page's process about half as much for each frame.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const choices = storedChoices();
  if (linkChoices.view) {
    choices.shown = true;
    choices.steady = linkChoices.view === "steady";
  }
  if (linkChoices.sources) choices.round = linkChoices.sources === "round";
  let paused = reducedMotion;
  let handle = 0;
  let place = -1;
  // The moving view's clock, in seconds, stopped while paused.
  let clock = 0;
  let clockAt = performance.now();
  let lastFrame = -Infinity;
  let frameRequested = false;
  let movingFrameTimer = 0;
  let changed = true;
  let marksMoved = false;
  // Whether the canvas shows a view drawn at its size.
  let drawnAtSize = false;
  // The moving view's detail, in sixteenths each way, and the times of its last frames.
  let detail = detailSteps;
  let frameTimes = [];

  const moving = () => !choices.steady;
  const showing = () => choices.shown && place >= 0 && handle !== 0;
  const animating = () => showing() && moving() && !paused;

  function seconds(now) {
    if (!paused && moving()) clock += (now - clockAt) / 1000;
    clockAt = now;
    return clock;
  }

  // The canvas's size in device pixels, as large as the program's canvas shows, within the view's
  // largest, keeping its shape.
  function outputSize() {
    const box = screen.getBoundingClientRect();
    const ratio = devicePixelRatio || 1;
    let width = Math.max(1, Math.round(box.width * ratio));
    let height = Math.max(1, Math.round(box.height * ratio));
    const shrink = Math.min(1, largestWidth / width, largestHeight / height);
    width = Math.max(1, Math.round(width * shrink));
    height = Math.max(1, Math.round(height * shrink));
    return { width, height };
  }

  function leastDetail(full) {
    return Math.min(detailSteps, Math.ceil(detailSteps * smallestDetailWidth / full.width));
  }

  // The size to draw at: the moving view's at its detail, any other in full.
  function drawingSize(full) {
    if (!animating()) return full;
    const steps = Math.max(detail, leastDetail(full));
    return {
      width: Math.max(1, Math.round(full.width * steps / detailSteps)),
      height: Math.max(1, Math.round(full.height * steps / detailSteps)),
    };
  }

  // A moving frame took this long: the detail steps down to fit the budget, as the time of a
  // frame goes with its pixels, or up a step where there is room. The median of the frames at one
  // detail is judged, as the first two cost more: the view works out its waves afresh, and then
  // what it keeps for the frames after them.
  function judgeFrame(milliseconds, full) {
    frameTimes.push(milliseconds);
    if (frameTimes.length < framesJudged) return;
    frameTimes.sort((a, b) => a - b);
    const frameCost = frameTimes[framesJudged / 2];
    frameTimes = [];
    const least = leastDetail(full);
    if (frameCost > frameBudgetMilliseconds && detail > least) {
      detail = Math.max(least, Math.floor(detail * Math.sqrt(frameBudgetMilliseconds / frameCost)));
    } else if (frameCost < roomToStepUp * frameBudgetMilliseconds && detail < detailSteps) {
      ++detail;
    }
  }

  // inFull: at full detail even while moving, for the view's picture.
  function draw(now, inFull = false) {
    changed = false;
    marksMoved = false;
    lastFrame = now;
    const started = performance.now();
    const full = outputSize();
    const { width, height } = inFull ? full : drawingSize(full);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      drawnAtSize = false;
    }
    const look = moving() ? looks.moving : looks.steady;
    const at = module._webRenderView(handle, look, choices.round ? 1 : 0, seconds(now), width, height);
    if (at === 0) return;
    put(at);
    if (animating() && !inFull) judgeFrame(performance.now() - started, full);
  }

  // The RGBA pixels at the address, of the canvas's size, straight from the program's memory, which
  // a grown heap replaces, so viewed afresh each time.
  function put(at) {
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, at, canvas.width * canvas.height * 4);
    context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
    drawnAtSize = true;
  }

  function drawMarks() {
    marksMoved = false;
    const at = module._webViewMarked(handle);
    if (at !== 0 && drawnAtSize) put(at);
  }

  function onFrame(now) {
    frameRequested = false;
    frame(now);
  }

  function frame(now) {
    if (!showing()) return;
    if (changed || (animating() && now - lastFrame >= frameMilliseconds - frameSlackMilliseconds)) draw(now);
    else if (marksMoved) drawMarks();
    if (animating()) requestMovingFrame();
  }

  function requestFrame() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(onFrame);
  }

  function requestMovingFrame() {
    if (movingFrameTimer !== 0) return;
    const wait = Math.max(0, lastFrame + frameMilliseconds - performance.now());
    movingFrameTimer = setTimeout(() => {
      movingFrameTimer = 0;
      frame(performance.now());
    }, wait);
  }

  function showChoices() {
    canvas.hidden = !showing();
    // The probe reads the program's picture again.
    if (!showing() && handle !== 0) module._webViewHidden(handle);
    buttons.show.setAttribute("aria-pressed", String(choices.shown));
    buttons.steady.setAttribute("aria-pressed", String(choices.steady));
    buttons.pause.setAttribute("aria-pressed", String(paused));
    buttons.pause.disabled = choices.steady;
    buttons.round.setAttribute("aria-pressed", String(choices.round));
    if (!showing()) legend.textContent = "";
    else if (choices.steady) legend.textContent = legends.steady;
    else legend.textContent = paused ? legends.paused : legends.moving;
  }

  function update() {
    seconds(performance.now());
    changed = true;
    showChoices();
    if (showing()) requestFrame();
  }

  function choose(change) {
    change();
    storeChoices(choices);
    update();
  }

  const actions = {
    show: () => choose(() => { choices.shown = !choices.shown; }),
    steady: () => choose(() => { choices.steady = !choices.steady; }),
    pause: () => {
      if (choices.steady) return;
      paused = !paused;
      update();
    },
    round: () => choose(() => { choices.round = !choices.round; }),
  };
  for (const [name, button] of Object.entries(buttons)) {
    button.addEventListener("click", actions[name]);
    // A click leaves the keys with the picture, as the guide's keys do.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
  }
  new ResizeObserver(update).observe(screen);
  showChoices();

  return {
    actions,
    // From the program: where the view goes (-1: nowhere on this screen), as its waves changed.
    showWaves(viewHandle, viewPlace) {
      handle = viewHandle;
      place = viewPlace;
      update();
    },
    // The program's picture changed: the view under it is drawn again with it.
    pictureChanged() {
      if (place !== 0 || !showing()) return;
      changed = true;
      requestFrame();
    },
    // From the program: the marks moved with the pointer.
    marksMoved() {
      if (!showing()) return;
      marksMoved = true;
      requestFrame();
    },
    showing,
    // The address's part for the view's choices: "&view=steady&sources=round", or "".
    linkPart() {
      if (!choices.shown) return "";
      return `&view=${choices.steady ? "steady" : "moving"}${choices.round ? "&sources=round" : ""}`;
    },
    // The view's picture as the headless --view shots have it: indexed, the levels and then the
    // program's colours over it; null where none shows.
    picture() {
      if (!showing() || canvas.width * canvas.height === 0) return null;
      // The moving view at less detail is drawn again in full for its picture.
      const full = outputSize();
      if (canvas.width !== full.width || canvas.height !== full.height) draw(performance.now(), true);
      const memory = module.HEAPU8;
      const indices = module._webViewIndices(handle);
      const colours = module._webViewColours(handle);
      const count = module._webViewColourCount(handle);
      return {
        width: canvas.width,
        height: canvas.height,
        indices: memory.slice(indices, indices + canvas.width * canvas.height),
        colours: memory.slice(colours, colours + count * 3),
      };
    },
  };
}
