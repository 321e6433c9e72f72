// The searches in the page give tessaro-cli's words, order, count and marking,
// typed and pressed as a user does or opened from an address.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
    cliCountText, cliSearch, cliSearchMessage, dismissMessage, markedLetters, messageText, openAddress, openSearchForm,
    searchFromForm, settled, sharedApp, shownWords,
} from "./harness.mjs";

const CASES = [
    { type: "pattern", input: "C?T" },
    { type: "pattern", input: "c[aou]t*", sort: "length" },
    { type: "pattern", input: "Q U *", submit: "enter" },
    { type: "pattern", input: "*ING" },  // more than the list holds: the first 4000
    { type: "pattern", input: "*ING", sort: "length" },  // and the longest 4000
    { type: "pattern", input: "???????" },  // the words past the list counted a letter position at a time
    { type: "pattern", input: "*\\(??\\)\\1", dictionary: "UK" },
    // Too costly to count to the end: the count says how many it reached.
    { type: "pattern", input: "*\\(?*\\)\\(?*\\)\\2\\1*", dictionary: "USA and UK" },
    { type: "anagram", input: "AEINRST?", smallCaps: true },
    { type: "anagram", input: "RETAINS*", sort: "length", dictionary: "USA and UK" },
    { type: "anagram", input: "aeinrst", submit: "enter" },
    { type: "build", input: "RETAIN??", smallCaps: true, sort: "length", dictionary: "UK" },
    { type: "build", input: "QI" },
];

function lowerRuns(word) {
    return (word.match(/[a-z]/g) || []).join("");
}

describe("searches", () => {
    const app = sharedApp();

    for (const search of CASES) {
        const name = `${search.type} ${search.input} (${search.sort || "alphabet"}, ${search.dictionary || "USA"}` +
                     `${search.smallCaps ? ", small caps" : ""})`;
        test(name, async () => {
            const expected = cliSearch(search);
            assert.ok(expected.length > 0, "the case should find words");
            await searchFromForm(app.page, search);
            assert.deepEqual(await shownWords(app.page), expected);
            assert.equal(await app.page.textContent("#count"), cliCountText(search));
            assert.deepEqual(await markedLetters(app.page), expected.map(lowerRuns));
        });
    }

    test("longest first past the list's limit starts with the longest word of the whole answer", async () => {
        const search = { type: "build", input: "RETAIN??", sort: "length" };
        const all = cliSearch(search);
        await searchFromForm(app.page, search);
        const shown = await shownWords(app.page);
        assert.equal(shown.length, 4000);
        assert.equal(shown[0].length, 8, "an eight-letter word comes first");
        assert.ok(shown.includes("TERMINAL"));
        assert.match(await app.page.textContent("#count"), /^Number of words: 4000 of [\d,]+$/);
        assert.deepEqual(shown, all);
        // On one line, whole.
        const box = await app.page.$eval("#count", (e) => ({ height: e.clientHeight, scroll: e.scrollWidth, width: e.clientWidth,
                                                             line: parseFloat(getComputedStyle(e).lineHeight) || 0 }));
        assert.ok(box.scroll <= box.width, "the count is cut off");
        assert.ok(box.line === 0 || box.height < 2 * box.line, "the count takes more than one line");
    });

    test("a search that finds nothing says so and shows no words", async () => {
        await searchFromForm(app.page, { type: "pattern", input: "QXZ*" });
        assert.equal(await messageText(app.page), "There are no matching words.");
        await dismissMessage(app.page);
        assert.equal(await app.page.textContent("#count"), "Number of words: 0");
        assert.deepEqual(await shownWords(app.page), []);
    });

    for (const input of ["C[AO", "\\(C?T", "C\\1"]) {
        test(`the malformed pattern ${input} is named as tessaro-cli names it`, async () => {
            const { status, message } = cliSearchMessage({ type: "pattern", input });
            assert.equal(status, 2);
            await searchFromForm(app.page, { type: "pattern", input });
            assert.equal(await messageText(app.page), message);
            await dismissMessage(app.page);
            assert.deepEqual(await shownWords(app.page), []);
        });
    }

    // Typed text is made Latin-1 before it is searched, and counted in
    // characters: an accented letter is no letter of a word, never a byte of one.
    for (const search of [{ type: "pattern", input: "[É]AT" }, { type: "pattern", input: "?[É]T" },
                          { type: "pattern", input: `[${"É".repeat(123)}A]T` }, { type: "anagram", input: "ÉTAC" },
                          { type: "build", input: "CATÉ" }]) {
        test(`${search.type} ${search.input.slice(0, 12)} (${search.input.length} characters) as tessaro-cli answers`,
             async () => {
                 const expected = cliSearch(search);
                 await searchFromForm(app.page, search);
                 if (expected.length === 0) {
                     assert.equal(await messageText(app.page), cliSearchMessage(search).message);
                     await dismissMessage(app.page);
                 }
                 assert.deepEqual(await shownWords(app.page), expected);
             });
    }

    test("small caps are off for patterns and the check box cannot be used", async () => {
        await openSearchForm(app.page);
        await app.page.click('.segments label:has-text("Pattern")');
        assert.equal(await app.page.isDisabled("#smallcaps"), true);
        await app.page.click('.segments label:has-text("Anagram")');
        assert.equal(await app.page.isDisabled("#smallcaps"), false);
    });

    test("Clear empties the input, the list and the count", async () => {
        await searchFromForm(app.page, { type: "pattern", input: "C?T" });
        await openSearchForm(app.page);
        await app.page.click("#clear");
        assert.equal(await app.page.inputValue("#input"), "");
        assert.equal(await app.page.textContent("#count"), "Number of words: 0");
        assert.deepEqual(await shownWords(app.page), []);
    });
});

