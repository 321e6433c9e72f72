// The Word Judge gives tessaro-cli's verdicts, in large type, and its messages.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { cliJudge, dismissMessage, messageText, openAddress, settled, sharedApp } from "./harness.mjs";

async function challenge(page, text) {
    await page.fill("#play", text);
    await settled(page, () => page.click("#challenge"));
}

describe("word judge", () => {
    const app = sharedApp();
    before(async () => {
        await app.page.click('nav button[data-view="judge"]');
    });

    for (const text of ["qi, za", "QI\nZA\nCAT", "QI ZZZQ", "xyzzy"]) {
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

    test("an address with a play judges it", async () => {
        await openAddress(app.page, `${app.server.url}#judge=QI%20ZA&dictionary=UK`);
        assert.equal(await app.page.isVisible("#judge-view"), true);
        assert.equal(await app.page.textContent("#verdict-text"), cliJudge("QI ZA", "UK"));
    });
});
