// The page: controls, the address that carries the search, the user's own
// lexicon and the views. Every search, judgement and load runs in the worker.
"use strict";

const NoMatchingWords = "There are no matching words.";
const NoWordsToChallenge = "There are no words to challenge!";
const FailedToLoad = "Failed to load the lexicon.";
const PlayAcceptable = "Play is Acceptable";
const PlayNotAcceptable = "Play is NOT Acceptable";

const SEARCH_KEYS = ["pattern", "anagram", "build"];  // by search type
const DICTIONARY_NAMES = { 1: "USA", 2: "UK", 3: "USA and UK", own: "own" };
const DEFAULT_DICTIONARY = "1";
const OWN = "own";
const Verdict = { NotAcceptable: 0, Acceptable: 1, NoWords: 2, TooManyWords: 3 };
const SETTINGS_KEY = "tessaro-settings";

const $ = (id) => document.getElementById(id);

// ---- The worker ------------------------------------------------------------

const worker = new Worker("worker.js");
const pending = new Map();
let nextRequest = 1;
worker.onmessage = ({ data }) => {
    const settle = pending.get(data.id);
    pending.delete(data.id);
    settle(data);
};
function ask(op, fields = {}, transfer = []) {
    const id = nextRequest++;
    return new Promise((resolve, reject) => {
        pending.set(id, (data) => (data.failure ? reject(new Error(data.failure)) : resolve(data)));
        worker.postMessage({ id, op, ...fields }, transfer);
    });
}

// ---- Messages --------------------------------------------------------------

// One message at a time, each waiting for its OK, as message boxes do.
let messageQueue = Promise.resolve();
function showMessage(text) {
    messageQueue = messageQueue.then(() => new Promise((resolve) => {
        const dialog = $("message");
        $("message-text").textContent = text;
        dialog.addEventListener("close", resolve, { once: true });
        dialog.showModal();
    }));
    return messageQueue;
}

// ---- Settings --------------------------------------------------------------

function readSettings() {
    const fallback = { dictionary: DEFAULT_DICTIONARY, searchType: 0, sortType: 0, smallCaps: false };
    try {
        return { ...fallback, ...JSON.parse(localStorage.getItem(SETTINGS_KEY) || "{}") };
    } catch {
        return fallback;
    }
}
function writeSettings() {
    const settings = { dictionary: $("dictionary").value, searchType: searchType(),
                       sortType: Number($("sort").value), smallCaps: $("smallcaps").checked };
    try {
        localStorage.setItem(SETTINGS_KEY, JSON.stringify(settings));
    } catch {
        // Private windows may refuse storage; the settings then last the visit.
    }
}

// ---- The user's own lexicon, kept in IndexedDB -----------------------------

function openStore() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open("tessaro", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("lexicons");
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}
async function storeAccess(mode, action) {
    const db = await openStore();
    return new Promise((resolve, reject) => {
        const transaction = db.transaction("lexicons", mode);
        const request = action(transaction.objectStore("lexicons"));
        transaction.oncomplete = () => resolve(request.result);
        transaction.onerror = () => reject(transaction.error);
    });
}
const ownStore = {
    get: () => storeAccess("readonly", (store) => store.get(OWN)).catch(() => undefined),
    put: (record) => storeAccess("readwrite", (store) => store.put(record, OWN)),
    remove: () => storeAccess("readwrite", (store) => store.delete(OWN)),
};

// ---- Dictionaries ----------------------------------------------------------

let loadedDictionary = null;  // "1", "2", "3", "own" loaded or loading, or null for none
let ownRecord = null;         // { bytes, label, entry } of the user's lexicon

function showOwnOption() {
    let option = $("dictionary").querySelector(`option[value="${OWN}"]`);
    if (ownRecord && !option) {
        option = document.createElement("option");
        option.value = OWN;
        $("dictionary").append(option);
    }
    if (ownRecord)
        option.textContent = ownRecord.label;
    else if (option)
        option.remove();
    $("own-forget").hidden = !ownRecord;
}

async function loadBytes(bytes) {
    return ask("loadOwn", { bytes: bytes.slice(0) });
}

