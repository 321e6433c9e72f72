// The list of words found: read across rows in as many columns as fit, each
// word with a wildcard's letters set apart and, when asked for, its rank, its
// hooks and the side that alone holds it; or, in the alphagram view, one row
// per set of letters. Copy, Share and Download take the words bare.
import { $ } from "./page.js";

// Hook letters are set apart from the word they stand beside.
export function hookSpan(letters) {
    return textSpan("hook", letters);
}

function textSpan(className, text) {
    const span = document.createElement("span");
    span.className = className;
    span.textContent = text;
    return span;
}

// Letters a wildcard supplied arrive in lower case; they are set apart in
// colour as well, so they read at a glance.
function appendWord(parent, word) {
    for (const run of word.match(/[a-z]+|[^a-z]+/g) || []) {
        if (/[a-z]/.test(run))
            parent.append(textSpan("wild", run));
        else
            parent.append(run);
    }
}

// One word as the command line prints it, its fields a space apart in place
// of a tab: "12 s CARE drstx USA" with ranks, hooks and a side's mark. The
// item is the tap target; its text sits in one line inside it.
function wordItem(word, { rank, hookLine, mark }) {
    const item = document.createElement("li");
    item.tabIndex = 0;  // reachable from the keyboard, to open its details
    item.dataset.word = word;
    const entry = document.createElement("span");
    entry.className = "entry";
    if (rank !== undefined)
        entry.append(textSpan("rank", String(rank)), " ");
    const [front, , back] = hookLine ? hookLine.split(" ") : [];
    if (hookLine)
        entry.append(hookSpan(front), " ");
    const letters = document.createElement("span");
    letters.className = "word";
    appendWord(letters, word);
    entry.append(letters);
    if (hookLine)
        entry.append(" ", hookSpan(back));
    if (mark)
        entry.append(" ", textSpan("side", mark));
    item.append(entry);
    return item;
}

// A row of the alphagram view: the letters, then each of their words, which
// opens its details as a listed word does.
function rowItem({ alphagram, words }) {
    const item = document.createElement("li");
    item.className = "row";
    item.append(textSpan("alphagram", alphagram));
    for (const word of words) {
        const span = document.createElement("span");
        span.className = "row-word";
        span.tabIndex = 0;
        span.dataset.word = word;
        appendWord(span, word);
        item.append(" ", span);
    }
    return item;
}

// The list reads across rows, in as many columns as fit: a cell is as wide
// as most of the words (this share of them), and a longer word takes as
// many cells of its row as it needs. With hooks, an entry never takes more
// than one cell, which would leave a hole in a row for a wider one: when
// cells as wide as the widest entry still give as many columns, every entry
// takes one, its hooks and word in columns of their own, so the words line
// up down the list; else (a two-letter word's many hooks in a list of long
// words) the entries flow across rows, each as wide as it is.
const CELL_SHARE = 0.9;
const GAP_CH = 1.25;  // between columns, in character widths (the list's type is monospaced)
// The words on show, as the core answered them: the details sheet opens the one tapped.
export let shownWordList = [];
let shownRows = null;  // the alphagram view's rows, when that view is on show
let shownLines = [];   // each item's text as laid out, ranks padded to one width
let cellLetters = 1;
let longestLetters = 1;
let hookedEntries = false;  // the entries show hooks: one cell each, or a flow
let alignedLetters = 1;     // a hooked entry's letters with each field as wide as its widest
let columnCount = 0;

// Each field of the hooked entries as wide as its widest, so that it takes one
// width in every entry; answers the letters an entry then takes.
function alignHooks(list, words, hookLines, ranks, marks) {
    const widest = (texts) => Math.max(0, ...texts.map((text) => text.length));
    const fronts = hookLines.map((line) => line.split(" ")[0]);
    const backs = hookLines.map((line) => line.split(" ")[2]);
    const widths = { front: widest(fronts), word: widest(words), back: widest(backs) };
    for (const [name, width] of Object.entries(widths))
        list.style.setProperty(`--${name}-width`, `${width}ch`);
    const rank = ranks ? widest(ranks.map(String)) + 1 : 0;
    const mark = marks && marks.some(Boolean) ? widest(marks) + 1 : 0;
    return rank + widths.front + 1 + widths.word + 1 + widths.back + mark;
}

