// The dictionaries: which one the worker holds or is loading, where each
// one's words come from, and the user's own word lists, kept in IndexedDB,
// opened from a file or forgotten.
import { ask, coreMessages, replaceWorker } from "./core.js";
import { $, askToConfirm, showMessage } from "./page.js";

const FailedToLoad = "Failed to load the lexicon.";
const NotKept = "This browser could not keep the lexicon (its storage may be full, or not allowed in this window): nothing was changed.";
const WorkerFailed = "There is not enough memory.\nClose all other programs and retry";
const ForgetQuestion = (label, fallback) =>
    `Forget your own word list \u201c${label}\u201d? It is removed from this device, and ${fallback} is used in its place.`;
const ForgetButton = "Forget it";

export const DEFAULT_DICTIONARY = "1";
// The dictionaries the app comes with, by their names in the address, the
// quiz's questions and the card box.
export const DEFAULT_NAMES = { 1: "USA", 2: "UK", 3: "USA and UK" };
// The user's own lists are keyed "own", "own-2", "own-3" and so on, which is
// also how the address names them; the first is "own", the name earlier
// versions gave their one list, so that their addresses still open it.
export const OWN = "own";
const OWN_KEY = /^own(-[1-9]\d*)?$/;
// Each list's name and summary entry are kept in one record, read at every
// start; each list's bytes in a record of its own, read only when it is chosen.
const OWN_LISTS = "own-lists";
const ownBytesKey = (key) => `own-bytes:${key}`;
// What earlier versions kept, moved to the records above once: their one
// list's name and entry, and its bytes; and, before that, name, entry and the
// whole file in one record.
const EARLIER_INFO = "own-info";
const EARLIER_BYTES = "own-bytes";
const LEGACY_OWN = "own";

export function isOwnKey(dictionary) {
    return OWN_KEY.test(dictionary ?? "");
}

// ---- The user's own word lists, kept in IndexedDB --------------------------

function openStore() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open("tessaro", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("lexicons");
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}
// One transaction: it completes whole or, when a write fails (a full
// device, a storage quota), leaves the store as it was. The action answers a
// request, whose result the transaction answers, or a function that gives it.
async function storeAccess(mode, action) {
    const db = await openStore();
    try {
        return await new Promise((resolve, reject) => {
            const transaction = db.transaction("lexicons", mode);
            const answer = action(transaction.objectStore("lexicons"));
            transaction.oncomplete = () => resolve(typeof answer === "function" ? answer() : answer.result);
            transaction.onabort = () => reject(transaction.error || new Error("aborted"));
        });
    } finally {
        db.close();
    }
}
const ownStore = {
    // Everything read at start, at once: the lists, or what an earlier version kept.
    kept: () => storeAccess("readonly", (store) => {
        const lists = store.get(OWN_LISTS);
        const earlier = store.count(EARLIER_INFO);
        const legacy = store.count(LEGACY_OWN);
        return () => ({ lists: lists.result, earlier: earlier.result > 0, legacy: legacy.result > 0 });
    }).catch(() => ({})),
    bytes: (key) => storeAccess("readonly", (store) => store.get(ownBytesKey(key))),
    legacy: () => storeAccess("readonly", (store) => store.get(LEGACY_OWN)),
    // lists is every list after the change; bytes are the one list key's.
    put: (lists, key, bytes) => storeAccess("readwrite", (store) => {
        store.put(bytes, ownBytesKey(key));
        for (const earlier of [EARLIER_INFO, EARLIER_BYTES, LEGACY_OWN])
            store.delete(earlier);
        return store.put(lists, OWN_LISTS);
    }),
    remove: (lists, key) => storeAccess("readwrite", (store) => {
        store.delete(ownBytesKey(key));
        return store.put(lists, OWN_LISTS);
    }),
    // The one list of the version before becomes the first list, its bytes
    // renamed in the same transaction; answers the lists.
    moveEarlier: () => storeAccess("readwrite", (store) => {
        let lists = [];
        store.get(EARLIER_INFO).onsuccess = ({ target: { result: info } }) => {
            store.get(EARLIER_BYTES).onsuccess = ({ target: { result: bytes } }) => {
                if (info && bytes) {
                    lists = [{ key: OWN, label: info.label, entry: info.entry }];
                    store.put(bytes, ownBytesKey(OWN));
                }
                store.put(lists, OWN_LISTS);
                store.delete(EARLIER_INFO);
                store.delete(EARLIER_BYTES);
            };
        };
        return () => lists;
    }),
    dropLegacy: () => storeAccess("readwrite", (store) => store.delete(LEGACY_OWN)),
};

