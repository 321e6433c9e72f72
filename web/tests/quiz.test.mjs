// Quizzes at a phone's size: "Quiz" on a list asks tessaro-cli's questions
// of the same list in the same order; a typed word is right, found already
// or no answer, never telling which other words are; giving up (Escape, or
// the button) shows tessaro-cli's missed words with the first line of their
// definitions; and each answer moves its card as tessaro-cli moves it.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import {
    DOCS, cliCardBox, cliCardBoxStats, cliQuiz, hasNoHorizontalScroll, searchFromForm, settled, sharedApp,
    shownCardBoxStats, shownQuestion, shownResult, startQuiz, typeAnswer,
} from "./harness.mjs";

const scratch = mkdtempSync(join(tmpdir(), "tessaro-quiz-test-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// tessaro-cli's figures after the same answers, recorded in a card box of its own.
function cliStatsAfter(name, answers, dictionary = "USA") {
    const file = join(scratch, `${name}.sqlite`);
    for (const [kind, prompt, verdict] of answers) {
        const run = cliCardBox(file, "answer", "--dictionary", dictionary, "--quiz", kind, prompt, verdict);
        assert.equal(run.status, 0, run.stderr);
    }
    return cliCardBoxStats(file);
}

// A search typed in the form, from whichever view is on show.
async function searchList(page, search) {
    await page.click('nav button[data-view="search"]');
    await searchFromForm(page, search);
}

async function nextQuestion(page) {
    await settled(page, () => page.click("#quiz-next"));
}

async function endQuiz(page) {
    await settled(page, () => page.click("#quiz-end"));
}

describe("a quiz on a phone", () => {
    const app = sharedApp();

    test("a quiz from a search asks tessaro-cli's questions, checks each typed word and moves each card", async () => {
        const { page } = app;
        const search = { type: "pattern", input: "???????", sort: "probability", conditions: { maxRank: "20" } };
        const questions = cliQuiz({ kind: "anagram", search });
        assert.ok(questions.length >= 3 && questions[0].answers >= 2, "the list should make several questions");
        await searchList(page, search);
        await startQuiz(page, { kind: "anagram" });
        assert.equal(await page.textContent("#quiz-progress"), `Done 0 of ${questions.length}, 0 right`);

        // Every answer typed, the first in small letters, with an answer to
        // another question and a word typed twice on the way.
        const first = questions[0];
        const [word, ...others] = first.missed.map(([answer]) => answer);
        assert.deepEqual(await shownQuestion(page),
                         { prompt: first.prompt, task: `Words of these letters: 0 of ${first.answers} found`, found: [] });
        const elsewhere = questions[1].missed[0][0];
        assert.equal(await typeAnswer(page, elsewhere), `${elsewhere}: not an answer`);
        assert.deepEqual((await shownQuestion(page)).found, [], "a word that is no answer shows no answers");
        assert.equal(await typeAnswer(page, word.toLowerCase()), `${word}: right`);
        assert.equal(await typeAnswer(page, word), `${word}: found already`);
        for (const other of others)
            assert.equal(await typeAnswer(page, other), `${other}: right`);
        assert.deepEqual(await shownResult(page), { verdict: "Right: every answer found.", missed: [],
                                                    recorded: "Recorded: right, box 1, due again in 2 days." });
        assert.deepEqual((await shownQuestion(page)).found, [word, ...others]);

        // Given up at once with Escape: every answer missed, each with the
        // first line of its definitions.
        await nextQuestion(page);
        assert.equal((await shownQuestion(page)).prompt, questions[1].prompt);
        await settled(page, () => page.keyboard.press("Escape"));
        assert.deepEqual(await shownResult(page), {
            verdict: `Given up: ${questions[1].answers} missed.`, missed: questions[1].missed,
            recorded: "Recorded: wrong, box 0, due again in 1 day." });

        // One answer found, then "Give up".
        await nextQuestion(page);
        const third = questions[2];
        assert.equal((await shownQuestion(page)).prompt, third.prompt);
        assert.equal(await typeAnswer(page, third.missed[0][0]), `${third.missed[0][0]}: right`);
        await settled(page, () => page.click("#quiz-give-up"));
        assert.deepEqual(await shownResult(page), {
            verdict: `Given up: ${third.answers - 1} missed.`, missed: third.missed.slice(1),
            recorded: "Recorded: wrong, box 0, due again in 1 day." });
        assert.equal(await page.textContent("#quiz-progress"), `Done 3 of ${questions.length}, 1 right`);
        assert.ok(await hasNoHorizontalScroll(page), "the quiz");
        await page.screenshot({ path: join(DOCS, "web-quiz.png") });

        await endQuiz(page);
        assert.deepEqual(await shownCardBoxStats(page), cliStatsAfter("typed", [
            ["anagram", first.prompt, "right"], ["anagram", questions[1].prompt, "wrong"],
            ["anagram", third.prompt, "wrong"],
        ]));
        assert.ok(await hasNoHorizontalScroll(page), "the card box");
    });

    test("a hook quiz takes each hooked word, and a word with no hooks is right when given up", async () => {
        const { page } = app;
        const search = { type: "pattern", input: "QI?" };
        const questions = cliQuiz({ kind: "hooks", search });
        assert.deepEqual(questions.map(({ prompt, answers }) => [prompt, answers]), [["QIN", 1], ["QIS", 0]]);
        await searchList(page, search);
        await startQuiz(page, { kind: "hooks" });
        const hooked = questions[0].missed[0][0];
        assert.deepEqual(await shownQuestion(page), {
            prompt: "QIN", found: [],
            task: "Words this word makes with one letter before or after it: 0 of 1 found" });
        assert.equal(await typeAnswer(page, "QI"), "QI: not an answer");
        assert.equal(await typeAnswer(page, hooked), `${hooked}: right`);
        assert.equal((await shownResult(page)).verdict, "Right: every answer found.");
        await nextQuestion(page);
        assert.equal((await shownQuestion(page)).task,
                     "Words this word makes with one letter before or after it: 0 of 0 found");
        await settled(page, () => page.click("#quiz-give-up"));
        assert.deepEqual(await shownResult(page), { verdict: "Right: it has no answers.", missed: [],
                                                    recorded: "Recorded: right, box 1, due again in 2 days." });
        await settled(page, () => page.click("#quiz-next"));
        assert.equal(await page.textContent("#quiz-summary"), "The quiz is over: 2 of 2 right.");
        await endQuiz(page);
    });

    test("a question whose time runs out is recorded wrong, its answers shown", async () => {
        const { page } = app;
        const search = { type: "pattern", input: "CAT" };
        const [question] = cliQuiz({ kind: "anagram", search });
        await searchList(page, search);
        await startQuiz(page, { kind: "anagram", seconds: "1" });
        assert.ok(await page.isVisible("#quiz-timer"));
        assert.deepEqual(await shownResult(page), {
            verdict: `Time is up: ${question.answers} missed.`, missed: question.missed,
            recorded: "Recorded: wrong, box 0, due again in 1 day." });
        await endQuiz(page);
    });
});