// words as the core answered them; hookLines, ranks and marks, each one
// per word when shown; rows in place of the words for the alphagram view.
export function showList({ words, hookLines = null, ranks = null, marks = null, rows = null }) {
    shownWordList = words;
    shownRows = rows && words.length > 0 ? rows : null;
    const list = $("words");
    const items = document.createDocumentFragment();
    list.classList.toggle("rows", shownRows !== null);
    hookedEntries = !shownRows && Boolean(hookLines) && words.length > 0;
    list.classList.toggle("hooked", hookedEntries);
    if (shownRows) {
        shownLines = shownRows.map(({ alphagram, words: rowWords }) => [alphagram, ...rowWords].join(" "));
        shownRows.forEach((row) => items.append(rowItem(row)));
    } else {
        const rankWidth = ranks ? Math.max(...ranks.map((rank) => String(rank).length)) : 0;
        list.style.setProperty("--rank-width", `${rankWidth}ch`);
        shownLines = words.map((word, i) => [ranks ? String(ranks[i]).padStart(rankWidth) : null,
                                             hookLines ? hookLines[i] : word, marks?.[i] || null]
            .filter((field) => field !== null).join(" "));
        words.forEach((word, i) =>
            items.append(wordItem(word, { rank: ranks?.[i], hookLine: hookLines?.[i], mark: marks?.[i] })));
    }
    const lengths = shownLines.map((line) => line.length).sort((a, b) => a - b);
    cellLetters = lengths.length ? lengths[Math.floor(CELL_SHARE * (lengths.length - 1))] : 1;
    longestLetters = lengths.length ? lengths[lengths.length - 1] : 1;
    if (hookedEntries)
        alignedLetters = alignHooks(list, words, hookLines, ranks, marks);
    columnCount = 0;
    list.replaceChildren(items);
    $("list-actions").hidden = words.length === 0;
    $("quiz-list").disabled = words.length === 0;  // a quiz asks about the list on show
    $("sides-legend").hidden = !(marks && words.length > 0 && !shownRows);
    layoutColumns();
}

export function showWords(words) {
    showList({ words });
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

// An entry's room beside its letters: the tap target's padding on either side.
function entryPadding(list) {
    const style = getComputedStyle(list.children[0]);
    return parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
}

// Sets the columns for the list's present width; only the words wider than
// a cell need telling how many cells they take. When the longest word fits
// a cell of as many columns (or of a column for every word of a short list),
// every cell is that wide and no row has a gap.
// Alphagram rows take the whole width each, their words wrapping within the row.
export function layoutColumns() {
    const list = $("words");
    if (shownWordList.length === 0 || list.clientWidth === 0)
        return;
    if (shownRows) {
        list.style.setProperty("--columns", "1");
        return;
    }
    const style = getComputedStyle(list);
    const width = list.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const ch = characterWidth(list);
    const pad = entryPadding(list);
    const gap = GAP_CH * ch;
    const cellWidth = (letters) => letters * ch + pad;
    const columnsFor = (letters) => Math.max(1, Math.floor((width + gap) / (cellWidth(letters) + gap)));
    const columns = columnsFor(cellLetters);
    if (columns === columnCount)
        return;
    columnCount = columns;
    const aligned = hookedEntries && columnsFor(alignedLetters) >= columns;
    list.classList.toggle("aligned", aligned);
    list.classList.toggle("flow", hookedEntries && !aligned);
    // Cells as wide as the longest word cost nothing when they give as many
    // columns, or as many as there are words.
    const longestColumns = columnsFor(longestLetters);
    const longestFits = longestColumns >= Math.min(columns, shownLines.length);
    const cell = aligned ? alignedLetters : longestFits ? longestLetters : cellLetters;
    list.style.setProperty("--columns", String(longestFits && !hookedEntries ? Math.min(columns, longestColumns) : columns));
    shownLines.forEach((line, i) => {
        list.children[i].style.gridColumn = "";
        if (!hookedEntries && line.length > cell) {
            const cells = Math.ceil((cellWidth(line.length) + gap) / (cellWidth(cell) + gap));
            list.children[i].style.gridColumn = `span ${Math.min(cells, columns)}`;
        }
    });
}

// The words on show as words alone, in the order shown: no rank, hook or
// mark, and a blank's letters as capitals, ready to paste anywhere.
function bareWords() {
    const words = shownRows ? shownRows.flatMap((row) => row.words) : shownWordList;
    return words.map((word) => word.toUpperCase());
}

// Copies the list as the desktop's "Copy All" does: one word a line.
export async function copyWords() {
    const words = bareWords();
    const text = words.join("\n");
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
    $("copied").textContent = `Copied ${words.length} words`;
    $("copied").hidden = false;
}

// The system's share sheet, where the browser has one.
export async function shareWords() {
    try {
        await navigator.share({ title: `Pocket Tessaro: ${$("input").value}`, text: bareWords().join("\n") });
    } catch {
        // The user closed the sheet: nothing to say.
    }
}

// Saves the list on show as a UTF-8 text file: a bare word a line, or in
// the alphagram view a row a line ("AEINRST ANESTRI NASTIER ...").
export function downloadWords(fileName) {
    const lines = shownRows
        ? shownRows.map(({ alphagram, words }) => [alphagram, ...words.map((word) => word.toUpperCase())].join(" "))
        : bareWords();
    const file = new Blob([`${lines.join("\n")}\n`], { type: "text/plain;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    // Let go once the browser has surely taken the file.
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}