// ---- Dictionaries ----------------------------------------------------------

export let loadedDictionary = null;  // "1", "2", "3" or an own list's key, loaded or loading; null for none
// The user's own lists, { key, label, entry } each, in the order first opened.
export let ownLists = [];

export function ownList(dictionary) {
    return ownLists.find(({ key }) => key === dictionary) ?? null;
}

// A fresh worker in place of one whose work was cancelled or whose core
// failed: it holds no lexicon until one is asked for.
function restartWorker() {
    replaceWorker();
    loadedDictionary = null;
}

// The own lists follow the three the app comes with, each under its title;
// Forget names the own list in use, and is there only while one is.
function showOwnOptions() {
    const choice = $("dictionary");
    const chosen = choice.value;
    for (const option of [...choice.options])
        if (isOwnKey(option.value))
            option.remove();
    choice.append(...ownLists.map(({ key, label }) => new Option(label, key)));
    choice.value = ownList(chosen) || !isOwnKey(chosen) ? chosen : DEFAULT_DICTIONARY;
    showForget();
    showJudgeDictionary();
}
function showForget() {
    const own = ownList($("dictionary").value);
    $("own-forget").hidden = !own;
    $("own-forget").textContent = own ? `Forget \u201c${own.label}\u201d` : ForgetButton;
}

// The Word Judge offers the same dictionaries as the search form, with the
// one in use chosen: a player can change it without leaving the judge.
function showJudgeDictionary() {
    const choice = $("judge-dictionary");
    choice.replaceChildren(...[...$("dictionary").options].map((option) => new Option(option.text, option.value)));
    choice.value = $("dictionary").value;
}
// The name of the dictionary the judge judges by, as the log and club mode show it.
export function judgeDictionaryName() {
    return $("judge-dictionary").selectedOptions[0]?.textContent ?? "";
}

// ---- Where the words come from ---------------------------------------------

// Each dictionary's source line, in the core's words: for one the app comes
// with, read from its file's header once the worker holds the file; for an
// own list, by its title. Kept by what they were worked out from, so a list
// opened again under another title never shows the old title's line.
const sourceLines = new Map();
function sourceKey(dictionary) {
    const own = ownList(dictionary);
    return own ? `own:${own.label}` : `kind:${dictionary}`;
}
// Answers "" when there is none to give (a file that could not be fetched).
export async function sourceLineOf(dictionary) {
    const key = sourceKey(dictionary);
    if (!sourceLines.has(key)) {
        const own = ownList(dictionary);
        const { line } = await ask("source", own ? { title: own.label } : { kind: Number(dictionary) })
            .catch(() => ({ line: "" }));
        if (!line)
            return "";
        sourceLines.set(key, line);
    }
    return sourceLines.get(key);
}

// The line under each Dictionary list, for the one chosen there.
let sourceSequence = 0;
async function showSourceLines() {
    const sequence = ++sourceSequence;
    const line = await sourceLineOf($("dictionary").value);
    if (sequence !== sourceSequence)
        return;  // another dictionary was chosen meanwhile
    $("dictionary-source").textContent = line;
    $("judge-dictionary-source").textContent = line;
}

// Every dictionary's line, as About lists them: those the app comes with
// (answered with the summary, which fetches them all), then the own lists.
export async function allSourceLines(shipped) {
    return [...shipped, ...(await Promise.all(ownLists.map(({ key }) => sourceLineOf(key))))].filter(Boolean);
}

// Loads the dictionary unless it is the one loaded or loading; shows the
// load's own message and answers false when it fails, leaving no lexicon loaded.
// loadAsked settles once the worker has been asked for the load: a request
// sent after it runs over the lexicon loaded. An own list's bytes are read
// from the store first, so its load is asked for a moment later.
export let dictionaryLoad = Promise.resolve(false);
export let loadAsked = Promise.resolve();
export function ensureDictionary(dictionary) {
    if (isOwnKey(dictionary) && !ownList(dictionary))
        dictionary = DEFAULT_DICTIONARY;
    $("dictionary").value = dictionary;
    showForget();
    showJudgeDictionary();
    if (dictionary !== loadedDictionary) {
        loadedDictionary = dictionary;  // at once, so a second request waits for this load
        let asked;
        loadAsked = new Promise((resolve) => (asked = resolve));
        dictionaryLoad = loadDictionary(dictionary, asked);
    }
    showSourceLines();
    return dictionaryLoad;
}

