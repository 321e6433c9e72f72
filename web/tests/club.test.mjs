// Club mode: the judge as a club table's shared screen, at a phone's, a
// tablet's and a desktop's size. Its verdicts are tessaro-cli's; it clears
// itself, clears on Escape, is worked from the keyboard alone, and leaves no
// play in the address or the browser's history.
import assert from "node:assert/strict";
import { join } from "node:path";
import { before, describe, test } from "node:test";
import { DESKTOP, DOCS, PHONE, TABLET, cliJudge, enterClubMode, judgeInClub, openAddress, sharedApp, visit }
    from "./harness.mjs";

// The club screen's words for tessaro-cli's verdict on the same play.
function clubVerdict(play) {
    return cliJudge(play).replace(/^Play is /, "");
}

async function clubState(page) {
    return page.evaluate(() => ({
        play: document.getElementById("club-play").value,
        state: document.getElementById("club-verdict").className,
        verdict: document.getElementById("club-verdict-text").textContent,
        shownText: document.getElementById("club-verdict").innerText,
    }));
}

async function leaveWithShiftEscape(page) {
    await page.keyboard.press("Shift+Escape");
    await page.waitForSelector("#club", { state: "hidden" });
}

async function setDelay(page, seconds) {
    await page.click('nav button[data-view="judge"]');
    await page.fill("#club-delay", String(seconds));
    await page.press("#club-delay", "Tab");  // the change is taken when the field is left
}

for (const [name, viewport] of [["phone", PHONE], ["tablet", TABLET]]) {
    describe(`club mode on a ${name}`, () => {
        const app = sharedApp({ viewport });

        test("fills the screen; Enter judges as tessaro-cli does, in large type with an icon and the dictionary", async () => {
            const { page } = app;
            await enterClubMode(page);
            const box = await page.$eval("#club", (club) => club.getBoundingClientRect().toJSON());
            assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, viewport.width, viewport.height]);
            assert.equal(await page.evaluate(() => document.activeElement.id), "club-play", "the play can be typed at once");

            for (const [play, icon] of [["qi, za", "acceptable"], ["QI ZZZQ", "not-acceptable"]]) {
                assert.equal(await judgeInClub(page, play), clubVerdict(play));
                const shown = await clubState(page);
                assert.equal(shown.state, icon);
                assert.equal(shown.play, play.toUpperCase(), "the last play is replaced as the next is typed");
                assert.ok(await page.isVisible(`#club-verdict .club-icon.${icon}`));
                assert.equal(await page.locator("#club-verdict .club-icon:visible").count(), 1);
                assert.match(shown.shownText, /Dictionary: USA/);
                assert.doesNotMatch(shown.shownText, /ZZZQ/, "the verdict never names the failing word");
            }
            const sizes = await page.evaluate(() => ({
                text: parseFloat(getComputedStyle(document.getElementById("club-verdict-text")).fontSize),
                area: document.getElementById("club-verdict").getBoundingClientRect().height,
                input: parseFloat(getComputedStyle(document.getElementById("club-play")).fontSize),
            }));
            assert.ok(sizes.text >= 48, `the verdict is ${sizes.text}px`);
            assert.ok(sizes.area >= 0.7 * viewport.height, `the verdict takes ${sizes.area}px`);
            assert.ok(sizes.input >= 26, `the play is ${sizes.input}px`);
            if (name === "phone")
                await page.screenshot({ path: join(DOCS, "web-club-phone.png") });
            await leaveWithShiftEscape(page);
        });

        test("judging adds no history entry and leaves no play in the address", async () => {
            const { page } = app;
            await openAddress(page, `${app.server.url}#judge=QI`);
            const before = await page.evaluate(() => history.length);
            await enterClubMode(page);
            assert.equal(await page.evaluate(() => location.hash), "", "the play opened by the address is gone");
            for (const play of ["CAT", "QI ZZZQ", "RETAINS"])
                await judgeInClub(page, play);
            assert.equal(await page.evaluate(() => history.length), before);
            assert.equal(await page.evaluate(() => location.href), app.server.url);
            await leaveWithShiftEscape(page);
            assert.equal(await page.inputValue("#play"), "", "the judge page keeps no play either");
        });

        test("Escape clears the play and the verdict at once, and the next play follows", async () => {
            const { page } = app;
            await enterClubMode(page);
            await judgeInClub(page, "QI");
            await page.keyboard.press("Escape");
            assert.deepEqual(await clubState(page).then(({ play, state, verdict }) => ({ play, state, verdict })),
                             { play: "", state: "idle", verdict: "" });
            assert.equal(await page.isVisible("#club:not([hidden])"), true, "Escape does not leave club mode");
            assert.equal(await judgeInClub(page, "ZA"), clubVerdict("ZA"));
            await leaveWithShiftEscape(page);
        });

        test("a play with no words, or too many, is told on the club screen", async () => {
            const { page } = app;
            await enterClubMode(page);
            assert.equal(await judgeInClub(page, "12 !"), "There are no words to challenge!");
            await page.keyboard.press("Escape");
            assert.equal(await judgeInClub(page, Array(21).fill("QI").join(" ")), "A play holds at most 20 words.");
            assert.equal((await clubState(page)).state, "message");
            assert.equal(await page.isVisible("#message[open]"), false, "no dialog to dismiss");
            await leaveWithShiftEscape(page);
        });

        test("the rest of the app cannot be reached until club mode is left", async () => {
            const { page } = app;
            await enterClubMode(page);
            for (let i = 0; i < 6; i++) {
                await page.keyboard.press("Tab");
                // Past the last control, focus goes to the browser's own controls: the page has none.
                const focus = await page.evaluate(() => (document.activeElement === document.body ? "none"
                    : document.activeElement.closest("#club") ? "club" : document.activeElement.id));
                assert.ok(["club", "none"].includes(focus), `focus on ${focus}`);
            }
            const nav = await page.$eval('nav button[data-view="search"]', (b) => b.getBoundingClientRect().toJSON());
            await page.mouse.click(nav.x + nav.width / 2, nav.y + nav.height / 2);
            assert.equal(await page.isVisible("#club"), true, "a tap where the settings were stays in club mode");
            assert.equal(await page.isVisible("#judge-view"), true);
            await leaveWithShiftEscape(page);
            assert.equal(await page.evaluate(() => document.activeElement.id), "club-enter");
        });

        test("a long press on the leave button leaves; a tap does not", async () => {
            const { page } = app;
            await enterClubMode(page);
            const leave = await page.$eval("#club-leave", (b) => b.getBoundingClientRect().toJSON());
            await page.mouse.move(leave.x + leave.width / 2, leave.y + leave.height / 2);
            await page.mouse.down();
            await page.waitForTimeout(300);
            await page.mouse.up();
            await page.waitForTimeout(2200);
            assert.equal(await page.isVisible("#club"), true, "a tap stays");
            await page.mouse.down();
            await page.waitForSelector("#club", { state: "hidden", timeout: 4000 });
            await page.mouse.up();
        });
    });
}

