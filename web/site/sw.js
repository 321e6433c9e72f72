// Keeps the app and the three default lexicons for use without a network.
// The build writes the cache name and the file list.
const CACHE = "tessaro-@VERSION@";
const FILES = [
@FILES@
];

// Every file is fetched anew from the server, past the browser's HTTP cache:
// a new version filled from that cache would keep the old files for good.
self.addEventListener("install", (event) => {
    const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n.startsWith("tessaro-") && n !== CACHE)
                                              .map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// The cache first: the files only change with a new build, which brings a new
// cache. The address's hash never reaches here, so every search is "./".
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(
        caches.open(CACHE)
            .then((cache) => cache.match(event.request, { ignoreSearch: true }))
            .then((cached) => cached || fetch(event.request)));
});
