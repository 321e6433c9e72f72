// The answer on a phone's screen and on wide ones: after a search the form
// folds to its question, and the count and a screenful of whole words are in
// view without scrolling; each word is a tap target of its own with room
// around it; hooked entries fill their rows with no holes; a wide screen's
// list takes its width; dark mode is dark on every surface.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    DOCS, cliSearch, openAddress, openSearchForm, searchFromForm, settled, sharedApp, shownWords,
} from "./harness.mjs";

const LONG_LIST = { type: "build", input: "RETAIN??" };
const LEAST_WORDS_IN_VIEW = 24;
const LEAST_TARGET_PX = 32;
// Two targets closer than this read as one, to a finger.
const LEAST_SPACE_PX = 2;
const WIDE = { width: 1366, height: 800 };

// What the screen shows as it stands, the page not scrolled by the test: the
// count and the list's words that are whole inside the viewport, under the
// bar that stays on top.
async function inView(page) {
    return page.evaluate(() => {
        const bar = document.querySelector(".bar").getBoundingClientRect().bottom;
        const whole = (box) => box.height > 0 && box.top >= bar && box.bottom <= window.innerHeight &&
                               box.left >= 0 && box.right <= window.innerWidth;
        const items = [...document.querySelectorAll("#words li")];
        return {
            scrolled: window.scrollY,
            count: whole(document.getElementById("count").getBoundingClientRect()),
            words: items.filter((item) => whole(item.getBoundingClientRect())).map((item) => item.dataset.word),
        };
    });
}

// The boxes of the list's tap targets, in reading order: each word, or each
// word of an alphagram row.
async function targetBoxes(page) {
    return page.$$eval("#words [data-word]", (targets) => targets.map((target) => {
        const { left, right, top, bottom, height } = target.getBoundingClientRect();
        return { word: target.dataset.word, left, right, top, bottom, height };
    }));
}

// The boxes in rows, by their tops; each row left to right.
function rowsOf(boxes) {
    const rows = new Map();
    for (const box of boxes)
        rows.set(Math.round(box.top), [...(rows.get(Math.round(box.top)) ?? []), box]);
    return [...rows.values()].map((row) => row.sort((a, b) => a.left - b.left));
}

// Where two targets overlap or touch: a row whose top is not below the
// bottom of every target of the row before, or two of a row side by side.
function crowded(boxes) {
    const faults = [];
    const rows = rowsOf(boxes);
    rows.forEach((row, i) => {
        for (let k = 1; k < row.length; ++k)
            if (row[k].left - row[k - 1].right < LEAST_SPACE_PX)
                faults.push(`${row[k - 1].word} and ${row[k].word} side by side`);
        if (i > 0) {
            const above = Math.max(...rows[i - 1].map((box) => box.bottom));
            if (row[0].top - above < LEAST_SPACE_PX)
                faults.push(`${row[0].word}'s row on the row above`);
        }
    });
    return faults;
}

// Opens an address, then ticks or clears hooks and ranks where the view lets
// them be, as a player does in the form, which is folded again after.
async function showWith(page, url, choices) {
    await openAddress(page, url);
    const folded = !(await page.isVisible("#search-form"));
    for (const [id, on] of Object.entries(choices))
        if (!(await page.isDisabled(`#${id}`)) && (await page.isChecked(`#${id}`)) !== on) {
            await openSearchForm(page);
            await settled(page, () => page.setChecked(`#${id}`, on));
        }
    if (folded && (await page.isVisible("#search-form")))
        await page.click("#question");
}

