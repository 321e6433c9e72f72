// The page: its controls and settings, the address that carries the search,
// the searches, the views and the page's start. Every search, judgement and
// load runs in the worker, reached through core.js.
import { forgetPlayInAddress, parseHash } from "./address.js";
import { wireLog } from "./challenge-log.js";
import { clubActive, wireClub } from "./club.js";
import { CONDITIONS, conditionsHash, setConditionsFromAddress, typedConditions, wireConditions } from "./conditions.js";
import { ask, askCoreMessages, coreMessages, coreMessagesAnswer } from "./core.js";
import { wireDetails } from "./details.js";
import {
    DEFAULT_DICTIONARY, OWN, ensureDictionary, forgetOwnLexicon, loadedDictionary, openOwnLexicon, ownInfo,
    readKeptLexicon, takeKeptLexicon,
} from "./dictionaries.js";
import { FIT_TYPE, boardHash, clearBoard, setBoardFromAddress, showBoardField, typedBoard, wireBoard } from "./fit.js";
import { challenge, clearJudge, resetVerdict } from "./judge.js";
import { copyWords, layoutColumns, shareWords, showWords, shownWordList } from "./list.js";
import { $, markDone, showMessage, upperLetters } from "./page.js";

const NoMatchingWords = "There are no matching words.";

const SEARCH_KEYS = ["pattern", "anagram", "build", "fit"];  // by search type
const SORT_NAMES = { 0: "alphabet", 1: "length", 2: "probability" };  // the address's names of the sort orders
const DICTIONARY_NAMES = { 1: "USA", 2: "UK", 3: "USA and UK", own: "own" };
const SETTINGS_KEY = "tessaro-settings";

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

// ---- The user's own lexicon -----------------------------------------------

// A lexicon opened from a file is the one in use from then on: the last
// search's words were not its words.
async function openOwnFile(file) {
    const skipped = await openOwnLexicon(file);
    if (skipped === null)
        return;
    clearSearch();
    writeSettings();
    if (skipped)
        await showMessage(skipped.trimEnd());
}

// ---- The address -----------------------------------------------------------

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

let searchSequence = 0;

function searchType() {
    return Number(document.querySelector('input[name="search-type"]:checked').value);
}
function setSearchType(type) {
    document.querySelector(`input[name="search-type"][value="${type}"]`).checked = true;
    $("smallcaps").disabled = type === 0;
    showBoardField(type);
}

// The core's own text when it has one: a cut list says how many words it leaves out.
function showCount(count, text) {
    $("count").textContent = text || `Number of words: ${count}`;
    $("copied").hidden = true;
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

// Judging keeps the play in the address, for sending it to someone, but in
// place of the entry on show: the browser's history never steps through plays.
async function challengeTyped() {
    const play = $("play").value;
    history.replaceState(null, "", judgeHash());
    if (await ensureDictionary($("dictionary").value))
        await challenge(play, { byPlayer: true });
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
            await openOwnFile(file);
    });
    $("own-forget").addEventListener("click", async () => {
        if (await forgetOwnLexicon())
            writeSettings();
    });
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
    const kept = readKeptLexicon();
    await askCoreMessages();
    $("input").maxLength = coreMessages.maxInputLength;
    setSearchType([0, 1, 2, FIT_TYPE].includes(settings.searchType) ? settings.searchType : 0);
    $("sort").value = [1, 2].includes(settings.sortType) ? String(settings.sortType) : "0";
    $("hooks").checked = Boolean(settings.hooks);
    $("smallcaps").checked = Boolean(settings.smallCaps);
    // An address over a lexicon that comes with the app is answered before
    // the kept records are read: on a first visit the browser takes longer
    // to open its store than the core takes to load and search.
    const answered = !addressNamesOwnLexicon() && (await runAddress());
    await takeKeptLexicon(kept);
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

start().catch((error) => {
    if (coreMessages)
        throw error;  // the core started: the fault is the page's own
    showMessage(CoreFailed);
});
