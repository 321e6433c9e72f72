// A new build reaches a user whose browser kept the old files: the service
// worker fetches every file anew, and the page offers the new version. A new
// version whose files are not the ones its build made never takes over: the
// version kept goes on, online and off, and the page says the update failed.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, describe, test } from "node:test";
import { launchBrowser } from "../lib/browser.mjs";
import { serveFolder } from "../lib/server.mjs";
import { PHONE, SITE, cliSearch, messageText, requireBuild, searchFromForm, shownWords, visit } from "./harness.mjs";

const UpdateReady = "A new version of Pocket Tessaro is ready.";
const UpdateFailed = "An update of the app could not be installed; this version goes on working.";
const CoreFailed = "The app could not start: its core did not load. Reload the page to try again.";

// The service worker names each file's size and SHA-256 as its build made
// them; this writes them anew for the files as they now are, as a build of
// these files would.
function rewriteBuiltList(site) {
    const path = join(site, "sw.js");
    let listed = 0;
    const text = readFileSync(path, "utf8").replace(
        /^( {4}"([^"]+)": \{ size: )\d+(, sha256: ")[0-9a-f]{64}(" \},)$/gm,
        (_, start, file, middle, end) => {
            const bytes = readFileSync(join(site, file === "./" ? "index.html" : file));
            listed += 1;
            return `${start}${bytes.length}${middle}${createHash("sha256").update(bytes).digest("hex")}${end}`;
        });
    assert.ok(listed > 0, "sw.js names no file's size and SHA-256");
    writeFileSync(path, text);
}

// What a new build changes: the page, the app and the service worker's cache name.
function publishNewVersion(site) {
    const edit = (name, change) => writeFileSync(join(site, name), change(readFileSync(join(site, name), "utf8")));
    edit("index.html", (text) => text.replace("<head>", '<head>\n<meta name="build" content="2">'));
    edit("app.js", (text) => `${text}\ndocument.documentElement.dataset.build = "2";\n`);
    edit("sw.js", (text) => text.replace(/const CACHE = "tessaro-([^"]*)";/, 'const CACHE = "tessaro-$1-2";'));
    rewriteBuiltList(site);
}

async function builds(page) {
    return page.evaluate(() => ({ page: document.querySelector('meta[name="build"]')?.content ?? "1",
                                  app: document.documentElement.dataset.build ?? "1" }));
}

async function untilControlled(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
}

// The page looks for a new version whenever it comes back into view.
async function lookForUpdate(page) {
    await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
}

async function updateLine(page) {
    return { text: await page.textContent("#update span"), reload: await page.isVisible("#update-reload") };
}

async function cacheNames(page) {
    return page.evaluate(async () => (await caches.keys()).sort());
}

// A copy of the built site, served as a host serves it, and a browser on a
// fresh profile; each group works on a copy of its own, which it changes.
function siteCopy(serverOptions = {}, contextOptions = {}) {
    const copy = { errors: [] };
    copy.open = async () => {
        requireBuild();
        copy.folder = mkdtempSync(join(tmpdir(), "tessaro-site-"));
        cpSync(SITE, copy.folder, { recursive: true });
        copy.server = await serveFolder(copy.folder, serverOptions);
        copy.browser = await launchBrowser({ viewport: PHONE, ...contextOptions });
        copy.page = copy.browser.context.pages()[0] || (await copy.browser.context.newPage());
        copy.errors = [];
        copy.page.on("pageerror", (error) => copy.errors.push(error.message));
        return copy;
    };
    copy.close = async () => {
        await copy.browser?.close();
        await copy.server?.close();
        if (copy.folder)
            rmSync(copy.folder, { recursive: true, force: true });
        copy.browser = copy.server = copy.folder = null;
    };
    return copy;
}

