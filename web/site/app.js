// The page: its controls and settings, the address that carries the search,
// the searches, the views and the page's start. Every search, judgement and
// load runs in the worker, reached through core.js.
import { forgetPlayInAddress, parseHash } from "./address.js";
import { wireLog } from "./challenge-log.js";
import { clubActive, wireClub } from "./club.js";
import {
    CONDITIONS, conditionsHash, setConditionsFromAddress, showConditionFaults, typedConditions, wireConditions,
} from "./conditions.js";
import { ask, askCoreMessages, coreMessages, coreMessagesAnswer } from "./core.js";
import { wireDetails } from "./details.js";
import {
    DEFAULT_DICTIONARY, DEFAULT_NAMES, allSourceLines, ensureDictionary, forgetOwnLexicon, isOwnKey, loadAsked,
    openOwnLexicon, ownLists, readKeptLexicon, takeKeptLexicon,
} from "./dictionaries.js";
import { FIT_TYPE, boardHash, clearBoard, setBoardFromAddress, showBoardField, typedBoard, wireBoard } from "./fit.js";
import { challenge, clearJudge, resetVerdict } from "./judge.js";
import { copyWords, downloadWords, layoutColumns, shareWords, showList, showWords, shownWordList } from "./list.js";
import { $, markDone, showMessage, upperLetters } from "./page.js";
import { showCardBox, wireQuiz } from "./quiz.js";

// Named as the command line names it, with the field the page calls it by.
const FitNeedsBoard = "Fit needs a rack and a board pattern: type the board's squares in Board pattern.";

const SEARCH_KEYS = ["pattern", "anagram", "build", "fit"];  // by search type
const SEARCH_NAMES = ["Pattern", "Anagram", "Build", "Fit"];  // by search type, as the form names them
const SORT_NAMES = { 0: "alphabet", 1: "length", 2: "probability" };  // the address's names of the sort orders
const BOTH_SIDES = "3";  // the dictionary whose words may be marked with the one side that holds them
const VIEWS = ["words", "alphagrams"];  // the list's views, by their names in the address
const SETTINGS_KEY = "tessaro-settings";

// ---- Settings --------------------------------------------------------------

function readSettings() {
    const fallback = { dictionary: DEFAULT_DICTIONARY, searchType: 0, sortType: 0, smallCaps: false, hooks: false,
                       ranks: false, sides: false, view: "words" };
    try {
        return { ...fallback, ...JSON.parse(localStorage.getItem(SETTINGS_KEY) || "{}") };
    } catch {
        return fallback;
    }
}
function writeSettings() {
    const settings = { dictionary: $("dictionary").value, searchType: searchType(),
                       sortType: Number($("sort").value), smallCaps: $("smallcaps").checked,
                       hooks: $("hooks").checked, ranks: $("ranks").checked, sides: $("sides").checked,
                       view: $("view").value };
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
    showChoiceStates();
    writeSettings();
    if (skipped)
        await showMessage(skipped.trimEnd());
}

// ---- The address -----------------------------------------------------------

// The address names a dictionary the app comes with by its name, and an own
// list by its key ("own", "own-2"), which stays the same when it is opened again.
function dictionaryField(dictionary) {
    const name = isOwnKey(dictionary) ? dictionary : DEFAULT_NAMES[dictionary];
    return dictionary === DEFAULT_DICTIONARY ? "" : `&dictionary=${encodeURIComponent(name)}`;
}
function addressNamesOwnLexicon() {
    return isOwnKey(parseHash(location.hash).dictionary?.toLowerCase());
}

function dictionaryFromField(name) {
    if (name === undefined)
        return DEFAULT_DICTIONARY;
    if (isOwnKey(name.toLowerCase()))
        return name.toLowerCase();  // one no longer kept is the default, as ensureDictionary has it
    const found = Object.keys(DEFAULT_NAMES).find((key) => DEFAULT_NAMES[key].toLowerCase() === name.toLowerCase());
    return found || DEFAULT_DICTIONARY;
}

// The search typed in the form: its type, its input and, for Fit, its board pattern.
function typedSearch() {
    const type = searchType();
    return { type, text: $("input").value, board: typedBoard(type) };
}

