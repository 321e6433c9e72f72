// Study lists in the page at a phone's size: ranks, study conditions, the
// alphagram view and side marks give tessaro-cli's lines; a long answer
// reads a page of 4000 at a time, the pages together being tessaro-cli's
// --all; the list follows each choice made after a search; and Copy, Share
// and Download carry the words bare.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    DOCS, cliCountText, cliSearch, cliSearchMessage, hasNoHorizontalScroll, openAddress, openSearchForm, searchFromForm,
    setConditions, settled, sharedApp, shownWords, takeMessage, visit,
} from "./harness.mjs";

// tessaro-cli's lines as the page shows them: its fields a space apart.
function cliLines(search) {
    return cliSearch(search).map((line) => line.replaceAll("\t", " "));
}

// The count the page shows counts words, in the alphagram view too.
function cliWordCount(search) {
    return cliCountText({ ...search, alphagrams: false });
}

async function openListView(page) {
    await openSearchForm(page);
    if (!(await page.$eval("#list-view", (details) => details.open)))
        await page.click("#list-view summary");
}

// Sets how the list shows its words. Hooks and ranks wait while the view is
// alphagrams, and a side's mark needs "USA and UK": each is set while it
// can be.
async function chooseListView(page, { hooks = false, ranks = false, sides = false, alphagrams = false }) {
    await openListView(page);
    await page.selectOption("#view", "words");
    await page.setChecked("#hooks", hooks);
    await page.setChecked("#ranks", ranks);
    if (!(await page.isDisabled("#sides")))
        await page.setChecked("#sides", sides);
    await page.selectOption("#view", alphagrams ? "alphagrams" : "words");
}

// A search typed in the form with its list's choices set first.
async function searchWithView(page, search) {
    await openSearchForm(page);
    await page.click("#clear");
    await page.selectOption("#dictionary", { label: search.dictionary || "USA" });
    await chooseListView(page, search);
    await searchFromForm(page, search);
}

function hashOf(page) {
    return new URL(page.url()).hash;
}

