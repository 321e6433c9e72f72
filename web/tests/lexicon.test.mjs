// The user's own lexicon: a damaged file gets the desktop's fixed message and
// leaves the app searching; a word list compiled here is kept for the next
// visit; opening a file either completes or leaves everything as it was.
import assert from "node:assert/strict";
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
    cliJudge, cliSearch, dismissMessage, lexiconPath, messageText, openAddress, openSearchForm, runCli, searchFromForm,
    settled, sharedApp, shownWords, takeMessage, visit,
} from "./harness.mjs";

const HEADER_SIZE = 64;
const MAX_KEPT_BYTES = HEADER_SIZE + 784_000;
const NOT_A_WORD_LIST = "This file is neither a lexicon (.wgd) nor a word list: nothing was changed.";
const NOT_KEPT = "This browser could not keep the lexicon (its storage may be full, or not allowed in this window): " +
                 "nothing was changed.";

const scratch = mkdtempSync(join(tmpdir(), "tessaro-lexicon-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

function scratchFile(name, bytes) {
    const file = join(scratch, name);
    writeFileSync(file, bytes);
    return file;
}

// What tessaro-cli says when it loads the same bytes: the desktop's loader's message.
function cliLoadMessage(bytes) {
    const run = runCli(["dump", scratchFile("damaged.wgd", bytes)]);
    assert.notEqual(run.status, 0, "the damaged file must not load");
    return run.stderr.trim();
}

// What tessaro-cli compile reports about the lines it skipped.
function cliSkippedReport(text) {
    const run = runCli(["compile", scratchFile("list.txt", text), "-o", join(scratch, "list.wgd")]);
    return run.stderr.split("\n").filter((line) => /^skipped |^ {2}line /.test(line)).join("\n");
}

function compiledLexicon(words) {
    const output = join(scratch, "small.wgd");
    const run = runCli(["compile", scratchFile("small.txt", words.join("\n")), "-o", output, "--title", "huge"]);
    assert.equal(run.status, 0, run.stderr);
    return readFileSync(output);
}

// A file of the given size that holds bytes at its start and zeros after
// them, without the zeros taking room on the disk.
function paddedFile(name, bytes, size) {
    const file = join(scratch, name);
    const fd = openSync(file, "w");
    try {
        writeSync(fd, bytes);
        writeSync(fd, Buffer.alloc(1), 0, 1, size - 1);
    } finally {
        closeSync(fd);
    }
    return file;
}

function damagedFiles() {
    const good = readFileSync(lexiconPath("USA"));
    const hugeCount = Buffer.from(good.subarray(0, 64));
    hugeCount.writeUInt32LE(10_000_000, 4);
    const badChild = Buffer.from(good);
    const rootAt = good.readUInt32LE(0) + 4;  // node 1, the root, after the header's node offset
    badChild.writeUInt32LE(0x3FFFFF, rootAt);  // the root names a run far past the array
    return [
        ["a header cut short", good.subarray(0, 40)],
        ["the nodes cut short", good.subarray(0, 1000)],
        ["more nodes than the store holds", hugeCount],
        ["a root that points outside the graph", badChild],
    ];
}

// The bytes the page keeps of the user's lexicon, however they were stored.
async function keptBytes(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open("tessaro");
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            const all = db.transaction("lexicons").objectStore("lexicons").getAll();
            all.onsuccess = () => {
                db.close();
                resolve(all.result.reduce((sum, value) => sum + (value?.byteLength ?? JSON.stringify(value).length), 0));
            };
        };
    }));
}

async function openFile(page, name, buffer, mimeType = "application/octet-stream") {
    await page.setInputFiles("#own-file", { name, mimeType, buffer: Buffer.from(buffer) });
}

async function ownLabel(page) {
    return page.$eval("#dictionary", (select) => select.querySelector('option[value="own"]')?.textContent ?? null);
}

// The Dictionary list's entries, in order, by their names.
async function dictionaryEntries(page) {
    return page.$$eval("#dictionary option", (options) => options.map((option) => option.textContent));
}