describe("club mode's delay", () => {
    const app = sharedApp();

    test("the play and the verdict clear themselves after the delay set, and the delay is remembered", async () => {
        const { page } = app;
        await setDelay(page, 3);
        await enterClubMode(page);
        await judgeInClub(page, "QI");
        const shownAt = Date.now();
        assert.equal((await clubState(page)).state, "acceptable");
        await page.waitForFunction(() => document.getElementById("club-verdict").className === "idle",
                                   null, { timeout: 8000 });
        const elapsed = Date.now() - shownAt;
        assert.ok(elapsed >= 2500, `cleared after ${elapsed} ms`);
        assert.equal((await clubState(page)).play, "");
        await leaveWithShiftEscape(page);

        await visit(page, app.server.url);
        assert.equal(await page.inputValue("#club-delay"), "3");
    });

    for (const [typed, kept] of [["1", "3"], ["100", "60"], ["25", "25"], ["7.6", "8"]]) {
        test(`a delay typed as ${typed} is kept as ${kept} seconds`, async () => {
            await setDelay(app.page, typed);
            assert.equal(await app.page.inputValue("#club-delay"), kept);
        });
    }

    test("a play typed and never judged clears itself too", async () => {
        const { page } = app;
        await setDelay(page, 3);
        await enterClubMode(page);
        await page.keyboard.type("QI");
        await page.waitForFunction(() => document.getElementById("club-play").value === "", null, { timeout: 8000 });
        await leaveWithShiftEscape(page);
    });
});

describe("club mode from the keyboard alone", () => {
    const app = sharedApp({ viewport: DESKTOP });

    test("Tab reaches club mode, Enter judges, Escape clears, Shift+Escape leaves", async () => {
        const { page } = app;
        await page.click('nav button[data-view="judge"]');
        await page.focus("#play");
        for (let i = 0; i < 10 && (await page.evaluate(() => document.activeElement.id)) !== "club-enter"; i++)
            await page.keyboard.press("Tab");
        assert.equal(await page.evaluate(() => document.activeElement.id), "club-enter");
        await page.keyboard.press("Enter");
        await page.waitForSelector("#club:not([hidden])");
        assert.equal(await judgeInClub(page, "COLOUR"), clubVerdict("COLOUR"));
        await page.screenshot({ path: join(DOCS, "web-club-desktop.png") });
        await page.keyboard.press("Escape");
        assert.equal((await clubState(page)).state, "idle");
        assert.equal(await judgeInClub(page, "RETAINS"), clubVerdict("RETAINS"));
        await leaveWithShiftEscape(page);
        assert.equal(await page.isVisible("#judge-view"), true);
    });

    test("where the browser allows it, club mode takes the whole screen and gives it back on leaving", async (t) => {
        const { page } = app;
        if (!(await page.evaluate(() => document.fullscreenEnabled)))
            return t.skip("this browser does not let a page fill the screen");
        await enterClubMode(page);
        await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
        await leaveWithShiftEscape(page);
        await page.waitForFunction(() => document.fullscreenElement === null);
    });
});

describe("club mode on a phone with its keyboard up", () => {
    const app = sharedApp({ colorScheme: "dark" });

    test("the play and the verdict stay readable above the on-screen keyboard", async () => {
        const { page } = app;
        await enterClubMode(page);
        // The page is told to shrink for the keyboard, which leaves it this much.
        const keyboardUp = { width: PHONE.width, height: 420 };
        await page.setViewportSize(keyboardUp);
        assert.equal(await judgeInClub(page, "QI ZA"), clubVerdict("QI ZA"));
        const boxes = await page.evaluate(() => Object.fromEntries(
            ["club-play", "club-verdict-text", "club-dictionary"].map((id) =>
                [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
        for (const [id, box] of Object.entries(boxes))
            assert.ok(box.top >= 0 && box.bottom <= keyboardUp.height && box.right <= keyboardUp.width,
                      `${id} at ${JSON.stringify(box)}`);
        const size = await page.$eval("#club-verdict-text", (text) => parseFloat(getComputedStyle(text).fontSize));
        assert.ok(size >= 40, `the verdict is ${size}px`);
        await page.screenshot({ path: join(DOCS, "web-club-dark.png") });
        await page.setViewportSize(PHONE);
        await leaveWithShiftEscape(page);
    });
});
