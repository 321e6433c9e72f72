// Runs the core off the page's thread, so a long search never freezes the page.
// Each request is { id, op, ... }; each answer is { id, ... } for the same id.
// The site's copy of this script carries the core's JavaScript in place of this line.
importScripts("tessaro-core.js");

const DEFAULT_FILES = { 1: "NA.wgd", 2: "UK.wgd", 3: "UKNA.wgd" };
const DEFAULT_FOLDER = "/lexicons";
const OWN_PATH = "/own.wgd";

const NotAWordList = "This file is neither a lexicon (.wgd) nor a word list: nothing was changed.";
const NoWordsInList = "The word list holds no words: nothing was changed.";
const UnreadableFile = "The file could not be read: nothing was changed.";
// A word list is text: a NUL byte among its first bytes marks a picture, an
// archive or some other file that was opened by mistake.
const SNIFF_BYTES = 4096;
// A word list is read this much at a time, so a file of any size is never
// held whole.
const CHUNK_BYTES = 1 << 20;
const PROGRESS_INTERVAL_MS = 150;

// The page compiles the core's WebAssembly while this script and the core's
// own arrive, and hands the module over; without one the worker fetches the
// core itself.
const CORE_WASM = "tessaro-core.wasm";
let coreHandedOver;
const handedCore = new Promise((resolve) => (coreHandedOver = resolve));
function instantiateCore(imports, receive) {
    handedCore
        .then((module) => (module
            ? WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module }))
            : fetch(CORE_WASM).then((response) => response.arrayBuffer())
                  .then((bytes) => WebAssembly.instantiate(bytes, imports))))
        .then(({ instance, module }) => receive(instance, module))
        .catch((error) => coreFailed(error));
    return {};
}

// A core that cannot start (its WebAssembly cut short or refused) fails
// every request with the reason, so that the page can say so.
let coreFailed;
const ready = new Promise((resolve, reject) => {
    coreFailed = reject;
    createTessaroCore({ instantiateWasm: instantiateCore }).then(resolve, reject);
}).then((core) => {
    core.FS.mkdir(DEFAULT_FOLDER);
    return core;
});

// A default lexicon is fetched once and written as it came into the core's
// file system, where the desktop's loader reads it. A file that cannot be
// fetched is simply not there, as a missing file is on the desktop.
const downloads = {};
function fetchLexicon(kind) {
    return fetch(`lexicons/${DEFAULT_FILES[kind]}`)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null);
}
function remember(kind, arriving) {
    downloads[kind] = arriving.then((buffer) => {
        if (!buffer)
            delete downloads[kind];  // the next attempt tries the network again
        return buffer;
    });
}
function download(kind) {
    if (!DEFAULT_FILES[kind])
        return Promise.resolve(null);
    if (!downloads[kind])
        remember(kind, fetchLexicon(kind));
    return downloads[kind];
}

// The page fetches the lexicon it opens with and hands its bytes over; a
// load waits for them rather than asking again, and fetches the file itself
// when the page's fetch failed.
const handovers = {};
function awaitHandover(kind) {
    if (!DEFAULT_FILES[kind] || downloads[kind])
        return;
    remember(kind, new Promise((resolve) => (handovers[kind] = resolve)).then((buffer) => buffer || fetchLexicon(kind)));
}
function takeHandover(kind, buffer) {
    handovers[kind]?.(buffer);
    delete handovers[kind];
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

// The bytes from..to of a file, read at once: the worker may wait, the page never does.
function readSlice(file, from, to) {
    return new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(from, to)));
}

// What the loader reads of a lexicon file and no more: the header, then the
// node array that it names (at most what the store holds), laid out after the
// header. A file of any size costs one header and one array to read and keep;
// a short or damaged file stays as short or damaged for the loader to name.
function lexiconImageOf(core, file) {
    const { headerSize, maxNodeCount, nodeSize } = core.fixedMessages();
    const header = readSlice(file, 0, headerSize);
    if (header.length < headerSize)
        return header;
    const fields = new DataView(header.buffer);
    const nodeOffset = fields.getUint32(0, true);
    const nodeBytes = Math.min(fields.getUint32(4, true), maxNodeCount) * nodeSize;
    const nodes = readSlice(file, nodeOffset, nodeOffset + nodeBytes);
    const image = new Uint8Array(headerSize + nodes.length);
    image.set(header);
    image.set(nodes, headerSize);
    new DataView(image.buffer).setUint32(0, headerSize, true);
    return image;
}

// Compiles a word list read a chunk at a time, telling the page how far it is.
function compileFile(core, file, title, description, report) {
    if (readSlice(file, 0, SNIFF_BYTES).includes(0))
        return { message: NotAWordList };
    let offset = 0;
    let reported = 0;
    const readChunk = () => {
        const chunk = readSlice(file, offset, offset + CHUNK_BYTES);
        offset += chunk.length;
        if (performance.now() - reported > PROGRESS_INTERVAL_MS) {
            reported = performance.now();
            report({ done: offset, total: file.size });
        }
        return chunk;
    };
    const result = core.compileWordList(readChunk, title, description);
    report({ done: file.size, total: file.size, compiling: true });
    if (result.error || result.words === 0)
        return { message: result.error || NoWordsInList, skipped: result.skipped };
    return { bytes: result.bytes, skipped: result.skipped };
}

