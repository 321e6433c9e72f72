// The user's own lexicon: a damaged file gets the desktop's fixed message and
// leaves the app searching; a word list compiled here is kept for the next visit.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
    BUILD_DIR, cliSearch, dismissMessage, lexiconPath, messageText, searchFromForm, sharedApp, shownWords, visit,
} from "./harness.mjs";

// What tessaro-cli says when it loads the same bytes: the desktop's loader's message.
function cliLoadMessage(bytes) {
    const folder = mkdtempSync(join(tmpdir(), "tessaro-lexicon-"));
    try {
        const file = join(folder, "damaged.wgd");
        writeFileSync(file, bytes);
        const run = spawnSync(join(BUILD_DIR, "bin", "tessaro-cli"), ["dump", file], { encoding: "utf8" });
        assert.notEqual(run.status, 0, "the damaged file must not load");
        return run.stderr.trim();
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

function damagedFiles() {
    const good = readFileSync(lexiconPath("USA"));
    const hugeCount = Buffer.from(good.subarray(0, 64));
    hugeCount.writeUInt32LE(10_000_000, 4);
    const badChild = Buffer.from(good);
    const rootAt = good.readUInt32LE(0) + 4;  // node 1, the root, after the header's node offset
    badChild.writeUInt32LE(0x3FFFFF, rootAt);  // the root names a run far past the array
    return [
        ["a header cut short", good.subarray(0, 40)],
        ["the nodes cut short", good.subarray(0, 1000)],
        ["more nodes than the store holds", hugeCount],
        ["a root that points outside the graph", badChild],
    ];
}

describe("your own lexicon", () => {
    const app = sharedApp();

    for (const [name, bytes] of damagedFiles()) {
        test(`${name}: the desktop's message, and the app still searches`, async () => {
            const expected = cliLoadMessage(bytes);
            await app.page.setInputFiles("#own-file", { name: "damaged.wgd", mimeType: "application/octet-stream",
                                                        buffer: Buffer.from(bytes) });
            assert.equal(await messageText(app.page), expected);
            await dismissMessage(app.page);
            assert.equal(await app.page.inputValue("#dictionary"), "1");
            await searchFromForm(app.page, { type: "pattern", input: "C?T" });
            assert.deepEqual(await shownWords(app.page), cliSearch({ type: "pattern", input: "C?T" }));
        });
    }

    test("a word list is compiled here, searched, and kept for the next visit", async () => {
        const { page } = app;
        await page.setInputFiles("#own-file", { name: "club.txt", mimeType: "text/plain",
                                                buffer: Buffer.from("zebra\ncat\n# a comment\ndog\nnot a word\n") });
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
        assert.equal(await page.textContent('#dictionary option[value="own"]'), "club");
        await searchFromForm(page, { type: "pattern", input: "*", dictionary: "club" });
        assert.deepEqual(await shownWords(page), ["CAT", "DOG", "ZEBRA"]);

        await visit(page, app.server.url);
        await page.click('nav button[data-view="about"]');
        await page.waitForFunction(() => document.getElementById("summary").textContent.includes("club"));
        assert.match(await page.textContent("#summary"), /^Lexicons:\n[^]*Your own lexicon:\nclub\n {2}Your word list, 3 words/);
        await page.click('nav button[data-view="search"]');
        assert.equal(await page.inputValue("#dictionary"), "own");
        await searchFromForm(page, { type: "anagram", input: "TAC", dictionary: "club" });
        assert.deepEqual(await shownWords(page), ["CAT"]);
    });

    test("forgetting it goes back to a default dictionary", async () => {
        const { page } = app;
        await page.click("#own summary");
        await page.click("#own-forget");
        await page.waitForFunction(() => !document.querySelector('#dictionary option[value="own"]'));
        assert.equal(await page.inputValue("#dictionary"), "1");
        await searchFromForm(page, { type: "pattern", input: "C?T" });
        assert.deepEqual(await shownWords(page), cliSearch({ type: "pattern", input: "C?T" }));
    });
});
