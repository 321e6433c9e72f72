// Club mode: the Word Judge as the shared screen of a club table. The play
// is typed at the top in large letters and the verdict fills the rest; both
// clear themselves after a delay, so the players waiting cannot learn from
// the last challenge, and nothing of a play is kept anywhere but in the
// challenge log, when a club turns it on. The rest of the app is out of
// reach until club mode is left by a long press or Shift+Escape, so no
// player changes the dictionary in passing.
import { forgetPlayInAddress } from "./address.js";
import { logChallenge } from "./challenge-log.js";
import { Verdict, ask, coreMessages } from "./core.js";
import { dictionaryLoad, judgeDictionaryName, sourceLineOf } from "./dictionaries.js";
import { clearJudge } from "./judge.js";
import { $, markDone, upperLetters } from "./page.js";

const CLUB_DELAY_KEY = "tessaro-club-delay";
const CLUB_DELAY_DEFAULT_S = 10;
const CLUB_DELAY_MIN_S = 3;
const CLUB_DELAY_MAX_S = 60;
// Long enough that a tap in passing never leaves club mode.
const LEAVE_HOLD_MS = 2000;

// Read by the page, which runs no address while club mode is on.
export let clubActive = false;
let clubVerdictShown = false;
let clubClearTimer = 0;
let leaveTimer = 0;
// Each change of the play counts up, so that a verdict answered for a play
// that has since been cleared or changed is never shown.
let clubSequence = 0;

function clampDelay(value) {
    const seconds = Math.round(Number(value));
    if (!Number.isFinite(seconds))
        return CLUB_DELAY_DEFAULT_S;
    return Math.min(CLUB_DELAY_MAX_S, Math.max(CLUB_DELAY_MIN_S, seconds));
}

function clubDelaySeconds() {
    try {
        const stored = localStorage.getItem(CLUB_DELAY_KEY);
        return stored === null ? CLUB_DELAY_DEFAULT_S : clampDelay(stored);
    } catch {
        return CLUB_DELAY_DEFAULT_S;
    }
}

function setClubDelay(value) {
    const seconds = clampDelay(value);
    $("club-delay").value = String(seconds);
    try {
        localStorage.setItem(CLUB_DELAY_KEY, String(seconds));
    } catch {
        // Private windows may refuse storage; the delay then lasts the visit.
    }
}

function showClubState(state, text = "") {
    $("club-verdict").className = state;
    $("club-verdict-text").textContent = text;
    clubVerdictShown = state !== "idle";
}

// A challenge the log could not keep is said on the club screen, which has
// no other way to the log's state; the line stays until a challenge is kept
// again, as the verdicts come and go.
function showClubLogFault(fault) {
    $("club-log-fault").textContent = fault;
    $("club-log-fault").hidden = fault === "";
}

function restartClubTimer() {
    clearTimeout(clubClearTimer);
    const seconds = clubDelaySeconds();
    clubClearTimer = setTimeout(clearClub, seconds * 1000);
    const bar = $("club-timer");
    bar.style.setProperty("--club-delay", `${seconds}s`);
    bar.classList.remove("running");
    void bar.offsetWidth;  // starts the bar's animation again
    bar.classList.add("running");
}

function clearClub() {
    clubSequence++;
    clearTimeout(clubClearTimer);
    $("club-timer").classList.remove("running");
    $("club-play").value = "";
    showClubState("idle");
}

async function judgeClub() {
    const play = $("club-play").value;
    const sequence = ++clubSequence;
    let answer = null;
    if (await dictionaryLoad)
        answer = await ask("judge", { text: upperLetters(play) }).catch(() => null);
    if (!answer || !clubActive || sequence !== clubSequence)
        return;
    if (answer.verdict === Verdict.NoWords || answer.verdict === Verdict.TooManyWords) {
        showClubState("message", coreMessages.verdictTexts[answer.verdict]);
    } else {
        const acceptable = answer.verdict === Verdict.Acceptable;
        showClubState(acceptable ? "acceptable" : "not-acceptable", coreMessages.shortVerdictTexts[answer.verdict]);
        showClubLogFault(logChallenge(play, $("club-dictionary").textContent, acceptable));
    }
    restartClubTimer();
    markDone();
}