function loadOwnBytes(core, bytes) {
    core.FS.writeFile(OWN_PATH, bytes);
    const message = core.loadLexiconAt(OWN_PATH);
    return { message, entry: message ? "" : core.lexiconEntry(OWN_PATH) };
}

// A word's definitions, fetching each piece of the index the look-up asks
// for (the directory, the word's piece, its base forms' pieces) on first need.
// A piece that cannot be fetched (offline, before it was ever kept) makes the
// answer "unavailable", never a wrong or partial one.
const DEFINITION_FOLDER = "/definitions";
const MAX_PIECES_PER_WORD = 16;  // the directory, the word's piece and its bases' pieces
let definitionFolderMade = false;

async function fetchPiece(core, name) {
    const response = await fetch(`definitions/${name}`).catch(() => null);
    const buffer = response && response.ok ? await response.arrayBuffer().catch(() => null) : null;
    if (!buffer)
        return false;
    if (!definitionFolderMade) {
        core.FS.mkdir(DEFINITION_FOLDER);
        definitionFolderMade = true;
    }
    core.FS.writeFile(`${DEFINITION_FOLDER}/${name}`, new Uint8Array(buffer));
    return true;
}

// A piece the index's reader refused is dropped from the reader, and its
// file too, while every piece it accepted stays with it: asked again, the
// reader names the refused piece as the one it wants. A copy of it kept for
// offline use is let go, so the next look-up fetches it anew rather than
// read the same damaged bytes for good.
async function forgetRefusedPiece(core, word) {
    const { wanted } = core.defineWord(word);
    if (!wanted || typeof caches === "undefined")
        return;
    const address = new URL(`definitions/${wanted}`, self.location.href).href;
    try {
        for (const name of await caches.keys())
            if (name.startsWith("tessaro-definitions-"))
                await (await caches.open(name)).delete(address, { ignoreSearch: true });
    } catch {
        // The storage cannot be reached: there is nothing to let go of.
    }
}

async function definitionsOf(core, word, lookUp = (asked) => core.defineWord(asked)) {
    for (let fetched = 0; fetched <= MAX_PIECES_PER_WORD; ++fetched) {
        const answer = lookUp(word);
        if (answer.error)
            await forgetRefusedPiece(core, word);
        if (!answer.wanted)
            return answer;
        if (!(await fetchPiece(core, answer.wanted)))
            return { unavailable: true };
    }
    return { unavailable: true };
}

// What a list shows beside its words, each only when asked for: the hooks
// ("s CARE drstx"), the probability ranks, the side that alone holds a word
// ("USA", "UK" or ""), and the rows of the alphagram view. The marks read the
// USA and UK lexicons, fetched on first need; when they cannot be had the
// answer says why in place of marks.
async function listViews(core, words, { hooks, ranks, sides, alphagrams }) {
    const views = {};
    if (words.length === 0)
        return views;
    if (hooks)
        views.hookLines = core.hookLines(words);
    if (ranks)
        views.ranks = core.wordRanks(words);
    if (sides) {
        await Promise.all([1, 2].map((kind) => fetchDefault(core, kind)));
        const { marks, error } = core.sideMarks(words);
        if (marks)
            views.marks = marks;
        else
            views.marksFault = error;
    }
    if (alphagrams)
        views.rows = core.alphagramRowsOf(words);
    return views;
}

// ---- The quiz and the card box ----------------------------------------------

// The card box's code, and SQLite with it, arrive on the first quiz or look
// at the card box, never with the page. Should the files not arrive (the
// network gone before the app was kept for offline use), the worker cannot
// import them again: a reload of the page can.
const CardBoxUnavailable =
    "The card box could not be opened: its files could not be fetched. Reload the page with a network to try again.";
let cardBoxModule = null;
function cardBox(core) {
    cardBoxModule ??= import("./cardbox/store.js").then(async (store) => {
        await store.start();
        store.useCore(core);
        return store;
    }).catch((error) => {
        cardBoxModule = null;
        throw error;
    });
    return cardBoxModule.catch(() => {
        throw new Error(CardBoxUnavailable);
    });
}

// What cannot be read is said, never shown as an empty card box.
async function readCardBox(core, read) {
    try {
        return await read(await cardBox(core));
    } catch (error) {
        return { problem: error.message === CardBoxUnavailable ? CardBoxUnavailable
                                                               : `The card box could not be read: ${error.message}` };
    }
}

