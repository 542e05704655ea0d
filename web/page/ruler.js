// The ruler on the page (pointer/picture_ruler.h, reached through platform/web/web_pointer.h): the
// Ruler button or Alt+Shift+M turns ruler mode on and off. In it a drag on the picture, by mouse,
// pen or finger, lays the ruler (the program's pointer code takes the drag, web/page/pointer.js),
// and the arrows (Shift: ten pixels) move its end and Backspace or Delete clear it, all kept from
// the program. The program's code says where the ruler lies (Module.showRuler) and puts its reading
// in the probe's line; this draws it on a canvas of its own over the picture and the view, never
// into the program's picture, so that saved pictures stay as they are.

const pictureWidth = 320, pictureHeight = 200;

export function createRuler({ canvas, screen, button, module }) {
  const context = canvas.getContext("2d");
  let pointer = 0;
  let shown = { on: false, active: false, ends: null };

  // A light line with a dark rim shows on every colour of the picture and of the view; it grows
  // with the canvas, so that a projector shows it too.
  function draw() {
    const box = screen.getBoundingClientRect();
    const ratio = devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio)), height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.clearRect(0, 0, width, height);
    canvas.hidden = !shown.ends;
    if (!shown.ends) return;
    const [fromX, fromY, toX, toY] = shown.ends;
    // From the centre of one picture pixel to the centre of the other.
    const at = (x, y) => [(x + 0.5) * width / pictureWidth, (y + 0.5) * height / pictureHeight];
    const line = Math.max(1.5, width / 480);
    const ends = [at(fromX, fromY), at(toX, toY)];
    context.lineCap = "round";
    for (const [colour, widen] of [["#000", 2 * Math.max(1, width / 640)], ["#fff", 0]]) {
      context.strokeStyle = colour;
      context.fillStyle = colour;
      context.lineWidth = line + widen;
      context.beginPath();
      context.moveTo(...ends[0]);
      context.lineTo(...ends[1]);
      context.stroke();
      for (const [x, y] of ends) {
        context.beginPath();
        context.arc(x, y, (3 * line + widen) / 2, 0, 2 * Math.PI);
        context.fill();
      }
    }
  }

  function toggle() {
    if (pointer !== 0) module._webRulerToggle(pointer);
  }

  button.addEventListener("click", toggle);
  // A click leaves the keys with the picture, as the guide's keys do.
  button.addEventListener("pointerdown", (event) => event.preventDefault());
  new ResizeObserver(draw).observe(screen);

  return {
    // From the program: the pointer's address, which the ruler is part of.
    ready(handle) {
      pointer = handle;
    },
    toggle,
    // Whether the ruler takes a key (the program's code for it) in ruler mode, and acts on it.
    takesKey(code, shift) {
      return pointer !== 0 && shown.active && module._webRulerKey(pointer, code, shift ? 1 : 0) === 1;
    },
    // From the program: { on, active (on, where the ruler measures), ends: [x, y, x, y] or null }.
    show(ruler) {
      shown = ruler;
      button.setAttribute("aria-pressed", String(ruler.on));
      draw();
    },
  };
}
