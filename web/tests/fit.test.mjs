// Fit (a rack through a board pattern) and "More conditions" in the page give
// tessaro-cli's words, order, count and marking, at a phone's and a tablet's
// size, typed as a user does or opened from an address.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    cliCountText, cliSearch, cliSearchMessage, DOCS, dismissMessage, markedLetters, messageText, openAddress,
    openSearchForm, PHONE, searchFromForm, setConditions, settled, sharedApp, shownWords, TABLET,
} from "./harness.mjs";

const CASES = [
    { type: "fit", input: "RETAIN?", board: "?A??E*" },
    { type: "fit", input: "RETAIN?", board: "?A??E*", smallCaps: true, sort: "length", submit: "enter" },
    { type: "fit", input: "aeinrst", board: "*Q*", dictionary: "UK" },
    { type: "fit", input: "RET??", board: "[BC]?T*", smallCaps: true },
    { type: "fit", input: "RETAINS", board: "??????", conditions: { exclude: "S" } },
    { type: "fit", input: "RETAIN??", board: "*", conditions: { minLength: "7", maxLength: "8", include: "E" } },
    { type: "pattern", input: "*ING", conditions: { minLength: "9", exclude: "E" } },
    { type: "pattern", input: "C?T*", conditions: { maxLength: "4" } },
    { type: "anagram", input: "AEINST*", conditions: { maxLength: "9", include: "qu" }, dictionary: "USA and UK" },
    { type: "build", input: "RETAIN??", smallCaps: true, sort: "length", conditions: { minLength: "8" } },
    { type: "build", input: "RETAINS", conditions: { minLength: "4", maxLength: "4", include: "T", exclude: "A E" } },
];

function caseName(search) {
    const parts = [search.sort || "alphabet", search.dictionary || "USA"];
    if (search.smallCaps)
        parts.push("small caps");
    for (const [name, value] of Object.entries(search.conditions || {}))
        parts.push(`${name} ${value}`);
    return `${search.type} ${search.input}${search.board ? ` ${search.board}` : ""} (${parts.join(", ")})`;
}

function lowerRuns(word) {
    return (word.match(/[a-z]/g) || []).join("");
}

for (const [size, viewport] of [["phone", PHONE], ["tablet", TABLET]]) {
    describe(`Fit and conditions on a ${size}`, () => {
        const app = sharedApp({ viewport });

        for (const search of CASES) {
            test(caseName(search), async () => {
                const expected = cliSearch(search);
                assert.ok(expected.length > 0, "the case should find words");
                await searchFromForm(app.page, search);
                assert.deepEqual(await shownWords(app.page), expected);
                assert.equal(await app.page.textContent("#count"), cliCountText(search));
                assert.deepEqual(await markedLetters(app.page), expected.map(lowerRuns));
            });
        }
    });
}

