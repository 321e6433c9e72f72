// At a phone's 360 pixels nothing scrolls sideways, in either colour scheme;
// the screenshots in docs/ are taken here, at the same size.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { DOCS, hasNoHorizontalScroll, openApp, openAddress, requireBuild, settled } from "./harness.mjs";

async function showView(page, view) {
    await page.click(`nav button[data-view="${view}"]`);
    await page.waitForSelector(`#${view}-view:not([hidden])`);
}

for (const colorScheme of ["light", "dark"]) {
    describe(`a phone, ${colorScheme}`, () => {
        let app;
        after(async () => {
            await app?.close();
            assert.deepEqual(app?.errors ?? [], []);
        });

        test("no view scrolls sideways, even with the longest words on show", async () => {
            requireBuild();
            app = await openApp({ colorScheme });
            const { page, server } = app;
            await openAddress(page, `${server.url}#anagram=AEINRST%3F&smallcaps=1`);
            const suffix = colorScheme === "dark" ? "-dark" : "";
            await page.screenshot({ path: join(DOCS, `web-search${suffix}.png`) });
            assert.ok(await hasNoHorizontalScroll(page), "search view");

            await openAddress(page, `${server.url}#pattern=%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F%3F*`);
            assert.ok(await page.$$eval("#words li", (items) => items.some((item) => item.textContent.length > 25)));
            assert.ok(await hasNoHorizontalScroll(page), "long words");

            await showView(page, "judge");
            await page.fill("#play", "QI ZA");
            await settled(page, () => page.click("#challenge"));
            if (colorScheme === "light")
                await page.screenshot({ path: join(DOCS, "web-judge.png") });
            assert.ok(await hasNoHorizontalScroll(page), "judge view");

            await showView(page, "about");
            await page.waitForFunction(() => document.getElementById("summary").textContent.startsWith("Lexicons:") &&
                                             document.querySelectorAll("#sources li").length === 3);
            if (colorScheme === "light")
                await page.screenshot({ path: join(DOCS, "web-about.png"), fullPage: true });
            assert.ok(await hasNoHorizontalScroll(page), "about view");

            await showView(page, "help");
            await page.frameLocator("#help-frame").locator("h1").waitFor();
            assert.ok(await hasNoHorizontalScroll(page), "help view");
        });
    });
}