// Forget pressed on the own list in use, the question it asks answered with
// Cancel, Escape or Forget it; answers the question's words.
async function forget(page, answer) {
    if (!(await page.$eval("#own", (details) => details.open)))
        await page.click("#own summary");
    await page.click("#own-forget");
    await page.waitForSelector("#confirm[open]");
    const question = await page.textContent("#confirm-text");
    if (answer === "Escape")
        await page.keyboard.press("Escape");
    else
        await page.click(`#confirm button:has-text("${answer}")`);
    await page.waitForSelector("#confirm:not([open])", { state: "attached" });
    return question;
}

describe("your own lexicon", () => {
    const app = sharedApp();

    for (const [name, bytes] of damagedFiles()) {
        test(`${name}: the desktop's message, and the app still searches`, async () => {
            const expected = cliLoadMessage(bytes);
            await openFile(app.page, "damaged.wgd", bytes);
            assert.equal(await messageText(app.page), expected);
            await dismissMessage(app.page);
            assert.equal(await app.page.inputValue("#dictionary"), "1");
            await searchFromForm(app.page, { type: "pattern", input: "C?T" });
            assert.deepEqual(await shownWords(app.page), cliSearch({ type: "pattern", input: "C?T" }));
        });
    }

    test("a word list is compiled here, its skipped lines named as tessaro-cli names them, and kept", async () => {
        const { page } = app;
        const list = "zebra\ncat\n# a comment\ndog\nnot a word\ncafé\n";
        await openFile(page, "club.txt", list, "text/plain");
        assert.equal(await takeMessage(page), cliSkippedReport(list));
        assert.equal(await page.inputValue("#dictionary"), "own");
        assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club"], "a fourth entry, by its title");
        await searchFromForm(page, { type: "pattern", input: "*", dictionary: "club" });
        assert.deepEqual(await shownWords(page), ["CAT", "DOG", "ZEBRA"]);

        await visit(page, app.server.url);
        await page.click('nav button[data-view="about"]');
        await page.waitForFunction(() => document.getElementById("summary").textContent.includes("club"));
        assert.match(await page.textContent("#summary"), /^Lexicons:\n[^]*Your own word lists:\nclub\n {2}Your word list, 3 words/);
        await page.click('nav button[data-view="search"]');
        assert.equal(await page.inputValue("#dictionary"), "own");
        await searchFromForm(page, { type: "anagram", input: "TAC", dictionary: "club" });
        assert.deepEqual(await shownWords(page), ["CAT"]);
    });

    test("a file that is no word list is refused, and the lexicon kept before stays", async () => {
        const { page } = app;
        const png = Buffer.concat([Buffer.from("89504e470d0a1a0a0000000d49484452", "hex"), Buffer.alloc(200, 7)]);
        await openFile(page, "photo.png", png, "image/png");
        assert.equal(await takeMessage(page), NOT_A_WORD_LIST);
        assert.equal(await ownLabel(page), "club");
        assert.equal(await page.inputValue("#dictionary"), "own");
        await searchFromForm(page, { type: "pattern", input: "*", dictionary: "club" });
        assert.deepEqual(await shownWords(page), ["CAT", "DOG", "ZEBRA"]);
    });

    test("a list with no words is refused with its skipped lines", async () => {
        const { page } = app;
        const list = "1234\nnot a word\n";
        await openFile(page, "empty.txt", list, "text/plain");
        assert.equal(await takeMessage(page),
                     `${cliSkippedReport(list)}\n` +
                     "The word list holds no words: nothing was changed.");
        assert.equal(await ownLabel(page), "club");
        assert.equal(await page.inputValue("#dictionary"), "own");
    });

    test("a second list is an entry of its own; a list opened again under its title replaces it", async () => {
        const { page, server } = app;
        await openFile(page, "home.txt", "ox\nyak\n", "text/plain");
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own-2");
        assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club", "home"]);
        await openFile(page, "club.txt", "emu\ngnu\n", "text/plain");
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
        assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club", "home"]);

        // Each is kept, and an address names it by its key.
        for (const [key, words] of [["own", ["EMU", "GNU"]], ["own-2", ["OX", "YAK"]]]) {
            await visit(page, server.url);
            await openAddress(page, `${server.url}#pattern=*&dictionary=${key}`);
            assert.deepEqual(await shownWords(page), words, key);
        }
    });

    test("forgetting a list asks first: Cancel or Escape keep it, Forget it removes it alone", async () => {
        const { page } = app;
        assert.equal(await page.inputValue("#dictionary"), "own-2");
        for (const answer of ["Cancel", "Escape"]) {
            assert.match(await forget(page, answer), /\u201chome\u201d/, "the question names the list");
            assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club", "home"], answer);
            assert.equal(await page.inputValue("#dictionary"), "own-2", answer);
        }
        await settled(page, () => forget(page, "Forget it"));
        assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club"]);
        assert.equal(await page.inputValue("#dictionary"), "1", "the dictionary goes back to USA");
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "*" }), "the list on show follows");
        await visit(page, app.server.url);
        assert.deepEqual(await dictionaryEntries(page), ["USA", "UK", "USA and UK", "club"], "gone for good");

        await openSearchForm(page);
        await page.selectOption("#dictionary", { label: "club" });
        await forget(page, "Forget it");
        await page.waitForFunction(() => !document.querySelector('#dictionary option[value="own"]'));
        assert.equal(await page.inputValue("#dictionary"), "1");
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T" }));
    });
});

