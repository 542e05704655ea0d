// Keys typed for the program wait here, in order, until it polls for them: none is lost however
// long it takes between polls. A poll that finds none waits on the next key or the frame timer,
// whichever comes first.

// A poll that finds no key waits at most this long: an animated screen moves on at the display's
// pace, as in the window, a still one checks the clock less often. The browser's animation frames
// would cost it more, even with nothing drawn; it slows these timers in a hidden tab by itself, and
// the program's clock, the time of day, keeps going meanwhile.
const animatedMilliseconds = 16;
const stillMilliseconds = 100;

export function createKeyQueue() {
  const typed = [];
  let breakRequested = false;
  let wakeWaiter = null;

  function wake() {
    if (wakeWaiter) wakeWaiter();
  }

  return {
    push(code) {
      typed.push(code);
      wake();
    },
    requestBreak() {
      breakRequested = true;
      wake();
    },
    take: () => (typed.length > 0 ? typed.shift() : -1),
    breakRequested: () => breakRequested,
    // Timers rather than the browser's frames, which cost it even when nothing is drawn.
    waitForKeyOrFrame(animating) {
      if (typed.length > 0 || breakRequested) return Promise.resolve();
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          wakeWaiter = null;
          resolve();
        };
        const timer = setTimeout(done, animating ? animatedMilliseconds : stillMilliseconds);
        wakeWaiter = done;
      });
    },
  };
}