// Loads the dictionary unless it is the one loaded or loading; shows the
// load's own message and answers false when it fails, leaving no lexicon loaded.
let dictionaryLoad = Promise.resolve(false);
function ensureDictionary(dictionary) {
    if (dictionary === OWN && !ownRecord)
        dictionary = DEFAULT_DICTIONARY;
    $("dictionary").value = dictionary;
    if (dictionary !== loadedDictionary) {
        loadedDictionary = dictionary;  // at once, so a second request waits for this load
        dictionaryLoad = loadDictionary(dictionary);
    }
    return dictionaryLoad;
}

async function loadDictionary(dictionary) {
    $("loading").hidden = false;
    const answer = dictionary === OWN ? await loadBytes(ownRecord.bytes)
                                      : await ask("loadDefault", { kind: Number(dictionary) });
    $("loading").hidden = true;
    if (answer.message) {
        loadedDictionary = null;
        await showMessage(answer.message);
        await showMessage(FailedToLoad);
        return false;
    }
    return true;
}

function baseName(fileName) {
    return fileName.replace(/\.[^.]*$/, "") || fileName;
}

// A .wgd file is loaded as it is; any other file is a word list to compile.
async function lexiconBytesOf(file) {
    if (/\.wgd$/i.test(file.name))
        return { bytes: await file.arrayBuffer() };
    const compiled = await ask("compile", { text: await file.text(), title: baseName(file.name),
                                            description: "Your word list" });
    return compiled.error ? { error: compiled.error } : { bytes: compiled.bytes.buffer };
}

async function openOwnLexicon(file) {
    const previous = loadedDictionary;
    const { bytes, error } = await lexiconBytesOf(file);
    if (error) {
        await showMessage(error);
        return;
    }
    $("loading").hidden = false;
    const answer = await loadBytes(bytes);
    $("loading").hidden = true;
    if (answer.message) {
        // The store is empty now; the dictionary in use before comes back.
        loadedDictionary = null;
        await showMessage(answer.message);
        await ensureDictionary(previous || DEFAULT_DICTIONARY);
        return;
    }
    const label = answer.entry.split("\n")[0].trim() || baseName(file.name);
    ownRecord = { bytes, label, entry: answer.entry };
    await ownStore.put(ownRecord);
    loadedDictionary = OWN;
    dictionaryLoad = Promise.resolve(true);
    showOwnOption();
    $("dictionary").value = OWN;
    clearSearch();
    writeSettings();
}

async function forgetOwnLexicon() {
    await ownStore.remove();
    ownRecord = null;
    showOwnOption();
    if (loadedDictionary === OWN || $("dictionary").value === "") {
        loadedDictionary = null;
        await ensureDictionary(DEFAULT_DICTIONARY);
    }
    writeSettings();
}

// ---- The address -----------------------------------------------------------

