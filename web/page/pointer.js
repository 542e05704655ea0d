// A mouse, a pen or a finger on the canvas, by Pointer Events: each event goes to the program's
// pointer translation (platform/web/web_pointer.h, pointer/pointer_keys.h), which sends the
// program the keys the guide names and says what shape the pointer takes there. The page only
// passes on where the event is and where the canvas is; it decides nothing itself, and the
// numbers of the event kinds are the program's, handed over with its pointer.

// A wheel's notch as browsers report it: 100 CSS pixels, 3 lines, or a page.
const notchIn = [100, 3, 1];

export function createPointer(canvas, module, isRunning) {
  let handle = 0;
  let kinds = {};

  function send(kind, event, up = 0, right = 0) {
    if (handle === 0 || !isRunning()) return;
    const box = canvas.getBoundingClientRect();
    const modifiers = (event.shiftKey ? 1 : 0) | (event.metaKey ? 2 : 0);
    module._webPointer(handle, kinds[kind], event.buttons, event.clientX, event.clientY, box.left, box.top,
      box.width, box.height, up, right, modifiers);
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    // The drag stays the canvas's when it leaves it, and a touch neither scrolls nor zooms the page.
    event.preventDefault();
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    send("press", event);
  });
  canvas.addEventListener("pointermove", (event) => {
    const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    for (const each of moves.length > 0 ? moves : [event]) send("move", each);
  });
  for (const type of ["pointerup", "pointercancel"]) {
    canvas.addEventListener(type, (event) => send("release", event));
  }
  canvas.addEventListener("pointerleave", (event) => {
    if (!canvas.hasPointerCapture(event.pointerId)) send("gone", event);
  });
  canvas.addEventListener("wheel", (event) => {
    // Ctrl with the wheel stays the browser's zoom.
    if (event.ctrlKey) return;
    event.preventDefault();
    const notch = notchIn[event.deltaMode] ?? 100;
    // Chromium turns a wheel with Shift into a sideways scroll: both axes are read.
    send("wheel", event, -event.deltaY / notch, event.deltaX / notch);
  }, { passive: false });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  return {
    ready(pointer, eventKinds) {
      handle = pointer;
      kinds = eventKinds;
    },
    showCursor(cursor) {
      canvas.style.cursor = cursor;
    },
  };
}
