// The quiz and the card box. "Quiz" makes questions of the list on show;
// "Study due questions" asks the card box's due questions of the dictionary
// in use. The worker makes the questions, checks each typed word and keeps
// every answer in the card box; this shows them and what they answered.
import { ask } from "./core.js";
import { DEFAULT_NAMES, ensureDictionary } from "./dictionaries.js";
import { shownWordList } from "./list.js";
import { $, markDone, showMessage, upperLetters } from "./page.js";

const QUIZ_SETTINGS_KEY = "tessaro-quiz";
const MAX_SECONDS = 600;
const SECONDS_PER_DAY = 24 * 60 * 60;
const KIND_TITLES = { anagram: "Anagram quiz", hooks: "Hook quiz" };
const NeedsDefaultDictionary =
    "A quiz names its dictionary, and the card box keeps each question by that name: choose USA, UK or " +
    "USA and UK to take one.";
const NoQuestions = "The list holds no word to make a question of.";
const NothingDue = (lexicon) => `No question of ${lexicon} is due now.`;
const NotRecorded = "Not recorded: this answer is not in the card box.";
const DefinitionUnavailable = "(its definitions could not be fetched)";
const NoDefinition = "(no definition)";

let showStudyView = () => {};

// ---- Settings --------------------------------------------------------------

function readQuizSettings() {
    try {
        const kept = JSON.parse(localStorage.getItem(QUIZ_SETTINGS_KEY) || "{}");
        return { kind: kept.kind === "hooks" ? "hooks" : "anagram", seconds: timerSeconds(String(kept.seconds ?? "")) };
    } catch {
        return { kind: "anagram", seconds: 0 };
    }
}
function writeQuizSettings(settings) {
    try {
        localStorage.setItem(QUIZ_SETTINGS_KEY, JSON.stringify(settings));
    } catch {
        // Private windows may refuse storage; the choice then lasts the visit.
    }
}
// Whole seconds up to ten minutes; anything else, no timer.
function timerSeconds(typed) {
    return /^\d{1,3}$/.test(typed.trim()) ? Math.min(Number(typed.trim()), MAX_SECONDS) : 0;
}

// The name a question gives its dictionary: one of the three the app comes
// with, or null for a lexicon of one's own.
function dictionaryName() {
    return DEFAULT_NAMES[$("dictionary").value] ?? null;
}
function dictionaryValue(name) {
    return Object.keys(DEFAULT_NAMES).find((value) => DEFAULT_NAMES[value] === name);
}

// ---- Starting a quiz -------------------------------------------------------

// Asks how: the kind of question (for a list) and the seconds per
// question; answers the choice, or null when cancelled.
function askHow({ words, questions }) {
    const dialog = $("quiz-setup");
    const settings = readQuizSettings();
    $("quiz-setup-caption").textContent = words ? "Quiz" : "Study due questions";
    $("quiz-setup-words").textContent = words
        ? `Questions from the ${words} word${words === 1 ? "" : "s"} on show, in ${dictionaryName()}.`
        : `${questions} due question${questions === 1 ? "" : "s"} of ${dictionaryName()}, the longest overdue first.`;
    dialog.querySelector(".quiz-kinds").hidden = !words;
    dialog.querySelector(`input[name="quiz-kind"][value="${settings.kind}"]`).checked = true;
    $("quiz-seconds").value = settings.seconds ? String(settings.seconds) : "";
    dialog.returnValue = "";
    dialog.showModal();
    $("quiz-start").focus();
    return new Promise((resolve) => {
        dialog.addEventListener("close", () => {
            if (dialog.returnValue !== "start") {
                resolve(null);
                return;
            }
            const chosen = { kind: dialog.querySelector('input[name="quiz-kind"]:checked').value,
                             seconds: timerSeconds($("quiz-seconds").value) };
            writeQuizSettings(chosen);
            resolve(chosen);
        }, { once: true });
    });
}