// The first line of each word's definitions, for the words a quiz's player
// missed, fetched as a word's details fetch them: { word, line } ("" for a
// word with none), or { word, unavailable } when the pieces cannot be had.
async function firstDefinitionLines(core, words) {
    const lines = [];
    for (const word of words) {
        const answer = await definitionsOf(core, word, (asked) => core.firstDefinition(asked));
        lines.push(answer.unavailable || answer.error ? { word, unavailable: true } : { word, line: answer.line });
    }
    return lines;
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
        return loadOwnBytes(core, new Uint8Array(bytes));
    },
    // A file the user opened: checked by the loader, and loaded only when it
    // passes; the page keeps the bytes answered, which are all that was read.
    async openOwn(core, { file, title, description }, report) {
        let compiled;
        try {
            compiled = /\.wgd$/i.test(file.name) ? { bytes: lexiconImageOf(core, file) }
                                                  : compileFile(core, file, title, description, report);
        } catch (error) {
            if (error instanceof DOMException)
                return { message: UnreadableFile };
            throw error;
        }
        if (!compiled.bytes)
            return compiled;
        const loaded = loadOwnBytes(core, compiled.bytes);
        return { ...loaded, skipped: compiled.skipped || "", bytes: loaded.message ? undefined : compiled.bytes };
    },
    // The page'th 4000 words of the answer (0 the first), with what the
    // list on show needs beside them.
    async search(core, { searchType, sortType, smallCaps, text, conditions = {}, board = "", page = 0, views = {} }) {
        const answer = core.search(searchType, sortType, smallCaps, text, conditions, board, page);
        return { ...answer, ...(await listViews(core, answer.words, views)) };
    },
    async conditionFaults(core, { conditions }) {
        return { faults: core.conditionFaults(conditions) };
    },
    async nonWordCharacter(core, { text }) {
        return { holds: core.holdsNonWordCharacter(text) };
    },
    async views(core, { words, views }) {
        return listViews(core, words, views);
    },
    async hookLines(core, { words }) {
        return { hookLines: core.hookLines(words) };
    },
    async details(core, { word }) {
        return { ...core.studyOf(word), definitions: await definitionsOf(core, word) };
    },
    async judge(core, { text }) {
        return { verdict: core.judge(text) };
    },
    // The dictionaries the app comes with, with where each one's words come from.
    async summary(core) {
        const kinds = Object.keys(DEFAULT_FILES).map(Number);
        await Promise.all(kinds.map((kind) => fetchDefault(core, kind)));
        return { summary: core.defaultSummary(), sources: kinds.map((kind) => core.dictionarySource(kind)) };
    },
    // One dictionary's source line: one the app comes with by its kind, read
    // from its file (fetched once, as its load fetches it), or an own list by
    // its title.
    async source(core, { kind, title }) {
        if (title !== undefined)
            return { line: core.ownListSource(title) };
        if (!(await fetchDefault(core, kind)))
            return { line: "" };
        return { line: core.dictionarySource(kind) };
    },
    // A quiz's questions from a list, then one question at a time over the
    // loaded lexicon: its typed answers, then its end with what was missed.
    async quizQuestions(core, { kind, words, lexicon }) {
        return { questions: core.quizQuestions(kind, words, lexicon) };
    },
    async quizStart(core, { question }) {
        return core.startQuestion(question);
    },
    async quizGuess(core, { typed }) {
        return core.guessAnswer(typed);
    },
    async quizEnd(core) {
        return core.endQuestion();
    },
    async firstDefinitions(core, { words }) {
        return { lines: await firstDefinitionLines(core, words) };
    },
    async cardBoxFigures(core, { lexicon }) {
        return readCardBox(core, async (store) => ({ figures: await store.figures(core, lexicon) }));
    },
    async cardBoxDue(core, { lexicon }) {
        return readCardBox(core, async (store) => ({ questions: await store.dueQuestions(core, lexicon) }));
    },
    async cardBoxRecord(core, { question, right }) {
        return readCardBox(core, (store) => store.record(core, question, right));
    },
    async cardBoxExport(core) {
        return readCardBox(core, (store) => store.exportFile());
    },
    async cardBoxImport(core, { file }) {
        let bytes;
        try {
            bytes = new Uint8Array(await file.arrayBuffer());
        } catch {
            return { problem: `${file.name} could not be read: nothing was changed.` };
        }
        return readCardBox(core, (store) => store.importFile(core, bytes, file.name));
    },
    async timeSearch(core, { searchType, text, repeats }) {
        return { micros: core.timeSearch(searchType, text, repeats) };
    },
};

// One request at a time, in the order sent: a search sent while a lexicon is
// still arriving must run over that lexicon, not the one before it. A core
// that could not start answers each request with the reason.
let startFailure = null;
let queue = ready.catch((failure) => {
    startFailure = failure;
    return null;
});
self.onmessage = ({ data }) => {
    // What the page fetched for the worker as it opened: nothing answers these.
    if (data.op === "core") {
        coreHandedOver(data.module);
        return;
    }
    if (data.op === "prefetch") {
        awaitHandover(data.kind);
        return;
    }
    if (data.op === "handover") {
        takeHandover(data.kind, data.buffer);
        return;
    }
    queue = queue.then(async (core) => {
        try {
            if (!core)
                throw startFailure;
            const report = (progress) => self.postMessage({ id: data.id, progress });
            const answer = await operations[data.op](core, data, report);
            self.postMessage({ id: data.id, ...answer });
        } catch (error) {
            self.postMessage({ id: data.id, failure: String(error) });
        }
        return core;
    });
};
