// The web app's help is written for the web app: it tells of tapping, the
// Copy button, the address, offline use, one's own lexicon and club mode,
// and of none of the desktop program's keys and windows.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { sharedApp } from "./harness.mjs";

// What the window program's help says that has no place in a browser.
const DESKTOP_ONLY = [/Ctrl\+/i, /Alt\+/i, /Copy All/i, /right mouse/i, /right-click/i, /context menu/i,
                      /Escape closes/i, /window larger/i, /Loading lexicon/i, /\.htp\b/i];

async function helpText(page, view) {
    await page.click(`nav button[data-view="${view}"]`);
    if (view === "judge")
        await page.click("#judge-help");
    else
        await page.click('nav button[data-view="help"]');
    const frame = page.frameLocator("#help-frame");
    await frame.locator("h1").waitFor();
    return { title: await frame.locator("h1").textContent(), text: await frame.locator("body").innerText() };
}

describe("web help", () => {
    const app = sharedApp();

    for (const [view, title, told] of [
        ["search", "Word Search", [/\btap\b/i, /\bCopy\b/, /address/i, /without a network/i, /Your own word lists/,
                                   /home screen/i]],
        ["judge", "Word Judge", [/\bTap\b/, /Club mode/, /Escape/, /Hold to leave/, /Clear after/, /Export/,
                                 /address/i]],
    ]) {
        test(`the ${title} page tells of the web app and of no desktop-only key or window`, async () => {
            const help = await helpText(app.page, view);
            assert.equal(help.title, title);
            for (const pattern of told)
                assert.match(help.text, pattern);
            for (const pattern of DESKTOP_ONLY)
                assert.doesNotMatch(help.text, pattern);
        });
    }

    test("the pages link to each other", async () => {
        const { page } = app;
        await helpText(page, "search");
        const frame = page.frameLocator("#help-frame");
        await frame.locator('p a[href="WordJudge.html"]').last().click();
        await frame.locator("h1", { hasText: "Word Judge" }).waitFor();
    });
});
