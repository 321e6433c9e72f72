// Study aids in the page: the probability order, hooks beside each word and a
// word's details sheet, each compared with tessaro-cli's answer; the
// definitions arrive piece by piece, are kept for offline use, and cost the
// first visit nothing.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { gzipSync } from "node:zlib";
import {
    PHONE, SITE, TABLET, cliCountText, cliSearch, hasNoHorizontalScroll, lexiconPath, openAddress, openSearchForm, runCli,
    searchFromForm, sharedApp, shownDefinitionLines, shownWords, visit,
} from "./harness.mjs";

const DEFINITIONS = join(SITE, "definitions");
const FIRST_VISIT_LIMIT_BYTES = 1e6;
const DefinitionsUnavailable =
    "The definitions could not be fetched. They are kept on this device once shown with a network: try again when online.";

function cliLines(args) {
    const run = runCli(args);
    if (run.status !== 0 && run.status !== 1)
        throw new Error(`tessaro-cli ${args.join(" ")}: ${run.stderr}`);
    return run.stdout.split("\n").filter((line) => line !== "");
}

// tessaro-cli's lines for the same search with --hooks: "s CARE drstx".
function cliHooked({ type, input, sort = "alphabet", smallCaps = false, dictionary = "USA" }) {
    return cliLines([type, "--lexicon", lexiconPath(dictionary), "--sort", sort, "--hooks",
                     ...(smallCaps ? ["--small-caps"] : []), "--", input]);
}

// What the sheet should show, from tessaro-cli define over the site's own
// definition pieces: the hooks line, the anagrams line, and each line of the
// definitions, its sources included.
function cliDetails(word, dictionary = "USA") {
    const [heading, hooks, anagrams, ...definitions] =
        cliLines(["define", "--lexicon", lexiconPath(dictionary), "--definitions", DEFINITIONS, "--", word]);
    return {
        word: heading,
        hooks: hooks.replace(/^hooks: /, ""),
        anagrams: anagrams.replace(/^anagrams: /, ""),
        definitions: definitions.map((line) => line.trim()),
    };
}

// Taps the listed word that reads as word once upper-cased (a blank's letter
// shows in lower case) and answers what its sheet shows.
async function tapWord(page, word) {
    const index = await page.$$eval("#words li", (items, wanted) =>
        items.findIndex((item) => item.textContent.toUpperCase() === wanted), word);
    assert.ok(index >= 0, `${word} is not listed`);
    await page.locator("#words li").nth(index).click();
    await page.waitForSelector("#details[open][data-ready]");
    return {
        word: await page.textContent("#details-word"),
        hooks: await page.textContent("#details-hooks"),
        anagrams: await page.textContent("#details-anagrams"),
        definitions: await shownDefinitionLines(page),
    };
}

async function closeDetails(page) {
    await page.click("#details button");
    await page.waitForSelector("#details:not([open])", { state: "attached" });
}

describe("probability order", () => {
    const app = sharedApp();

    const CASES = [
        { type: "build", input: "RETAIN??", sort: "probability" },  // cut: the most probable 4000
        { type: "anagram", input: "AEINRST?", sort: "probability", smallCaps: true, dictionary: "UK" },
        { type: "pattern", input: "C?T", sort: "probability", dictionary: "USA and UK" },
    ];
    for (const search of CASES) {
        test(`${search.type} ${search.input} (${search.dictionary || "USA"}) as tessaro-cli orders it`, async () => {
            const expected = cliSearch(search);
            assert.ok(expected.length > 0);
            await searchFromForm(app.page, search);
            assert.deepEqual(await shownWords(app.page), expected);
            assert.equal(await app.page.textContent("#count"), cliCountText(search));
        });
    }

    test("the address carries the order, and the choice is remembered with the hooks", async () => {
        const { page, server } = app;
        await searchFromForm(page, { type: "build", input: "RETAINS", sort: "probability" });
        assert.equal(new URL(page.url()).hash, "#build=RETAINS&sort=probability");
        await openSearchForm(page);
        await page.check("#hooks");
        await openAddress(page, `${server.url}#anagram=AEINRST&sort=length`);
        assert.equal(await page.inputValue("#sort"), "1");
        await openAddress(page, `${server.url}#anagram=AEINRST&sort=probability`);
        assert.equal(await page.inputValue("#sort"), "2");
        assert.deepEqual(await shownWords(page), cliHooked({ type: "anagram", input: "AEINRST", sort: "probability" }));
        await visit(page, server.url);
        assert.equal(await page.inputValue("#sort"), "2");
        assert.equal(await page.isChecked("#hooks"), true);
        await openSearchForm(page);
        await page.uncheck("#hooks");
    });
});

describe("hooks", () => {
    const app = sharedApp();

    const CASES = [
        { type: "pattern", input: "?I" },  // words with no front hooks, or no back hooks
        { type: "pattern", input: "CA??", sort: "length", dictionary: "UK" },
        { type: "build", input: "RETAIN??", smallCaps: true, dictionary: "USA and UK" },  // a full list of 4000
    ];
    for (const search of CASES) {
        test(`${search.type} ${search.input} with hooks as tessaro-cli --hooks prints it`, async () => {
            await openSearchForm(app.page);
            await app.page.check("#hooks");
            await searchFromForm(app.page, search);
            assert.deepEqual(await shownWords(app.page), cliHooked(search));
        });
    }

    test("ticked or cleared after a search, the list on show gains or loses its hooks", async () => {
        const { page } = app;
        const search = { type: "anagram", input: "AEINRST?", smallCaps: true };
        await openSearchForm(page);
        await page.uncheck("#hooks");
        await searchFromForm(page, search);
        await openSearchForm(page);
        await page.check("#hooks");
        await page.waitForFunction(() => document.querySelector("#words .hook") !== null);
        assert.deepEqual(await shownWords(page), cliHooked(search));
        await page.uncheck("#hooks");
        await page.waitForFunction(() => document.querySelector("#words .hook") === null);
        assert.deepEqual(await shownWords(page), cliSearch(search));
    });
});