describe("ranks, study conditions, alphagrams and side marks as tessaro-cli gives them", () => {
    const app = sharedApp();

    const CASES = [
        { type: "anagram", input: "AEINRST?", sort: "probability", ranks: true },
        { type: "build", input: "RETAINS", sort: "length", dictionary: "UK", ranks: true, hooks: true },
        { type: "pattern", input: "???????", sort: "probability", ranks: true, conditions: { maxRank: "50" } },
        { type: "pattern", input: "??????", sort: "length",
          conditions: { minRank: "100", maxRank: "300", minAnagrams: "2", maxAnagrams: "4" } },
        // Cut at 4000: the count names every word the conditions let through.
        { type: "pattern", input: "*", conditions: { minAnagrams: "4" } },
        { type: "build", input: "RETAINS", alphagrams: true, conditions: { minAnagrams: "3" } },
        { type: "anagram", input: "AEINRST??", sort: "length", smallCaps: true, alphagrams: true },
        { type: "pattern", input: "*OUR", dictionary: "USA and UK", sides: true, ranks: true },
        { type: "pattern", input: "COLO*", dictionary: "USA and UK", sides: true, hooks: true },
    ];
    for (const search of CASES) {
        const shown = ["ranks", "hooks", "alphagrams", "sides"].filter((name) => search[name]).join(", ");
        test(`${search.type} ${search.input} (${search.dictionary || "USA"}, ${search.sort || "alphabet"}, ` +
             `${shown || "words"}, ${JSON.stringify(search.conditions ?? {})})`, async () => {
            const { page } = app;
            const expected = cliLines(search);
            assert.ok(expected.length > 0, "the case should find words");
            await searchWithView(page, search);
            assert.deepEqual(await shownWords(page), expected);
            assert.equal(await page.textContent("#count"), cliWordCount(search));
            assert.equal(await page.isVisible("#sides-legend"), Boolean(search.sides));
            assert.ok(await hasNoHorizontalScroll(page));
        });
    }

    test("a side's mark is offered with USA and UK alone", async () => {
        const { page } = app;
        await openListView(page);
        for (const [dictionary, enabled] of [["USA", false], ["UK", false], ["USA and UK", true]]) {
            await page.selectOption("#dictionary", { label: dictionary });
            assert.equal(await page.isDisabled("#sides"), !enabled, dictionary);
        }
    });

    for (const [name, conditions] of [
        ["ranks", { minRank: "500", maxRank: "20" }],
        ["anagrams", { minAnagrams: "3", maxAnagrams: "2" }],
    ]) {
        test(`a least number of ${name} above the greatest is refused in tessaro-cli's words`, async () => {
            const { page } = app;
            const search = { type: "pattern", input: "C?T*", conditions };
            const { status, message } = cliSearchMessage(search);
            assert.equal(status, 2);
            await searchFromForm(page, search);
            assert.equal(await takeMessage(page), message);
            assert.deepEqual(await shownWords(page), []);
        });
    }

    for (const typed of ["0", "12A", "-3", "1.5"]) {
        test(`a rank typed as ${typed} is named, never read as another number`, async () => {
            const { page } = app;
            await searchFromForm(page, { type: "pattern", input: "C?T", conditions: { maxRank: typed } });
            assert.equal(await takeMessage(page), "a rank or a number of anagrams must be a whole number, 1 or more");
            assert.deepEqual(await shownWords(page), []);
        });
    }

    test("the address carries the study conditions and the view; the choices are remembered", async () => {
        const { page, server } = app;
        const search = { type: "build", input: "RETAINS", alphagrams: true,
                         conditions: { minRank: "2", maxAnagrams: "5", minAnagrams: "2" } };
        await searchWithView(page, search);
        const hash = "#build=RETAINS&min-rank=2&min-anagrams=2&max-anagrams=5&view=alphagrams";
        assert.equal(hashOf(page), hash);
        await chooseListView(page, { ranks: true, hooks: true });
        await openAddress(page, `${server.url}${hash}`);
        assert.deepEqual(await shownWords(page), cliLines(search));
        await visit(page, server.url);
        assert.equal(await page.inputValue("#view"), "alphagrams");
        assert.equal(await page.isChecked("#ranks"), true);
        await openAddress(page, `${server.url}#build=RETAINS&max-rank=3`);
        assert.equal(await page.inputValue("#view"), "words", "an address without a view shows words");
        assert.equal(await page.inputValue("#max-rank"), "3");
        assert.match(await page.textContent("#conditions-shown"), /ranks to 3/);
        assert.deepEqual(await shownWords(page), cliLines({ type: "build", input: "RETAINS", ranks: true, hooks: true,
                                                            conditions: { maxRank: "3" } }));
        await chooseListView(page, {});
    });

    // As a phone shows an answer: the form folded to its question, the list under it.
    test("pictures: probability order with ranks, and the alphagram view", async () => {
        const { page } = app;
        await searchWithView(page, { type: "anagram", input: "AEINRST?", sort: "probability", ranks: true });
        await page.screenshot({ path: join(DOCS, "web-ranks.png") });
        await searchWithView(page, { type: "anagram", input: "AEINRST?", alphagrams: true });
        await page.screenshot({ path: join(DOCS, "web-alphagrams.png") });
        await chooseListView(page, {});
    });
});

