// The challenge log, for a club that wants a record of its adjudications:
// off until someone turns it on, and then the only place a play is kept.
// Each entry holds the time, the dictionary, the play and the verdict, in
// this browser's local storage; Export saves them as a CSV file.
import { Verdict, coreMessages } from "./core.js";
import { $ } from "./page.js";

const LOG_KEY = "tessaro-challenge-log";
const LOG_ON_KEY = "tessaro-challenge-log-on";
// Enough for many club evenings, and far below what local storage holds.
const LOG_ENTRIES_KEPT = 5000;
// A play the judge takes is at most 20 words, and the longest word has 63
// letters: as its words, one space apart, it takes no more than this.
const LOG_PLAY_CHARS = 1281;
// The desktop's words for a log it cannot write, with the browser's reason.
const LogNotKept = "The challenge log cannot be written: this browser would not keep it " +
                   "(its storage may be full, or not allowed in this window).";

function logIsOn() {
    try {
        return localStorage.getItem(LOG_ON_KEY) === "1";
    } catch {
        return false;
    }
}

function readLog() {
    try {
        const entries = JSON.parse(localStorage.getItem(LOG_KEY) || "[]");
        return Array.isArray(entries) ? entries : [];
    } catch {
        return [];
    }
}

// Answers whether the change was kept; storage may be full or refused.
function writeLog(entries) {
    try {
        if (entries.length === 0)
            localStorage.removeItem(LOG_KEY);
        else
            localStorage.setItem(LOG_KEY, JSON.stringify(entries));
        return true;
    } catch {
        return false;
    }
}

// Writes the newest `count` entries in place of the log; a refused write
// leaves the log as it was.
function writeNewest(entries, count) {
    try {
        localStorage.setItem(LOG_KEY, JSON.stringify(entries.slice(-count)));
        return true;
    } catch {
        return false;
    }
}

// Keeps as many of the newest entries as storage takes, up to the log's
// limit, and answers how many: 0 when not even the newest one fits. Under a
// full store the oldest go first: one at first, then twice as many at each
// refusal, so a log that was already full loses an entry or two per
// challenge in a write or two; the most that fit is then found by halving.
function keepNewest(entries) {
    let fits = Math.min(entries.length, LOG_ENTRIES_KEPT);
    if (writeNewest(entries, fits))
        return fits;
    let refused = fits;
    for (let drop = 1; ; drop *= 2) {
        fits = Math.max(0, refused - drop);
        if (fits === 0 || writeNewest(entries, fits))
            break;
        refused = fits;
    }
    if (fits === 0)
        return 0;
    // The log now holds the newest `fits`; each write that succeeds holds more.
    while (refused - fits > 1) {
        const middle = Math.floor((fits + refused) / 2);
        if (writeNewest(entries, middle))
            fits = middle;
        else
            refused = middle;
    }
    return fits;
}

// The play as it was typed; a longer text than any play the judge takes
// (padding between its words, say) is kept as its words, one space apart, so
// that no word the verdict rests on is lost. Only a run of letters longer
// than any word can be cut, marked with an ellipsis, and a play holding one
// is never acceptable.
function loggedPlay(play) {
    const typed = play.trim();
    if (typed.length <= LOG_PLAY_CHARS)
        return typed;
    const words = (typed.match(/[A-Za-z\u0080-\u{10FFFF}]+/gu) || [])
        .filter((run) => /[A-Za-z]/.test(run))
        .map((word) => word.replace(/[a-z]+/g, (letters) => letters.toUpperCase()));
    const kept = words.join(" ");
    return kept.length <= LOG_PLAY_CHARS ? kept : `${Array.from(kept).slice(0, LOG_PLAY_CHARS - 1).join("")}\u2026`;
}

let logFault = "";

// Logs a challenge the player made on the page, when the log is on, and
// answers the fault when it could not be kept ("" otherwise).
export function logChallenge(play, dictionary, acceptable) {
    if (!logIsOn())
        return "";
    const entries = readLog();
    entries.push({ time: new Date().toISOString(), dictionary, play: loggedPlay(play),
                   verdict: coreMessages.shortVerdictTexts[acceptable ? Verdict.Acceptable : Verdict.NotAcceptable] });
    logFault = keepNewest(entries) > 0 ? "" : LogNotKept;
    showLogState();
    return logFault;
}

// A local time a spreadsheet reads as one: 2026-03-14 19:05:09.
function localTime(iso) {
    const time = new Date(iso);
    if (Number.isNaN(time.getTime()))
        return "";
    const two = (n) => String(n).padStart(2, "0");
    return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())} ` +
           `${two(time.getHours())}:${two(time.getMinutes())}:${two(time.getSeconds())}`;
}

// Every field quoted; a field that a spreadsheet would take for a formula
// (a play is typed by anyone at the table) starts with an apostrophe.
function csvField(value) {
    let text = String(value ?? "");
    if (/^[=+\-@\t\r]/.test(text))
        text = `'${text}`;
    return `"${text.replace(/"/g, '""')}"`;
}

function logCsv(entries) {
    const rows = [["time", "dictionary", "play", "verdict"]];
    for (const entry of entries)
        rows.push([localTime(entry.time), entry.dictionary, entry.play, entry.verdict]);
    return rows.map((row) => row.map(csvField).join(",")).join("\r\n") + "\r\n";
}

function exportLog() {
    const entries = readLog();
    const file = new Blob([logCsv(entries)], { type: "text/csv" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = `tessaro-challenges-${localTime(new Date().toISOString()).slice(0, 10)}.csv`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function clearLog() {
    logFault = writeLog([]) ? "" : LogNotKept;
    showLogState();
}

function setLogOn(on) {
    try {
        if (on)
            localStorage.setItem(LOG_ON_KEY, "1");
        else
            localStorage.removeItem(LOG_ON_KEY);
        logFault = "";
    } catch {
        logFault = LogNotKept;
    }
    showLogState();
}

function showLogState() {
    const count = readLog().length;
    $("log-on").checked = logIsOn();
    $("log-count").textContent = logFault ||
        (count === 0 ? "The log is empty." : `The log holds ${count} challenge${count === 1 ? "" : "s"}.`);
    $("log-export").disabled = count === 0;
    $("log-clear").disabled = count === 0;
}

export function wireLog() {
    $("log-on").addEventListener("change", () => setLogOn($("log-on").checked));
    $("log-export").addEventListener("click", exportLog);
    $("log-clear").addEventListener("click", clearLog);
    showLogState();
}
