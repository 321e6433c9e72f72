// The page: controls, the address that carries the search, the user's own
// lexicon and the views. Every search, judgement and load runs in the worker.
"use strict";

const NoMatchingWords = "There are no matching words.";
const FailedToLoad = "Failed to load the lexicon.";
const NotKept = "This browser could not keep the lexicon (its storage may be full, or not allowed in this window): nothing was changed.";
const Cancelled = "Cancelled.";
const WorkerFailed = "There is not enough memory.\nClose all other programs and retry";

const SEARCH_KEYS = ["pattern", "anagram", "build", "fit"];  // by search type
const SORT_NAMES = { 0: "alphabet", 1: "length", 2: "probability" };  // the address's names of the sort orders
const DICTIONARY_NAMES = { 1: "USA", 2: "UK", 3: "USA and UK", own: "own" };
const DEFAULT_DICTIONARY = "1";
const OWN = "own";
// The core's verdict codes; its words for each are coreMessages.verdictTexts
// and, as club mode and the log give them, coreMessages.shortVerdictTexts.
const Verdict = { NotAcceptable: 0, Acceptable: 1, NoWords: 2, TooManyWords: 3 };
const SETTINGS_KEY = "tessaro-settings";
// The user's lexicon is kept as two records written together: its name and
// summary entry, read at every start, and its bytes, read only when chosen.
const OWN_INFO = "own-info";
const OWN_BYTES = "own-bytes";
const LEGACY_OWN = "own";  // what earlier versions kept: name, entry and the whole file in one record

const $ = (id) => document.getElementById(id);

// ---- The worker ------------------------------------------------------------

let worker = null;
const pending = new Map();  // id -> { settle, progress }
let nextRequest = 1;

// The first worker is the one the page started as it opened (early-fetch.js).
function startWorker(started = null) {
    worker = started || startCoreWorker();
    worker.onmessage = ({ data }) => {
        const request = pending.get(data.id);
        if (!request)
            return;
        if (data.progress) {
            request.progress?.(data.progress);
            return;
        }
        pending.delete(data.id);
        request.settle(data);
    };
}

function ask(op, fields = {}, progress = null) {
    const id = nextRequest++;
    return new Promise((resolve, reject) => {
        pending.set(id, { progress, settle: (data) => (data.failure ? reject(new Error(data.failure)) : resolve(data)) });
        worker.postMessage({ id, op, ...fields });
    });
}