// The address of a search (by default the one typed) with the choices as
// they stand; page counts from 0, and the address names it from 1.
function searchHash({ type, text, board } = typedSearch(), page = 0) {
    let hash = `#${SEARCH_KEYS[type]}=${encodeURIComponent(text)}` + boardHash(type, board);
    if ($("sort").value !== "0")
        hash += `&sort=${SORT_NAMES[$("sort").value]}`;
    if ($("smallcaps").checked && type !== 0)
        hash += "&smallcaps=1";
    hash += dictionaryField($("dictionary").value) + conditionsHash();
    if ($("view").value !== "words")
        hash += `&view=${$("view").value}`;
    return page > 0 ? `${hash}&page=${page + 1}` : hash;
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
// each is one byte once made Latin-1, and spaces not at all, since the
// searches remove them.
function longerThan(text, limit) {
    if (text.length <= limit)
        return false;
    let characters = 0;
    for (let i = 0; i < text.length && characters <= limit; i += text.codePointAt(i) > 0xFFFF ? 2 : 1)
        characters += text[i] === " " ? 0 : 1;
    return characters > limit;
}

// An address whose input is longer than the search takes is refused whole,
// in the command line's words: cut to fit, it would ask another question (a
// pattern that lost its last letter, a condition that lost its letters) and
// list that question's words as the answer.
async function refuseAddress() {
    searchSequence++;  // a search still under way is not this address's answer either
    showView("search");
    clearSearch();
    markDone();
    await showMessage(coreMessages.inputTooLong);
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
        await refuseAddress();
        return true;
    }
    $("input").value = upperLetters(fields[SEARCH_KEYS[type]]);
    setBoardFromAddress(fields, upperLetters);
    setConditionsFromAddress(fields, upperLetters);
    setSearchType(type);
    $("sort").value = Object.keys(SORT_NAMES).find((key) => SORT_NAMES[key] === fields.sort) || "0";
    $("smallcaps").checked = fields.smallcaps === "1";
    $("view").value = VIEWS.includes(fields.view) ? fields.view : "words";
    showView("search");
    const loaded = ensureDictionary(dictionary);
    showChoiceStates();
    writeSettings();
    await search(loaded, typedSearch(), pageFromField(fields.page));
    return true;
}