describe("the address", () => {
    const app = sharedApp({}, { visitFirst: false });

    test("opening an address runs its search", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#anagram=AEINRST%3F&sort=length&smallcaps=1&dictionary=UK`);
        const expected = cliSearch({ type: "anagram", input: "AEINRST?", sort: "length", smallCaps: true,
                                     dictionary: "UK" });
        assert.deepEqual(await shownWords(page), expected);
        assert.equal(await page.inputValue("#dictionary"), "2");
        assert.equal(await page.inputValue("#sort"), "1");
    });

    test("each search updates the address, and going back runs the one before", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#pattern=C%3FT`);
        await searchFromForm(page, { type: "build", input: "RETAINS", submit: "enter" });
        assert.equal(new URL(page.url()).hash, "#build=RETAINS");
        assert.deepEqual(await shownWords(page), cliSearch({ type: "build", input: "RETAINS" }));

        await settled(page, () => page.goBack());
        assert.equal(new URL(page.url()).hash, "#pattern=C%3FT");
        assert.equal(await page.inputValue("#input"), "C?T");
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T" }));
    });

    test("a plus in the address stays a pattern operator", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#pattern=BO+K`);
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "BO+K" }));
    });
});

// An address's input, board or condition longer than the search takes is
// refused in the command line's words, never cut to fit and searched: cut,
// it would be another question, answered as if it were this one.
describe("an address longer than the search takes", () => {
    const app = sharedApp();
    const stars = "*".repeat(127);
    const blanks = "?".repeat(127);
    const refused = cliSearchMessage({ type: "pattern", input: `${stars}Q` });

    test("the command line refuses such an input", () => {
        assert.deepEqual(refused, { status: 2, message: "the input is longer than 127 characters" });
        assert.deepEqual(cliSearchMessage({ type: "fit", input: "RETAIN?", board: `${stars}E` }), refused);
        assert.deepEqual(cliSearchMessage({ type: "pattern", input: "É".repeat(128) }), refused);
    });

    for (const [name, hash] of [
        ["a pattern of 128 characters", `pattern=${encodeURIComponent(`${stars}Q`)}`],
        ["a pattern of 128 accented letters", `pattern=${encodeURIComponent("É".repeat(128))}`],
        ["a pattern of 128 characters outside Latin-1", `pattern=${encodeURIComponent("\u{1F600}".repeat(128))}`],
        ["a rack of a mebibyte", `anagram=${"A".repeat(1 << 20)}`],
        ["a board pattern of 128 characters", `fit=RETAIN%3F&board=${encodeURIComponent(`${stars}E`)}`],
        ["letters to exclude, 128 of them", `build=${encodeURIComponent(blanks)}&exclude=${"Z".repeat(127)}E`],
        ["letters to include, 128 of them", `build=RETAINS&include=${"Z".repeat(127)}R`],
        ["a length of 128 characters", `build=RETAINS&min-length=${"0".repeat(127)}7`],
    ]) {
        test(`${name} is refused and nothing is searched`, async () => {
            const { page, server } = app;
            await searchFromForm(page, { type: "pattern", input: "C?T" });
            await openAddress(page, `${server.url}#${hash}`);
            assert.equal(await messageText(page), refused.message);
            await dismissMessage(page);
            assert.deepEqual(await shownWords(page), []);
            assert.equal(await page.textContent("#count"), "Number of words: 0");
            for (const input of ["#input", "#board"])
                assert.equal(await page.inputValue(input), "", `${input} takes nothing of the address`);
            for (const input of ["#min-length", "#include", "#exclude"])
                assert.ok((await page.inputValue(input)).length <= 127, `${input} takes no more than it holds`);
        });
    }

    // At the limit, every character is searched, as on the command line.
    for (const [name, search] of [
        ["127 blanks, without 127 letters", { type: "build", input: blanks, conditions: { exclude: `${"Z".repeat(126)}E` } }],
        ["a pattern of 127 characters", { type: "pattern", input: `${"*".repeat(126)}Q` }],
        ["a pattern of 127 characters outside Latin-1", { type: "pattern", input: `${"\u{1F600}".repeat(126)}?` }],
    ]) {
        test(`${name} is searched whole`, async () => {
            const { page, server } = app;
            const conditions = Object.entries(search.conditions ?? {}).map(([name, value]) => `&${name}=${value}`);
            await openAddress(page, `${server.url}#${search.type}=${encodeURIComponent(search.input)}${conditions.join("")}`);
            const expected = cliSearch(search);
            if (expected.length === 0) {
                assert.equal(await messageText(page), cliSearchMessage(search).message);
                await dismissMessage(page);
            }
            assert.deepEqual(await shownWords(page), expected);
            assert.equal(await page.textContent("#count"), cliCountText(search));
        });
    }
});