// A fresh worker in place of one whose work was cancelled or whose core
// failed (a core that ran out of memory cannot go on): every answer still
// awaited fails, and no lexicon is loaded until one is asked for.
function restartWorker() {
    worker.terminate();
    const waiting = [...pending.values()];
    pending.clear();
    for (const request of waiting)
        request.settle({ failure: Cancelled });
    loadedDictionary = null;
    startWorker();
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
    const fallback = { dictionary: DEFAULT_DICTIONARY, searchType: 0, sortType: 0, smallCaps: false, hooks: false };
    try {
        return { ...fallback, ...JSON.parse(localStorage.getItem(SETTINGS_KEY) || "{}") };
    } catch {
        return fallback;
    }
}
function writeSettings() {
    const settings = { dictionary: $("dictionary").value, searchType: searchType(),
                       sortType: Number($("sort").value), smallCaps: $("smallcaps").checked,
                       hooks: $("hooks").checked };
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
// One transaction: it completes whole or, when a write fails (a full
// device, a storage quota), leaves the store as it was.
async function storeAccess(mode, action) {
    const db = await openStore();
    try {
        return await new Promise((resolve, reject) => {
            const transaction = db.transaction("lexicons", mode);
            const request = action(transaction.objectStore("lexicons"));
            transaction.oncomplete = () => resolve(request.result);
            transaction.onabort = () => reject(transaction.error || new Error("aborted"));
        });
    } finally {
        db.close();
    }
}
const ownStore = {
    info: () => storeAccess("readonly", (store) => store.get(OWN_INFO)).catch(() => undefined),
    bytes: () => storeAccess("readonly", (store) => store.get(OWN_BYTES)),
    hasLegacy: () => storeAccess("readonly", (store) => store.count(LEGACY_OWN)).catch(() => 0),
    legacy: () => storeAccess("readonly", (store) => store.get(LEGACY_OWN)),
    put: (info, bytes) => storeAccess("readwrite", (store) => {
        store.put(bytes, OWN_BYTES);
        store.delete(LEGACY_OWN);
        return store.put(info, OWN_INFO);
    }),
    remove: () => storeAccess("readwrite", (store) => {
        store.delete(OWN_BYTES);
        store.delete(LEGACY_OWN);
        return store.delete(OWN_INFO);
    }),
};

// ---- Dictionaries ----------------------------------------------------------

let loadedDictionary = null;  // "1", "2", "3", "own" loaded or loading, or null for none
let ownInfo = null;           // { label, entry } of the user's lexicon

function showOwnOption() {
    let option = $("dictionary").querySelector(`option[value="${OWN}"]`);
    if (ownInfo && !option) {
        option = document.createElement("option");
        option.value = OWN;
        $("dictionary").append(option);
    }
    if (ownInfo)
        option.textContent = ownInfo.label;
    else if (option)
        option.remove();
    $("own-forget").hidden = !ownInfo;
}

// The Word Judge names the dictionary it judges by.
function showJudgeDictionary() {
    const chosen = $("dictionary").selectedOptions[0];
    $("judge-dictionary").textContent = chosen ? chosen.textContent : "";
}

// Loads the dictionary unless it is the one loaded or loading; shows the
// load's own message and answers false when it fails, leaving no lexicon loaded.
let dictionaryLoad = Promise.resolve(false);
function ensureDictionary(dictionary) {
    if (dictionary === OWN && !ownInfo)
        dictionary = DEFAULT_DICTIONARY;
    $("dictionary").value = dictionary;
    showJudgeDictionary();
    if (dictionary !== loadedDictionary) {
        loadedDictionary = dictionary;  // at once, so a second request waits for this load
        dictionaryLoad = loadDictionary(dictionary);
    }
    return dictionaryLoad;
}

async function loadOwnFromStore() {
    const bytes = await ownStore.bytes().catch(() => undefined);
    return bytes ? ask("loadOwn", { bytes }) : { message: coreMessages.unableToOpen };
}

async function loadDictionary(dictionary) {
    $("loading").hidden = false;
    let answer;
    try {
        answer = dictionary === OWN ? await loadOwnFromStore() : await ask("loadDefault", { kind: Number(dictionary) });
    } catch {
        answer = { message: WorkerFailed };
        restartWorker();
    }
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

// A lexicon file opens in a blink; only a word list that takes longer shows
// its progress, so nothing flickers.
const PROGRESS_DELAY_MS = 250;

// Shows how far a long compile is, with a way to cancel it; answers what
// the worker answered, or null when the user cancelled or the worker failed
// (the worker is then a fresh one with no lexicon loaded).
async function withProgress(work) {
    const dialog = $("progress");
    $("progress-text").textContent = "Reading the file\u2026";
    $("progress-bar").removeAttribute("value");
    const shown = setTimeout(() => dialog.showModal(), PROGRESS_DELAY_MS);
    let cancelled = false;
    const cancel = () => {
        cancelled = true;
        restartWorker();
    };
    $("progress-cancel").addEventListener("click", cancel, { once: true });
    const progress = ({ done, total, compiling }) => {
        $("progress-text").textContent = compiling ? "Compiling the lexicon\u2026"
            : `Reading the word list: ${Math.floor((100 * done) / Math.max(total, 1))}%`;
        if (compiling)
            $("progress-bar").removeAttribute("value");
        else
            $("progress-bar").value = done / Math.max(total, 1);
    };
    try {
        return await work(progress);
    } catch {
        if (!cancelled) {
            restartWorker();
            await showMessage(WorkerFailed);
        }
        return null;
    } finally {
        clearTimeout(shown);
        $("progress-cancel").removeEventListener("click", cancel);
        if (dialog.open)
            dialog.close();
    }
}

// Opening a file is one step: it is checked, kept and loaded, or else
// everything stays as it was (the dictionary in use, the lexicon kept
// before) and a message says why.
async function openOwnLexicon(file) {
    const previous = loadedDictionary || $("dictionary").value || DEFAULT_DICTIONARY;
    await dictionaryLoad;
    const answer = await withProgress((progress) =>
        ask("openOwn", { file, title: baseName(file.name), description: "Your word list" }, progress));
    let refusal = answer ? answer.message : "";
    let info = null;
    if (answer && !refusal) {
        info = { label: answer.entry.split("\n")[0].trim() || baseName(file.name), entry: answer.entry };
        try {
            await ownStore.put(info, answer.bytes.buffer);
        } catch {
            refusal = NotKept;
        }
    }
    if (!answer || refusal) {
        loadedDictionary = null;  // the worker may hold the refused file, or nothing
        if (refusal)
            await showMessage(answer?.skipped ? `${answer.skipped.trimEnd()}\n${refusal}` : refusal);
        await ensureDictionary(previous);
        return;
    }
    ownInfo = info;
    loadedDictionary = OWN;
    dictionaryLoad = Promise.resolve(true);
    showOwnOption();
    $("dictionary").value = OWN;
    showJudgeDictionary();
    clearSearch();
    writeSettings();
    if (answer.skipped)
        await showMessage(answer.skipped.trimEnd());
}

// Earlier versions kept the whole file with its name in one record, read at
// every start; it is cut to what the loader reads and kept the new way, once.
async function moveLegacyLexicon(legacyKept = ownStore.hasLegacy()) {
    if (!(await legacyKept))
        return;
    try {
        const legacy = await ownStore.legacy();
        const file = new File([legacy.bytes], "own.wgd");
        const answer = await ask("openOwn", { file });
        if (answer.message)
            throw new Error(answer.message);
        const info = { label: legacy.label, entry: answer.entry };
        await ownStore.put(info, answer.bytes.buffer);
        ownInfo = info;
    } catch {
        await ownStore.remove().catch(() => {});
    }
    loadedDictionary = null;
}

async function forgetOwnLexicon() {
    try {
        await ownStore.remove();
    } catch {
        await showMessage(NotKept);
        return;
    }
    ownInfo = null;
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
function addressNamesOwnLexicon() {
    const named = parseHash(location.hash).dictionary;
    return named !== undefined && named.toLowerCase() === OWN;
}

function dictionaryFromField(name) {
    if (name === undefined)
        return DEFAULT_DICTIONARY;
    const found = Object.keys(DICTIONARY_NAMES).find((key) => DICTIONARY_NAMES[key].toLowerCase() === name.toLowerCase());
    return found || DEFAULT_DICTIONARY;
}

function searchHash() {
    const type = searchType();
    let hash = `#${SEARCH_KEYS[type]}=${encodeURIComponent($("input").value)}` + boardHash(type);
    if ($("sort").value !== "0")
        hash += `&sort=${SORT_NAMES[$("sort").value]}`;
    if ($("smallcaps").checked && type !== 0)
        hash += "&smallcaps=1";
    return hash + dictionaryField($("dictionary").value) + conditionsHash();
}
function judgeHash() {
    return `#judge=${encodeURIComponent($("play").value)}` + dictionaryField($("dictionary").value);
}

// The address's fields that fill the search form's text inputs, for a search of this type.
function addressInputs(fields, type) {
    return [SEARCH_KEYS[type], "board", ...CONDITIONS.map(({ id }) => id)]
        .map((key) => fields[key]).filter((value) => value !== undefined);
}

// Counted as the core counts typed text: one character a code point, as
// each is one byte once made Latin-1.
function longerThan(text, limit) {
    if (text.length <= limit)
        return false;
    let characters = 0;
    for (let i = 0; i < text.length && characters <= limit; i += text.codePointAt(i) > 0xFFFF ? 2 : 1)
        characters++;
    return characters > limit;
}

// An address whose input is longer than the search takes is refused whole,
// in the command line's words: cut to fit, it would ask another question (a
// pattern that lost its last letter, a condition that lost its letters) and
// list that question's words as the answer.
async function refuseAddress(limit) {
    searchSequence++;  // a search still under way is not this address's answer either
    showView("search");
    clearSearch();
    markDone();
    await showMessage(`the input is longer than ${limit} characters`);
}

// Runs what the address asks for and answers whether it asked for anything.
// A search's address is pushed by go(), so the browser's history steps
// through searches; a judgement's replaces the entry on show. A play from an
// address is judged but never logged: the address may come from another
// site or a reload, and the log holds only the challenges made on the page.
async function runAddress() {
    const fields = parseHash(location.hash);
    const dictionary = dictionaryFromField(fields.dictionary);
    if (fields.judge !== undefined) {
        const play = upperLetters(fields.judge);
        $("play").value = play;
        showView("judge");
        const loaded = ensureDictionary(dictionary);
        writeSettings();
        if (await loaded)
            await challenge(play, { byPlayer: false });
        return true;
    }
    const type = SEARCH_KEYS.findIndex((key) => fields[key] !== undefined);
    if (type < 0)
        return false;
    // The core's limit, which an address can ask for before the page has it.
    const limit = (coreMessages || (await coreMessagesAnswer)).maxInputLength;
    if (addressInputs(fields, type).some((text) => longerThan(text, limit))) {
        await refuseAddress(limit);
        return true;
    }
    $("input").value = upperLetters(fields[SEARCH_KEYS[type]]);
    setBoardFromAddress(fields, upperLetters);
    setConditionsFromAddress(fields, upperLetters);
    setSearchType(type);
    $("sort").value = Object.keys(SORT_NAMES).find((key) => SORT_NAMES[key] === fields.sort) || "0";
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
let coreMessagesAnswer = null;  // asked for as the page starts
let searchSequence = 0;

function searchType() {
    return Number(document.querySelector('input[name="search-type"]:checked').value);
}
function setSearchType(type) {
    document.querySelector(`input[name="search-type"][value="${type}"]`).checked = true;
    $("smallcaps").disabled = type === 0;
    showBoardField(type);
}

// Letters a to z as capitals, as the desktop's input boxes force them.
function upperLetters(text) {
    return text.replace(/[a-z]+/g, (letters) => letters.toUpperCase());
}

// The core's own text when it has one: a cut list says how many words it leaves out.
function showCount(count, text) {
    $("count").textContent = text || `Number of words: ${count}`;
    $("copied").hidden = true;
}

// Letters a wildcard supplied arrive in lower case; they are set apart in
// colour as well, so they read at a glance.
// With hooks on, the word stands between its hooks: "s CARE drstx".
function wordItem(word, hookLine) {
    const item = document.createElement("li");
    item.tabIndex = 0;  // reachable from the keyboard, to open its details
    const [front, , back] = hookLine ? hookLine.split(" ") : [];
    if (hookLine)
        item.append(hookSpan(front), " ");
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
    if (hookLine)
        item.append(" ", hookSpan(back));
    return item;
}

// Counts finished searches and judgements on the page, for whoever drives it
// from outside (the browser tests) to know when the answer is on show.
function markDone() {
    performance.mark("tessaro-done");
    document.body.dataset.done = String(Number(document.body.dataset.done || 0) + 1);
}

// ---- The list of words -----------------------------------------------------

// The list reads across rows, in as many columns as fit: a cell is as wide
// as most of the words (this share of them), and a longer word takes as
// many cells of its row as it needs.
const CELL_SHARE = 0.9;
const GAP_CH = 1.25;  // between columns, in character widths (the list's type is monospaced)
let shownWordList = [];
let shownLines = [];  // the words as shown: with their hooks when those are on
let cellLetters = 1;
let columnCount = 0;

function showWords(words, hookLines = null) {
    shownWordList = words;
    shownLines = hookLines || words;
    const lengths = shownLines.map((line) => line.length).sort((a, b) => a - b);
    cellLetters = lengths.length ? lengths[Math.floor(CELL_SHARE * (lengths.length - 1))] : 1;
    columnCount = 0;
    const list = document.createDocumentFragment();
    words.forEach((word, i) => list.append(wordItem(word, hookLines?.[i])));
    $("words").replaceChildren(list);
    $("list-actions").hidden = words.length === 0;
    layoutColumns();
}

function characterWidth(list) {
    const probe = document.createElement("span");
    probe.textContent = "M".repeat(20);
    probe.style.position = "absolute";
    probe.style.visibility = "hidden";
    list.append(probe);
    const width = probe.getBoundingClientRect().width / 20;
    probe.remove();
    return width;
}

// Sets the columns for the list's present width; only the words wider than
// a cell need telling how many cells they take.
function layoutColumns() {
    const list = $("words");
    if (shownWordList.length === 0 || list.clientWidth === 0)
        return;
    const style = getComputedStyle(list);
    const width = list.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const ch = characterWidth(list);
    const columns = Math.max(1, Math.floor((width + GAP_CH * ch) / ((cellLetters + GAP_CH) * ch)));
    if (columns === columnCount)
        return;
    columnCount = columns;
    list.style.setProperty("--columns", String(columns));
    shownLines.forEach((line, i) => {
        if (line.length > cellLetters) {
            const cells = Math.ceil((line.length + GAP_CH) / (cellLetters + GAP_CH));
            list.children[i].style.gridColumn = `span ${Math.min(cells, columns)}`;
        }
    });
}

// Copies the list as the desktop's "Copy All" does: one word a line (with
// its hooks when they are shown).
async function copyWords() {
    const text = shownLines.join("\n");
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        const field = document.createElement("textarea");
        field.value = text;
        document.body.append(field);
        field.select();
        document.execCommand("copy");
        field.remove();
    }
    $("copied").textContent = `Copied ${shownWordList.length} words`;
    $("copied").hidden = false;
}

// The system's share sheet, where the browser has one.
async function shareWords() {
    try {
        await navigator.share({ title: `Pocket Tessaro: ${$("input").value}`, text: shownWordList.join("\n") });
    } catch {
        // The user closed the sheet: nothing to say.
    }
}

// Shows or hides the hooks of the list on show, which need no new search.
let hooksSequence = 0;
async function showHooks() {
    const sequence = ++hooksSequence;
    const searched = searchSequence;
    const words = shownWordList;
    const lines = $("hooks").checked && words.length > 0
        ? (await ask("hookLines", { words }).catch(() => ({}))).hookLines : null;
    if (sequence === hooksSequence && searched === searchSequence)
        showWords(words, lines);
}

function clearSearch() {
    showWords([]);
    showCount(0);
    $("input").value = "";
    clearBoard();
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
                      smallCaps: $("smallcaps").checked, text: $("input").value, hooks: $("hooks").checked,
                      board: typedBoard(searchType()), conditions: typedConditions() };
    underWay(+1);
    // Asked at once, not after the load's answer: the worker takes requests
    // in order, so the search runs over the lexicon being loaded, and its
    // answer is shown only when that load succeeded.
    const answering = ask("search", request).catch(() => null);
    const answer = (await loaded) ? await answering : null;
    underWay(-1);
    if (!answer || sequence !== searchSequence)
        return;  // no lexicon, or a later search replaced this one
    const words = answer.found > 0 ? answer.words : [];
    showWords(words, words.length > 0 ? answer.hookLines : null);
    if (Boolean(answer.hookLines) !== $("hooks").checked)
        showHooks();  // turned on or off while the search ran
    showCount(words.length, words.length > 0 ? answer.countText : "");
    markDone();
    if (answer.fault)
        await showMessage(answer.fault);
    else if (answer.found < 0)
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

// Only a challenge the player made (the Challenge button) goes in the log,
// and only its verdict disables the button: a play an address judged can
// still be challenged, and so logged, as it stands. The play is taken as it
// stood when judging began: an address arriving while the answer is awaited
// puts its own play in the box, which must not be logged in this one's place.
async function challenge(play, { byPlayer }) {
    const judgedBy = $("judge-dictionary").textContent;
    const { verdict } = await ask("judge", { text: upperLetters(play) });
    if (verdict === Verdict.NoWords || verdict === Verdict.TooManyWords) {
        markDone();
        await showMessage(coreMessages.verdictTexts[verdict]);
        return;
    }
    const acceptable = verdict === Verdict.Acceptable;
    $("verdict").className = acceptable ? "verdict acceptable" : "verdict not-acceptable";
    $("verdict-face").textContent = acceptable ? "\u263A" : "\u2639";
    $("verdict-text").textContent = coreMessages.verdictTexts[verdict];
    $("verdict").hidden = false;
    $("challenge").disabled = byPlayer;
    if (byPlayer)
        logChallenge(play, judgedBy, acceptable);
    markDone();
}

// Judging keeps the play in the address, for sending it to someone, but in
// place of the entry on show: the browser's history never steps through plays.
async function challengeTyped() {
    const play = $("play").value;
    history.replaceState(null, "", judgeHash());
    if (await ensureDictionary($("dictionary").value))
        await challenge(play, { byPlayer: true });
}

function clearJudge() {
    $("play").value = "";
    resetVerdict();
    $("challenge").disabled = true;  // as at opening: nothing to challenge
    forgetPlayInAddress();
}

// ---- Views -----------------------------------------------------------------

const HELP_PAGES = { search: "help/WordSearch.html", judge: "help/WordJudge.html" };
let currentView = "search";

// Made when help is first shown: a frame costs the page's first moments,
// when the worker's messages wait on the page, more than a search does.
function helpFrame() {
    let frame = $("help-frame");
    if (!frame) {
        frame = document.createElement("iframe");
        frame.id = "help-frame";
        frame.title = "Help";
        $("help-view").append(frame);
    }
    return frame;
}

async function showView(view, helpFor = currentView) {
    for (const name of ["search", "judge", "about", "help"])
        $(`${name}-view`).hidden = name !== view;
    for (const button of document.querySelectorAll("nav button"))
        button.setAttribute("aria-pressed", String(button.dataset.view === view));
    if (view === "help")
        helpFrame().src = HELP_PAGES[helpFor] || HELP_PAGES.search;
    if (view === "about") {
        const { summary } = await ask("summary");
        $("summary").textContent = ownInfo ? `${summary}\nYour own lexicon:\n${ownInfo.entry}` : summary;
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
    wireBoard(upperLetters);
    wireConditions(upperLetters);
    $("sort").addEventListener("change", writeSettings);
    $("smallcaps").addEventListener("change", writeSettings);
    $("hooks").addEventListener("change", () => {
        writeSettings();
        showHooks();
    });
    $("clear").addEventListener("click", clearSearch);
    $("update-reload").addEventListener("click", () => location.reload());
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
    $("copy").addEventListener("click", copyWords);
    $("share").addEventListener("click", shareWords);
    $("share").hidden = typeof navigator.share !== "function";
    new ResizeObserver(layoutColumns).observe($("words"));

    $("play").addEventListener("input", () => {
        const { selectionStart, selectionEnd } = $("play");
        $("play").value = upperLetters($("play").value);
        $("play").setSelectionRange(selectionStart, selectionEnd);
        resetVerdict();
    });
    $("challenge").addEventListener("click", challengeTyped);
    $("judge-clear").addEventListener("click", () => {
        clearJudge();
        $("play").focus();
    });
    $("judge-help").addEventListener("click", () => showView("help", "judge"));
    for (const button of document.querySelectorAll("nav button"))
        button.addEventListener("click", () => showView(button.dataset.view));

    wireClub();
    wireDetails();
    wireLog();

    // In club mode an address changed by hand or by Back runs nothing and
    // keeps no play.
    window.addEventListener("hashchange", () => (clubActive ? forgetPlayInAddress() : runAddress()));
}

async function start() {
    wire();
    const settings = readSettings();
    // The kept lexicon's records are read while the core starts, not after.
    const keptInfo = ownStore.info();
    const legacyKept = ownStore.hasLegacy();
    coreMessagesAnswer = ask("messages");
    coreMessages = await coreMessagesAnswer;
    $("input").maxLength = coreMessages.maxInputLength;
    setSearchType([0, 1, 2, FIT_TYPE].includes(settings.searchType) ? settings.searchType : 0);
    $("sort").value = [1, 2].includes(settings.sortType) ? String(settings.sortType) : "0";
    $("hooks").checked = Boolean(settings.hooks);
    $("smallcaps").checked = Boolean(settings.smallCaps);
    // An address over a lexicon that comes with the app is answered before
    // the kept records are read: on a first visit the browser takes longer
    // to open its store than the core takes to load and search.
    const answered = !addressNamesOwnLexicon() && (await runAddress());
    ownInfo = (await keptInfo) || null;
    if (!ownInfo)
        await moveLegacyLexicon(legacyKept);
    showOwnOption();
    if (!answered && !(await runAddress()))
        await ensureDictionary(String(settings.dictionary));
    document.body.dataset.ready = "true";
    // Only now, so that keeping everything for offline use does not slow the first answer.
    if ("serviceWorker" in navigator)
        watchForUpdates();
}

// A new version's service worker fetches every file anew and takes over at
// once; the page on show is still the old one, so it offers the new one, and
// the next load is the new one anyway. A phone keeps pages open for days, so
// the check runs again whenever the page comes back into view.
function watchForUpdates() {
    // The first worker to take over brings the version on show: no news.
    let controlled = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (controlled)
            showUpdateLine(true);
        controlled = true;
    });
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then((registration) => {
        watchInstall(registration.installing);
        registration.addEventListener("updatefound", () => watchInstall(registration.installing));
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "visible")
                registration.update().catch(() => {});
        });
    }).catch(() => {});
}