describe("a new version", () => {
    const copy = siteCopy({ cacheControl: "max-age=86400" });
    after(() => copy.close());

    test("is on show after at most one reload, though the host lets the browser keep files a day", async () => {
        const { page, server, folder, errors } = await copy.open();
        await visit(page, server.url);
        await untilControlled(page);
        assert.deepEqual(await builds(page), { page: "1", app: "1" });

        publishNewVersion(folder);
        await lookForUpdate(page);
        await page.waitForSelector("#update:not([hidden])");
        assert.deepEqual(await updateLine(page), { text: UpdateReady, reload: true });
        await Promise.all([page.waitForEvent("load"), page.click("#update-reload")]);
        await page.waitForSelector("body[data-ready]", { state: "attached" });
        assert.deepEqual(await builds(page), { page: "2", app: "2" });
        assert.deepEqual(errors, []);
    });
});

// Each damage is done to the new version's files as served, after its
// service worker was written for the whole files; each answers how to mend it.
const DAMAGES = [
    {
        name: "its core cut in half, served with 200",
        damage(site) {
            const path = join(site, "tessaro-core.wasm");
            const whole = readFileSync(path);
            truncateSync(path, Math.floor(whole.length / 2));
            return () => writeFileSync(path, whole);
        },
    },
    {
        name: "a lexicon missing (404)",
        damage(site) {
            const path = join(site, "lexicons", "UK.wgd");
            const whole = readFileSync(path);
            rmSync(path);
            return () => writeFileSync(path, whole);
        },
    },
    {
        name: "the host's own page served with 200 in place of the app's script",
        damage(site) {
            const path = join(site, "app.js");
            const whole = readFileSync(path);
            writeFileSync(path, "<!doctype html><title>Sign in</title><p>Please sign in.</p>\n");
            return () => writeFileSync(path, whole);
        },
    },
];

describe("a damaged new version", () => {
    const copy = siteCopy();
    afterEach(() => copy.close());

    for (const { name, damage } of DAMAGES) {
        test(`with ${name} is refused, the version kept goes on, and once mended it installs`, async () => {
            const { page, server, folder, browser, errors } = await copy.open();
            // UK: the lexicon the 404 takes away, read from the version kept.
            const search = { type: "anagram", input: "AEINRST?", smallCaps: true, dictionary: "UK" };
            await visit(page, server.url);
            await untilControlled(page);
            const keptCaches = await cacheNames(page);

            publishNewVersion(folder);
            const mend = damage(folder);
            await lookForUpdate(page);
            await page.waitForSelector("#update:not([hidden])");
            assert.deepEqual(await updateLine(page), { text: UpdateFailed, reload: false });
            assert.deepEqual(await cacheNames(page), keptCaches, "the refused version left no cache behind");

            // The kept version, whole: after a reload, and with the network cut off.
            await visit(page, server.url);
            assert.deepEqual(await builds(page), { page: "1", app: "1" });
            await searchFromForm(page, search);
            assert.deepEqual(await shownWords(page), cliSearch(search));
            await browser.context.setOffline(true);
            try {
                await visit(page, server.url);
                assert.deepEqual(await builds(page), { page: "1", app: "1" });
                await searchFromForm(page, search);
                assert.deepEqual(await shownWords(page), cliSearch(search));
            } finally {
                await browser.context.setOffline(false);
            }

            mend();
            await lookForUpdate(page);
            await page.waitForSelector("#update-reload:visible");
            assert.deepEqual(await updateLine(page), { text: UpdateReady, reload: true });
            await Promise.all([page.waitForEvent("load"), page.click("#update-reload")]);
            await page.waitForSelector("body[data-ready]", { state: "attached" });
            assert.deepEqual(await builds(page), { page: "2", app: "2" });
            await searchFromForm(page, search);
            assert.deepEqual(await shownWords(page), cliSearch(search));
            assert.deepEqual(errors, []);
        });
    }
});

describe("a core that cannot start", () => {
    const copy = siteCopy({}, { serviceWorkers: "block" });
    after(() => copy.close());

    test("is said so on a first visit, not left as an empty page", async () => {
        const { page, server, folder, errors } = await copy.open();
        const core = join(folder, "tessaro-core.wasm");
        truncateSync(core, Math.floor(readFileSync(core).length / 2));
        await page.goto(server.url);
        assert.equal(await messageText(page), CoreFailed);
        assert.deepEqual(errors, []);
    });
});