// The hash keeps "+" as it is: it is a pattern operator, not a space.
function parseHash(hash) {
    const fields = {};
    for (const part of hash.replace(/^#/, "").split("&")) {
        const equals = part.indexOf("=");
        if (equals <= 0)
            continue;
        try {
            fields[part.slice(0, equals)] = decodeURIComponent(part.slice(equals + 1));
        } catch {
            // A malformed escape leaves the field out.
        }
    }
    return fields;
}

function dictionaryField(dictionary) {
    return dictionary === DEFAULT_DICTIONARY ? "" : `&dictionary=${encodeURIComponent(DICTIONARY_NAMES[dictionary])}`;
}
function dictionaryFromField(name) {
    if (name === undefined)
        return DEFAULT_DICTIONARY;
    const found = Object.keys(DICTIONARY_NAMES).find((key) => DICTIONARY_NAMES[key].toLowerCase() === name.toLowerCase());
    return found || DEFAULT_DICTIONARY;
}

function searchHash() {
    const type = searchType();
    let hash = `#${SEARCH_KEYS[type]}=${encodeURIComponent($("input").value)}`;
    if ($("sort").value === "1")
        hash += "&sort=length";
    if ($("smallcaps").checked && type !== 0)
        hash += "&smallcaps=1";
    return hash + dictionaryField($("dictionary").value);
}
function judgeHash() {
    return `#judge=${encodeURIComponent($("play").value)}` + dictionaryField($("dictionary").value);
}

// Runs what the address asks for and answers whether it asked for anything.
// A new address is pushed by go(), so the browser's history steps through searches.
async function runAddress() {
    const fields = parseHash(location.hash);
    const dictionary = dictionaryFromField(fields.dictionary);
    if (fields.judge !== undefined) {
        $("play").value = upperLetters(fields.judge);
        showView("judge");
        const loaded = ensureDictionary(dictionary);
        writeSettings();
        if (await loaded)
            await challenge();
        return true;
    }
    const type = SEARCH_KEYS.findIndex((key) => fields[key] !== undefined);
    if (type < 0)
        return false;
    $("input").value = upperLetters(fields[SEARCH_KEYS[type]]);
    setSearchType(type);
    $("sort").value = fields.sort === "length" ? "1" : "0";
    $("smallcaps").checked = fields.smallcaps === "1";
    showView("search");
    const loaded = ensureDictionary(dictionary);
    writeSettings();
    await search(loaded);
    return true;
}

function go(hash) {
    if (location.hash === hash)
        runAddress();
    else
        location.hash = hash;  // hashchange runs it
}

// ---- Searching -------------------------------------------------------------

let coreMessages = null;
let searchSequence = 0;

function searchType() {
    return Number(document.querySelector('input[name="search-type"]:checked').value);
}
function setSearchType(type) {
    document.querySelector(`input[name="search-type"][value="${type}"]`).checked = true;
    $("smallcaps").disabled = type === 0;
}

// Letters a to z as capitals, as the desktop's input boxes force them.
function upperLetters(text) {
    return text.replace(/[a-z]+/g, (letters) => letters.toUpperCase());
}

// The core's own text when it has one: a cut list says how many words it leaves out.
function showCount(count, text) {
    $("count").textContent = text || `Number of words: ${count}`;
}

// Letters a wildcard supplied arrive in lower case; they are set apart in
// colour as well, so they read at a glance.
function wordItem(word) {
    const item = document.createElement("li");
    for (const run of word.match(/[a-z]+|[^a-z]+/g)) {
        if (/[a-z]/.test(run)) {
            const mark = document.createElement("span");
            mark.className = "wild";
            mark.textContent = run;
            item.append(mark);
        } else {
            item.append(run);
        }
    }
    return item;
}

// Counts finished searches and judgements on the page, for whoever drives it
// from outside (the browser tests) to know when the answer is on show.
function markDone() {
    performance.mark("tessaro-done");
    document.body.dataset.done = String(Number(document.body.dataset.done || 0) + 1);
}

function clearSearch() {
    $("words").replaceChildren();
    showCount(0);
    $("input").value = "";
}

// Searches over the dictionary once it has loaded, with the controls as they
// stand now: the user may type on while the lexicon still arrives.
let searchesUnderWay = 0;
function underWay(change) {
    searchesUnderWay += change;
    $("busy").hidden = searchesUnderWay === 0;
    $("words").toggleAttribute("aria-busy", searchesUnderWay > 0);
}

async function search(loaded) {
    const sequence = ++searchSequence;
    const request = { searchType: searchType(), sortType: Number($("sort").value),
                      smallCaps: $("smallcaps").checked, text: $("input").value };
    underWay(+1);
    const answer = (await loaded) ? await ask("search", request) : null;
    underWay(-1);
    if (!answer || sequence !== searchSequence)
        return;  // no lexicon, or a later search replaced this one
    const words = answer.found > 0 ? answer.words : [];
    const list = document.createDocumentFragment();
    for (const word of words)
        list.append(wordItem(word));
    $("words").replaceChildren(list);
    showCount(words.length, words.length > 0 ? answer.countText : "");
    markDone();
    if (answer.found < 0)
        await showMessage(coreMessages.tooComplex);
    else if (words.length === 0)
        await showMessage(NoMatchingWords);
}

// ---- The Word Judge --------------------------------------------------------

function resetVerdict() {
    $("verdict").hidden = true;
    $("verdict-text").textContent = "";
    $("challenge").disabled = false;
}

async function challenge() {
    const { verdict } = await ask("judge", { text: upperLetters($("play").value) });
    if (verdict === Verdict.NoWords || verdict === Verdict.TooManyWords) {
        markDone();
        await showMessage(verdict === Verdict.NoWords ? NoWordsToChallenge : coreMessages.tooManyPlayWords);
        return;
    }
    const acceptable = verdict === Verdict.Acceptable;
    $("verdict").className = acceptable ? "verdict acceptable" : "verdict not-acceptable";
    $("verdict-face").textContent = acceptable ? "\u263A" : "\u2639";
    $("verdict-text").textContent = acceptable ? PlayAcceptable : PlayNotAcceptable;
    $("verdict").hidden = false;
    $("challenge").disabled = true;
    markDone();
}

// ---- Views -----------------------------------------------------------------

const HELP_PAGES = { search: "help/WordSearch.html", judge: "help/WordJudge.html" };
let currentView = "search";

async function showView(view, helpFor = currentView) {
    for (const name of ["search", "judge", "about", "help"])
        $(`${name}-view`).hidden = name !== view;
    for (const button of document.querySelectorAll("nav button"))
        button.setAttribute("aria-pressed", String(button.dataset.view === view));
    if (view === "help")
        $("help-frame").src = HELP_PAGES[helpFor] || HELP_PAGES.search;
    if (view === "about") {
        const { summary } = await ask("summary");
        $("summary").textContent = ownRecord ? `${summary}\nYour own lexicon:\n${ownRecord.entry}` : summary;
    }
    if (view !== "help")
        currentView = view;
}

// ---- Wiring ----------------------------------------------------------------

function wire() {
    $("search-form").addEventListener("submit", (event) => {
        event.preventDefault();
        $("input").blur();  // lets a phone put its keyboard away
        go(searchHash());
    });
    $("input").addEventListener("input", () => {
        const { selectionStart, selectionEnd } = $("input");
        $("input").value = upperLetters($("input").value);
        $("input").setSelectionRange(selectionStart, selectionEnd);
    });
    for (const radio of document.querySelectorAll('input[name="search-type"]'))
        radio.addEventListener("change", () => {
            setSearchType(searchType());
            writeSettings();
        });
    $("sort").addEventListener("change", writeSettings);
    $("smallcaps").addEventListener("change", writeSettings);
    $("clear").addEventListener("click", clearSearch);
    $("dictionary").addEventListener("change", async () => {
        const chosen = $("dictionary").value;
        if (chosen === loadedDictionary)
            return;
        clearSearch();
        writeSettings();
        await ensureDictionary(chosen);
    });
    $("own-file").addEventListener("change", async () => {
        const file = $("own-file").files[0];
        $("own-file").value = "";
        if (file)
            await openOwnLexicon(file);
    });
    $("own-forget").addEventListener("click", forgetOwnLexicon);

    $("play").addEventListener("input", () => {
        const { selectionStart, selectionEnd } = $("play");
        $("play").value = upperLetters($("play").value);
        $("play").setSelectionRange(selectionStart, selectionEnd);
        resetVerdict();
    });
    $("challenge").addEventListener("click", () => go(judgeHash()));
    $("judge-help").addEventListener("click", () => showView("help", "judge"));
    for (const button of document.querySelectorAll("nav button"))
        button.addEventListener("click", () => showView(button.dataset.view));

    window.addEventListener("hashchange", runAddress);
}

// The dictionary the page opens with: the address's, else the one used last.
function startingDictionary(settings) {
    const fields = parseHash(location.hash);
    const asked = ["judge", ...SEARCH_KEYS].some((key) => fields[key] !== undefined);
    return asked ? dictionaryFromField(fields.dictionary) : String(settings.dictionary);
}

async function start() {
    wire();
    const settings = readSettings();
    worker.postMessage({ op: "prefetch", kind: Number(startingDictionary(settings)) });
    coreMessages = await ask("messages");
    $("input").maxLength = coreMessages.maxInputLength;
    ownRecord = (await ownStore.get()) || null;
    showOwnOption();

    setSearchType([0, 1, 2].includes(settings.searchType) ? settings.searchType : 0);
    $("sort").value = settings.sortType === 1 ? "1" : "0";
    $("smallcaps").checked = Boolean(settings.smallCaps);
    if (!(await runAddress()))
        await ensureDictionary(String(settings.dictionary));
    document.body.dataset.ready = "true";
    // Only now, so that keeping everything for offline use does not slow the first answer.
    if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").catch(() => {});
}

start();
