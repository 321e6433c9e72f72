// The details sheet names the dictionary each sense comes from, WordNet 3.0
// or GCIDE, line for line as tessaro-cli define does, marks a name's senses,
// and says so when a word is known only as a name.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    DOCS, PHONE, SITE, lexiconPath, openAddress, runCli, sharedApp, shownDefinitionLines,
} from "./harness.mjs";

const WordNet = "WordNet 3.0";
const Gcide = "GCIDE";
const OnlyNames = "Known only as a name.";
const NoDefinition = "No definition.";

// The definition lines tessaro-cli prints for the word over the site's own pieces.
function cliDefinitionLines(word) {
    const run = runCli(["define", "--lexicon", lexiconPath("USA"), "--definitions", join(SITE, "definitions"), "--", word]);
    assert.ok(run.status === 0 || run.status === 1, run.stderr);
    return run.stdout.split("\n").slice(3).filter((line) => line !== "").map((line) => line.trim());
}

// Opens the word's sheet from a pattern search for it: each line as the
// command line would print it, and of each sense its source tag and whether
// the sheet marks it as a name's.
async function openSheet(page, url, word) {
    await openAddress(page, `${url}#pattern=${word}`);
    await page.locator("#words li", { hasText: word }).first().click();
    await page.waitForSelector("#details[open][data-ready]");
    const senses = await page.$$eval("#details-definitions .sense", (lines) => lines.map((line) => ({
        label: line.querySelector(".gloss").textContent.match(/^\d+\. \(([^)]*)\)/)[1],
        source: line.querySelector(".source").textContent,
        marked: line.classList.contains("name"),
    })));
    return { lines: await shownDefinitionLines(page), senses };
}

async function closeSheet(page) {
    await page.click("#details button");
    await page.waitForSelector("#details:not([open])", { state: "attached" });
}

const sourcesOf = (senses) => senses.map((sense) => sense.source);

// What each word shows beyond matching the command line line for line.
const CASES = [
    {
        word: "ZA", why: "GCIDE alone defines it",
        check: ({ lines, senses }) => {
            assert.ok(senses.length > 0);
            assert.deepEqual(new Set(sourcesOf(senses)), new Set([Gcide]));
            assert.notEqual(lines[0], OnlyNames);
        },
    },
    {
        word: "ARCH", why: "both define it: WordNet's senses first, then GCIDE's",
        check: ({ senses }) => {
            const sources = sourcesOf(senses);
            assert.equal(sources[0], WordNet);
            assert.ok(sources.includes(Gcide));
            assert.ok(sources.lastIndexOf(WordNet) < sources.indexOf(Gcide), sources.join(", "));
        },
    },
    {
        word: "AB", why: "common senses of both, then names: each name's sense marked", picture: "web-details.png",
        check: ({ lines, senses }) => {
            assert.notEqual(lines[0], OnlyNames);
            const firstName = senses.findIndex((sense) => sense.marked);
            assert.ok(firstName > 0, "common senses, then names");
            assert.ok(senses.slice(firstName).every((sense) => sense.marked), "a name's senses come after the common word's");
            for (const sense of senses)
                assert.equal(sense.marked, sense.label === "noun, a name", sense.label);
        },
    },
    {
        word: "NOX", why: "known only as a name",
        check: ({ lines, senses }) => {
            assert.equal(lines[0], OnlyNames);
            assert.ok(senses.length > 0 && senses.every((sense) => sense.marked));
        },
    },
    {
        word: "REBS", why: "known only as a name, through its base form REB",
        check: ({ lines, senses }) => {
            assert.deepEqual(lines.slice(0, 2), [OnlyNames, "REB, the base form of REBS:"]);
            assert.ok(senses.length > 0 && senses.every((sense) => sense.marked));
        },
    },
    {
        word: "XU", why: "neither defines it",
        check: ({ lines, senses }) => {
            assert.deepEqual(lines, [NoDefinition]);
            assert.deepEqual(senses, []);
        },
    },
];

describe("each sense's source in a word's details", () => {
    const app = sharedApp({ viewport: PHONE });

    for (const { word, why, check, picture } of CASES) {
        test(`${word} (${why}) shows what tessaro-cli define says`, async () => {
            const { page, server } = app;
            const shown = await openSheet(page, server.url, word);
            assert.deepEqual(shown.lines, cliDefinitionLines(word));
            check(shown);
            if (shown.senses.length > 0)
                assert.ok(await page.locator("#details-definitions .source").first().isVisible(), "the source shows");
            if (picture)
                await page.screenshot({ path: join(DOCS, picture) });
            await closeSheet(page);
        });
    }
});