describe("Fit and conditions", () => {
    const app = sharedApp();

    test("the board pattern's input shows for Fit alone, and the main input is then the rack", async () => {
        const { page } = app;
        await openSearchForm(page);
        for (const [label, boardShown, inputLabel] of [["Fit", true, "Rack"], ["Pattern", false, "Input"],
                                                        ["Anagram", false, "Input"], ["Build", false, "Input"]]) {
            await page.click(`.segments label:has-text("${label}")`);
            assert.equal(await page.isVisible("#board"), boardShown, label);
            assert.equal(await page.textContent('label[for="input"]'), inputLabel, label);
        }
        await page.click('.segments label:has-text("Fit")');
        assert.equal(await page.isDisabled("#smallcaps"), false, "a blank's letters can be marked in Fit");
    });

    // Each fault is named in tessaro-cli's words, and nothing is listed.
    for (const search of [
        { type: "fit", input: "RETAIN?", board: "?A[E" },
        { type: "fit", input: "RETAIN?", board: "\\(?\\)\\1" },
        { type: "fit", input: "RETAIN?", board: "CA+T" },
        { type: "pattern", input: "C?T", conditions: { minLength: "5", maxLength: "3" } },
        { type: "anagram", input: "RETAINS", conditions: { include: "R2" } },
        { type: "build", input: "RETAINS", conditions: { exclude: "É" } },
    ]) {
        test(`the fault of ${caseName(search)} is named as tessaro-cli names it`, async () => {
            const { status, message } = cliSearchMessage(search);
            assert.equal(status, 2);
            await searchFromForm(app.page, search);
            assert.equal(await messageText(app.page), message);
            await dismissMessage(app.page);
            assert.deepEqual(await shownWords(app.page), []);
        });
    }

    for (const minLength of ["0", "six", "-3"]) {
        test(`a least length of "${minLength}" is refused with the page's message`, async () => {
            await searchFromForm(app.page, { type: "pattern", input: "C?T", conditions: { minLength } });
            assert.equal(await messageText(app.page), "a length must be a whole number of letters, 1 or more");
            await dismissMessage(app.page);
            assert.deepEqual(await shownWords(app.page), []);
        });
    }

    test("the closed section still says which conditions hold", async () => {
        const { page } = app;
        await setConditions(page, { minLength: "6", maxLength: "8", include: "r", exclude: "q" });
        await page.click("#conditions summary");  // closes it
        assert.equal(await page.isVisible("#min-length"), false);
        assert.equal(await page.textContent("#conditions summary"),
                     "More conditions (6 to 8 letters, with R, without Q)");
        await setConditions(page, {});
        assert.equal(await page.textContent("#conditions summary"), "More conditions ");
    });

    test("a stored search type of Fit opens with Fit chosen", async () => {
        const { page, server } = app;
        await page.evaluate(() => localStorage.setItem("tessaro-settings", JSON.stringify({ searchType: 3 })));
        await page.goto(server.url);
        await page.waitForSelector("body[data-ready]", { state: "attached" });
        assert.equal(await page.isChecked('input[name="search-type"][value="3"]'), true);
        assert.equal(await page.isVisible("#board"), true);
    });

    test("pictures: a Fit search, and a search under conditions", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#fit=RETAIN%3F&board=%3FA%3F%3FE*&smallcaps=1`);
        await page.screenshot({ path: join(DOCS, "web-fit.png") });
        await openAddress(page, `${server.url}#build=RETAINS%3F&min-length=7&include=R&exclude=S`);
        await openSearchForm(page);
        await page.click("#conditions summary");
        await page.screenshot({ path: join(DOCS, "web-conditions.png"), fullPage: true });
        assert.deepEqual(await shownWords(page),
                         cliSearch({ type: "build", input: "RETAINS?",
                                     conditions: { minLength: "7", include: "R", exclude: "S" } }));
    });
});

describe("Fit and conditions in the address", () => {
    const app = sharedApp({}, { visitFirst: false });

    test("a Fit address runs the search with its rack and board", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#fit=RETAIN%3F&board=%3FA%3F%3FE*`);
        assert.equal(await page.isChecked('input[name="search-type"][value="3"]'), true);
        assert.equal(await page.inputValue("#input"), "RETAIN?");
        assert.equal(await page.inputValue("#board"), "?A??E*");
        assert.deepEqual(await shownWords(page), cliSearch({ type: "fit", input: "RETAIN?", board: "?A??E*" }));
    });

    test("a search writes its board and conditions in the address, and Back brings them back", async () => {
        const { page, server } = app;
        const first = { type: "fit", input: "RETAINS", board: "?????*", conditions: { maxLength: "6", exclude: "S" } };
        await openAddress(page, `${server.url}#pattern=C%3FT`);
        await searchFromForm(page, first);
        assert.equal(new URL(page.url()).hash, "#fit=RETAINS&board=%3F%3F%3F%3F%3F*&max-length=6&exclude=S");
        assert.deepEqual(await shownWords(page), cliSearch(first));

        await searchFromForm(page, { type: "pattern", input: "QU*" });
        assert.equal(new URL(page.url()).hash, "#pattern=QU*");
        await settled(page, () => page.goBack());
        assert.equal(await page.inputValue("#board"), "?????*");
        assert.equal(await page.inputValue("#max-length"), "6");
        assert.equal(await page.inputValue("#exclude"), "S");
        assert.deepEqual(await shownWords(page), cliSearch(first));

        await settled(page, () => page.goBack());
        assert.equal(await page.inputValue("#max-length"), "", "an address without conditions clears them");
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T" }));
    });
});