// The records earlier versions kept, by name: the first kept name, entry and
// the whole file in one; the next, the name and entry apart from the bytes,
// already cut to the header and nodes.
const EARLIER_RECORDS = [
    ["one record with the whole file", (bytes) => ({ own: { bytes, label: "old club", entry: "old club\n" } })],
    ["a name record and a bytes record", (bytes) => ({ "own-info": { label: "old club", entry: "old club\n" },
                                                       "own-bytes": bytes })],
];

describe("a list kept by an earlier version", () => {
    const app = sharedApp({ serviceWorkers: "block" });

    for (const [name, records] of EARLIER_RECORDS) {
        test(`kept as ${name}, it is moved once, cut to the header and nodes, and still chosen by its name`, async () => {
            const { page } = app;
            const small = compiledLexicon(["CAT", "DOG", "ZEBRA"]);
            const padded = Buffer.concat([small, Buffer.alloc(200_000)]);
            const bytes = name.includes("whole") ? padded : small;
            await page.evaluate(([kept, raw]) => new Promise((resolve, reject) => {
                const request = indexedDB.open("tessaro", 1);
                request.onerror = () => reject(request.error);
                request.onsuccess = () => {
                    const db = request.result;
                    const transaction = db.transaction("lexicons", "readwrite");
                    const store = transaction.objectStore("lexicons");
                    store.clear();
                    const buffer = new Uint8Array(raw).buffer;
                    for (const [key, value] of Object.entries(kept))
                        store.put(value === "BYTES" ? buffer : value.bytes === "BYTES" ? { ...value, bytes: buffer } : value,
                                  key);
                    transaction.oncomplete = () => { db.close(); resolve(); };
                    transaction.onabort = () => reject(transaction.error);
                };
            }), [records("BYTES"), [...bytes]]);
            await visit(page, app.server.url);
            assert.deepEqual(await page.$$eval("#dictionary option", (options) => options.map((option) => option.text)),
                             ["USA", "UK", "USA and UK", "old club"]);
            assert.ok(await keptBytes(page) < small.length + 1000);
            await searchFromForm(page, { type: "pattern", input: "*", dictionary: "old club" });
            assert.deepEqual(await shownWords(page), ["CAT", "DOG", "ZEBRA"]);
            await openAddress(page, `${app.server.url}#pattern=C*&dictionary=own`);
            assert.deepEqual(await shownWords(page), ["CAT"], "an address of the earlier version opens it");
        });
    }
});

