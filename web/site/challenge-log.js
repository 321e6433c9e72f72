// The challenge log, for a club that wants a record of its adjudications:
// off until someone turns it on, and then the only place a play is kept.
// Each entry holds the time, the dictionary, the play and the verdict, in
// this browser's local storage; Export saves them as a CSV file.
"use strict";

const LOG_KEY = "tessaro-challenge-log";
const LOG_ON_KEY = "tessaro-challenge-log-on";
// Enough for many club evenings, and far below what local storage holds.
const LOG_ENTRIES_KEPT = 5000;
// A play is at most 20 words of at most 63 letters; longer text is not kept whole.
const LOG_PLAY_CHARS = 1281;
const LogNotKept = "This browser would not keep the log (its storage may be full): the last challenges are not in it.";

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

let logFault = "";

function logChallenge(play, dictionary, acceptable) {
    if (!logIsOn())
        return;
    const entries = readLog();
    entries.push({ time: new Date().toISOString(), dictionary, play: play.trim().slice(0, LOG_PLAY_CHARS),
                   verdict: acceptable ? "Acceptable" : "NOT Acceptable" });
    logFault = writeLog(entries.slice(-LOG_ENTRIES_KEPT)) ? "" : LogNotKept;
    showLogState();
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

function wireLog() {
    $("log-on").addEventListener("change", () => setLogOn($("log-on").checked));
    $("log-export").addEventListener("click", exportLog);
    $("log-clear").addEventListener("click", clearLog);
    showLogState();
}
