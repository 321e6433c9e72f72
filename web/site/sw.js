// Keeps the app and the three default lexicons for use without a network.
// The build writes the cache names, the file list and each file's size and
// SHA-256.
const CACHE = "tessaro-@VERSION@";
// The definitions are many small pieces, most never wanted: each is kept the
// first time it is fetched, in a cache of its own that lasts as long as the
// index does, so a new version of the app keeps the pieces already fetched.
const DEFINITIONS = "tessaro-definitions-@DEFINITIONS_VERSION@";
const DEFINITIONS_FOLDER = new URL("definitions/", self.registration.scope).href;
const FILES = [
@FILES@
];
// What the build made of each file above ("./" is the page): a version
// takes over only when every file it fetched is that file.
const BUILT = {
@BUILT@
};

// ---- A new version ---------------------------------------------------------

function hex(digest) {
    return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Every file is fetched anew from the server, past the browser's HTTP cache:
// a new version filled from that cache would keep the old files for good.
// A host half-way through publishing, a cut transfer or a page of its own
// served in place of a file all answer with a file that is not the one
// built, and a version with such a file would never start.
async function fetchAsBuilt(file) {
    const response = await fetch(new Request(file, { cache: "reload" }));
    const built = BUILT[file];
    const bytes = response.ok && built ? await response.clone().arrayBuffer() : null;
    if (!bytes || bytes.byteLength !== built.size || hex(await crypto.subtle.digest("SHA-256", bytes)) !== built.sha256)
        throw new Error(`${file} is not the file this version was built with`);
    return response;
}

// Nothing is written until every file has passed, so a refused version
// leaves no cache behind; a cache that fails while written (its storage
// full) is taken away again. A refused install leaves the version before
// in charge, with its cache whole.
async function keepVersion() {
    const responses = await Promise.all(FILES.map(fetchAsBuilt));
    const existed = await caches.has(CACHE);
    const cache = await caches.open(CACHE);
    try {
        await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
    } catch (error) {
        if (!existed)
            await caches.delete(CACHE);
        throw error;
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(keepVersion().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n.startsWith("tessaro-") && n !== CACHE && n !== DEFINITIONS)
                                              .map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// ---- The definitions -------------------------------------------------------

const DIRECTORY_NAME = "index.wdi";
const SHARD_NAME = /^\d{4,}\.wds$/;
const MAX_SHARDS = 4096;
const MAX_SHARD_BYTES = 1 << 20;
const SHARD_HEADER_BYTES = 20;
const ENTRY_BYTES = 12;

function startsWith(bytes, magic) {
    return bytes.length >= magic.length && [...magic].every((letter, i) => bytes[i] === letter.charCodeAt(0));
}

// The directory's frame as the index's reader reads it: its mark, a count
// of shards, then that many words of one length byte each, to the last byte.
function isDirectoryFrame(bytes) {
    if (bytes.length < 8 || !startsWith(bytes, "TWD1"))
        return false;
    const count = new DataView(bytes.buffer, bytes.byteOffset).getUint32(4, true);
    if (count === 0 || count > MAX_SHARDS)
        return false;
    let at = 8;
    for (let i = 0; i < count; ++i) {
        if (at >= bytes.length)
            return false;
        at += 1 + bytes[at];
    }
    return at === bytes.length;
}

// A shard's frame: its mark, and a size that is exactly what its header's
// counts add up to.
function isShardFrame(bytes) {
    if (bytes.length < SHARD_HEADER_BYTES || bytes.length > MAX_SHARD_BYTES || !startsWith(bytes, "TWS1"))
        return false;
    const header = new DataView(bytes.buffer, bytes.byteOffset);
    const [entries, items, strings, textSize] = [4, 8, 12, 16].map((at) => header.getUint32(at, true));
    return entries > 0 &&
        SHARD_HEADER_BYTES + entries * ENTRY_BYTES + items * 4 + (strings + 1) * 4 + textSize === bytes.length;
}

// Whether a piece is worth keeping: a login page, an error page or a cut
// transfer, answered with 200 in place of a piece, is passed on for the page
// to refuse but never kept, so the next look-up asks the server again. The
// index's reader checks far more of each piece than its frame; a piece it
// refuses all the same, the page's worker takes out of this cache.
function isPieceFrame(name, bytes) {
    if (name === DIRECTORY_NAME)
        return isDirectoryFrame(bytes);
    return SHARD_NAME.test(name) && isShardFrame(bytes);
}

// A piece of the definitions from its cache, else from the network, and kept
// when it has a piece's frame. A piece not kept is asked of the server, never
// taken unchecked from the browser's HTTP cache, which may hold the very copy
// that was refused.
async function definitionPiece(request) {
    const cache = await caches.open(DEFINITIONS);
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached)
        return cached;
    const response = await fetch(request.url, { cache: "no-cache" });
    if (!response.ok)
        return response;
    const name = new URL(request.url).pathname.split("/").pop();
    const bytes = new Uint8Array(await response.clone().arrayBuffer().catch(() => new ArrayBuffer(0)));
    if (isPieceFrame(name, bytes))
        await cache.put(request, response.clone()).catch(() => {});
    return response;
}

// ---- Serving ---------------------------------------------------------------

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
