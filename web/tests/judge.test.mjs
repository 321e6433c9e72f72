// The Word Judge gives tessaro-cli's verdicts, in large type, and its messages.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { readFileSync } from "node:fs";
import { cliJudge, dismissMessage, enterClubMode, judgeInClub, messageText, openAddress, settled, sharedApp }
    from "./harness.mjs";

// The dictionary the judge judges by, as its own choice shows it.
function judgedBy(page) {
    return page.$eval("#judge-dictionary", (choice) => choice.selectedOptions[0]?.textContent);
}

async function challenge(page, text) {
    await page.fill("#play", text);
    await settled(page, () => page.click("#challenge"));
}

describe("word judge", () => {
    const app = sharedApp();
    before(async () => {
        await app.page.click('nav button[data-view="judge"]');
    });

    for (const text of ["qi, za", "QI\nZA\nCAT", "QI ZZZQ", "xyzzy", "RÉSUMÉ", "DÉJÀ VU", "CAT\u00A0QI"]) {
        test(`the verdict on ${JSON.stringify(text)} is tessaro-cli's`, async () => {
            await challenge(app.page, text);
            assert.equal(await app.page.textContent("#verdict-text"), cliJudge(text));
            assert.equal(await app.page.isVisible("#verdict"), true);
            assert.equal(await app.page.isDisabled("#challenge"), true, "the same play is not judged twice");
        });
    }

    test("both verdicts are among the cases", () => {
        assert.equal(cliJudge("qi, za"), "Play is Acceptable");
        assert.equal(cliJudge("QI ZZZQ"), "Play is NOT Acceptable");
    });

    test("a verdict is in large type", async () => {
        await challenge(app.page, "QI ZA");
        const size = await app.page.$eval("#verdict-text", (text) => parseFloat(getComputedStyle(text).fontSize));
        assert.ok(size >= 32, `the verdict is ${size}px`);
    });

    test("typing after a verdict hides it and lets the play be challenged again", async () => {
        await challenge(app.page, "QI");
        await app.page.press("#play", "End");
        await app.page.keyboard.type(" ZA");
        assert.equal(await app.page.isVisible("#verdict"), false);
        assert.equal(await app.page.isDisabled("#challenge"), false);
        assert.equal(await app.page.inputValue("#play"), "QI ZA");
    });

    for (const [text, message] of [["12, 34 !", "There are no words to challenge!"],
                                   [Array(21).fill("QI").join(" "), "A play holds at most 20 words."]]) {
        test(`"${message}"`, async () => {
            await challenge(app.page, text);
            assert.equal(await messageText(app.page), message);
            await dismissMessage(app.page);
            assert.equal(await app.page.isVisible("#verdict"), false);
        });
    }

    test("an address with a play judges it, and the judge names the dictionary", async () => {
        assert.equal(await judgedBy(app.page), "USA");
        await openAddress(app.page, `${app.server.url}#judge=COLOUR&dictionary=UK`);
        assert.equal(await app.page.isVisible("#judge-view"), true);
        assert.equal(await app.page.textContent("#verdict-text"), cliJudge("COLOUR", "UK"));
        assert.equal(await judgedBy(app.page), "UK");
        assert.ok(await app.page.isVisible("#judge-dictionary"));
        await openAddress(app.page, `${app.server.url}#judge=COLOUR&dictionary=USA%20and%20UK`);
        assert.equal(await judgedBy(app.page), "USA and UK");
    });

    test("Enter judges the play; Shift+Enter and Ctrl+Enter start a new line", async () => {
        const { page } = app;
        await page.fill("#play", "QI");
        await page.press("#play", "Shift+Enter");
        await page.keyboard.type("ZA");
        await page.press("#play", "Control+Enter");
        await page.keyboard.type("ZZZQ");
        assert.equal(await page.inputValue("#play"), "QI\nZA\nZZZQ");
        assert.equal(await page.isVisible("#verdict"), false, "a new line judges nothing");
        await settled(page, () => page.press("#play", "Enter"));
        assert.equal(await page.inputValue("#play"), "QI\nZA\nZZZQ", "Enter adds no line");
        assert.equal(await page.textContent("#verdict-text"), cliJudge("QI\nZA\nZZZQ"));
        assert.equal(await page.isDisabled("#challenge"), true);
    });

    test("the judge's own dictionary choice judges by it, and the search form and address follow", async () => {
        const { page } = app;
        assert.equal(cliJudge("COLOR", "USA"), "Play is Acceptable");
        assert.equal(cliJudge("COLOR", "UK"), "Play is NOT Acceptable");
        await page.selectOption("#judge-dictionary", { label: "USA" });
        await page.fill("#play", "COLOR");
        await settled(page, () => page.press("#play", "Enter"));
        assert.equal(await page.textContent("#verdict-text"), "Play is Acceptable");
        await page.selectOption("#judge-dictionary", { label: "UK" });
        assert.equal(await page.isVisible("#verdict"), false, "a verdict by the other dictionary goes");
        assert.equal(await page.inputValue("#dictionary"), "2");
        // The address follows once the load is asked for, a moment after the choice.
        await page.waitForFunction(() => location.hash.endsWith("&dictionary=UK"));
        await settled(page, () => page.press("#play", "Enter"));
        assert.equal(await page.textContent("#verdict-text"), "Play is NOT Acceptable");
        await page.selectOption("#judge-dictionary", { label: "USA" });
        assert.equal(await page.inputValue("#dictionary"), "1");
    });

    test("with the user's own lexicon, the judge names it", async () => {
        const { page } = app;
        await page.setInputFiles("#own-file", { name: "club.txt", mimeType: "text/plain", buffer: Buffer.from("QI\n") });
        await page.waitForFunction(() => document.getElementById("dictionary").value === "own");
        await page.click('nav button[data-view="judge"]');
        assert.equal(await judgedBy(page), "club");
        await challenge(page, "QI");
        assert.equal(await page.textContent("#verdict-text"), "Play is Acceptable");
        await challenge(page, "ZA");
        assert.equal(await page.textContent("#verdict-text"), "Play is NOT Acceptable");
    });
});

