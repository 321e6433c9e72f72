// A word's details, opened by tapping it in the list: its hooks, its anagrams
// and its definitions. The definitions come in small pieces that the worker
// fetches on first need; the service worker keeps each piece for offline use.
// The Word Judge never shows any of this: a verdict must not tell which word
// failed.
import { ask } from "./core.js";
import { hookSpan } from "./list.js";
import { $ } from "./page.js";

const LookingUp = "Looking up\u2026";
const DefinitionsUnavailable =
    "The definitions could not be fetched. They are kept on this device once shown with a network: try again when online.";

// Each request counts up, so that a slow answer for a word tapped earlier
// never fills the sheet of a word tapped since.
let detailsSequence = 0;

function textLine(className, text) {
    const line = document.createElement("p");
    line.className = className;
    line.textContent = text;
    return line;
}

// The hooks as the list shows them: "s CARE drstx".
function hookedLineNodes(line) {
    const [front, word, back] = line.split(" ");
    return [hookSpan(front), ` ${word} `, hookSpan(back)];
}

// A sense as the command line gives it, "3. (noun, a name) ...", with the
// dictionary it comes from in a quiet tag after the gloss, on every line:
// a word's senses may go from one source to the other and back (the common
// word's, then a name's), so a heading per source would repeat itself. A
// name's sense is marked by its label and set apart by its class.
function senseLine(number, sense) {
    const line = document.createElement("p");
    line.className = sense.name ? "sense name" : "sense";
    const text = document.createElement("span");
    text.className = "gloss";
    text.textContent = `${number}. (${sense.label}) ${sense.gloss}`;
    const source = document.createElement("span");
    source.className = "source";
    source.textContent = sense.source;
    line.append(text, " ", source);
    return line;
}

// Senses numbered afresh for each word defined; a base form's senses under a
// line that names it. The core's note ("No definition.", "Known only as a
// name.") comes first when there is one.
function definitionLines(asked, answer) {
    if (answer.unavailable)
        return [textLine("notice", DefinitionsUnavailable)];
    if (answer.error)
        return [textLine("notice", answer.error)];
    const lines = answer.note ? [textLine(answer.words.length ? "note" : "none", answer.note)] : [];
    for (const defined of answer.words) {
        if (defined.base)
            lines.push(textLine("base", `${defined.word}, the base form of ${asked}:`));
        defined.senses.forEach((sense, i) => lines.push(senseLine(i + 1, sense)));
    }
    return lines;
}

function showStudy(answer) {
    $("details-hooks").replaceChildren(...(answer.hooks ? hookedLineNodes(answer.hooks) : []));
    const anagrams = answer.anagrams || [];
    $("details-anagrams").textContent = anagrams.length ? `${anagrams.length}: ${anagrams.join(" ")}` : "0";
}

// A word as the list shows it may hold small caps (a blank's letters): its
// details are those of the word itself.
async function openDetails(shownWord) {
    const word = shownWord.toUpperCase();
    const sequence = ++detailsSequence;
    const sheet = $("details");
    delete sheet.dataset.ready;
    $("details-word").textContent = word;
    $("details-hooks").textContent = "";
    $("details-anagrams").textContent = "";
    $("details-definitions").replaceChildren(textLine("pending", LookingUp));
    if (!sheet.open)
        sheet.showModal();
    let answer;
    try {
        answer = await ask("details", { word });
    } catch {
        answer = { definitions: { unavailable: true } };
    }
    if (sequence !== detailsSequence)
        return;
    showStudy(answer);
    $("details-definitions").replaceChildren(...definitionLines(word, answer.definitions));
    sheet.dataset.ready = "true";
}

// A tap on a word, or Enter on it, opens its details; a tap beside the sheet closes it, and so
// does Back or any other change of address, which may lead to the Word Judge.
export function wireDetails() {
    window.addEventListener("hashchange", () => {
        if ($("details").open)
            $("details").close();
    });
    // A listed word, or a word of an alphagram row, carries the word as shown.
    const wordAt = (target) => target.closest("#words [data-word]")?.dataset.word;
    $("words").addEventListener("click", (event) => {
        const word = wordAt(event.target);
        if (word)
            openDetails(word);
    });
    // From the keyboard: Tab reaches the words, Enter opens the one in focus.
    $("words").addEventListener("keydown", (event) => {
        const word = wordAt(event.target);
        if (word && event.key === "Enter") {
            event.preventDefault();
            openDetails(word);
        }
    });
    $("details").addEventListener("click", (event) => {
        const box = $("details").getBoundingClientRect();
        const outside = event.clientX < box.left || event.clientX > box.right ||
                        event.clientY < box.top || event.clientY > box.bottom;
        if (event.target === $("details") && outside)
            $("details").close();
    });
}
