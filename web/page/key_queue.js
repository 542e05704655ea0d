// Keys typed for the program wait here, in order, until it polls for them: none is lost however
// long it takes between polls. A poll that finds none waits on the next key or a timer, whichever
// comes first; the program says how long (platform/web/web_platform.cpp).
//
// Timers rather than the browser's animation frames, which would cost it more, even with nothing
// drawn; it slows these timers in a hidden tab by itself, and the program's clock, the time of
// day, keeps going meanwhile. A wait of no time is a message the page sends itself: chained
// zero-delay timers are held back to about 4 ms each, a message is not.

export function createKeyQueue() {
  const typed = [];
  let lastPushAt = -Infinity;
  let breakRequested = false;
  let wakeWaiter = null;
  const turns = new MessageChannel();
  const turnWaiters = [];
  turns.port1.onmessage = () => turnWaiters.shift()();

  function wake() {
    if (wakeWaiter) wakeWaiter();
  }

  return {
    push(code) {
      typed.push(code);
      lastPushAt = performance.now();
      wake();
    },
    // When the last key came, on the clock of performance.now().
    lastPushAt: () => lastPushAt,
    requestBreak() {
      breakRequested = true;
      wake();
    },
    take: () => (typed.length > 0 ? typed.shift() : -1),
    breakRequested: () => breakRequested,
    waitForKeyOrTime(milliseconds) {
      if (typed.length > 0 || breakRequested) return Promise.resolve();
      if (!(milliseconds > 0)) {
        return new Promise((resolve) => {
          turnWaiters.push(resolve);
          turns.port2.postMessage(null);
        });
      }
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          wakeWaiter = null;
          resolve();
        };
        const timer = setTimeout(done, milliseconds);
        wakeWaiter = done;
      });
    },
  };
}