describe("the answer on a phone", () => {
    const app = sharedApp();

    test("after Build RETAIN?? the count and a screenful of whole words are in view, no scrolling needed", async (t) => {
        const { page } = app;
        await searchFromForm(page, LONG_LIST);
        assert.deepEqual(await shownWords(page), cliSearch(LONG_LIST));
        const shown = await inView(page);
        t.diagnostic(`the count and ${shown.words.length} whole words in view at 360 by 740 pixels`);
        assert.equal(shown.count, true, "the count is in view");
        assert.ok(shown.words.length >= LEAST_WORDS_IN_VIEW, `${shown.words.length} whole words in view`);
        assert.deepEqual(shown.words.slice(0, 3), cliSearch(LONG_LIST).slice(0, 3), "from the list's first word");
        assert.equal(await page.isVisible("#search-form"), false, "the form is folded");
        assert.equal(await page.textContent("#question-text"), "Build RETAIN??");
        await page.screenshot({ path: join(DOCS, "web-answer-phone.png") });
    });

    test("the folded form names its question to a screen reader and opens and folds from the keyboard", async () => {
        const { page } = app;
        await searchFromForm(page, { ...LONG_LIST, submit: "enter" });
        const question = page.getByRole("button", { name: "Search: Build RETAIN??", exact: true });
        assert.equal(await page.evaluate(() => document.activeElement.id), "question", "focus waits on the question");
        for (const [key, expanded] of [["Enter", "true"], ["Space", "false"], ["Enter", "true"]]) {
            await page.keyboard.press(key);
            assert.equal(await question.getAttribute("aria-expanded"), expanded, key);
            assert.equal(await page.isVisible("#search-form"), expanded === "true", key);
        }
        assert.equal(await question.getAttribute("aria-controls"), "search-form");
        await page.keyboard.press("Tab");
        assert.equal(await page.evaluate(() => document.activeElement.id), "input", "the form comes next");
    });

    test("a search that finds nothing leaves the form open, with no question line", async () => {
        const { page } = app;
        await searchFromForm(page, { type: "pattern", input: "QXZ*" });
        await page.click("#message button");
        assert.equal(await page.isVisible("#search-form"), true);
        assert.equal(await page.isVisible("#question"), false);
    });

    // Each way of showing the list: its targets' heights and the room between them.
    for (const [name, address] of [
        ["words", "#build=RETAIN%3F%3F"],
        ["words with hooks", "#anagram=AEINRST%3F&smallcaps=1"],
        ["words with ranks and hooks", "#pattern=CA%3F%3F"],
        ["alphagram rows", "#anagram=AEINRST%3F&view=alphagrams"],
    ]) {
        test(`${name}: every word is a tap target ${LEAST_TARGET_PX} px high, apart from its neighbours`, async () => {
            const { page, server } = app;
            await showWith(page, `${server.url}${address}`, { hooks: name.includes("hooks"), ranks: name.includes("ranks") });
            const boxes = await targetBoxes(page);
            assert.ok(boxes.length > 0);
            const low = boxes.filter((box) => box.height < LEAST_TARGET_PX).map((box) => `${box.word} ${box.height}px`);
            assert.deepEqual(low.slice(0, 5), []);
            assert.deepEqual(crowded(boxes).slice(0, 5), []);
        });
    }

    // Hooked entries take one cell each, their words lined up, where cells as
    // wide as the widest entry cost no column; else they flow across rows.
    for (const [name, address, linedUp, picture] of [
        ["four-letter words, some with no hook on a side and some with several", "#pattern=J%3F%3F%3F", true,
         "web-hooks-phone.png"],
        ["a long list whose two-letter words have a dozen hooks", "#build=RETAIN%3F%3F", false, null],
    ]) {
        test(`with hooks, ${name}: no empty cell in a row${linedUp ? ", the words lined up" : ""}`, async () => {
            const { page, server } = app;
            await showWith(page, `${server.url}${address}`, { hooks: true, ranks: false });
            const layout = await page.evaluate(() => {
                const list = document.getElementById("words");
                const style = getComputedStyle(list);
                const box = list.getBoundingClientRect();
                return {
                    inner: { left: box.left + parseFloat(style.paddingLeft), right: box.right - parseFloat(style.paddingRight) },
                    gap: parseFloat(style.columnGap),
                    entries: [...list.children].map((item) => {
                        const { left, right, top, bottom, width } = item.getBoundingClientRect();
                        const word = item.querySelector(".word").getBoundingClientRect().left - left;
                        return { word: item.dataset.word, left, right, top, bottom, width, offset: Math.round(word) };
                    }),
                };
            });
            const narrowest = Math.min(...layout.entries.map((entry) => entry.width));
            const rows = rowsOf(layout.entries);
            assert.ok(rows.length > 1 && rows[0].length > 1, `${rows[0].length} entries a row on ${rows.length} rows`);
            // An empty cell: room for an entry before a row's first, between two,
            // or at a row's end where the next row's first entry would have stood.
            const holes = [];
            rows.forEach((row, i) => {
                const words = row.map((entry) => entry.word).join(" ");
                const between = [row[0].left - layout.inner.left, ...row.slice(1).map((entry, k) => entry.left - row[k].right)];
                if (between.some((space) => space - layout.gap >= narrowest))
                    holes.push(`row ${i + 1}, ${words}: a gap between`);
                if (i < rows.length - 1 && layout.inner.right - row.at(-1).right - layout.gap >= rows[i + 1][0].width)
                    holes.push(`row ${i + 1}, ${words}: room for ${rows[i + 1][0].word}`);
            });
            assert.deepEqual(holes.slice(0, 5), []);
            assert.deepEqual(crowded(layout.entries).slice(0, 5), []);
            if (linedUp)
                assert.equal(new Set(layout.entries.map((entry) => entry.offset)).size, 1, "each word starts alike");
            if (picture)
                await page.screenshot({ path: join(DOCS, picture) });
            await openSearchForm(page);
            await settled(page, () => page.setChecked("#hooks", false));
        });
    }
});

