// The challenge log keeps the challenges made on the page, and only those:
// never a play run by an address, whoever set it (another site, a reload).
// Under a full store it keeps the newest challenges, and says so where it
// cannot keep even the newest, club mode included.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { serveFolder } from "../lib/server.mjs";
import { cliJudge, enterClubMode, judgeInClub, openAddress, settled, sharedApp, takeMessage } from "./harness.mjs";

const LogNotKept = "The challenge log cannot be written: this browser would not keep it " +
                   "(its storage may be full, or not allowed in this window).";

async function loggedEntries(page) {
    return page.evaluate(() => JSON.parse(localStorage.getItem("tessaro-challenge-log") || "[]"));
}

async function loggedPlays(page) {
    return (await loggedEntries(page)).map((entry) => entry.play);
}

async function challenge(page, play) {
    await page.fill("#play", play);
    await settled(page, () => page.click("#challenge"));
}

async function openJudgeWithLogOn(page) {
    await page.click('nav button[data-view="judge"]');
    await page.check("#log-on");
    if (!(await page.isDisabled("#log-clear")))
        await page.click("#log-clear");
}

// Fills this origin's local storage with filler until not one more character
// is taken, as a device whose storage is full.
async function fillStorage(page) {
    await page.evaluate(() => {
        let chunk = 1 << 20;
        for (let i = 0; chunk >= 1;) {
            try {
                localStorage.setItem(`filler-${i}`, "x".repeat(chunk));
                i++;
            } catch {
                chunk = Math.floor(chunk / 2);
            }
        }
    });
}

async function freeStorage(page) {
    await page.evaluate(() => {
        for (const key of Object.keys(localStorage).filter((name) => name.startsWith("filler-")))
            localStorage.removeItem(key);
    });
}

describe("the challenge log and addresses", () => {
    const app = sharedApp();
    let otherSite;
    let otherFolder;
    before(async () => {
        otherFolder = mkdtempSync(join(tmpdir(), "tessaro-other-site-"));
        writeFileSync(join(otherFolder, "index.html"), "<!DOCTYPE html><title>Another site</title><p>Another site</p>\n");
        otherSite = await serveFolder(otherFolder);
        await openJudgeWithLogOn(app.page);
    });
    after(async () => {
        await otherSite?.close();
        rmSync(otherFolder, { recursive: true, force: true });
    });

    test("another site that opened the app and sets its address judges plays, but logs none", async () => {
        const { page, server, browser } = app;
        await challenge(page, "QI");
        assert.notEqual(new URL(otherSite.url).origin, new URL(server.url).origin);
        const opener = await browser.context.newPage();
        await opener.goto(otherSite.url);
        const [opened] = await Promise.all([
            browser.context.waitForEvent("page"),
            opener.evaluate((url) => {
                window.app = window.open(url);
            }, `${server.url}#judge=ZEBRA`),
        ]);
        await opened.waitForSelector("body[data-ready]", { state: "attached" });
        await opened.waitForFunction(() => document.getElementById("verdict-text").textContent !== "");
        for (let i = 0; i < 30; i++)
            await settled(opened, () => opener.evaluate((url) => {
                window.app.location = url;
            }, `${server.url}#judge=FORGED%20${i}`));
        assert.equal(await opened.inputValue("#play"), "FORGED 29", "every address reached the app");
        assert.equal(await opened.textContent("#verdict-text"), cliJudge("FORGED 29"));
        assert.deepEqual(await loggedPlays(page), ["QI"]);
        await opener.close();
        await opened.close();
    });

    test("a reload of a play's address judges it again but logs nothing", async () => {
        const { page, server } = app;
        await openAddress(page, `${server.url}#judge=ZEBRA`);
        for (let i = 0; i < 3; i++) {
            await page.reload();
            await page.waitForFunction(() => Number(document.body.dataset.done || 0) > 0);
            assert.equal(await page.textContent("#verdict-text"), cliJudge("ZEBRA"));
        }
        assert.deepEqual(await loggedPlays(page), ["QI"]);
        assert.equal(await page.textContent("#log-count"), "The log holds 1 challenge.");
    });

    test("a play an address judged is logged once the player challenges it", async () => {
        const { page } = app;
        assert.equal(await page.inputValue("#play"), "ZEBRA");
        assert.equal(await page.isDisabled("#challenge"), false, "the address made no challenge of its own");
        await settled(page, () => page.click("#challenge"));
        assert.deepEqual(await loggedPlays(page), ["QI", "ZEBRA"]);
        assert.equal(await page.isDisabled("#challenge"), true);
    });
});