async function quizFromList() {
    const lexicon = dictionaryName();
    if (!lexicon) {
        await showMessage(NeedsDefaultDictionary);
        return;
    }
    const words = shownWordList;
    const how = await askHow({ words: words.length });
    if (!how)
        return;
    const { questions } = await ask("quizQuestions", { kind: how.kind, words, lexicon });
    if (questions.length === 0) {
        await showMessage(NoQuestions);
        return;
    }
    startQuiz({ title: `${KIND_TITLES[how.kind]}, ${lexicon}`, questions, seconds: how.seconds });
}

async function studyDue() {
    const lexicon = dictionaryName();
    if (!lexicon) {
        await showMessage(NeedsDefaultDictionary);
        return;
    }
    const answer = await ask("cardBoxDue", { lexicon });
    if (answer.problem) {
        await showMessage(answer.problem);
        return;
    }
    if (answer.questions.length === 0) {
        await showMessage(NothingDue(lexicon));
        return;
    }
    const how = await askHow({ questions: answer.questions.length });
    if (how)
        startQuiz({ title: `Due questions, ${lexicon}`, questions: answer.questions, seconds: how.seconds });
}

// ---- Taking a quiz ---------------------------------------------------------

// The quiz under way: its questions, the one on show, and its tally.
let quiz = null;
let timer = null;

function startQuiz({ title, questions, seconds }) {
    quiz = { title, questions, seconds, at: 0, done: 0, right: 0, answering: false, question: null };
    showStudyView();
    $("cardbox").hidden = true;
    $("quiz").hidden = false;
    $("quiz-title").textContent = title;
    $("quiz-summary").hidden = true;
    askQuestion();
}

function showProgress() {
    $("quiz-progress").textContent =
        `Done ${quiz.done} of ${quiz.questions.length}, ${quiz.right} right`;
}

function wordItem(word, className = "") {
    const item = document.createElement("li");
    item.textContent = word;
    if (className)
        item.className = className;
    return item;
}

function setFeedback(text, kind = "") {
    $("quiz-feedback").textContent = text;
    $("quiz-feedback").className = kind;
}

async function askQuestion() {
    const question = quiz.questions[quiz.at];
    quiz.question = question;
    quiz.answering = false;
    showProgress();
    $("quiz-result").hidden = true;
    $("quiz-answering").hidden = false;
    $("quiz-found").replaceChildren();
    $("quiz-answer").value = "";
    setFeedback("");
    $("quiz-prompt").textContent = question.prompt;
    $("quiz-task").textContent = "";
    // The question's answers are its dictionary's: that dictionary is the one in use while it is asked.
    if (!(await ensureDictionary(dictionaryValue(question.lexicon))))
        return;
    const started = await ask("quizStart", { question });
    if (quiz?.question !== question)
        return;  // ended, or another question, while the lexicon loaded
    quiz.answers = started.answers;
    quiz.found = 0;
    quiz.answering = true;
    showTask();
    $("quiz-answer").focus();
    startTimer();
    markDone();
}

// What the question asks, and how far its answers are found.
function showTask() {
    const what = quiz.question.kind === "hooks" ? "Words this word makes with one letter before or after it"
                                                 : "Words of these letters";
    $("quiz-task").textContent = `${what}: ${quiz.found} of ${quiz.answers} found`;
}

async function submitAnswer() {
    if (!quiz?.answering)
        return;
    const typed = $("quiz-answer").value;
    if (typed.trim() === "")
        return;
    $("quiz-answer").value = "";
    const question = quiz.question;
    const answer = await ask("quizGuess", { typed });
    if (quiz?.question !== question || !quiz.answering)
        return;
    const shown = answer.word || typed.trim().toUpperCase();
    if (answer.guess === "right") {
        quiz.found = answer.found;
        $("quiz-found").append(wordItem(shown, "found"));
        setFeedback(`${shown}: right`, "right");
        showTask();
        if (answer.complete)
            await endQuestion({ gaveUp: false });
    } else if (answer.guess === "already") {
        setFeedback(`${shown}: found already`, "already");
    } else {
        setFeedback(`${shown}: not an answer`, "wrong");
    }
    markDone();
}

