// A long list on a phone: as many columns as fit, read across rows, the count
// and the first words in view after a search; copied or shared whole.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, test } from "node:test";
import { DOCS, cliSearch, searchFromForm, sharedApp, shownWords, visit } from "./harness.mjs";

const LONG_LIST = { type: "build", input: "RETAIN??" };
// Columns enough that a screen of the list holds three times the words of one column.
const LEAST_COLUMNS = 3;

function inView(page, selector) {
    return page.$eval(selector, (element) => {
        const box = element.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= window.innerHeight && box.height > 0;
    });
}

// The words a screen holds once the list is scrolled to the top of the
// screen, which is then pictured for the README, and the rows they stand in.
async function wordsPerScreen(page) {
    const shown = await page.evaluate(() => {
        const list = document.getElementById("words");
        const bar = document.querySelector(".bar").getBoundingClientRect().bottom;  // stays on top
        window.scrollTo(0, list.getBoundingClientRect().top + window.scrollY - bar);
        const whole = [...list.children].map((item) => item.getBoundingClientRect())
            .filter((box) => box.top >= bar && box.bottom <= window.innerHeight);
        return { words: whole.length, rows: new Set(whole.map((box) => Math.round(box.top))).size };
    });
    await page.screenshot({ path: join(DOCS, "web-list.png") });
    await page.evaluate(() => window.scrollTo(0, 0));
    return shown;
}

// Where each word stands: the list reads across rows when each word is to the
// right of the one before on its row, or starts a row below it.
async function positions(page) {
    return page.$$eval("#words li", (items) => items.map((item) => {
        const box = item.getBoundingClientRect();
        return { left: Math.round(box.left), top: Math.round(box.top), bottom: Math.round(box.bottom) };
    }));
}

describe("a long list on a phone", () => {
    const app = sharedApp({ permissions: ["clipboard-read", "clipboard-write"] });

    test("fills the screen in columns that read across rows, count and first words in view", async (t) => {
        const { page } = app;
        await searchFromForm(page, LONG_LIST);
        const expected = cliSearch(LONG_LIST);
        assert.deepEqual(await shownWords(page), expected);
        assert.ok(await inView(page, "#count"), "the count is in view");
        assert.ok(await inView(page, "#words li:first-child"), "the first word is in view");

        const at = await positions(page);
        const firstRow = at.filter((box) => box.top === at[0].top).length;
        assert.ok(firstRow >= 3, `${firstRow} words on the first row`);
        for (let i = 1; i < at.length; ++i) {
            const sameRow = at[i].top === at[i - 1].top && at[i].left > at[i - 1].left;
            const nextRow = at[i].top >= at[i - 1].bottom;
            assert.ok(sameRow || nextRow, `${expected[i]} after ${expected[i - 1]}`);
        }

        const perScreen = await wordsPerScreen(page);
        t.diagnostic(`${perScreen.words} words in ${perScreen.rows} rows a screen at 360 by 740 pixels`);
        assert.ok(perScreen.words >= LEAST_COLUMNS * perScreen.rows, `${perScreen.words} words in ${perScreen.rows} rows`);
    });

    test("a word wider than a cell takes more cells, never more than a row", async () => {
        const { page } = app;
        const search = { type: "pattern", input: "*IZATIONS" };
        await searchFromForm(page, search);
        assert.deepEqual(await shownWords(page), cliSearch(search));
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
        const listRight = await page.$eval("#words", (list) => list.getBoundingClientRect().right);
        for (const box of await page.$$eval("#words li", (items) => items.map((item) => item.getBoundingClientRect().right)))
            assert.ok(box <= listRight);
    });

    test("Copy puts the whole list on the clipboard, one word a line, a blank's letters as capitals", async () => {
        const { page } = app;
        const search = { ...LONG_LIST, smallCaps: true };
        await searchFromForm(page, search);
        await page.click("#copy");
        await page.waitForSelector("#copied:not([hidden])");
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(copied, cliSearch({ ...search, smallCaps: false }).join("\n"));
    });

    test("Share is offered only where the browser has a share sheet, and shares the list", async () => {
        const { page, browser, server } = app;
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        const native = await page.evaluate(() => typeof navigator.share === "function");
        assert.equal(await page.isVisible("#share"), native);

        await browser.context.addInitScript(() => {
            navigator.share = async (data) => {
                window.sharedData = data;
            };
        });
        await visit(page, server.url);
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        await page.click("#share");
        await page.waitForFunction(() => window.sharedData !== undefined);
        const shared = await page.evaluate(() => window.sharedData);
        assert.equal(shared.text, cliSearch({ type: "pattern", input: "C?T" }).join("\n"));
    });
});
