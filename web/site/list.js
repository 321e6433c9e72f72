// The list of words found: read across rows in as many columns as fit, each
// word with a wildcard's letters (and, when shown, its hooks) set apart;
// Copy and Share take it as it is shown.
import { $ } from "./page.js";

// Hook letters are set apart from the word they stand beside.
export function hookSpan(letters) {
    const span = document.createElement("span");
    span.className = "hook";
    span.textContent = letters;
    return span;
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

// The list reads across rows, in as many columns as fit: a cell is as wide
// as most of the words (this share of them), and a longer word takes as
// many cells of its row as it needs.
const CELL_SHARE = 0.9;
const GAP_CH = 1.25;  // between columns, in character widths (the list's type is monospaced)
// The words on show, as the core answered them: the details sheet opens the one tapped.
export let shownWordList = [];
let shownLines = [];  // the words as shown: with their hooks when those are on
let cellLetters = 1;
let columnCount = 0;

export function showWords(words, hookLines = null) {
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
export function layoutColumns() {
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
export async function copyWords() {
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
export async function shareWords() {
    try {
        await navigator.share({ title: `Pocket Tessaro: ${$("input").value}`, text: shownWordList.join("\n") });
    } catch {
        // The user closed the sheet: nothing to say.
    }
}

