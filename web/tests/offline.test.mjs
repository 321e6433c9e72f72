// After one visit the app and all three default lexicons work with the network off.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { cliSearch, searchFromForm, sharedApp, shownWords, visit } from "./harness.mjs";

describe("offline", () => {
    const app = sharedApp({}, { visitFirst: false });

    test("a reload with the network cut off still searches, in every default dictionary", async () => {
        const { page, browser } = app;
        await visit(page, app.server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        });
        await browser.context.setOffline(true);
        try {
            await visit(page, app.server.url);
            for (const dictionary of ["USA", "UK", "USA and UK"]) {
                const search = { type: "anagram", input: "AEINRST?", smallCaps: true, dictionary };
                await searchFromForm(page, search);
                assert.deepEqual(await shownWords(page), cliSearch(search));
            }
            assert.equal(await page.evaluate(() => navigator.onLine), false);
        } finally {
            await browser.context.setOffline(false);
        }
    });

    test("the browser finds the app installable", async () => {
        const { page, browser } = app;
        await visit(page, app.server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
        });
        const devtools = await browser.context.newCDPSession(page);
        const manifest = await devtools.send("Page.getAppManifest");
        assert.deepEqual(manifest.errors, []);
        assert.equal(JSON.parse(manifest.data).display, "standalone");
        const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
    });
});
