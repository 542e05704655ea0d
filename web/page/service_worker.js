// Keeps every file of one build for use without a network. web/build.sh writes the build's version
// and file list in here, so each build has its own cache and a new build is a new worker.
const version = "@VERSION@";
const files = ["@FILES@"];
const cachePrefix = "wave-simulator-";
const cacheName = `${cachePrefix}${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // On the first visit the page has just fetched these very files, or is fetching them: they are
    // taken from the browser's HTTP cache, or from the page's download under way, rather than
    // fetched twice. A worker that replaces another fetches past that cache, which may still hold
    // the files of the build before.
    const mode = self.registration.active ? "reload" : "force-cache";
    await cache.addAll(["./", ...files.filter((file) => file !== "index.html")]
      .map((file) => new Request(file, { cache: mode })));
    // The page under both of its addresses, fetched once.
    await cache.put("index.html", await cache.match("./"));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request);
  })());
});