// A word of its own, a regular inflection, an irregular one, one with two
// possible stems and one with none; CATS is tapped as shown with a blank.
const DETAIL_CASES = [
    { address: "#pattern=CARE", word: "CARE" },
    { address: "#anagram=TAC%3F&smallcaps=1", word: "CATS" },
    { address: "#pattern=WENT&dictionary=UK", word: "WENT", dictionary: "UK" },
    { address: "#pattern=HOPING", word: "HOPING" },
    { address: "#pattern=ANESTRI", word: "ANESTRI" },
];

for (const [size, viewport] of [["phone", PHONE], ["tablet", TABLET]]) {
    describe(`a word's details on a ${size}`, () => {
        const app = sharedApp({ viewport });

        for (const { address, word, dictionary } of DETAIL_CASES) {
            test(`tapping ${word} shows what tessaro-cli define says`, async () => {
                const { page, server } = app;
                await openAddress(page, server.url + address);
                assert.deepEqual(await tapWord(page, word), cliDetails(word, dictionary));
                const box = await page.$eval("#details", (sheet) => sheet.getBoundingClientRect().toJSON());
                assert.ok(box.left >= 0 && box.right <= viewport.width && box.bottom <= viewport.height,
                          "the sheet lies on the screen");
                assert.ok(await hasNoHorizontalScroll(page));
                await closeDetails(page);
            });
        }

        test("Enter on a word in focus opens its details", async () => {
            const { page, server } = app;
            await openAddress(page, `${server.url}#pattern=CA?E`);
            // The word itself, whether or not its hooks are shown beside it.
            const second = (await page.locator("#words li").nth(1).textContent()).match(/[A-Z]{2,}/)[0];
            await page.locator("#words li").nth(1).focus();
            await page.keyboard.press("Enter");
            await page.waitForSelector("#details[open][data-ready]");
            assert.equal(await page.textContent("#details-word"), second);
            await closeDetails(page);
        });

        test("Back closes the sheet and runs the search before", async () => {
            const { page, server } = app;
            await openAddress(page, `${server.url}#pattern=CARE`);
            await openAddress(page, `${server.url}#pattern=CATS`);
            await tapWord(page, "CATS");
            await page.goBack();
            await page.waitForSelector("#details:not([open])", { state: "attached" });
            await page.waitForFunction(() => document.querySelector("#words li")?.textContent === "CARE");
        });
    });
}

describe("definitions offline", () => {
    const app = sharedApp({}, { visitFirst: false });

    test("pieces once fetched are kept; a piece never fetched is said to be missing, never taken for none", async () => {
        const { page, browser, server } = app;
        const fetched = [];
        browser.context.on("request", (request) => {
            if (request.url().includes("/definitions/"))
                fetched.push(request.url());
        });
        await visit(page, server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        });
        assert.deepEqual(fetched, [], "the first visit fetches no definitions");
        await openAddress(page, `${server.url}#pattern=CATS`);
        const online = await tapWord(page, "CATS");
        assert.deepEqual(online, cliDetails("CATS"));

        await browser.context.setOffline(true);
        try {
            await visit(page, server.url);
            await openAddress(page, `${server.url}#pattern=CATS`);
            assert.deepEqual(await tapWord(page, "CATS"), online);
            await closeDetails(page);
            await openAddress(page, `${server.url}#pattern=ZEBRA`);
            const offline = await tapWord(page, "ZEBRA");
            assert.deepEqual(offline, { ...cliDetails("ZEBRA"), definitions: [DefinitionsUnavailable] });
            await closeDetails(page);
        } finally {
            await browser.context.setOffline(false);
        }
        assert.deepEqual(await tapWord(page, "ZEBRA"), cliDetails("ZEBRA"));
    });
});

describe("the first visit", () => {
    const app = sharedApp({ serviceWorkers: "block" }, { visitFirst: false });

    test("up to the first search's words it takes under 1 MB gzip, and no piece of the definitions", async () => {
        const { page, browser, server } = app;
        const files = new Set();
        browser.context.on("request", (request) => {
            const path = new URL(request.url()).pathname;
            if (request.url().startsWith(server.url))
                files.add(path.endsWith("/") ? `${path}index.html` : decodeURIComponent(path));
        });
        await openAddress(page, `${server.url}#pattern=C%3FT`);
        assert.ok([...files].some((file) => file.endsWith(".wasm")), "the core was fetched");
        assert.deepEqual([...files].filter((file) => file.includes("/definitions/")), []);
        const gzipBytes = [...files].reduce((sum, file) => sum + gzipSync(readFileSync(join(SITE, file)), { level: 9 }).length, 0);
        assert.ok(gzipBytes < FIRST_VISIT_LIMIT_BYTES, `the first visit takes ${gzipBytes} bytes gzip`);
    });
});
