// A mouse, a pen or a finger on the canvas, by Pointer Events: each event goes to the program's
// pointer translation (platform/web/web_pointer.h, pointer/pointer_keys.h), which sends the
// program the keys the guide names and says what shape the pointer takes there. The page only
// passes on where the event is and where the canvas is; it decides nothing itself.

const kind = { move: 0, press: 1, release: 2, wheel: 3, gone: 4 };
// PointerShape's order.
const cursors = ["default", "move", "grab", "grabbing", "pointer"];
// A wheel's notch as browsers report it: 100 CSS pixels, 3 lines, or a page.
const notchIn = [100, 3, 1];

export function createPointer(canvas, module, isRunning) {
  let handle = 0;

  function send(type, event, up = 0, right = 0) {
    if (handle === 0 || !isRunning()) return;
    const box = canvas.getBoundingClientRect();
    const modifiers = (event.shiftKey ? 1 : 0) | (event.metaKey ? 2 : 0);
    const shape = module._webPointer(handle, type, event.buttons, event.clientX, event.clientY, box.left, box.top,
      box.width, box.height, up, right, modifiers);
    canvas.style.cursor = cursors[shape] ?? "default";
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    // The drag stays the canvas's when it leaves it, and a touch neither scrolls nor zooms the page.
    event.preventDefault();
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    send(kind.press, event);
  });
  canvas.addEventListener("pointermove", (event) => {
    const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    for (const each of moves.length > 0 ? moves : [event]) send(kind.move, each);
  });
  for (const type of ["pointerup", "pointercancel"]) {
    canvas.addEventListener(type, (event) => send(kind.release, event));
  }
  canvas.addEventListener("pointerleave", (event) => {
    if (!canvas.hasPointerCapture(event.pointerId)) send(kind.gone, event);
  });
  canvas.addEventListener("wheel", (event) => {
    // Ctrl with the wheel stays the browser's zoom.
    if (event.ctrlKey) return;
    event.preventDefault();
    const notch = notchIn[event.deltaMode] ?? 100;
    // Chromium turns a wheel with Shift into a sideways scroll: both axes are read.
    send(kind.wheel, event, -event.deltaY / notch, event.deltaX / notch);
  }, { passive: false });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  return {
    ready(pointer) {
      handle = pointer;
    },
  };
}
