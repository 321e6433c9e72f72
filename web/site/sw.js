// Keeps the app and the three default lexicons for use without a network.
// The build writes the cache names and the file list.
const CACHE = "tessaro-@VERSION@";
// The definitions are many small pieces, most never wanted: each is kept the
// first time it is fetched, in a cache of its own that lasts as long as the
// index does, so a new version of the app keeps the pieces already fetched.
const DEFINITIONS = "tessaro-definitions-@DEFINITIONS_VERSION@";
const DEFINITIONS_FOLDER = new URL("definitions/", self.registration.scope).href;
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
            .then((names) => Promise.all(names.filter((n) => n.startsWith("tessaro-") && n !== CACHE && n !== DEFINITIONS)
                                              .map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// A piece of the definitions from its cache, else from the network and kept;
// a piece that cannot be fetched is not kept, and the page says it is missing.
async function definitionPiece(request) {
    const cache = await caches.open(DEFINITIONS);
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached)
        return cached;
    const response = await fetch(request);
    if (response.ok)
        await cache.put(request, response.clone()).catch(() => {});
    return response;
}

// The cache first: the files only change with a new build, which brings a new
// cache. The address's hash never reaches here, so every search is "./".
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    if (event.request.url.startsWith(DEFINITIONS_FOLDER)) {
        event.respondWith(definitionPiece(event.request));
        return;
    }
    event.respondWith(
        caches.open(CACHE)
            .then((cache) => cache.match(event.request, { ignoreSearch: true }))
            .then((cached) => cached || fetch(event.request)));
});