// The page where the browser allows it, with Escape kept for clearing where
// the browser can lock it (a long Escape then gives the screen back).
async function takeWholeScreen() {
    const root = document.documentElement;
    if (!document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen)
        return;
    try {
        await root.requestFullscreen({ navigationUI: "hide" });
        await navigator.keyboard?.lock?.(["Escape"]);
    } catch {
        // Club mode works in the window as it is.
    }
}

function setRestOfAppInert(inert) {
    for (const element of [document.querySelector("header.bar"), document.querySelector("main")])
        element.inert = inert;
}

function enterClubMode() {
    clearJudge();
    clubActive = true;
    forgetPlayInAddress();
    $("club-dictionary").textContent = judgeDictionaryName();
    // Where its words come from, under its name: a club ruling a challenge
    // sees at a glance whether it is an official list.
    $("club-source").textContent = "";
    const dictionary = $("judge-dictionary").value;
    sourceLineOf(dictionary).then((line) => {
        if (clubActive && $("judge-dictionary").value === dictionary)
            $("club-source").textContent = line;
    });
    showClubLogFault("");
    setRestOfAppInert(true);
    $("club").hidden = false;
    clearClub();
    $("club-play").focus();
    takeWholeScreen();
}

function leaveClubMode() {
    stopLeaveHold();
    clearClub();
    clubActive = false;
    $("club").hidden = true;
    setRestOfAppInert(false);
    navigator.keyboard?.unlock?.();
    if (document.fullscreenElement)
        document.exitFullscreen().catch(() => {});
    $("club-enter").focus();
}

function startLeaveHold() {
    if (leaveTimer)
        return;
    $("club-leave").style.setProperty("--hold", `${LEAVE_HOLD_MS}ms`);
    $("club-leave").classList.add("holding");
    leaveTimer = setTimeout(leaveClubMode, LEAVE_HOLD_MS);
}

function stopLeaveHold() {
    clearTimeout(leaveTimer);
    leaveTimer = 0;
    $("club-leave").classList.remove("holding");
}

function onClubKey(event) {
    if (event.key === "Escape") {
        event.preventDefault();
        if (event.shiftKey)
            leaveClubMode();
        else
            clearClub();
        $("club-play").focus();
    } else if (event.key === "Enter" && event.target === $("club-play")) {
        event.preventDefault();
        judgeClub();
    }
}

export function wireClub() {
    $("club-delay").value = String(clubDelaySeconds());
    $("club-delay").addEventListener("change", () => setClubDelay($("club-delay").value));
    $("club-enter").addEventListener("click", enterClubMode);
    $("club").addEventListener("keydown", onClubKey);

    // The next play replaces the last one and its verdict as it is typed.
    $("club-play").addEventListener("beforeinput", () => {
        if (clubVerdictShown)
            clearClub();
    });
    $("club-play").addEventListener("input", () => {
        clubSequence++;
        const { selectionStart, selectionEnd } = $("club-play");
        $("club-play").value = upperLetters($("club-play").value);
        $("club-play").setSelectionRange(selectionStart, selectionEnd);
        restartClubTimer();  // a play typed and left unjudged clears itself too
    });
    // A tap anywhere but the leave button goes back to the play, keeping a
    // phone's keyboard up.
    $("club").addEventListener("click", (event) => {
        if (!$("club-leave").contains(event.target))
            $("club-play").focus();
    });

    const leave = $("club-leave");
    leave.addEventListener("pointerdown", startLeaveHold);
    for (const end of ["pointerup", "pointerleave", "pointercancel"])
        leave.addEventListener(end, stopLeaveHold);
    leave.addEventListener("contextmenu", (event) => event.preventDefault());
    leave.addEventListener("keydown", (event) => {
        if ((event.key === "Enter" || event.key === " ") && !event.repeat)
            startLeaveHold();
        if (event.key === "Enter" || event.key === " ")
            event.preventDefault();
    });
    leave.addEventListener("keyup", stopLeaveHold);

    // Escape may give the screen back to the browser before the page sees
    // the key: the play clears all the same, and club mode stays.
    document.addEventListener("fullscreenchange", () => {
        if (clubActive && !document.fullscreenElement)
            clearClub();
    });
    // Where the browser resizes only the visible part for the on-screen
    // keyboard, club mode follows that part, so the verdict stays above it.
    window.visualViewport?.addEventListener("resize", () => {
        $("club").style.setProperty("--visible-height", `${window.visualViewport.height}px`);
    });
}
