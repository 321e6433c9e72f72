// A piece of the definition index that arrived damaged is never kept for
// good: the service worker keeps only what has a piece's frame, and a piece
// that the index's reader refuses all the same is let go by the page. Once
// the server answers with the right piece, the word's definitions show.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { launchBrowser } from "../lib/browser.mjs";
import { serveFolder } from "../lib/server.mjs";
import {
    PHONE, SITE, lexiconPath, openAddress, requireBuild, runCli, shownDefinitionLines, visit,
} from "./harness.mjs";

const DefinitionIndexDamaged = "Definition index damaged.";
const WORD = "ARCH";  // defined by its own senses alone: its look-up reads the directory and one shard
const LOGIN_PAGE = Buffer.from("<!doctype html><title>Sign in</title><p>Please sign in.</p>\n");

// The shard a word belongs to, by the directory's first words: "0011.wds".
function shardOf(word) {
    const bytes = readFileSync(join(SITE, "definitions", "index.wdi"));
    const count = bytes.readUInt32LE(4);
    let shard = -1;
    for (let i = 0, at = 8; i < count; ++i) {
        const first = bytes.toString("latin1", at + 1, at + 1 + bytes[at]);
        at += 1 + bytes[at];
        if (first <= word)
            shard = i;
    }
    assert.ok(shard >= 0, `${word} comes before the first shard`);
    return `${String(shard).padStart(4, "0")}.wds`;
}

// The lines of definitions tessaro-cli gives for the word, as the sheet shows them.
function cliDefinitions(word) {
    const run = runCli(["define", "--lexicon", lexiconPath("USA"), "--definitions", join(SITE, "definitions"), "--", word]);
    assert.equal(run.status, 0, run.stderr);
    return run.stdout.split("\n").slice(3).filter((line) => line !== "").map((line) => line.trim());
}

// The word's sheet, opened from a pattern search for it: the lines its definitions show.
async function shownDefinitions(page, url, word) {
    await openAddress(page, `${url}#pattern=${word}`);
    await page.locator("#words li", { hasText: word }).first().click();
    await page.waitForSelector("#details[open][data-ready]");
    const lines = await shownDefinitionLines(page);
    await page.click("#details button");
    await page.waitForSelector("#details:not([open])", { state: "attached" });
    return lines;
}

// Whether any of the page's caches holds the piece.
async function kept(page, piece) {
    return page.evaluate(async (path) => Boolean(await caches.match(new URL(path, location.href).href)),
                         `definitions/${piece}`);
}

// The name of the cache the service worker keeps the definitions in.
function definitionsCache(site) {
    return readFileSync(join(site, "sw.js"), "utf8").match(/const DEFINITIONS = "([^"]+)";/)[1];
}

const WORD_SHARD = shardOf(WORD);
const OTHER_SHARD = shardOf("ZEBRA");

// How a piece arrives damaged: "served" is what the server answers with,
// once, status 200; "kept" is already in the cache, as an earlier version of
// the app kept whatever it was given.
const CASES = [
    { name: "the word's shard served as a login page", piece: WORD_SHARD, how: "served", bytes: () => LOGIN_PAGE },
    { name: "the directory served as a login page", piece: "index.wdi", how: "served", bytes: () => LOGIN_PAGE },
    {
        name: "the word's shard cut short",
        piece: WORD_SHARD,
        how: "served",
        bytes: (whole) => whole.subarray(0, whole.length >> 1),
    },
    {
        // The frame of a shard, but another shard: only the index's reader can tell.
        name: "another shard served in the place of the word's",
        piece: WORD_SHARD,
        how: "served",
        bytes: (_, site) => readFileSync(join(site, "definitions", OTHER_SHARD)),
    },
    { name: "the word's shard kept as a login page", piece: WORD_SHARD, how: "kept", bytes: () => LOGIN_PAGE },
];