describe("the challenge log's plays", () => {
    const app = sharedApp();
    before(async () => {
        await openJudgeWithLogOn(app.page);
    });

    // Padding makes a play longer than the log keeps as typed: it keeps the
    // words the verdict rests on, never the padding's first part alone.
    for (const [typed, kept] of [
        [["CAT", ...Array(10).fill(".".repeat(254)), "zzzq"].join("\n"), "CAT ZZZQ"],
        [`${"QI,".repeat(400)} ZA`, null],  // past twenty words: refused, not logged
        [`QI ${"Q".repeat(1300)} ZA`, `QI ${"Q".repeat(1277)}\u2026`],
        [`  "QI", ZA  `, `"QI", ZA`],
    ]) {
        test(`a play of ${typed.length} characters is logged as ${kept === null ? "nothing" : kept.slice(0, 20)}`,
             async () => {
                 const { page } = app;
                 const earlier = await loggedEntries(page);
                 await challenge(page, typed);
                 if (kept === null) {
                     assert.equal(await takeMessage(page), cliJudge(typed));
                     assert.deepEqual(await loggedEntries(page), earlier);
                     return;
                 }
                 const logged = await loggedEntries(page);
                 assert.equal(logged.length, earlier.length + 1);
                 assert.equal(logged.at(-1).play, kept);
                 assert.equal(`Play is ${logged.at(-1).verdict}`, cliJudge(typed));
             });
    }
});

describe("the challenge log under a full store", () => {
    const app = sharedApp();
    before(async () => {
        await openJudgeWithLogOn(app.page);
    });

    // Plays of one length, so that each new entry takes the room of one old one.
    const play = (n) => `QI ${String(n).padStart(2, "0")}`;

    test("each new challenge is kept, in the room of the oldest", async () => {
        const { page } = app;
        for (let n = 1; n <= 3; n++)
            await challenge(page, play(n));
        await fillStorage(page);
        for (let n = 4; n <= 8; n++) {
            await challenge(page, play(n));
            assert.deepEqual(await loggedPlays(page), [play(n - 2), play(n - 1), play(n)]);
            assert.equal(await page.textContent("#log-count"), "The log holds 3 challenges.");
        }
    });

    test("a challenge too large for the room left says so and leaves the log as it was", async () => {
        const { page } = app;
        const earlier = await loggedEntries(page);
        await challenge(page, "Q".repeat(1200));
        assert.equal(await page.textContent("#log-count"), LogNotKept);
        assert.deepEqual(await loggedEntries(page), earlier);
        await challenge(page, play(9));
        assert.deepEqual(await loggedPlays(page), [play(7), play(8), play(9)]);
        assert.equal(await page.textContent("#log-count"), "The log holds 3 challenges.");
    });

    test("a full log keeps its newest 5000", async () => {
        const { page } = app;
        await freeStorage(page);
        await page.evaluate(() => {
            const entries = Array.from({ length: 5000 }, (_, i) =>
                ({ time: new Date(0).toISOString(), dictionary: "USA", play: `OLD ${i}`, verdict: "Acceptable" }));
            localStorage.setItem("tessaro-challenge-log", JSON.stringify(entries));
        });
        await challenge(page, "QI ZA");
        const plays = await loggedPlays(page);
        assert.equal(plays.length, 5000);
        assert.deepEqual([plays[0], plays.at(-2), plays.at(-1)], ["OLD 1", "OLD 4999", "QI ZA"]);
    });
});

describe("club mode when the log cannot be kept", () => {
    const app = sharedApp();

    test("the club screen says the challenge is not in the log, until one is kept again", async () => {
        const { page } = app;
        await openJudgeWithLogOn(page);
        await fillStorage(page);
        await enterClubMode(page);
        assert.equal(await page.isVisible("#club-log-fault"), false);
        assert.equal(await judgeInClub(page, "QI"), cliJudge("QI").replace("Play is ", ""));
        assert.equal(await page.isVisible("#club-log-fault"), true);
        assert.equal(await page.textContent("#club-log-fault"), LogNotKept);
        const line = await page.$eval("#club-log-fault", (text) => text.getBoundingClientRect().toJSON());
        assert.ok(line.bottom <= (await page.evaluate(() => innerHeight)), "the line is on the screen");

        await page.keyboard.press("Escape");
        assert.equal(await page.isVisible("#club-log-fault"), true, "clearing the verdict does not hide the fault");
        await freeStorage(page);
        await judgeInClub(page, "ZA");
        assert.equal(await page.isVisible("#club-log-fault"), false);
        await page.keyboard.press("Shift+Escape");
        await page.waitForSelector("#club", { state: "hidden" });
        assert.deepEqual(await loggedPlays(page), ["ZA"]);
    });
});
