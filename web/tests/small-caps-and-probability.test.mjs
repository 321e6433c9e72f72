// Small caps in an open anagram with a blank, and words exactly as probable as
// each other in the probability order: the page shows tessaro-cli's words, in
// its order, with its marking, on every default dictionary.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { LEXICONS, cliSearch, markedLetters, searchFromForm, sharedApp, shownWords } from "./harness.mjs";

function lowerRuns(word) {
    return (word.match(/[a-z]/g) || []).join("");
}

// Only the rack's own tiles are capitals; a blank's letter is small as the
// "*"'s letters are. Each case names words it shows, in the order shown.
const MARKING = [
    { search: { type: "anagram", input: "Z?*", smallCaps: true, conditions: { maxLength: "3" } },
      shows: ["adZ", "Zzz"] },
    { search: { type: "anagram", input: "QZ?*", smallCaps: true }, shows: ["benZoQuinone"] },
    // Words of one length in the byte order of what is shown.
    { search: { type: "anagram", input: "Z?*", smallCaps: true, sort: "length", conditions: { maxLength: "3" } },
      shows: ["Zzz", "adZ"] },
];

// Each pair is of one length, exactly as probable though of other letters,
// and so in alphabetical order, side by side.
const TIES = [
    { search: { type: "pattern", input: "*[OI][UB][GL][HE]*", sort: "probability" },
      pair: ["INSUSCEPTIBLE", "UNIMPRESSIBLE"] },
    { search: { type: "pattern", input: "[CF]*[CS]ES", sort: "probability" },
      pair: ["CAPTIOUSNESSES", "FACTIOUSNESSES"] },
];

describe("small caps and equally probable words", () => {
    const app = sharedApp();

    for (const dictionary of Object.keys(LEXICONS)) {
        for (const { search: base, shows } of MARKING) {
            const search = { ...base, dictionary };
            test(`anagram ${search.input} (${search.sort || "alphabet"}, ${dictionary}, small caps)`, async () => {
                const expected = cliSearch(search);
                const places = shows.map((word) => expected.indexOf(word));
                assert.ok(places.every((place) => place >= 0), `tessaro-cli shows ${shows.join(", ")}`);
                assert.deepEqual(places, [...places].sort((a, b) => a - b), `in the order ${shows.join(", ")}`);
                await searchFromForm(app.page, search);
                assert.deepEqual(await shownWords(app.page), expected);
                assert.deepEqual(await markedLetters(app.page), expected.map(lowerRuns));
            });
        }

        for (const { search: base, pair } of TIES) {
            const search = { ...base, dictionary };
            test(`pattern ${search.input} by probability on ${dictionary}: ${pair.join(" then ")}`, async () => {
                const expected = cliSearch(search);
                const at = expected.indexOf(pair[0]);
                assert.ok(at >= 0, `tessaro-cli lists ${pair[0]}`);
                assert.equal(expected[at + 1], pair[1]);
                await searchFromForm(app.page, search);
                assert.deepEqual(await shownWords(app.page), expected);
            });
        }
    }
});
