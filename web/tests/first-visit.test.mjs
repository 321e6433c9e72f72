// A first visit asks for each large file once: the page fetches the core's
// WebAssembly and the lexicon it opens with and hands them to the worker,
// which must not ask for them again; a lexicon the page did not fetch, the
// worker fetches itself.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { cliSearch, openAddress, searchFromForm, sharedApp, shownWords } from "./harness.mjs";

const LARGE_FILES = ["tessaro-core.wasm", "lexicons/NA.wgd", "lexicons/UK.wgd", "lexicons/UKNA.wgd"];

describe("a first visit", () => {
    const app = sharedApp({ serviceWorkers: "block" }, { visitFirst: false });

    test("fetches the core and each lexicon it uses once, and answers with them", async () => {
        const { page, browser, server } = app;
        const asked = [];
        browser.context.on("request", (request) => asked.push(request.url().replace(server.url, "")));
        const counts = () => Object.fromEntries(LARGE_FILES.map((file) => [file, asked.filter((url) => url === file).length]));

        await openAddress(page, `${server.url}#pattern=C%3FT&dictionary=UK`);
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T", dictionary: "UK" }));
        assert.deepEqual(counts(), { "tessaro-core.wasm": 1, "lexicons/NA.wgd": 0, "lexicons/UK.wgd": 1,
                                     "lexicons/UKNA.wgd": 0 });

        const search = { type: "anagram", input: "AEINRST?", dictionary: "USA and UK" };
        await searchFromForm(page, search);
        assert.deepEqual(await shownWords(page), cliSearch(search));
        assert.deepEqual(counts(), { "tessaro-core.wasm": 1, "lexicons/NA.wgd": 0, "lexicons/UK.wgd": 1,
                                     "lexicons/UKNA.wgd": 1 });
    });
});