// A new version whose files are not all as its build made them is refused
// and the version on show goes on; the line that offers a new version says
// so instead, until a later one installs. The first install is no update: a
// page with no version kept says nothing.
const UpdateFailed = "An update of the app could not be installed; this version goes on working.";
let updateOffer = null;  // the line's own words, while it says an update failed
function showUpdateLine(installed) {
    const words = $("update").querySelector("span");
    updateOffer ??= words.textContent;
    if (!installed && !$("update").hidden && !$("update-reload").hidden)
        return;  // a version that did install is on offer, and a reload still brings it
    words.textContent = installed ? updateOffer : UpdateFailed;
    $("update-reload").hidden = !installed;
    $("update").hidden = false;
}
// A worker leaves "installing" either installed or refused ("redundant").
function watchInstall(worker) {
    let installed = false;
    worker?.addEventListener("statechange", () => {
        installed ||= worker.state !== "redundant";
        if (worker.state === "redundant" && !installed && navigator.serviceWorker.controller)
            showUpdateLine(false);
    });
}

// A core that cannot start (its WebAssembly cut short, or refused by the
// browser) leaves nothing to search with: the page says so, not nothing.
const CoreFailed = "The app could not start: its core did not load. Reload the page to try again.";

startWorker(openingWorker);
start().catch((error) => {
    if (coreMessages)
        throw error;  // the core started: the fault is the page's own
    showMessage(CoreFailed);
});