// The question's end, by finding every answer, giving up or running out of
// time: the missed words with the first line of their definitions, and the
// answer recorded in the card box.
async function endQuestion({ gaveUp, timeUp = false }) {
    if (!quiz?.answering)
        return;
    quiz.answering = false;
    stopTimer();
    const question = quiz.question;
    const end = await ask("quizEnd");
    $("quiz-answering").hidden = true;
    $("quiz-result").hidden = false;
    $("quiz-verdict").textContent = end.right
        ? (quiz.answers === 0 ? "Right: it has no answers." : "Right: every answer found.")
        : `${timeUp ? "Time is up" : gaveUp ? "Given up" : "Wrong"}: ${end.missed.length} missed.`;
    $("quiz-verdict").className = end.right ? "right" : "wrong";
    $("quiz-missed").replaceChildren(...end.missed.map((word) => wordItem(word, "missed")));
    $("quiz-recorded").textContent = "Recording\u2026";
    $("quiz-next").textContent = quiz.at + 1 < quiz.questions.length ? "Next" : "Finish";
    $("quiz-next").focus();
    quiz.done += 1;
    quiz.right += end.right ? 1 : 0;
    showProgress();
    const recording = ask("cardBoxRecord", { question, right: end.right }).catch((error) => ({ problem: error.message }));
    if (end.missed.length > 0)
        showDefinitions(question, end.missed);
    const recorded = await recording;
    if (recorded.problem) {
        $("quiz-recorded").textContent = NotRecorded;
        $("quiz-recorded").className = "problem";
        markDone();
        await showMessage(recorded.problem);
        return;
    }
    $("quiz-recorded").className = "";
    $("quiz-recorded").textContent = recordedText(recorded.card, end.right);
    markDone();
}

function recordedText(card, right) {
    return `Recorded: ${right ? "right" : "wrong"}, box ${card.box}, due again in ` +
           `${dayCount(Math.round((card.dueAt - card.lastSeen) / SECONDS_PER_DAY))}.`;
}

// Each missed word with the first line of its definitions, as its details
// would show them.
async function showDefinitions(question, words) {
    const { lines } = await ask("firstDefinitions", { words }).catch(() => ({ lines: [] }));
    if (quiz?.question !== question)
        return;
    const items = $("quiz-missed").children;
    lines.forEach((line, i) => {
        const text = document.createElement("span");
        text.className = "definition";
        text.textContent = line.unavailable ? DefinitionUnavailable : line.line || NoDefinition;
        items[i]?.append(" ", text);
    });
}

function nextQuestion() {
    if (!quiz || quiz.answering)
        return;
    quiz.at += 1;
    if (quiz.at < quiz.questions.length) {
        askQuestion();
        return;
    }
    $("quiz-result").hidden = true;
    $("quiz-prompt").textContent = "";
    $("quiz-task").textContent = "";
    $("quiz-found").replaceChildren();
    $("quiz-summary").textContent = `The quiz is over: ${quiz.right} of ${quiz.done} right.`;
    $("quiz-summary").hidden = false;
    $("quiz-end").focus();
    markDone();
}

// Back to the card box. A question left unanswered is not recorded.
function leaveQuiz() {
    stopTimer();
    if (quiz?.answering)
        ask("quizEnd").catch(() => {});
    quiz = null;
    $("quiz").hidden = true;
    $("cardbox").hidden = false;
    showCardBox();
}

// ---- The timer -------------------------------------------------------------

function startTimer() {
    stopTimer();
    $("quiz-timer").hidden = !quiz.seconds;
    if (!quiz.seconds)
        return;
    const ends = performance.now() + quiz.seconds * 1000;
    const tick = () => {
        const left = Math.max(0, ends - performance.now());
        $("quiz-timer-text").textContent = `${Math.ceil(left / 1000)} s`;
        $("quiz-timer-bar").style.transform = `scaleX(${left / (quiz.seconds * 1000)})`;
        if (left === 0) {
            stopTimer();
            endQuestion({ gaveUp: true, timeUp: true });
        }
    };
    tick();
    timer = setInterval(tick, 250);
}

