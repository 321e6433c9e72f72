// The help's examples of Fit and of the conditions, each run in the page from
// its own address on every default dictionary: what the help claims is what
// the page shows.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { LEXICONS, openAddress, sharedApp, shownWords } from "./harness.mjs";

const HELP_PAGE = new URL("../site/help/WordSearch.html", import.meta.url);

function helpExamples() {
    const page = readFileSync(HELP_PAGE, "utf8");
    const rows = [...page.matchAll(/<tr class="search-example" data-address="([^"]+)">(.*?)<\/tr>/gs)];
    return rows.map(([, address, body]) => ({
        address: address.replaceAll("&amp;", "&"),
        claims: [...body.matchAll(/<span class="(finds|exactly|misses)">([^<]*)<\/span>/g)]
            .map(([, kind, words]) => ({ kind, words: words.split(/[,\s]+/).filter(Boolean) })),
    }));
}

describe("the help's Fit and conditions examples", () => {
    const app = sharedApp({}, { visitFirst: false });
    const examples = helpExamples();

    test("the help has examples of Fit and of every condition, each with a claim", () => {
        for (const field of ["#fit=", "board=", "min-length=", "max-length=", "include=", "exclude="])
            assert.ok(examples.some(({ address }) => address.includes(field)), field);
        for (const { address, claims } of examples)
            assert.ok(claims.length > 0, `${address} claims nothing`);
    });

    for (const { address, claims } of examples) {
        for (const dictionary of Object.keys(LEXICONS)) {
            test(`${address} on ${dictionary}`, async () => {
                const { page, server } = app;
                await openAddress(page, `${server.url}${address}&dictionary=${encodeURIComponent(dictionary)}`);
                const shown = await shownWords(page);
                for (const { kind, words } of claims) {
                    if (kind === "exactly")
                        assert.deepEqual(shown, words);
                    for (const word of words)
                        assert.equal(shown.includes(word), kind !== "misses", `${kind} ${word}`);
                }
            });
        }
    }
});
