// What the browser tests share: the built site served locally, the browser,
// tessaro-cli's answers to compare with, and the page's controls.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../lib/browser.mjs";
import { serveFolder } from "../lib/server.mjs";

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const BUILD_DIR = process.env.BUILD_DIR || join(ROOT, "build");
export const SITE = join(BUILD_DIR, "web");
export const DOCS = join(ROOT, "docs");
const CLI = join(BUILD_DIR, "bin", "tessaro-cli");
export const LEXICONS = { USA: "NA.wgd", UK: "UK.wgd", "USA and UK": "UKNA.wgd" };
export const PHONE = { width: 360, height: 740 };
export const TABLET = { width: 768, height: 1024 };
export const DESKTOP = { width: 1280, height: 800 };

export function requireBuild() {
    for (const needed of [join(SITE, "index.html"), CLI])
        if (!existsSync(needed))
            throw new Error(`${needed} is missing: run make web first`);
}

export function lexiconPath(dictionary) {
    return join(SITE, "lexicons", LEXICONS[dictionary]);
}

// Room for every word of a lexicon, as --all prints them.
const CLI_OUTPUT_BYTES = 64 * 1024 * 1024;

export function runCli(args, input = undefined) {
    return spawnSync(CLI, args, { encoding: "utf8", maxBuffer: CLI_OUTPUT_BYTES, input });
}

// The options of "More conditions", by the command line's names.
const CONDITION_OPTIONS = { minLength: "--min-length", maxLength: "--max-length", include: "--include",
                            exclude: "--exclude", minRank: "--min-rank", maxRank: "--max-rank",
                            minAnagrams: "--min-anagrams", maxAnagrams: "--max-anagrams" };
// The list's choices that the command line prints with a flag of its own.
const LIST_FLAGS = { hooks: "--hooks", ranks: "--ranks", alphagrams: "--alphagrams", sides: "--mark-sides",
                     all: "--all" };

// tessaro-cli's arguments for a search as the page is given it; a Fit
// search's input is the rack, its board the board pattern. Marking sides
// needs the installed "USA and UK" by its name, which holds the site's files.
function cliSearchArgs({ type, input, board, sort = "alphabet", smallCaps = false, dictionary = "USA",
                         conditions = {}, ...flags }) {
    const lexicon = flags.sides ? ["--dictionary", dictionary] : ["--lexicon", lexiconPath(dictionary)];
    const args = [type, ...lexicon, "--sort", sort];
    if (smallCaps)
        args.push("--small-caps");
    for (const [name, value] of Object.entries(conditions))
        args.push(`${CONDITION_OPTIONS[name]}=${value}`);
    for (const [name, flag] of Object.entries(LIST_FLAGS))
        if (flags[name])
            args.push(flag);
    return [...args, "--", input, ...(type === "fit" ? [board] : [])];
}

function cliSearchRun(search) {
    const args = cliSearchArgs(search);
    return { args, run: runCli(args) };
}

// The words tessaro-cli prints for the same search, one a line, in order.
export function cliSearch(search) {
    const { args, run } = cliSearchRun(search);
    if (run.status !== 0 && run.status !== 1)
        throw new Error(`tessaro-cli ${args.join(" ")}: ${run.stderr}`);
    return run.stdout.split("\n").filter((line) => line !== "");
}

// What tessaro-cli says on standard error for the same search, and its status.
export function cliSearchMessage(search) {
    const { run } = cliSearchRun(search);
    return { status: run.status, message: run.stderr.trim() };
}

// The count the page shows for the same search: a cut list names every word
// found, as tessaro-cli's warning does, or as many as were counted before the
// count stopped ("of at least 8,850").
export function cliCountText(search) {
    const run = runCli(cliSearchArgs(search));
    const cut = run.stderr.match(/Only the (?:first|longest|longest, most probable) (\d+) of ((?:at least )?[\d,]+) words/);
    const words = run.stdout.split("\n").filter((line) => line !== "").length;
    return cut ? `Number of words: ${cut[1]} of ${cut[2]}` : `Number of words: ${words}`;
}

