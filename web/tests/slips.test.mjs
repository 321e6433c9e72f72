// Common slips get plain words: a search that finds nothing says so, with a
// hint when the input holds a character no word can hold; Fit with no board
// pattern names what is missing; a condition field that cannot be read is
// named beside it and the list on show stays.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
    cliSearch, cliSearchMessage, dismissMessage, messageText, openSearchForm, runCli, searchFromForm, settled, sharedApp,
    shownWords,
} from "./harness.mjs";

const HINT = "? stands for one letter, * for any run of letters";

// Searches that find nothing, with a character no word holds or without.
const NOTHING_FOUND = [
    { type: "pattern", input: "c.t" },
    { type: "anagram", input: "RETAIN_" },
    { type: "fit", input: "RETAIN?", board: "?A.E" },
    { type: "pattern", input: "QZX*" },
    { type: "build", input: "QZX" },
];

describe("a search that finds nothing", () => {
    const app = sharedApp();

    test("the cases find nothing, with and without the hint", () => {
        const messages = NOTHING_FOUND.map((search) => cliSearchMessage(search));
        assert.ok(messages.every(({ status }) => status === 1));
        assert.deepEqual([...new Set(messages.map(({ message }) => message.includes(HINT)))].sort(), [false, true]);
    });

    for (const search of NOTHING_FOUND) {
        test(`${search.type} ${search.input}${search.board ? ` on ${search.board}` : ""} says what tessaro-cli says`,
             async () => {
                 const { page } = app;
                 const { message } = cliSearchMessage(search);
                 await searchFromForm(page, search);
                 assert.equal(await messageText(page), message);
                 await dismissMessage(page);
                 assert.deepEqual(await shownWords(page), []);
                 // The page's rule is the core's, through the binding.
                 const holds = await page.evaluate(async (text) => {
                     const { ask } = await import("./core.js");
                     return (await ask("nonWordCharacter", { text })).holds;
                 }, search.board ? `${search.input}${search.board}` : search.input);
                 assert.equal(holds, message.includes(HINT));
             });
    }
});

describe("fit without a board pattern", () => {
    const app = sharedApp();

    test("names the missing board pattern, as tessaro-cli does", async () => {
        const { page } = app;
        const cli = runCli(["fit", "RETAIN?"]);
        assert.equal(cli.status, 2);
        assert.match(cli.stderr, /fit needs a rack and a board pattern/);
        await searchFromForm(page, { type: "fit", input: "RETAIN?", board: "" });
        assert.equal(await messageText(page),
                     "Fit needs a rack and a board pattern: type the board's squares in Board pattern.");
        await dismissMessage(page);
        assert.deepEqual(await shownWords(page), []);
        assert.equal(await page.textContent("#count"), "Number of words: 0");
    });
});

describe("a condition field that cannot be read", () => {
    const app = sharedApp();

    test("is named beside the field, and the list on show stays", async () => {
        const { page } = app;
        const search = { type: "build", input: "RETAIN?" };
        await searchFromForm(page, search);
        const words = await shownWords(page);
        assert.deepEqual(words, cliSearch(search));
        const count = await page.textContent("#count");
        const hash = new URL(page.url()).hash;
        const fault = cliSearchMessage({ ...search, conditions: { minLength: "x" } }).message.split("\n")[0];
        assert.match(fault, /^--min-length: /);

        await openSearchForm(page);
        if (!(await page.$eval("#conditions", (details) => details.open)))
            await page.click("#conditions summary");
        await page.fill("#min-length", "x");
        await page.press("#min-length", "Tab");
        await page.waitForSelector("#min-length-fault:not([hidden])");
        assert.equal(await page.textContent("#min-length-fault"), fault.replace(/^--min-length: /, ""));
        assert.equal(await page.getAttribute("#min-length", "aria-invalid"), "true");
        assert.deepEqual(await shownWords(page), words);
        assert.equal(await page.textContent("#count"), count);
        assert.equal(new URL(page.url()).hash, hash, "the address keeps the search on show");
        assert.equal(await page.isVisible("#message[open]"), false);

        // Put right, the field is clear again and the list follows it.
        await settled(page, async () => {
            await page.fill("#min-length", "8");
            await page.press("#min-length", "Tab");
        });
        assert.equal(await page.isVisible("#min-length-fault"), false);
        assert.equal(await page.getAttribute("#min-length", "aria-invalid"), null);
        assert.deepEqual(await shownWords(page), cliSearch({ ...search, conditions: { minLength: "8" } }));
        await page.fill("#min-length", "");
    });
});