// The address's page, from 1; anything else is the first page. The core
// reads no page past its last, MaxPages.
function pageFromField(field) {
    const page = /^\d{1,4}$/.test(field ?? "") ? Number(field) - 1 : 0;
    return Math.max(0, page);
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

// The core's own text when it has one: a cut list says how many words it
// leaves out, a later page which words it holds; or what kept a list that
// followed a choice from having words.
function showCount(count, text, problem = false) {
    $("count").textContent = text || `Number of words: ${count}`;
    $("count").classList.toggle("problem", problem);
    $("copied").hidden = true;
}

// ---- The question, folded --------------------------------------------------

// On a phone the form fills the screen: once a search has words, the form
// folds to one line that tells the question, and the answer fills the screen
// under it. The line is a button: a tap, or Enter, opens the form again, and
// another folds it. Where the form stands beside the list (style.css) the line
// is not shown and the form stays open.
function questionText({ type, text, board }) {
    const conditions = $("conditions-shown").textContent;
    return [SEARCH_NAMES[type], text, type === FIT_TYPE ? `on ${board}` : "", conditions].filter(Boolean).join(" ");
}
function foldForm(folded) {
    $("search-view").classList.toggle("folded", folded);
    $("question").setAttribute("aria-expanded", String(!folded));
}
// The search just answered by a new list (null for none): folded under its
// line when it has words, else the form open with no line. Focus that was in
// the form, now folded away, goes to the line, from which the form opens.
let formSubmitted = false;  // the search on its way was sent from the form
function showQuestion(shape) {
    const focusInForm = formSubmitted || $("search-form").contains(document.activeElement);
    formSubmitted = false;
    $("question").hidden = !shape;
    foldForm(Boolean(shape));
    if (!shape)
        return;
    $("question-text").textContent = questionText(shape);
    window.scrollTo(0, 0);
    if (focusInForm && $("question").offsetParent !== null)
        $("question").focus({ preventScroll: true });
}

// ---- The list on show ------------------------------------------------------

// The search whose list is on show ({ type, text, board }) and its page,
// from 0; null when no list is on show, or its input was empty. The list
// follows the choices made after it: the order, small caps, the conditions
// and the dictionary search it anew, the rest only change how it is shown.
let shownSearch = null;
let shownPage = 0;
let shownChoices = "";  // the choices it was searched with, as searchChoices() gives them

// The choices that shape a search's answer, beside its input.
function searchChoices() {
    return JSON.stringify([$("sort").value, $("smallcaps").checked, $("dictionary").value, typedConditions()]);
}

// The alphagram view shows rows of words alone: hooks, ranks and marks
// belong to a word on its own, and wait until the view is words again. A
// word's side is marked only in the dictionary that holds both sides.
function showChoiceStates() {
    const rows = $("view").value === "alphagrams";
    $("hooks").disabled = rows;
    $("ranks").disabled = rows;
    $("sides").disabled = rows || $("dictionary").value !== BOTH_SIDES;
    const shown = [rows ? "alphagrams" : "", $("sides").checked && !$("sides").disabled ? "sides marked" : ""];
    $("list-view-shown").textContent = shown.some(Boolean) ? `(${shown.filter(Boolean).join(", ")})` : "";
}

// What the list shows beside its words, as the choices stand.
function listViewChoices() {
    const on = (id) => $(id).checked && !$(id).disabled;
    return { hooks: on("hooks"), ranks: on("ranks"), sides: on("sides"), alphagrams: $("view").value === "alphagrams" };
}

function sameChoices(a, b) {
    return Object.keys(a).every((key) => Boolean(a[key]) === Boolean(b[key]));
}

// A list's marks that could not be given are said once, not at every list.
let marksFaultShown = false;
function showAnswerList(words, answer) {
    showList({ words, hookLines: answer.hookLines, ranks: answer.ranks, marks: answer.marks, rows: answer.rows });
    if (answer.marksFault && !marksFaultShown) {
        marksFaultShown = true;
        showMessage(answer.marksFault);
    }
}

// Shows the list on show anew for the choices as they stand: hooks, ranks,
// marks and rows need no new search.
let viewsSequence = 0;
async function showViews() {
    const sequence = ++viewsSequence;
    const searched = searchSequence;
    const words = shownWordList;
    const views = listViewChoices();
    const answer = words.length > 0 ? await ask("views", { words, views }).catch(() => ({})) : {};
    if (sequence !== viewsSequence || searched !== searchSequence)
        return;
    showAnswerList(words, answer);
    markDone();
}

// A change of order, small caps, a condition or the dictionary searches the
// list on show anew, from its first page, and the address follows in place
// of the entry on show; with no list on show it waits for a search. What
// such a search finds wrong (no words, a least rank above the greatest) is
// said in the count's place, not in a box that would take the focus from
// the next field being filled in.
async function followChoices() {
    writeSettings();
    showChoiceStates();
    const loaded = ensureDictionary($("dictionary").value);
    // A field that cannot be read is named beside it, and the list on show
    // stays: a slip in one field is no reason to lose the answer.
    if (!(await checkConditionFields()))
        return;
    if (!shownSearch || searchChoices() === shownChoices)
        return;
    history.replaceState(null, "", searchHash(shownSearch, 0));
    await search(loaded, shownSearch, 0, { inline: true });
}

// Answers whether every condition field can be read, naming beside each
// field what is wrong with it by the core's rules.
async function checkConditionFields() {
    const { faults } = await ask("conditionFaults", { conditions: typedConditions() }).catch(() => ({ faults: {} }));
    return showConditionFaults(faults);
}

// What a search that finds nothing says: the core's words, and its hint
// when the input holds a character no word can hold.
function noWordsText(answer) {
    return answer.nonWordCharacter ? `${coreMessages.noMatchingWords}\n${coreMessages.wildcardHint}`
                                   : coreMessages.noMatchingWords;
}

// Previous and Next above the list, beside Copy, and again at its end,
// where a reader of a long page arrives.
function showPager(answer, page) {
    const paged = answer.words.length > 0 && (page > 0 || answer.more);
    for (const id of ["pager", "previous", "next"])
        $(id).hidden = !paged;
    for (const id of ["previous", "previous-end"])
        $(id).disabled = page === 0;
    for (const id of ["next", "next-end"])
        $(id).disabled = !answer.more;
}

// Another page of the answer on show is a search of its own: Back returns
// to the page before. The list then reads from its first word.
let pageTurned = false;
// The count and the page's first words just under the bar, which stays on top.
function showListTop() {
    const bar = document.querySelector(".bar").getBoundingClientRect().bottom;
    window.scrollTo(0, $("count").getBoundingClientRect().top + window.scrollY - bar - 8);
}
function turnPage(step) {
    if (!shownSearch)
        return;
    pageTurned = true;
    go(searchHash(shownSearch, Math.max(0, shownPage + step)));
}

// The file that Download saves: the search's type and input, its page and
// its view, in letters a file name can hold anywhere.
function listFileName() {
    const input = (shownSearch?.text ?? "").replace(/[^A-Za-z0-9]+/g, "_").slice(0, 60) || "list";
    const type = SEARCH_KEYS[shownSearch?.type ?? 0];
    const page = shownPage > 0 ? `-page-${shownPage + 1}` : "";
    const rows = listViewChoices().alphagrams ? "-alphagrams" : "";
    return `tessaro-${type}-${input}${page}${rows}.txt`;
}

function clearSearch() {
    shownSearch = null;
    shownPage = 0;
    showWords([]);
    showCount(0);
    showPager({ words: [] }, 0);
    $("input").value = "";
    clearBoard();
    showQuestion(null);
}

// Searches over the dictionary once it has loaded, with the choices as they
// stand now: the user may type on while the lexicon still arrives.
let searchesUnderWay = 0;
function underWay(change) {
    searchesUnderWay += change;
    $("busy").hidden = searchesUnderWay === 0;
    $("words").toggleAttribute("aria-busy", searchesUnderWay > 0);
}

async function search(loaded, shape, page, { inline = false } = {}) {
    const sequence = ++searchSequence;
    // Fit with no board pattern has nothing to fit the rack to: that is said,
    // not that no word matched.
    if (shape.type === FIT_TYPE && shape.text.trim() !== "" && shape.board.trim() === "") {
        shownSearch = null;
        showWords([]);
        showCount(0, inline && FitNeedsBoard, inline);
        showPager({ words: [] }, 0);
        if (!inline)
            showQuestion(null);
        markDone();
        if (!inline)
            await showMessage(FitNeedsBoard);
        return;
    }
    showChoiceStates();
    shownSearch = shape.text.trim() !== "" ? shape : null;
    shownPage = page;
    shownChoices = searchChoices();
    const views = listViewChoices();
    const request = { searchType: shape.type, sortType: Number($("sort").value),
                      smallCaps: $("smallcaps").checked, text: shape.text, board: shape.board,
                      conditions: typedConditions(), page, views };
    underWay(+1);
    // Asked once the load is, not after the load's answer: the worker takes
    // requests in order, so the search runs over the lexicon being loaded,
    // and its answer is shown only when that load succeeded.
    await loadAsked;
    const answering = ask("search", request).catch(() => null);
    const answer = (await loaded) ? await answering : null;
    underWay(-1);
    if (!answer || sequence !== searchSequence)
        return;  // no lexicon, or a later search replaced this one
    // A page past the answer's end (an old address, a shorter answer) shows its last page.
    if (page > 0 && answer.words.length === 0 && answer.wordsFound > 0) {
        const last = Math.floor((answer.wordsFound - 1) / coreMessages.maxWords);
        history.replaceState(null, "", searchHash(shape, last));
        await search(loaded, shape, last, { inline });
        return;
    }
    const words = answer.found > 0 ? answer.words : [];
    showAnswerList(words, words.length > 0 ? answer : {});
    if (!sameChoices(views, listViewChoices()))
        showViews();  // changed while the search ran
    const problem = answer.fault || (answer.found < 0 ? coreMessages.tooComplex
                                                      : words.length === 0 ? noWordsText(answer) : "");
    showCount(words.length, words.length > 0 ? answer.countText : inline && problem, inline && problem !== "");
    showPager({ ...answer, words }, page);
    if (!inline)
        showQuestion(words.length > 0 ? shape : null);
    else if (!$("question").hidden)
        $("question-text").textContent = questionText(shape);  // the choices changed under the line
    if (pageTurned && words.length > 0)
        showListTop();
    pageTurned = false;
    markDone();
    if (problem && !inline)
        await showMessage(problem);
}

// ---- The Word Judge --------------------------------------------------------

// Judging keeps the play in the address, for sending it to someone, but in
// place of the entry on show: the browser's history never steps through plays.
async function challengeTyped() {
    if ($("challenge").disabled)
        return;  // nothing typed since the last verdict: the same play is not judged twice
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
    for (const name of ["search", "judge", "study", "about", "help"])
        $(`${name}-view`).hidden = name !== view;
    for (const button of document.querySelectorAll("nav button"))
        button.setAttribute("aria-pressed", String(button.dataset.view === view));
    if (view === "help")
        helpFrame().src = HELP_PAGES[helpFor] || HELP_PAGES.search;
    if (view === "about")
        await showAbout();
    if (view !== "help")
        currentView = view;
    if (view === "study")
        await showCardBox();
}

// The dictionaries with their word counts, the own lists' after the rest,
// and a line for each on where its words come from.
async function showAbout() {
    const { summary, sources } = await ask("summary");
    const own = ownLists.map(({ entry }) => entry).join("");
    const lines = await allSourceLines(sources);
    $("summary").textContent = own ? `${summary}\nYour own word lists:\n${own}` : summary;
    $("sources").replaceChildren(...lines.map((line) => Object.assign(document.createElement("li"), { textContent: line })));
}

// ---- Wiring ----------------------------------------------------------------

function wire() {
    $("search-form").addEventListener("submit", (event) => {
        event.preventDefault();
        checkConditionFields();
        $("input").blur();  // lets a phone put its keyboard away
        formSubmitted = true;
        go(searchHash());
    });
    $("question").addEventListener("click", () => foldForm(!$("search-view").classList.contains("folded")));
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
    wireConditions(upperLetters, followChoices);
    for (const id of ["sort", "smallcaps", "dictionary"])
        $(id).addEventListener("change", followChoices);
    for (const id of ["hooks", "ranks", "sides"])
        $(id).addEventListener("change", () => {
            writeSettings();
            showChoiceStates();
            showViews();
        });
    // The view is part of the list's address.
    $("view").addEventListener("change", () => {
        writeSettings();
        showChoiceStates();
        if (shownSearch)
            history.replaceState(null, "", searchHash(shownSearch, shownPage));
        showViews();
    });
    for (const id of ["previous", "previous-end"])
        $(id).addEventListener("click", () => turnPage(-1));
    for (const id of ["next", "next-end"])
        $(id).addEventListener("click", () => turnPage(+1));
    $("clear").addEventListener("click", clearSearch);
    $("update-reload").addEventListener("click", () => location.reload());
    $("own-file").addEventListener("change", async () => {
        const file = $("own-file").files[0];
        $("own-file").value = "";
        if (file)
            await openOwnFile(file);
    });
    $("own-forget").addEventListener("click", async () => {
        if (await forgetOwnLexicon())
            await followChoices();  // a list on show is searched anew in the dictionary now in use
    });
    $("copy").addEventListener("click", copyWords);
    $("download").addEventListener("click", () => downloadWords(listFileName()));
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
    // Enter judges, as at a club table; Shift+Enter or Ctrl+Enter starts a
    // new line, for a play typed a word a line.
    $("play").addEventListener("keydown", (event) => {
        if (event.key !== "Enter" || event.isComposing || event.altKey || event.metaKey)
            return;
        event.preventDefault();
        if (event.shiftKey || event.ctrlKey) {
            const box = $("play");
            box.setRangeText("\n", box.selectionStart, box.selectionEnd, "end");
            box.dispatchEvent(new Event("input"));
        } else {
            challengeTyped();
        }
    });
    // The judge's dictionary is the search form's: choosing it here chooses
    // it there (a list on show follows it), and a verdict by the other one
    // goes, as does a play's address by it.
    $("judge-dictionary").addEventListener("change", async () => {
        $("dictionary").value = $("judge-dictionary").value;
        resetVerdict();
        const judgeAddress = parseHash(location.hash).judge !== undefined;
        await followChoices();
        if (judgeAddress)
            history.replaceState(null, "", judgeHash());
    });
    $("judge-clear").addEventListener("click", () => {
        clearJudge();
        $("play").focus();
    });
    $("judge-help").addEventListener("click", () => showView("help", "judge"));
    for (const button of document.querySelectorAll("nav button"))
        button.addEventListener("click", () => showView(button.dataset.view));

    wireClub();
    wireDetails();
    wireQuiz({ showStudy: () => showView("study") });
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
    setSearchType([0, 1, 2, FIT_TYPE].includes(settings.searchType) ? settings.searchType : 0);
    $("sort").value = [1, 2].includes(settings.sortType) ? String(settings.sortType) : "0";
    $("hooks").checked = Boolean(settings.hooks);
    $("ranks").checked = Boolean(settings.ranks);
    $("sides").checked = Boolean(settings.sides);
    $("view").value = VIEWS.includes(settings.view) ? settings.view : "words";
    showChoiceStates();
    $("smallcaps").checked = Boolean(settings.smallCaps);
    // An address over a lexicon that comes with the app is answered before
    // the kept records are read: on a first visit the browser takes longer
    // to open its store than the core takes to load and search.
    const answered = !addressNamesOwnLexicon() && (await runAddress());
    await takeKeptLexicon(kept);
    if (!answered && !(await runAddress()))
        await ensureDictionary(String(settings.dictionary));
    showChoiceStates();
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