describe("a search under way", () => {
    const app = sharedApp({ serviceWorkers: "block" });

    test("is shown, and the page still answers while it waits", async () => {
        const { page } = app;
        // Hold the UK lexicon back, so the search sent behind its load waits.
        let release;
        const held = new Promise((resolve) => (release = resolve));
        await app.browser.context.route("**/lexicons/UK.wgd", async (route) => {
            await held;
            await route.continue();
        });
        await page.selectOption("#dictionary", { label: "UK" });
        await page.click('.segments label:has-text("Pattern")');
        await page.fill("#input", "C?T");
        const done = settled(page, () => page.press("#input", "Enter"));
        await page.waitForSelector("#busy", { state: "visible" });
        await page.fill("#input", "TYPED WHILE SEARCHING");
        assert.equal(await page.inputValue("#input"), "TYPED WHILE SEARCHING");
        release();
        await done;
        assert.equal(await page.isVisible("#busy"), false);
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T", dictionary: "UK" }));
    });
});

describe("an address over a lexicon that fails to load", () => {
    const app = sharedApp({ serviceWorkers: "block" }, { visitFirst: false });

    // The search is asked for right behind the load: whatever it answers over
    // no lexicon must not reach the page.
    test("gives the load's messages and nothing from the search behind it", async () => {
        const { page, server } = app;
        await app.browser.context.route("**/lexicons/UK.wgd", (route) =>
            route.fulfill({ status: 200, contentType: "application/octet-stream", body: Buffer.from("not a lexicon") }));
        await page.goto(`${server.url}#pattern=C%3FT&dictionary=UK`);
        // The messages follow one another in the same dialog.
        const loadMessage = await messageText(page);
        assert.ok(loadMessage.length > 0);
        assert.notEqual(loadMessage, "Failed to load the lexicon.");
        await page.click("#message button");
        await page.waitForFunction((shown) => document.getElementById("message-text").textContent !== shown, loadMessage);
        assert.equal(await messageText(page), "Failed to load the lexicon.");
        await page.click("#message button");
        // Then either the page is ready, or a message that should not be there shows.
        await page.waitForFunction(() => document.body.dataset.ready === "true" || document.getElementById("message").open);
        assert.equal(await page.isVisible("#message[open]"), false);
        assert.deepEqual(await shownWords(page), []);
    });
});