describe("the list follows the choices made after a search", () => {
    const app = sharedApp();

    // Each choice in turn, made on the list on show, and the search the list
    // then answers: never with Search pressed again. A choice that leaves no
    // words, or that the command line refuses, says so in the count's place.
    const leave = (selector, value) => async (page) => {
        await page.fill(selector, value);
        await page.press(selector, "Tab");
    };
    const STEPS = [
        ["the order", (page) => page.selectOption("#sort", { label: "Probability" }), { sort: "probability" }],
        ["small caps", (page) => page.check("#smallcaps"), { smallCaps: true }],
        ["a least length", leave("#min-length", "6"), { conditions: { minLength: "6" } }],
        ["a greatest rank", leave("#max-rank", "200"), { conditions: { minLength: "6", maxRank: "200" } }],
        ["a least rank above it", leave("#min-rank", "300"),
         { conditions: { minLength: "6", maxRank: "200", minRank: "300" } }],
        ["no least rank", leave("#min-rank", ""), { conditions: { minLength: "6", maxRank: "200" } }],
        ["a least length past every word", leave("#min-length", "9"), { conditions: { minLength: "9", maxRank: "200" } }],
        ["a least length of 6 again", leave("#min-length", "6"), { conditions: { minLength: "6", maxRank: "200" } }],
        ["the dictionary", (page) => page.selectOption("#dictionary", { label: "UK" }), { dictionary: "UK" }],
        ["ranks", (page) => page.check("#ranks"), { ranks: true }],
        ["hooks", (page) => page.check("#hooks"), { hooks: true }],
        ["the alphagram view", (page) => page.selectOption("#view", "alphagrams"),
         { alphagrams: true, ranks: false, hooks: false }],
        ["the word view", (page) => page.selectOption("#view", "words"), { alphagrams: false, ranks: true, hooks: true }],
        ["USA and UK", (page) => page.selectOption("#dictionary", { label: "USA and UK" }), { dictionary: "USA and UK" }],
        ["side marks", (page) => page.check("#sides"), { sides: true }],
        ["no least length", leave("#min-length", ""), { conditions: { maxRank: "200" } }],
    ];

    test("each choice shows the new list at once, and the address follows", async () => {
        const { page } = app;
        let search = { type: "build", input: "RETAIN?" };
        await chooseListView(page, {});
        await searchFromForm(page, search);
        assert.deepEqual(await shownWords(page), cliLines(search));
        await openSearchForm(page);
        if (!(await page.$eval("#conditions", (details) => details.open)))
            await page.click("#conditions summary");
        const before = await page.evaluate(() => history.length);
        const statuses = new Set();
        for (const [name, choose, change] of STEPS) {
            search = { ...search, ...change };
            await settled(page, () => choose(page));
            const { status, message } = cliSearchMessage(search);
            statuses.add(status);
            if (status === 0) {
                assert.deepEqual(await shownWords(page), cliLines(search), name);
                assert.equal(await page.textContent("#count"), cliWordCount(search), name);
            } else {
                assert.deepEqual(await shownWords(page), [], name);
                assert.equal(await page.textContent("#count"), message, name);
                assert.equal(await page.isVisible("#message[open]"), false, `${name}: no box takes the focus`);
            }
        }
        assert.deepEqual([...statuses].sort(), [0, 1, 2], "the steps find words, find none, and are refused");
        assert.equal(hashOf(page), "#build=RETAIN%3F&sort=probability&smallcaps=1&dictionary=USA%20and%20UK&max-rank=200");
        assert.equal(await page.evaluate(() => history.length), before, "a choice replaces the entry on show");
        assert.equal(await page.isVisible("#sides-legend"), true);
        await chooseListView(page, {});
    });

    test("after Clear no choice searches: the empty input stays empty", async () => {
        const { page } = app;
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        await openSearchForm(page);
        await page.click("#clear");
        const hash = hashOf(page);
        await page.selectOption("#sort", { label: "Word Length" });
        await page.selectOption("#dictionary", { label: "UK" });
        await setConditions(page, { minLength: "3" });
        await page.press("#min-length", "Tab");
        await settled(page, () => page.check("#ranks"));
        assert.deepEqual(await shownWords(page), []);
        assert.equal(await page.textContent("#count"), "Number of words: 0");
        assert.equal(await page.isVisible("#message[open]"), false);
        assert.equal(hashOf(page), hash);
        await page.uncheck("#ranks");
    });
});

