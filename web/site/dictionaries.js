// The dictionaries: which one the worker holds or is loading, and the
// user's own lexicon, kept in IndexedDB, opened from a file or forgotten.
import { ask, coreMessages, replaceWorker } from "./core.js";
import { $, showMessage } from "./page.js";

const FailedToLoad = "Failed to load the lexicon.";
const NotKept = "This browser could not keep the lexicon (its storage may be full, or not allowed in this window): nothing was changed.";
const WorkerFailed = "There is not enough memory.\nClose all other programs and retry";

export const DEFAULT_DICTIONARY = "1";
// The dictionaries the app comes with, by their names in the address, the
// quiz's questions and the card box.
export const DEFAULT_NAMES = { 1: "USA", 2: "UK", 3: "USA and UK" };
export const OWN = "own";
// The user's lexicon is kept as two records written together: its name and
// summary entry, read at every start, and its bytes, read only when chosen.
const OWN_INFO = "own-info";
const OWN_BYTES = "own-bytes";
const LEGACY_OWN = "own";  // what earlier versions kept: name, entry and the whole file in one record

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

export let loadedDictionary = null;  // "1", "2", "3", "own" loaded or loading, or null for none
export let ownInfo = null;           // { label, entry } of the user's lexicon

// A fresh worker in place of one whose work was cancelled or whose core
// failed: it holds no lexicon until one is asked for.
function restartWorker() {
    replaceWorker();
    loadedDictionary = null;
}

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
    showJudgeDictionary();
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

// Loads the dictionary unless it is the one loaded or loading; shows the
// load's own message and answers false when it fails, leaving no lexicon loaded.
export let dictionaryLoad = Promise.resolve(false);
export function ensureDictionary(dictionary) {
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
// before) and a message says why. Answers the lines of a word list that
// were skipped ("" for none) once the lexicon is open and chosen, or null
// when nothing changed.
export async function openOwnLexicon(file) {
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
        return null;
    }
    ownInfo = info;
    loadedDictionary = OWN;
    dictionaryLoad = Promise.resolve(true);
    showOwnOption();
    $("dictionary").value = OWN;
    showJudgeDictionary();
    return answer.skipped || "";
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

// Answers whether the kept lexicon is gone; a store that refuses keeps it.
export async function forgetOwnLexicon() {
    try {
        await ownStore.remove();
    } catch {
        await showMessage(NotKept);
        return false;
    }
    ownInfo = null;
    showOwnOption();
    if (loadedDictionary === OWN || $("dictionary").value === "") {
        loadedDictionary = null;
        await ensureDictionary(DEFAULT_DICTIONARY);
    }
    return true;
}

// The kept lexicon's records, asked for at once: the page has them read
// while the core starts, not after, and takes them in when it needs them.
export function readKeptLexicon() {
    return { info: ownStore.info(), legacy: ownStore.hasLegacy() };
}
export async function takeKeptLexicon({ info, legacy }) {
    ownInfo = (await info) || null;
    if (!ownInfo)
        await moveLegacyLexicon(legacy);
    showOwnOption();
}
