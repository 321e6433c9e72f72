// Where a dictionary's words come from, one short line from wherever the
// page names it: under the search form's and the Word Judge's Dictionary
// lists, under its name in club mode, and in About's list of the lexicons.
// The lines are the core's; the oracle builds them from the pinned word list.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    DOCS, PHONE, enterClubMode, judgeInClub, openAddress, openSearchForm, ownSourceLine, sharedApp, shippedSourceLine,
    shownWords,
} from "./harness.mjs";

const DICTIONARIES = ["USA", "UK", "USA and UK"];

// The line under a Dictionary list once it has arrived for the one chosen.
async function sourceUnder(page, id, dictionary) {
    await page.waitForFunction(([line, name]) => document.getElementById(line).textContent.startsWith(`${name} \u2014`),
                               [id, dictionary]);
    return page.textContent(`#${id}`);
}

async function leaveClub(page) {
    await page.keyboard.press("Shift+Escape");
    await page.waitForSelector("#club", { state: "hidden" });
}

describe("source lines on a phone", () => {
    const app = sharedApp();

    for (const dictionary of DICTIONARIES) {
        test(`${dictionary}: under both Dictionary lists and in club mode, the open list it comes from`, async () => {
            const { page } = app;
            await openSearchForm(page);
            await page.selectOption("#dictionary", { label: dictionary });
            assert.equal(await sourceUnder(page, "dictionary-source", dictionary), shippedSourceLine(dictionary));
            assert.equal(await page.getAttribute("#dictionary", "aria-describedby"), "dictionary-source");

            await page.click('nav button[data-view="judge"]');
            assert.equal(await sourceUnder(page, "judge-dictionary-source", dictionary), shippedSourceLine(dictionary));

            await enterClubMode(page);
            await judgeInClub(page, "QI");
            await page.waitForFunction(() => document.getElementById("club-source").textContent !== "");
            assert.equal(await page.textContent("#club-source"), shippedSourceLine(dictionary));
            const [name, line] = await Promise.all(["#club-dictionary", "#club-source"].map((selector) =>
                page.$eval(selector, (element) => element.getBoundingClientRect().toJSON())));
            assert.ok(line.top >= name.bottom, "the line stands under the dictionary's name");
            assert.ok(line.bottom <= PHONE.height && line.right <= PHONE.width, "and on the screen");
            if (dictionary === "USA")
                await page.screenshot({ path: join(DOCS, "web-club-source.png") });
            await leaveClub(page);
            await page.click('nav button[data-view="search"]');
        });
    }

    test("choosing in the Word Judge changes both lines", async () => {
        const { page } = app;
        await page.click('nav button[data-view="judge"]');
        await page.selectOption("#judge-dictionary", { label: "UK" });
        assert.equal(await sourceUnder(page, "judge-dictionary-source", "UK"), shippedSourceLine("UK"));
        assert.equal(await sourceUnder(page, "dictionary-source", "UK"), shippedSourceLine("UK"));
    });

    test("an own list's line names it as the player's own, here and in About beside the three", async () => {
        const { page } = app;
        await page.click('nav button[data-view="search"]');
        await page.setInputFiles("#own-file", { name: "club list.txt", mimeType: "text/plain", buffer: Buffer.from("QI\nZA\n") });
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
        assert.equal(await sourceUnder(page, "dictionary-source", "club list"), ownSourceLine("club list"));

        await enterClubMode(page);
        await page.waitForFunction(() => document.getElementById("club-source").textContent !== "");
        assert.equal(await page.textContent("#club-source"), ownSourceLine("club list"));
        await leaveClub(page);

        await page.click('nav button[data-view="about"]');
        await page.waitForFunction(() => document.querySelectorAll("#sources li").length === 4);
        assert.deepEqual(await page.$$eval("#sources li", (items) => items.map((item) => item.textContent)),
                         [...DICTIONARIES.map(shippedSourceLine), ownSourceLine("club list")]);
    });
});

// Pictures of an own list: chosen on a phone, with the question Forget asks,
// and on a wide screen, where the own lists stand under the form beside the list.
describe("an own list in pictures", () => {
    for (const [name, viewport] of [["phone", PHONE], ["wide", { width: 1366, height: 800 }]]) {
        describe(`on a ${name} screen`, () => {
            const app = sharedApp({ viewport });

            test("its entry, its source line and Forget, which asks first", async () => {
                const { page, server } = app;
                const words = "QI\nZA\nXU\nJO\nOX\nZO\nKA\nQAT\n";
                await page.setInputFiles("#own-file", { name: "club list.txt", mimeType: "text/plain",
                                                        buffer: Buffer.from(words) });
                await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
                await openAddress(page, `${server.url}#pattern=*&dictionary=own`);
                assert.deepEqual(await shownWords(page), ["JO", "KA", "OX", "QAT", "QI", "XU", "ZA", "ZO"]);
                await openSearchForm(page);
                await page.click("#own summary");
                assert.equal(await page.textContent("#own-forget"), "Forget \u201cclub list\u201d");
                if (name === "wide") {
                    const own = await page.$eval("#own", (element) => element.getBoundingClientRect().toJSON());
                    const list = await page.$eval("#words", (element) => element.getBoundingClientRect().toJSON());
                    assert.ok(own.right < list.left, "the own lists stand beside the list");
                }
                await page.evaluate(() => window.scrollTo(0, 0));  // the bar, which stays on top, at the top
                await page.screenshot({ path: join(DOCS, `web-own-list-${name}.png`), fullPage: name === "phone" });
                await page.click("#own-forget");
                await page.waitForSelector("#confirm[open]");
                assert.equal(await page.evaluate(() => document.activeElement.id), "confirm-no", "Cancel waits in focus");
                if (name === "phone")
                    await page.screenshot({ path: join(DOCS, "web-own-forget.png") });
                await page.keyboard.press("Enter");
                await page.waitForSelector("#confirm:not([open])", { state: "attached" });
                assert.equal(await page.inputValue("#dictionary"), "own", "Enter on Cancel keeps it");
            });
        });
    }
});
