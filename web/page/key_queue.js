// Keys typed for the program wait here, in order, until it polls for them: none is lost however
// long it takes between polls. A poll that finds none waits on the next key or the next display
// frame, whichever comes first.

// A hidden tab draws no frames; its polls still go on, once a second.
const hiddenFrameMilliseconds = 1000;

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
    waitForKeyOrFrame() {
      if (typed.length > 0 || breakRequested) return Promise.resolve();
      return new Promise((resolve) => {
        const done = () => {
          cancelAnimationFrame(frame);
          clearTimeout(timer);
          wakeWaiter = null;
          resolve();
        };
        const frame = requestAnimationFrame(done);
        const timer = setTimeout(done, hiddenFrameMilliseconds);
        wakeWaiter = done;
      });
    },
  };
}
