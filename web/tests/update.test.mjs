// A new build reaches a user whose browser kept the old files: the service
// worker fetches every file anew, and the page offers the new version.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { launchBrowser } from "../lib/browser.mjs";
import { serveFolder } from "../lib/server.mjs";
import { PHONE, SITE, requireBuild, visit } from "./harness.mjs";

// What a new build changes: the page, the app and the service worker's cache name.
function publishNewVersion(site) {
    const edit = (name, change) => writeFileSync(join(site, name), change(readFileSync(join(site, name), "utf8")));
    edit("index.html", (text) => text.replace("<head>", '<head>\n<meta name="build" content="2">'));
    edit("app.js", (text) => `${text}\ndocument.documentElement.dataset.build = "2";\n`);
    edit("sw.js", (text) => text.replace(/const CACHE = "tessaro-([^"]*)";/, 'const CACHE = "tessaro-$1-2";'));
}

async function builds(page) {
    return page.evaluate(() => ({ page: document.querySelector('meta[name="build"]')?.content ?? "1",
                                  app: document.documentElement.dataset.build ?? "1" }));
}

describe("a new version", () => {
    const folder = mkdtempSync(join(tmpdir(), "tessaro-site-"));
    let server;
    let browser;
    after(async () => {
        await browser?.close();
        await server?.close();
        rmSync(folder, { recursive: true, force: true });
    });

    test("is on show after at most one reload, though the host lets the browser keep files a day", async () => {
        requireBuild();
        cpSync(SITE, folder, { recursive: true });
        server = await serveFolder(folder, { cacheControl: "max-age=86400" });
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
        assert.deepEqual(await builds(page), { page: "1", app: "1" });

        publishNewVersion(folder);
        // The page looks for a new version whenever it comes back into view.
        await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
        await page.waitForSelector("#update:not([hidden])");
        assert.equal(await page.isVisible("#update-reload"), true);
        await Promise.all([page.waitForEvent("load"), page.click("#update-reload")]);
        await page.waitForSelector("body[data-ready]", { state: "attached" });
        assert.deepEqual(await builds(page), { page: "2", app: "2" });
        assert.deepEqual(errors, []);
    });
});
