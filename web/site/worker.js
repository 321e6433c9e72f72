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
const fetched = {};
async function fetchDefault(core, kind) {
    const name = DEFAULT_FILES[kind];
    if (!name)
        return false;
    if (!fetched[kind]) {
        fetched[kind] = fetch(`lexicons/${name}`)
            .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject()))
            .then((buffer) => {
                core.FS.writeFile(`${DEFAULT_FOLDER}/${name}`, new Uint8Array(buffer));
                return true;
            })
            .catch(() => {
                delete fetched[kind];
                return false;
            });
    }
    return fetched[kind];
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