// Plays far longer than any input of a search: the judge reads every
// character, so a word after the padding is judged as much as the first.
const LONG_PLAYS = [
    ["a word after 300 dots", `CAT${".".repeat(300)} ZZZQ`],
    ["a word after 300 spaces", `CAT${" ".repeat(300)}ZZZQ`],
    ["ten lines of 254 dots between two words", ["CAT", ...Array(10).fill(".".repeat(254)), "ZZZQ"].join("\n")],
    ["a line of commas, hyphens and digits, then a word", `QI ${",-0123456789".repeat(60)} ZZZQ`],
    ["twenty acceptable words, each after a long padding",
     Array(20).fill("QI").map((word, i) => `${"., -7".repeat(40 + i)}${word}`).join("")],
];

describe("word judge on long plays", () => {
    const app = sharedApp();
    before(async () => {
        await app.page.click('nav button[data-view="judge"]');
    });

    test("the cases hold both verdicts", () => {
        const verdicts = new Set(LONG_PLAYS.map(([, play]) => cliJudge(play)));
        assert.deepEqual([...verdicts].sort(), ["Play is Acceptable", "Play is NOT Acceptable"]);
    });

    for (const [name, play] of LONG_PLAYS) {
        test(`${name} (${play.length} characters), pasted whole, gets tessaro-cli's verdict`, async () => {
            const { page } = app;
            await page.fill("#play", "");
            await page.focus("#play");
            await page.keyboard.insertText(play);
            assert.equal(await page.inputValue("#play"), play, "the box keeps the whole play");
            await settled(page, () => page.click("#challenge"));
            assert.equal(await page.textContent("#verdict-text"), cliJudge(play));
        });
    }

    test("the play's box sets no limit on its length", async () => {
        assert.equal(await app.page.$eval("#play", (box) => box.maxLength), -1);
    });
});

describe("word judge without a trace", () => {
    const app = sharedApp();
    before(async () => {
        await app.page.click('nav button[data-view="judge"]');
    });

    test("challenges add no history entry; the address holds the last play for sharing", async () => {
        const { page } = app;
        const before = await page.evaluate(() => history.length);
        for (const play of ["CAT", "QI ZZZQ", "RETAINS"])
            await challenge(page, play);
        assert.equal(await page.evaluate(() => history.length), before);
        assert.equal(await page.evaluate(() => location.hash), "#judge=RETAINS");
    });

    test("Clear empties the play, the verdict and the address", async () => {
        const { page } = app;
        await challenge(page, "QI ZA");
        await page.click("#judge-clear");
        assert.equal(await page.inputValue("#play"), "");
        assert.equal(await page.isVisible("#verdict"), false);
        assert.equal(await page.evaluate(() => location.hash), "");
        assert.equal(await page.evaluate(() => document.activeElement.id), "play", "the next play can be typed");
    });
});

describe("challenge log", () => {
    const app = sharedApp();
    before(async () => {
        await app.page.click('nav button[data-view="judge"]');
    });

    async function exportedLog(page) {
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#log-export")]);
        return readFileSync(await download.path(), "utf8");
    }

    test("is off until turned on: nothing of a play is kept", async () => {
        const { page } = app;
        assert.equal(await page.isChecked("#log-on"), false);
        await challenge(page, "QI");
        assert.equal(await page.textContent("#log-count"), "The log is empty.");
        assert.equal(await page.isDisabled("#log-export"), true);
        assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes("log"))), []);
    });

    test("when on, keeps each challenge, in club mode too, and exports them as CSV", async () => {
        const { page } = app;
        await page.check("#log-on");
        await challenge(page, "QI ZA");
        await challenge(page, "=ZZZQ, \"QI\"");
        await enterClubMode(page);
        await judgeInClub(page, "COLOUR");
        await page.keyboard.press("Shift+Escape");
        await page.waitForSelector("#club", { state: "hidden" });
        assert.equal(await page.textContent("#log-count"), "The log holds 3 challenges.");

        const lines = (await exportedLog(page)).trimEnd().split("\r\n");
        assert.equal(lines[0], '"time","dictionary","play","verdict"');
        const rows = lines.slice(1).map((line) => line.replace(/^"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d",/, ""));
        assert.equal(rows.length, lines.length - 1);
        assert.ok(lines.slice(1).every((line, i) => line !== rows[i]), "every row starts with its time");
        assert.deepEqual(rows, [
            `"USA","QI ZA","${cliJudge("QI ZA").replace("Play is ", "")}"`,
            `"USA","'=ZZZQ, ""QI""","${cliJudge("ZZZQ QI").replace("Play is ", "")}"`,
            `"USA","COLOUR","${cliJudge("COLOUR").replace("Play is ", "")}"`,
        ]);
    });

    test("the log and its switch outlast a reload; Clear log empties it", async () => {
        const { page } = app;
        await page.reload();
        await page.waitForSelector("body[data-ready]", { state: "attached" });
        await page.click('nav button[data-view="judge"]');
        assert.equal(await page.isChecked("#log-on"), true);
        assert.equal(await page.textContent("#log-count"), "The log holds 3 challenges.");
        await page.click("#log-clear");
        assert.equal(await page.textContent("#log-count"), "The log is empty.");
        assert.equal(await page.isDisabled("#log-export"), true);
    });
});