function stopTimer() {
    clearInterval(timer);
    timer = null;
}

// ---- The card box ----------------------------------------------------------

function dayCount(days) {
    return `${days} day${days === 1 ? "" : "s"}`;
}

function percent(part, whole) {
    return `${Math.round((100 * part) / whole)}%`;
}

// The card box's figures: the questions in each box with its interval, the
// questions due, the answers of today and the share of them right.
export async function showCardBox() {
    if (quiz)
        return;
    const lexicon = dictionaryName();
    const answer = await ask("cardBoxFigures", { lexicon });
    if (answer.problem) {
        $("cardbox-status").textContent = answer.problem;
        $("cardbox-status").hidden = false;
        $("cardbox-status").classList.add("problem");
        $("cardbox-figures").hidden = true;
        markDone();
        return;
    }
    const { figures } = answer;
    $("cardbox-status").hidden = true;
    $("cardbox-figures").hidden = false;
    const rows = figures.perBox.map((count, box) => {
        const row = document.createElement("tr");
        for (const text of [String(box), dayCount(figures.intervalDays[box]), String(count)]) {
            const cell = document.createElement("td");
            cell.textContent = text;
            row.append(cell);
        }
        return row;
    });
    $("cardbox-boxes").tBodies[0].replaceChildren(...rows);
    $("cardbox-questions").textContent = String(figures.questions);
    $("cardbox-due").textContent = String(figures.dueNow);
    $("cardbox-today").textContent = `${figures.answeredToday} (${figures.rightToday} right)`;
    $("cardbox-rate").textContent = figures.answered > 0
        ? `${percent(figures.right, figures.answered)} of ${figures.answered} answer${figures.answered === 1 ? "" : "s"}`
        : "no answers yet";
    $("due-here").textContent = lexicon ? `Due now in ${lexicon}: ${figures.dueHere}` : NeedsDefaultDictionary;
    $("study-due").disabled = !lexicon;
    markDone();
}

async function exportCardBox() {
    const answer = await ask("cardBoxExport");
    if (answer.problem) {
        await showMessage(answer.problem);
        return;
    }
    const file = new Blob([answer.bytes], { type: "application/vnd.sqlite3" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = "tessaro-cardbox.sqlite";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

async function importCardBox(file) {
    const answer = await ask("cardBoxImport", { file });
    await showCardBox();
    await showMessage(answer.problem || importedText(answer));
}

function importedText({ merged, answers }) {
    if (merged === 0 && answers === 0)
        return "The card box already holds everything in that file.";
    return `Imported: ${merged} question${merged === 1 ? "" : "s"} and ${answers} answer${answers === 1 ? "" : "s"}.`;
}

// ---- Wiring ----------------------------------------------------------------

export function wireQuiz({ showStudy }) {
    showStudyView = showStudy;
    $("quiz-list").addEventListener("click", quizFromList);
    $("study-due").addEventListener("click", studyDue);
    $("quiz-form").addEventListener("submit", (event) => {
        event.preventDefault();
        submitAnswer();
    });
    $("quiz-answer").addEventListener("input", () => {
        const { selectionStart, selectionEnd } = $("quiz-answer");
        $("quiz-answer").value = upperLetters($("quiz-answer").value);
        $("quiz-answer").setSelectionRange(selectionStart, selectionEnd);
    });
    $("quiz-give-up").addEventListener("click", () => endQuestion({ gaveUp: true }));
    $("quiz").addEventListener("keydown", (event) => {
        if (event.key === "Escape" && quiz?.answering) {
            event.preventDefault();
            endQuestion({ gaveUp: true });
        }
    });
    $("quiz-next").addEventListener("click", nextQuestion);
    $("quiz-end").addEventListener("click", leaveQuiz);
    $("cardbox-export").addEventListener("click", exportCardBox);
    $("cardbox-import").addEventListener("change", async () => {
        const file = $("cardbox-import").files[0];
        $("cardbox-import").value = "";
        if (file)
            await importCardBox(file);
    });
}
