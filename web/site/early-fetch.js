// A first visit waits on two large files: the core's WebAssembly and a
// lexicon. This module is the page's first script and is async, so it runs
// as soon as it arrives, with no wait for the rest of the page: it starts
// the worker, whose own start takes the longest, asks for both files at
// once, and hands them to the worker. Left to the worker, they would wait
// for the page's other scripts, then the worker's script, then the core's
// script, each arriving after the one before. The page's modules import it
// for its worker; a module runs once, however often it is imported.

const CORE_WASM = "tessaro-core.wasm";
const LEXICON_FILES = { 1: "NA.wgd", 2: "UK.wgd", 3: "UKNA.wgd" };
const LEXICON_NAMES = { "usa": 1, "uk": 2, "usa and uk": 3 };
const ADDRESS_ASKS = /(?:^#|&)(?:pattern|anagram|build|fit|judge)=/;

// The core compiled as it arrives; null where the page cannot compile it, and
// the worker then fetches it itself. The address is preloaded from the page's
// head, so this takes the bytes already on their way.
const compiledCore = WebAssembly.compileStreaming(fetch(CORE_WASM))
    .catch(() => fetch(CORE_WASM).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
    .catch(() => null);

// A worker with the compiled core on its way: the first as the page opens,
// and one started afresh after a cancel too.
export function startCoreWorker() {
    const worker = new Worker("worker.js");
    compiledCore.then((module) => {
        try {
            worker.postMessage({ op: "core", module });
        } catch {
            worker.postMessage({ op: "core", module: null });  // a browser that cannot pass a module on
        }
    });
    return worker;
}

// The default lexicon the page will open with, as app.js chooses it: the
// address's dictionary when the address asks for something, else the one
// stored last. A lexicon of one's own is no default: nothing is fetched.
function openingLexicon() {
    if (ADDRESS_ASKS.test(location.hash)) {
        const named = location.hash.match(/&dictionary=([^&]*)/);
        let name = "usa";
        try {
            name = named ? decodeURIComponent(named[1]).toLowerCase() : name;
        } catch {
            // a malformed name opens the default, as the address's reader does
        }
        return LEXICON_NAMES[name] || 1;
    }
    try {
        return Number(JSON.parse(localStorage.getItem("tessaro-settings") || "{}").dictionary || 1);
    } catch {
        return 1;
    }
}

// Fetches a default lexicon for the worker, which waits for these bytes
// rather than asking again; null bytes send it to the network itself.
function fetchLexiconFor(worker, kind) {
    const name = LEXICON_FILES[kind];
    if (!name)
        return;
    worker.postMessage({ op: "prefetch", kind });
    fetch(`lexicons/${name}`)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null)
        .then((buffer) => worker.postMessage({ op: "handover", kind, buffer }, buffer ? [buffer] : []));
}

export const openingWorker = startCoreWorker();
fetchLexiconFor(openingWorker, openingLexicon());