describe("a damaged piece of the definitions", () => {
    let folder;
    let server;
    let browser;
    afterEach(async () => {
        await browser?.close();
        await server?.close();
        if (folder)
            rmSync(folder, { recursive: true, force: true });
        browser = server = folder = null;
    });

    for (const { name, piece, how, bytes } of CASES) {
        test(`${name}: said damaged, not kept, and after a reload the word's definitions show`, async () => {
            requireBuild();
            folder = mkdtempSync(join(tmpdir(), "tessaro-site-"));
            cpSync(SITE, folder, { recursive: true });
            server = await serveFolder(folder);
            browser = await launchBrowser({ viewport: PHONE });
            const page = browser.context.pages()[0] || (await browser.context.newPage());
            const errors = [];
            page.on("pageerror", (error) => errors.push(error.message));
            await visit(page, server.url);
            await page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                if (!navigator.serviceWorker.controller)
                    await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
            });

            const path = join(folder, "definitions", piece);
            const whole = readFileSync(path);
            const damaged = bytes(whole, folder);
            if (how === "served") {
                writeFileSync(path, damaged);
            } else {
                await page.evaluate(async ({ cache, address, body }) => {
                    const response = new Response(new Uint8Array(body));
                    await (await caches.open(cache)).put(new URL(address, location.href).href, response);
                }, { cache: definitionsCache(folder), address: `definitions/${piece}`, body: [...damaged] });
            }
            assert.deepEqual(await shownDefinitions(page, server.url, WORD), [DefinitionIndexDamaged]);
            assert.equal(await kept(page, piece), false, "the damaged piece was kept");

            writeFileSync(path, whole);
            await visit(page, server.url);
            const definitions = cliDefinitions(WORD);
            assert.deepEqual(await shownDefinitions(page, server.url, WORD), definitions);
            // The right piece is kept in the damaged one's place, for use offline.
            await browser.context.setOffline(true);
            try {
                await visit(page, server.url);
                assert.deepEqual(await shownDefinitions(page, server.url, WORD), definitions);
            } finally {
                await browser.context.setOffline(false);
            }
            assert.deepEqual(errors, []);
        });
    }
});

// The service worker on its own, with no look-up to let go of what it kept:
// what has no piece's frame is passed on but not kept; the right piece is.
describe("the service worker", () => {
    let folder;
    let server;
    let browser;
    let page;
    before(async () => {
        requireBuild();
        folder = mkdtempSync(join(tmpdir(), "tessaro-site-"));
        cpSync(SITE, folder, { recursive: true });
        server = await serveFolder(folder);
        browser = await launchBrowser({ viewport: PHONE });
        page = browser.context.pages()[0] || (await browser.context.newPage());
        await visit(page, server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        });
    });
    after(async () => {
        await browser?.close();
        await server?.close();
        rmSync(folder, { recursive: true, force: true });
    });

    const FRAMES = [
        { name: "a login page in place of a shard", piece: WORD_SHARD, bytes: () => LOGIN_PAGE, keeps: false },
        { name: "a login page in place of the directory", piece: "index.wdi", bytes: () => LOGIN_PAGE, keeps: false },
        { name: "a shard cut short", piece: WORD_SHARD, bytes: (whole) => whole.subarray(0, whole.length - 1), keeps: false },
        { name: "a shard one byte too long", piece: WORD_SHARD, bytes: (whole) => Buffer.concat([whole, Buffer.of(0)]),
          keeps: false },
        { name: "the directory cut short", piece: "index.wdi", bytes: (whole) => whole.subarray(0, whole.length - 1),
          keeps: false },
        { name: "the shard as built", piece: WORD_SHARD, bytes: (whole) => whole, keeps: true },
        { name: "the directory as built", piece: "index.wdi", bytes: (whole) => whole, keeps: true },
    ];
    for (const { name, piece, bytes, keeps } of FRAMES) {
        test(`${keeps ? "keeps" : "passes on but does not keep"} ${name}`, async () => {
            const path = join(folder, "definitions", piece);
            const whole = readFileSync(path);
            const served = bytes(whole);
            writeFileSync(path, served);
            try {
                const fetched = await page.evaluate(async (address) =>
                    [...new Uint8Array(await (await fetch(address)).arrayBuffer())], `definitions/${piece}`);
                assert.deepEqual(Buffer.from(fetched), served);
                assert.equal(await kept(page, piece), keeps);
            } finally {
                writeFileSync(path, whole);
            }
        });
    }
});
