// After the first visit the page works without a network: its service worker keeps every file of
// this build. A new build brings a new worker, which replaces the old files on the next visit.

export function keepForOffline(status) {
  if (!("serviceWorker" in navigator)) return;
  const hadWorker = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (hadWorker) status.textContent = "A new version is ready: reload the page to use it.";
  });
  navigator.serviceWorker.register("service_worker.js").catch((error) => {
    console.warn(`offline use is not available: ${error.message}`);
  });
}