// The load asked for once the list's bytes are read; answers it, wrapped so
// that awaiting this waits for the asking alone, not for the load.
async function askOwnLoad(key) {
    const bytes = await ownStore.bytes(key).catch(() => undefined);
    return { answering: bytes ? ask("loadOwn", { bytes }) : Promise.resolve({ message: coreMessages.unableToOpen }) };
}

async function loadDictionary(dictionary, asked) {
    $("loading").hidden = false;
    let answer;
    try {
        const { answering } = isOwnKey(dictionary) ? await askOwnLoad(dictionary)
                                                   : { answering: ask("loadDefault", { kind: Number(dictionary) }) };
        asked();
        answer = await answering;
    } catch {
        answer = { message: WorkerFailed };
        restartWorker();
    } finally {
        asked();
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

// The key of a list opened under this title: the kept list of the same
// title, which the new one replaces, or the first key no list has.
function keyFor(label) {
    const same = ownLists.find((list) => list.label === label);
    if (same)
        return same.key;
    for (let number = 1; ; ++number) {
        const key = number === 1 ? OWN : `${OWN}-${number}`;
        if (!ownList(key))
            return key;
    }
}

// Opening a file is one step: it is checked, kept and loaded, or else
// everything stays as it was (the dictionary in use, the lists kept
// before) and a message says why. Answers the lines of a word list that
// were skipped ("" for none) once the list is open and chosen, or null
// when nothing changed.
export async function openOwnLexicon(file) {
    const previous = loadedDictionary || $("dictionary").value || DEFAULT_DICTIONARY;
    await dictionaryLoad;
    const answer = await withProgress((progress) =>
        ask("openOwn", { file, title: baseName(file.name), description: "Your word list" }, progress));
    let refusal = answer ? answer.message : "";
    let lists = null;
    let key = null;
    if (answer && !refusal) {
        const label = answer.entry.split("\n")[0].trim() || baseName(file.name);
        key = keyFor(label);
        const list = { key, label, entry: answer.entry };
        lists = ownList(key) ? ownLists.map((kept) => (kept.key === key ? list : kept)) : [...ownLists, list];
        try {
            await ownStore.put(lists, key, answer.bytes.buffer);
        } catch {
            refusal = NotKept;
        }
    }
    if (!answer || refusal) {
        loadedDictionary = null;  // the worker may hold the refused file, or nothing
        if (refusal)
            await showMessage(answer?.skipped ? `${answer.skipped.trimEnd()}\n${refusal}` : refusal);
        await ensureDictionary(previous);
        return null;
    }
    ownLists = lists;
    loadedDictionary = key;
    dictionaryLoad = Promise.resolve(true);
    showOwnOptions();
    ensureDictionary(key);
    return answer.skipped || "";
}

// The first versions kept the whole file with its name in one record, read
// at every start; it is cut to what the loader reads and kept the new way, once.
async function moveLegacyLexicon() {
    try {
        const legacy = await ownStore.legacy();
        const file = new File([legacy.bytes], "own.wgd");
        const answer = await ask("openOwn", { file });
        if (answer.message)
            throw new Error(answer.message);
        const lists = [{ key: OWN, label: legacy.label, entry: answer.entry }];
        await ownStore.put(lists, OWN, answer.bytes.buffer);
        ownLists = lists;
    } catch {
        await ownStore.dropLegacy().catch(() => {});
    }
    loadedDictionary = null;  // the worker holds the list it cut, chosen or not
}

// Forgets the own list in use once the player says so. Answers whether it
// is gone; Cancel keeps it, and so does a store that refuses.
export async function forgetOwnLexicon() {
    const own = ownList($("dictionary").value);
    if (!own || !(await askToConfirm(ForgetQuestion(own.label, DEFAULT_NAMES[DEFAULT_DICTIONARY]), ForgetButton)))
        return false;
    const lists = ownLists.filter(({ key }) => key !== own.key);
    try {
        await ownStore.remove(lists, own.key);
    } catch {
        await showMessage(NotKept);
        return false;
    }
    ownLists = lists;
    sourceLines.delete(`own:${own.label}`);
    if (loadedDictionary === own.key)
        loadedDictionary = null;
    await ensureDictionary(DEFAULT_DICTIONARY);
    showOwnOptions();
    return true;
}

// The kept lists' records, asked for at once: the page has them read while
// the core starts, not after, and takes them in when it needs them.
export function readKeptLexicon() {
    return ownStore.kept();
}
export async function takeKeptLexicon(kept) {
    const { lists, earlier, legacy } = await kept;
    if (Array.isArray(lists))
        ownLists = lists;
    else if (earlier)
        ownLists = await ownStore.moveEarlier().catch(() => []);
    else if (legacy)
        await moveLegacyLexicon();
    showOwnOptions();
}
