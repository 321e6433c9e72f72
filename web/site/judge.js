// The Word Judge's verdict on its page, outside club mode: shown alone, and
// logged when the player made the challenge.
import { forgetPlayInAddress } from "./address.js";
import { logChallenge } from "./challenge-log.js";
import { Verdict, ask, coreMessages } from "./core.js";
import { judgeDictionaryName } from "./dictionaries.js";
import { $, markDone, showMessage, upperLetters } from "./page.js";

export function resetVerdict() {
    $("verdict").hidden = true;
    $("verdict-text").textContent = "";
    $("challenge").disabled = false;
}

// Only a challenge the player made (the Challenge button) goes in the log,
// and only its verdict disables the button: a play an address judged can
// still be challenged, and so logged, as it stands. The play is taken as it
// stood when judging began: an address arriving while the answer is awaited
// puts its own play in the box, which must not be logged in this one's place.
export async function challenge(play, { byPlayer }) {
    const judgedBy = judgeDictionaryName();
    const { verdict } = await ask("judge", { text: upperLetters(play) });
    if (verdict === Verdict.NoWords || verdict === Verdict.TooManyWords) {
        markDone();
        await showMessage(coreMessages.verdictTexts[verdict]);
        return;
    }
    const acceptable = verdict === Verdict.Acceptable;
    $("verdict").className = acceptable ? "verdict acceptable" : "verdict not-acceptable";
    $("verdict-face").textContent = acceptable ? "\u263A" : "\u2639";
    $("verdict-text").textContent = coreMessages.verdictTexts[verdict];
    $("verdict").hidden = false;
    $("challenge").disabled = byPlayer;
    if (byPlayer)
        logChallenge(play, judgedBy, acceptable);
    markDone();
}

export function clearJudge() {
    $("play").value = "";
    resetVerdict();
    $("challenge").disabled = true;  // as at opening: nothing to challenge
    forgetPlayInAddress();
}