describe("huge files", () => {
    const app = sharedApp({ serviceWorkers: "block" });
    const GiB = 1024 ** 3;

    test("of a 1 GiB lexicon only the header and the nodes are read and kept", async (t) => {
        const { page } = app;
        const small = compiledLexicon(["CAT", "DOG", "ZEBRA"]);
        const started = performance.now();
        await page.setInputFiles("#own-file", paddedFile("huge.wgd", small, GiB));
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
        t.diagnostic(`opened in ${Math.round(performance.now() - started)} ms`);
        assert.ok(await keptBytes(page) <= MAX_KEPT_BYTES + 1000);
        await searchFromForm(page, { type: "pattern", input: "*", dictionary: "huge" });
        assert.deepEqual(await shownWords(page), ["CAT", "DOG", "ZEBRA"]);

        // A later start with a default dictionary chosen reads none of it.
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        const restarted = performance.now();
        await visit(page, app.server.url);
        t.diagnostic(`the next start took ${Math.round(performance.now() - restarted)} ms`);
        assert.equal(await ownLabel(page), "huge");
    });

    for (const [name, message] of [["zeros.wgd", "Lexicon file damaged."], ["zeros.txt", NOT_A_WORD_LIST]]) {
        test(`a 3 GiB file of zeros called ${name} gets a message`, async () => {
            const { page } = app;
            await page.setInputFiles("#own-file", paddedFile(name, Buffer.alloc(0), 3 * GiB));
            assert.equal(await takeMessage(page), message);
            assert.equal(await ownLabel(page), "huge");
        });
    }

    test("a long compile shows how far it is and can be cancelled, leaving all as it was", async () => {
        const { page } = app;
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        // Ten million distinct five-letter lines: far more than a lexicon holds.
        const lines = Buffer.alloc(10_000_000 * 6);
        for (let i = 0, at = 0; i < 10_000_000; ++i) {
            for (let k = 4, n = i; k >= 0; --k, n = Math.floor(n / 26))
                lines[at + k] = 97 + (n % 26);
            lines[at + 5] = 10;
            at += 6;
        }
        await page.setInputFiles("#own-file", scratchFile("many.txt", lines));
        await page.waitForSelector("#progress[open]");
        await page.waitForFunction(() => /\d+%|Compiling/.test(document.getElementById("progress-text").textContent));
        await page.click("#progress-cancel");
        await page.waitForSelector("#progress:not([open])", { state: "attached" });
        await page.waitForSelector("#loading", { state: "hidden" });
        assert.equal(await page.inputValue("#dictionary"), "1");
        assert.equal(await ownLabel(page), "huge");
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T" }));
    });
});

describe("a browser that cannot keep the lexicon", () => {
    const app = sharedApp({ serviceWorkers: "block" });

    before(async () => {
        const devtools = await app.browser.context.newCDPSession(app.page);
        await devtools.send("Storage.overrideQuotaForOrigin", { origin: new URL(app.server.url).origin,
                                                                quotaSize: 300 * 1024 });
    });

    test("says so, and the dictionary in use stays the one judged by", async () => {
        const { page } = app;
        const uk = readFileSync(lexiconPath("UK"));
        assert.ok(uk.length > 300 * 1024);
        await openFile(page, "UK.wgd", uk);
        assert.equal(await takeMessage(page), NOT_KEPT);
        assert.equal(await page.inputValue("#dictionary"), "1");
        assert.equal(await ownLabel(page), null);

        await page.click('nav button[data-view="judge"]');
        assert.equal(await page.$eval("#judge-dictionary", (choice) => choice.selectedOptions[0].textContent), "USA");
        await page.fill("#play", "COLOUR");
        await openAddress(page, `${app.server.url}#judge=COLOUR`);
        assert.equal(cliJudge("COLOUR", "USA"), "Play is NOT Acceptable");
        assert.equal(await page.textContent("#verdict-text"), "Play is NOT Acceptable");
    });
});