// A wide screen puts the list beside the form, a tall tablet under it; either
// way the list takes the screen's width and more words a row than a phone.
for (const [name, viewport, share] of [["a laptop's 1366 by 800", WIDE, 0.6],
                                       ["a tablet's 800 by 1280", { width: 800, height: 1280 }, 0.9]]) {
    describe(`the answer on ${name}`, () => {
        const app = sharedApp({ viewport });

        test(`the list takes ${share * 100}% of the width or more, the count and words in view`, async () => {
            const { page } = app;
            await searchFromForm(page, LONG_LIST);
            const width = await page.$eval("#words", (list) => list.getBoundingClientRect().width);
            assert.ok(width >= share * viewport.width, `the list is ${width}px wide`);
            const shown = await inView(page);
            assert.equal(shown.count, true, "the count is in view");
            assert.ok(shown.words.length >= LEAST_WORDS_IN_VIEW, `${shown.words.length} whole words in view`);
            const rows = rowsOf(await targetBoxes(page));
            assert.ok(rows[0].length >= Math.floor(viewport.width / 200), `${rows[0].length} words a row`);
            if (viewport === WIDE) {
                const form = await page.$eval("#search-form", (form) => form.getBoundingClientRect().toJSON());
                assert.ok(form.right < rows[0][0].left, "the form stands beside the list, open");
                await page.screenshot({ path: join(DOCS, "web-answer-wide.png") });
                await settled(page, () => page.check("#hooks"));
                await page.screenshot({ path: join(DOCS, "web-hooks-wide.png") });
                await page.uncheck("#hooks");
            }
        });
    });
}

// The sRGB colour's relative luminance, 0 for black to 1 for white.
function luminance(colour) {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((channel) => {
        const c = Number(channel) / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

describe("dark mode", () => {
    const app = sharedApp({ colorScheme: "dark" });
    // A surface this dark or darker reads as dark beside the page's own ground.
    const DARKEST_LIGHT = 0.05;
    // Text this light or lighter reads on it.
    const LIGHTEST_DARK = 0.4;
    const SURFACES = [
        ["the page", "body"], ["the bar", ".bar"], ["the folded question", "#question"], ["the input", "#input"],
        ["the Dictionary list", "#dictionary"], ["the list", "#words"], ["a word", "#words li"],
        ["a button", "#copy"], ["the message box", "#message"], ["the question before forgetting", "#confirm"],
        ["the progress box", "#progress"], ["a word's details", "#details"], ["the details' head", ".sheet-head"],
        ["the quiz's set-up", "#quiz-setup"], ["the update line", "#update"], ["the loading line", "#loading"],
        ["club mode", "#club"], ["club mode's verdict", "#club-verdict"], ["About's summary", "#summary"],
        ["the card box's table", "#cardbox-boxes"],
    ];

    test("every surface, sheet, dialog and line is dark, its text light", async () => {
        const { page } = app;
        await searchFromForm(page, LONG_LIST);
        const colours = await page.evaluate((selectors) => selectors.map((selector) => {
            const style = getComputedStyle(document.querySelector(selector));
            return { background: style.backgroundColor, text: style.color };
        }), SURFACES.map(([, selector]) => selector));
        const light = SURFACES.map(([name], i) => ({ name, ...colours[i] }))
            .filter(({ background, text }) => background === "rgba(0, 0, 0, 0)" ||
                    luminance(background) > DARKEST_LIGHT || luminance(text) < LIGHTEST_DARK)
            .map(({ name, background, text }) => `${name}: ${text} on ${background}`);
        assert.deepEqual(light, []);
    });
});