describe("pages of a long answer", () => {
    const app = sharedApp();

    // Next to the end, checking each page's count and address on the way.
    async function readAllPages(page, search) {
        const pages = [await shownWords(page)];
        const total = cliSearch({ ...search, all: true }).length;
        assert.equal(await page.textContent("#count"), cliCountText(search));
        while (!(await page.isDisabled("#next"))) {
            await settled(page, () => page.click("#next"));
            const start = pages.flat().length;
            pages.push(await shownWords(page));
            const number = pages.length;
            assert.equal(await page.textContent("#count"),
                         `Words ${start + 1} to ${start + pages.at(-1).length} of ${total.toLocaleString("en-US")}`);
            assert.match(hashOf(page), new RegExp(`&page=${number}$`));
            if (number === 2 && search.input === "*")
                await page.screenshot({ path: join(DOCS, "web-page-2.png") });
        }
        return pages;
    }

    test("Next through pattern * gives every word of tessaro-cli pattern --all '*', in order", async () => {
        const { page } = app;
        const search = { type: "pattern", input: "*" };
        await searchFromForm(page, search);
        const pages = await readAllPages(page, search);
        assert.ok(pages.length > 2);
        assert.ok(pages.slice(0, -1).every((words) => words.length === 4000));
        assert.deepEqual(pages.flat(), cliSearch({ ...search, all: true }));
        assert.equal(await page.isVisible("#next-end"), true, "the pager is at the list's end too");
    });

    for (const sort of ["length", "probability", "alphabet"]) {
        test(`by ${sort}, Next and Previous, and Back, step through tessaro-cli's --all`, async () => {
            const { page } = app;
            const search = { type: "build", input: "RETAIN??", sort };
            await searchFromForm(page, search);
            const pages = await readAllPages(page, search);
            assert.deepEqual(pages.flat(), cliSearch({ ...search, all: true }));
            for (let number = pages.length - 1; number >= 1; --number) {
                await settled(page, () => page.click("#previous-end"));
                assert.deepEqual(await shownWords(page), pages[number - 1], `Previous to page ${number}`);
            }
            assert.equal(await page.isDisabled("#previous"), true);
            await settled(page, () => page.click("#next"));
            await settled(page, () => page.click("#next"));
            await settled(page, () => page.goBack());
            assert.deepEqual(await shownWords(page), pages[1], "Back to the second page");
        });
    }

    test("a page the answer does not reach shows its last page; a choice starts again at the first", async () => {
        const { page, server } = app;
        const search = { type: "build", input: "RETAIN??", sort: "length" };
        const all = cliSearch({ ...search, all: true });
        await openAddress(page, `${server.url}#build=RETAIN%3F%3F&sort=length&page=40`);
        const last = Math.ceil(all.length / 4000);
        assert.equal(hashOf(page), `#build=RETAIN%3F%3F&sort=length&page=${last}`);
        assert.deepEqual(await shownWords(page), all.slice((last - 1) * 4000));
        await openSearchForm(page);
        await settled(page, () => page.selectOption("#sort", { label: "Alphabet" }));
        assert.equal(hashOf(page), "#build=RETAIN%3F%3F");
        assert.deepEqual(await shownWords(page), cliSearch({ ...search, sort: "alphabet" }));
    });
});

describe("Copy, Share and Download carry bare words", () => {
    const app = sharedApp({ permissions: ["clipboard-read", "clipboard-write"], acceptDownloads: true });

    async function download(page) {
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
        return { name: file.suggestedFilename(), text: readFileSync(await file.path(), "utf8") };
    }

    test("with small caps, hooks, ranks and marks on show, the words alone, as capitals", async () => {
        const { page, browser, server } = app;
        await browser.context.addInitScript(() => {
            navigator.share = async (data) => {
                window.sharedData = data;
            };
        });
        await visit(page, server.url);
        const search = { type: "anagram", input: "COLOR?", smallCaps: true, dictionary: "USA and UK",
                         hooks: true, ranks: true, sides: true };
        await searchWithView(page, search);
        assert.deepEqual(await shownWords(page), cliLines(search));
        const bare = cliSearch({ ...search, smallCaps: false, hooks: false, ranks: false, sides: false });
        assert.ok(bare.includes("COLOUR") && bare.includes("COLORS"), "words of each side, with a blank's letter");

        await page.click("#copy");
        await page.waitForSelector("#copied:not([hidden])");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), bare.join("\n"));
        await page.click("#share");
        await page.waitForFunction(() => window.sharedData !== undefined);
        assert.equal(await page.evaluate(() => window.sharedData.text), bare.join("\n"));
        assert.deepEqual(await download(page), { name: "tessaro-anagram-COLOR_.txt", text: `${bare.join("\n")}\n` });
        await chooseListView(page, {});
    });

    test("in the alphagram view a row a line; on a later page that page's words", async () => {
        const { page } = app;
        const search = { type: "anagram", input: "AEINRST?", smallCaps: true, alphagrams: true };
        await searchWithView(page, search);
        const rows = cliSearch({ ...search, smallCaps: false });
        assert.deepEqual(await download(page), { name: "tessaro-anagram-AEINRST_-alphagrams.txt",
                                                 text: `${rows.join("\n")}\n` });
        await page.click("#copy");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                     rows.flatMap((row) => row.split(" ").slice(1)).join("\n"));

        await chooseListView(page, {});
        const long = { type: "pattern", input: "*ING", sort: "length" };
        await searchFromForm(page, long);
        await settled(page, () => page.click("#next"));
        const secondPage = cliSearch({ ...long, all: true }).slice(4000, 8000);
        assert.deepEqual(await download(page), { name: "tessaro-pattern-_ING-page-2.txt",
                                                 text: `${secondPage.join("\n")}\n` });
    });
});