export function cliJudge(text, dictionary = "USA") {
    const run = runCli(["judge", "--lexicon", lexiconPath(dictionary), "--", text]);
    return (run.stdout + run.stderr).trim();
}

// A browser on a fresh profile and the site served, for one group of tests.
export async function openApp(contextOptions = {}) {
    const server = await serveFolder(SITE);
    const browser = await launchBrowser({ viewport: PHONE, ...contextOptions });
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    // The server sends the site's Content-Security-Policy with every file:
    // anything the policy refuses is a fault of the page.
    page.on("console", (message) => {
        if (/Content Security Policy/i.test(message.text()))
            errors.push(message.text());
    });
    return {
        server,
        browser,
        page,
        errors,
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

export async function visit(page, url) {
    await page.goto(url);
    await page.waitForSelector("body[data-ready]", { state: "attached" });
}

// Opens an address that asks for a search or judgement and waits for its
// answer, whether the browser loads the page anew or only follows the hash.
export async function openAddress(page, url) {
    await page.evaluate(() => {
        window.tessaroDoneBefore = Number(document.body?.dataset.done || 0);
    });
    await page.goto(url);
    await page.waitForFunction(() => Number(document.body.dataset.done || 0) > (window.tessaroDoneBefore ?? 0));
}

// Runs an action that ends in a search or judgement and waits for its answer.
export async function settled(page, action) {
    const before = await page.evaluate(() => Number(document.body.dataset.done || 0));
    await action();
    await page.waitForFunction((count) => Number(document.body.dataset.done || 0) > count, before);
}

export async function shownWords(page) {
    return page.$$eval("#words li", (items) => items.map((item) => item.textContent));
}

// The lines of the open details sheet's definitions, in tessaro-cli define's
// words: a sense reads as its text, two spaces and its source tag in
// brackets ("1. (noun) a feline mammal  [WordNet 3.0]"), the way the command
// line sets the source after the gloss; any other line as it reads.
export async function shownDefinitionLines(page) {
    return page.$$eval("#details-definitions p", (lines) => lines.map((line) => {
        const gloss = line.querySelector(".gloss");
        const source = line.querySelector(".source");
        return gloss && source ? `${gloss.textContent}  [${source.textContent}]` : line.textContent;
    }));
}

// The letters the page sets apart as a wildcard's, word by word.
export async function markedLetters(page) {
    return page.$$eval("#words li", (items) =>
        items.map((item) => [...item.querySelectorAll(".wild")].map((mark) => mark.textContent).join("")));
}

export async function messageText(page) {
    await page.waitForSelector("#message[open]");
    return page.textContent("#message-text");
}

// The dialog's text once it shows, then the dialog closed.
export async function takeMessage(page) {
    const text = await messageText(page);
    await dismissMessage(page);
    return text;
}

export async function dismissMessage(page) {
    await page.click("#message button");
    await page.waitForSelector("#message:not([open])", { state: "attached" });
}

const TYPE_LABELS = { pattern: "Pattern", anagram: "Anagram", build: "Build", fit: "Fit" };
const SORT_LABELS = { alphabet: "Alphabet", length: "Word Length", probability: "Probability" };
const CONDITION_INPUTS = { minLength: "#min-length", maxLength: "#max-length", include: "#include", exclude: "#exclude",
                           minRank: "#min-rank", maxRank: "#max-rank", minAnagrams: "#min-anagrams",
                           maxAnagrams: "#max-anagrams" };

// Sets "More conditions" to these, the rest empty; opens the section only
// when there is something to type or to empty.
export async function setConditions(page, conditions = {}) {
    await openSearchForm(page);
    const entries = Object.entries(CONDITION_INPUTS).map(([name, selector]) => [selector, conditions[name] ?? ""]);
    const current = await Promise.all(entries.map(([selector]) => page.inputValue(selector)));
    if (entries.every(([, wanted], i) => current[i] === wanted))
        return;
    if (!(await page.$eval("#conditions", (details) => details.open)))
        await page.click("#conditions summary");
    for (const [selector, wanted] of entries)
        await page.fill(selector, wanted);
}

// The search form open, as a player opens it on a phone after a search has
// folded it to its one line.
export async function openSearchForm(page) {
    if (!(await page.isVisible("#search-form")))
        await page.click("#question");
    await page.waitForSelector("#search-form", { state: "visible" });
}

// Fills the search form as a user does and submits it with Enter or the button.
// The form starts cleared, as for a search of its own: a list left on show
// would follow each choice made here and be searched anew.
export async function searchFromForm(page, { type, input, board, sort = "alphabet", smallCaps = false,
                                             dictionary = "USA", conditions, submit = "button" }) {
    await openSearchForm(page);
    await page.click("#clear");
    if ((await page.inputValue("#dictionary")) !== (await dictionaryValue(page, dictionary)))
        await page.selectOption("#dictionary", { label: dictionary });
    await page.click(`.segments label:has-text("${TYPE_LABELS[type]}")`);
    await page.selectOption("#sort", { label: SORT_LABELS[sort] });
    if (type !== "pattern")
        await page.setChecked("#smallcaps", smallCaps);
    await page.fill("#input", input);
    if (type === "fit")
        await page.fill("#board", board);
    await setConditions(page, conditions);
    await settled(page, () => (submit === "enter" ? page.press("#input", "Enter") : page.click("#search")));
}

async function dictionaryValue(page, label) {
    return page.$eval("#dictionary", (select, wanted) =>
        [...select.options].find((option) => option.textContent === wanted)?.value, label);
}

// The source line the core gives a dictionary the app comes with, from the
// word list the build pinned; and the one it gives a list of the player's own.
const PIN = readFileSync(join(ROOT, "data", "word-lists", "game-list.pin"), "utf8");
const pinned = (field) => PIN.match(new RegExp(`^${field}=(.*)$`, "m"))[1];
export function shippedSourceLine(dictionary) {
    return `${dictionary} \u2014 from ${pinned("package")} ${pinned("version")} ` +
           "(an open word list, not an official tournament list)";
}
export function ownSourceLine(title) {
    return `${title} \u2014 your own word list`;
}

export async function hasNoHorizontalScroll(page) {
    return page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth);
}

// One browser for a group of tests: opened (and, unless told not to, on the
// app's page) before the first, closed after the last; the group fails if the
// page reported an error. Answers a stand-in that reads through to the app.
export function sharedApp(contextOptions = {}, { visitFirst = true } = {}) {
    let app;
    before(async () => {
        requireBuild();
        app = await openApp(contextOptions);
        if (visitFirst)
            await visit(app.page, app.server.url);
    });
    after(async () => {
        await app?.close();
        assert.deepEqual(app?.errors ?? [], []);
    });
    return new Proxy({}, { get: (_, name) => app[name] });
}

// The Word Judge's club mode, entered from the judge page as a user does.
export async function enterClubMode(page) {
    await page.click('nav button[data-view="judge"]');
    await page.click("#club-enter");
    await page.waitForSelector("#club:not([hidden])");
}

// Types a play in club mode and sends it with Enter; answers the verdict's words.
export async function judgeInClub(page, play) {
    await page.keyboard.type(play);
    await settled(page, () => page.keyboard.press("Enter"));
    return page.textContent("#club-verdict-text");
}

// ---- The quiz and the card box ----------------------------------------------

// tessaro-cli's card box commands over one file.
export function cliCardBox(file, ...args) {
    return runCli(["cardbox", ...args, "--cardbox", file]);
}

// tessaro-cli cardbox add, the words read one a line from its input.
export function cliCardBoxAdd(file, words, ...args) {
    return runCli(["cardbox", "add", ...args, "--cardbox", file, "-"], `${words.join("\n")}\n`);
}

// tessaro-cli's figures of a card box file, line by line.
export function cliCardBoxStats(file) {
    const run = cliCardBox(file, "stats");
    if (run.status !== 0)
        throw new Error(`tessaro-cli cardbox stats: ${run.stderr}`);
    return run.stdout.split("\n").filter((line) => line !== "");
}

// tessaro-cli's quiz on the list of a search, every question given up with
// an empty line: its questions in order, each with its answers and the first
// line of each one's definitions ("" for none). The answers go in a card box
// of their own, which is let go.
export function cliQuiz({ kind, search: { type, input, sort = "alphabet", conditions = {} }, dictionary = "USA" }) {
    const folder = mkdtempSync(join(tmpdir(), "tessaro-quiz-"));
    try {
        const args = ["quiz", "--dictionary", dictionary, "--quiz", kind, `--${type}`, input, "--sort", sort,
                      ...Object.entries(conditions).map(([name, value]) => `${CONDITION_OPTIONS[name]}=${value}`),
                      "--cardbox", join(folder, "cardbox.sqlite")];
        const run = spawnSync(CLI, args, { encoding: "utf8", input: "\n".repeat(1000) });
        if (run.status !== 0)
            throw new Error(`tessaro-cli ${args.join(" ")}: ${run.stderr}`);
        const questions = [];
        for (const line of run.stdout.split("\n")) {
            const asked = line.match(/^ {2}([A-Z]+) {2}\((\d+) (?:words?|hooks?)\)$/);
            const missed = line.match(/^ {2}missed: ([A-Z]+)(?: {2}(.*))?$/);
            if (asked)
                questions.push({ prompt: asked[1], answers: Number(asked[2]), missed: [] });
            else if (missed)
                questions.at(-1).missed.push([missed[1], missed[2] ?? ""]);
        }
        return questions;
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// The Study view on show, its card box figures read anew.
export async function openStudy(page) {
    await settled(page, () => page.click('nav button[data-view="study"]'));
}

// The card box's figures as the page shows them, in tessaro-cli's lines.
export async function shownCardBoxStats(page) {
    await openStudy(page);
    return page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent;
        const boxes = [...document.querySelectorAll("#cardbox-boxes tbody tr")].map((row) =>
            [...row.cells].map((cell) => cell.textContent));
        const rate = text("cardbox-rate").match(/^(\d+%) of (\d+) answers?$/) ?? [null, "-", "0"];
        return [`questions: ${text("cardbox-questions")}`,
                ...boxes.map(([box, interval, count]) => `box ${box} (${interval}): ${count}`),
                `due now: ${text("cardbox-due")}`,
                `answered today: ${text("cardbox-today")}`,
                `right: ${rate[1]} of ${rate[2]} answers`];
    });
}

// Starts a quiz on the list on show and waits for its first question.
export async function startQuiz(page, { kind = "anagram", seconds = "" } = {}) {
    await page.click("#quiz-list");
    await page.waitForSelector("#quiz-setup[open]");
    await page.check(`input[name="quiz-kind"][value="${kind}"]`);
    await page.fill("#quiz-seconds", seconds);
    await settled(page, () => page.click("#quiz-start"));
}

// Types a word as the answer and sends it with Enter; answers what the page
// says of it.
export async function typeAnswer(page, word) {
    await page.fill("#quiz-answer", "");
    await page.keyboard.type(word);
    await settled(page, () => page.keyboard.press("Enter"));
    return page.textContent("#quiz-feedback");
}

// The question on show: its letters, what it asks, the words found so far.
export async function shownQuestion(page) {
    return {
        prompt: await page.textContent("#quiz-prompt"),
        task: await page.textContent("#quiz-task"),
        found: await page.$$eval("#quiz-found li", (items) => items.map((item) => item.textContent.trim())),
    };
}

// A question's end as the page shows it, once every missed word's first
// line of definitions has arrived.
export async function shownResult(page) {
    await page.waitForSelector("#quiz-result:not([hidden])");
    await page.waitForFunction(() => !document.getElementById("quiz-recorded").textContent.startsWith("Recording"));
    await page.waitForFunction(() => [...document.querySelectorAll("#quiz-missed li")]
        .every((item) => item.querySelector(".definition")));
    return {
        verdict: await page.textContent("#quiz-verdict"),
        missed: await page.$$eval("#quiz-missed li", (items) => items.map((item) => {
            const line = item.querySelector(".definition").textContent;
            return [item.firstChild.textContent, line === "(no definition)" ? "" : line];
        })),
        recorded: await page.textContent("#quiz-recorded"),
    };
}
