// The card box in the browser: kept across a reload and offline, a failure
// to keep an answer said and never shown as recorded; and one file with
// tessaro-cli: the web app's export is tessaro-cli's card box with the same
// figures, a file of tessaro-cli's imports and merges as tessaro-cli merges
// it, and a file that is not a card box is refused as tessaro-cli refuses
// it, changing nothing.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import {
    cliCardBox, cliCardBoxAdd, cliCardBoxStats, cliSearch, openStudy, searchFromForm, settled, sharedApp, shownCardBoxStats, shownResult,
    startQuiz, takeMessage, typeAnswer, visit,
} from "./harness.mjs";

const scratch = mkdtempSync(join(tmpdir(), "tessaro-cardbox-test-"));
after(() => rmSync(scratch, { recursive: true, force: true }));
let scratchCount = 0;
function scratchPath(name) {
    return join(scratch, `${++scratchCount}-${name}`);
}

function sqlite(file, sql) {
    const run = spawnSync("sqlite3", [file, sql], { encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
}

function cli(file, ...args) {
    const run = cliCardBox(file, ...args);
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
}

// Every row of a card box file, in one order: what two files must share to
// be the same card box, whichever program wrote them.
function rowsOf(file) {
    return {
        questions: sqlite(file, "SELECT * FROM question ORDER BY kind, prompt, lexicon"),
        answers: sqlite(file, "SELECT * FROM answer ORDER BY kind, prompt, lexicon, at, correct, box_after"),
    };
}

// The card box as the page exports it, saved where tessaro-cli can read it.
async function exportCardBox(page) {
    await openStudy(page);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#cardbox-export")]);
    assert.equal(download.suggestedFilename(), "tessaro-cardbox.sqlite");
    const file = scratchPath("export.sqlite");
    await download.saveAs(file);
    return file;
}

// Imports a file through "Import card box"; answers what the page says.
async function importCardBox(page, file, name = "cardbox.sqlite") {
    await openStudy(page);
    await page.setInputFiles("#cardbox-import", { name, mimeType: "application/octet-stream",
                                                  buffer: readFileSync(file) });
    return takeMessage(page);
}

// One question answered in a quiz on a search's list: the first question
// given up, or its answers typed.
async function answerOne(page, search, { typed = [] } = {}) {
    await page.click('nav button[data-view="search"]');
    await searchFromForm(page, search);
    await startQuiz(page);
    for (const word of typed)
        await typeAnswer(page, word);
    if (!(await page.isVisible("#quiz-result")))
        await settled(page, () => page.click("#quiz-give-up"));
    const result = await shownResult(page);
    await settled(page, () => page.click("#quiz-end"));
    return result;
}

async function waitForServiceWorker(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
}

describe("the card box kept in the browser", () => {
    const app = sharedApp({}, { visitFirst: false });

    test("survives a reload, and going offline, where it still takes answers", async () => {
        const { page, browser, server } = app;
        await visit(page, server.url);
        await waitForServiceWorker(page);
        await answerOne(page, { type: "pattern", input: "C?T" });
        const kept = await shownCardBoxStats(page);
        assert.ok(kept.includes("answered today: 1 (0 right)"), kept.join("\n"));
        await browser.context.setOffline(true);
        try {
            await visit(page, server.url);
            assert.deepEqual(await shownCardBoxStats(page), kept);
            const { recorded } = await answerOne(page, { type: "pattern", input: "C?T" });
            assert.equal(recorded, "Recorded: wrong, box 0, due again in 1 day.");
            await visit(page, server.url);
            const after = await shownCardBoxStats(page);
            assert.ok(after.includes("answered today: 2 (0 right)"), after.join("\n"));
        } finally {
            await browser.context.setOffline(false);
        }
    });

});

describe("the card box's files", () => {
    const app = sharedApp({ serviceWorkers: "block" }, { visitFirst: false });

    test("are fetched on the first look at the card box, never before", async () => {
        const { page, browser, server } = app;
        const asked = [];
        browser.context.on("request", (request) => asked.push(request.url().replace(server.url, "")));
        const cardBoxFiles = () => asked.filter((file) => /^(sqlite|cardbox)\//.test(file)).sort();
        await visit(page, server.url);
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        assert.deepEqual(cardBoxFiles(), []);
        await openStudy(page);
        assert.deepEqual(cardBoxFiles(), ["cardbox/schema.sql", "cardbox/store.js", "sqlite/sqlite3.js",
                                          "sqlite/sqlite3.wasm"]);
    });
});

describe("a browser that cannot keep the card box", () => {
    const app = sharedApp();

    // Its quota cut to nothing, a first answer is more than it allows.
    test("an answer the browser cannot keep is said so, never shown as recorded", async () => {
        const { page, browser, server } = app;
        const before = await shownCardBoxStats(page);
        const devtools = await browser.context.newCDPSession(page);
        const origin = new URL(server.url).origin;
        await devtools.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
        try {
            await page.click('nav button[data-view="search"]');
            await searchFromForm(page, { type: "pattern", input: "C?T" });
            await startQuiz(page);
            await page.click("#quiz-give-up");
            assert.match(await takeMessage(page), /^This browser could not keep the card box .*: the answer was not recorded\.$/);
            assert.equal(await page.textContent("#quiz-recorded"), "Not recorded: this answer is not in the card box.");
            await settled(page, () => page.click("#quiz-end"));
        } finally {
            await devtools.send("Storage.overrideQuotaForOrigin", { origin });
        }
        assert.deepEqual(await shownCardBoxStats(page), before);
        const { recorded } = await answerOne(page, { type: "pattern", input: "C?T" });
        assert.equal(recorded, "Recorded: wrong, box 0, due again in 1 day.");
    });
});

describe("one card box file for the web app and tessaro-cli", () => {
    const app = sharedApp();

    test("an export from the web app is tessaro-cli's card box, with the same figures", async () => {
        const { page } = app;
        await answerOne(page, { type: "pattern", input: "C?TS" }, { typed: ["ACTS", "CAST", "CATS"] });
        await answerOne(page, { type: "pattern", input: "COST" });
        const shown = await shownCardBoxStats(page);
        const exported = await exportCardBox(page);
        assert.deepEqual(cliCardBoxStats(exported), shown);
        const other = scratchPath("other.sqlite");
        assert.equal(cli(other, "import", exported), `2 questions taken from ${exported}\n`);
        assert.deepEqual(cliCardBoxStats(other), shown);
        assert.deepEqual(rowsOf(other), rowsOf(exported));
    });

    test("a card box from tessaro-cli imports as tessaro-cli merges it, its due questions the longest overdue first",
         async () => {
        const { page } = app;
        // Questions due at different times, in an order that neither their
        // letters, their boxes nor their last answers give; a UK question and
        // one answered now, which are not the USA's due questions.
        const theirs = scratchPath("theirs.sqlite");
        cli(theirs, "add", "--dictionary", "USA", "OATS", "DOGS", "EMIT", "PLAY");
        cli(theirs, "add", "--dictionary", "UK", "COLOUR");
        cli(theirs, "answer", "--dictionary", "USA", "LIVE", "right");
        const day = 24 * 60 * 60;
        const now = Math.floor(Date.now() / 1000);
        for (const [prompt, box, lastSeen] of [["AOST", 2, now - 13 * day], ["DGOS", 0, now - 30 * day],
                                               ["EIMT", 3, now - 14 * day], ["ALPY", 0, now - 2 * day]])
            sqlite(theirs, `UPDATE question SET box = ${box}, last_seen = ${lastSeen}, right_count = ${box} ` +
                           `WHERE prompt = '${prompt}'`);
        const due = cli(theirs, "due", "--dictionary", "USA").split("\n").filter(Boolean);
        assert.deepEqual(due, ["DGOS", "AOST", "EIMT", "ALPY"]);

        const merged = scratchPath("merged.sqlite");
        copyFileSync(await exportCardBox(page), merged);
        cli(merged, "import", theirs);
        assert.equal(await importCardBox(page, theirs), "Imported: 6 questions and 1 answer.");
        assert.deepEqual(await shownCardBoxStats(page), cliCardBoxStats(merged));
        assert.deepEqual(rowsOf(await exportCardBox(page)), rowsOf(merged));

        await page.click("#study-due");
        await page.waitForSelector("#quiz-setup[open]");
        assert.equal(await page.textContent("#quiz-setup-words"),
                     "4 due questions of USA, the longest overdue first.");
        await settled(page, () => page.click("#quiz-start"));
        const asked = [];
        for (let more = true; more;) {
            asked.push(await page.textContent("#quiz-prompt"));
            await settled(page, () => page.click("#quiz-give-up"));
            more = (await page.textContent("#quiz-next")) === "Next";
            await settled(page, () => page.click("#quiz-next"));
        }
        assert.deepEqual(asked, due);
        await settled(page, () => page.click("#quiz-end"));
    });

    test("of a question both hold, the card answered later stays, and each answer is kept once", async () => {
        const { page } = app;
        const mine = await exportCardBox(page);
        // Theirs: one question answered later than mine, one earlier, one
        // new; an answer both hold twice in theirs, and one of theirs alone.
        const theirs = scratchPath("theirs.sqlite");
        copyFileSync(mine, theirs);
        const [later, earlier] = sqlite(mine, "SELECT prompt FROM question WHERE lexicon = 'USA' ORDER BY prompt LIMIT 2")
            .split("\n");
        sqlite(theirs, `UPDATE question SET box = 6, last_seen = last_seen + 1000, right_count = right_count + 9 ` +
                       `WHERE prompt = '${later}'; ` +
                       `UPDATE question SET box = 7, last_seen = 5, right_count = 40 WHERE prompt = '${earlier}'; ` +
                       "INSERT INTO answer SELECT * FROM answer LIMIT 1; " +
                       "INSERT INTO answer VALUES ('anagram', 'AEINRST', 'UK', 1000, 1, 1); " +
                       "INSERT INTO question VALUES ('anagram', 'AEINRST', 'UK', 1, 1000, 1000, 1, 0);");
        const merged = scratchPath("merged.sqlite");
        copyFileSync(mine, merged);
        assert.equal(cli(merged, "import", theirs), `2 questions taken from ${theirs}\n`);

        assert.equal(await importCardBox(page, theirs), "Imported: 2 questions and 2 answers.");
        assert.deepEqual(rowsOf(await exportCardBox(page)), rowsOf(merged));
        // Taken in again, the same file adds nothing.
        assert.equal(await importCardBox(page, theirs), "The card box already holds everything in that file.");
        assert.deepEqual(rowsOf(await exportCardBox(page)), rowsOf(merged));
    });

    // Each file is refused by tessaro-cli too, for the same reason.
    const REFUSED = [
        { name: "notes.txt", kind: "not a card box", make: (file) => writeFileSync(file, "QI\nZA\n") },
        { name: "empty.sqlite", kind: "not a card box", make: (file) => writeFileSync(file, "") },
        { name: "words.db", kind: "not a card box",
          make: (file) => sqlite(file, "CREATE TABLE word (text TEXT); INSERT INTO word VALUES ('QI');") },
        { name: "newer.sqlite", kind: "newer",
          make: (file) => {
              cli(file, "add", "--dictionary", "USA", "QI");
              sqlite(file, "PRAGMA user_version = 2");
          } },
        { name: "damaged.sqlite", kind: "damaged", make: (file) => ruinedCardBox(file, (bytes, pages) => {
              bytes.fill(0xa5, (pages - 3) * 4096, (pages - 1) * 4096);
              return bytes;
          }) },
        { name: "cut.sqlite", kind: "damaged",
          make: (file) => ruinedCardBox(file, (bytes, pages) => bytes.subarray(0, Math.floor(pages / 2) * 4096)) },
    ];
    for (const { name, kind, make } of REFUSED) {
        test(`${name} is refused (${kind}) and changes nothing`, async () => {
            const { page } = app;
            const file = scratchPath(name);
            make(file);
            const before = readFileSync(await exportCardBox(page));
            const target = scratchPath("target.sqlite");
            cli(target, "add", "--dictionary", "USA", "QI");
            const refused = cliCardBox(target, "import", file);
            assert.notEqual(refused.status, 0);
            const reason = refused.stderr.match(/is damaged \((.*)\): it was left as it is/)?.[1];
            const expected = {
                "not a card box": `${name} is not a card box: nothing was changed.`,
                newer: `${name} was made by a newer version of Pocket Tessaro: nothing was changed.`,
                damaged: `${name} is a damaged card box (${reason}): nothing was changed.`,
            }[kind];
            assert.match(refused.stderr, { "not a card box": /is not a card box/, newer: /newer version/,
                                           damaged: /is damaged/ }[kind]);
            assert.equal(await importCardBox(page, file, name), expected);
            assert.ok(readFileSync(await exportCardBox(page)).equals(before), "the card box is as it was");
        });
    }
});

// A card box of tessaro-cli's, big enough for pages of its own, its bytes
// then spoilt: spoil answers the bytes to write.
function ruinedCardBox(file, spoil) {
    const good = `${file}.good`;
    const run = cliCardBoxAdd(good, cliSearch({ type: "pattern", input: "???" }), "--dictionary", "USA");
    assert.equal(run.status, 0, run.stderr);
    const bytes = readFileSync(good);
    assert.ok(bytes.length >= 8 * 4096, "the card box should have pages to spoil");
    writeFileSync(file, spoil(bytes, bytes.length / 4096));
}
