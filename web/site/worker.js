// Runs the core off the page's thread, so a long search never freezes the page.
// Each request is { id, op, ... }; each answer is { id, ... } for the same id.
importScripts("tessaro-core.js");

const DEFAULT_FILES = { 1: "NA.wgd", 2: "UK.wgd", 3: "UKNA.wgd" };
const DEFAULT_FOLDER = "/lexicons";
const OWN_PATH = "/own.wgd";

const ready = createTessaroCore().then((core) => {
    core.FS.mkdir(DEFAULT_FOLDER);
    return core;
});

// A default lexicon is fetched once and written as it came into the core's
// file system, where the desktop's loader reads it. A file that cannot be
// fetched is simply not there, as a missing file is on the desktop.
const downloads = {};
function download(kind) {
    const name = DEFAULT_FILES[kind];
    if (!name)
        return Promise.resolve(null);
    if (!downloads[kind]) {
        downloads[kind] = fetch(`lexicons/${name}`)
            .then((response) => (response.ok ? response.arrayBuffer() : null))
            .catch(() => null)
            .then((buffer) => {
                if (!buffer)
                    delete downloads[kind];  // the next attempt tries the network again
                return buffer;
            });
    }
    return downloads[kind];
}

const written = {};
async function fetchDefault(core, kind) {
    if (written[kind])
        return true;
    const buffer = await download(kind);
    if (!buffer)
        return false;
    core.FS.writeFile(`${DEFAULT_FOLDER}/${DEFAULT_FILES[kind]}`, new Uint8Array(buffer));
    written[kind] = true;
    return true;
}

const operations = {
    async messages(core) {
        return core.fixedMessages();
    },
    async loadDefault(core, { kind }) {
        await fetchDefault(core, kind);
        return { message: core.loadDefaultDictionary(kind) };
    },
    async loadOwn(core, { bytes }) {
        core.FS.writeFile(OWN_PATH, new Uint8Array(bytes));
        const message = core.loadLexiconAt(OWN_PATH);
        return { message, entry: message ? "" : core.lexiconEntry(OWN_PATH) };
    },
    async search(core, { searchType, sortType, smallCaps, text }) {
        return core.search(searchType, sortType, smallCaps, text);
    },
    async judge(core, { text }) {
        return { verdict: core.judge(text) };
    },
    async summary(core) {
        await Promise.all(Object.keys(DEFAULT_FILES).map((kind) => fetchDefault(core, Number(kind))));
        return { summary: core.defaultSummary() };
    },
    async compile(core, { text, title, description }) {
        const result = core.compileWordList(text, title, description);
        return { words: result.words, skipped: result.skipped, error: result.error || "", bytes: result.bytes };
    },
    async timeSearch(core, { searchType, text, repeats }) {
        return { micros: core.timeSearch(searchType, text, repeats) };
    },
};

// One request at a time, in the order sent: a search sent while a lexicon is
// still arriving must run over that lexicon, not the one before it.
let queue = ready;
self.onmessage = ({ data }) => {
    // The page names the lexicon it will want at once, so that it arrives
    // while the core is still compiling; nothing answers this.
    if (data.op === "prefetch") {
        download(data.kind);
        return;
    }
    queue = queue.then(async (core) => {
        try {
            const answer = await operations[data.op](core, data);
            self.postMessage({ id: data.id, ...answer });
        } catch (error) {
            self.postMessage({ id: data.id, failure: String(error) });
        }
        return core;
    });
};
