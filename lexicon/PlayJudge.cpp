/*
 * Turns a typed play into its words, judges them against the lexicon, and gives the texts each
 * face shows for a verdict. judgePlay runs playWords, then judgeWords, which first asks refusalOf,
 * so an empty or too long list gets NoWords or TooManyWords without a single lookup. playWords
 * converts the UTF-8 to Latin-1 and upper-cases it before gathering, while spacedPlayWords gathers
 * from the upper-cased UTF-8 itself, so the logged words keep the bytes as typed.
 */
#include "lexicon/PlayJudge.h"

#include "lexicon/EightBitText.h"
#include "lexicon/PlayWords.h"

#include <string>
#include <vector>

namespace tessaro {
namespace {

constexpr const char* MsgNoWordsToChallenge = "There are no words to challenge!";

} // namespace

std::vector<std::string> playWords(std::string_view typedUtf8)
{
    return gatherPlayWords(upperCased(latin1FromUtf8(typedUtf8).text));
}

std::optional<PlayVerdict> refusalOf(const std::vector<std::string>& words)
{
    if (words.empty())
        return PlayVerdict::NoWords;
    if (isTooLongPlay(words))
        return PlayVerdict::TooManyWords;
    return std::nullopt;
}

std::string spacedPlayWords(std::string_view typedUtf8)
{
    std::string spaced;
    for (const std::string& word : gatherPlayWords(upperCased(std::string(typedUtf8))))
        spaced += (spaced.empty() ? "" : " ") + word;
    return spaced;
}

PlayVerdict judgeWords(const Lexicon& lexicon, const std::vector<std::string>& words)
{
    if (std::optional<PlayVerdict> refusal = refusalOf(words))
        return *refusal;
    bool acceptable = true;
    for (const std::string& word : words)
        acceptable = lookupWord(lexicon, word.c_str()) && acceptable; // every word is tested
    return acceptable ? PlayVerdict::Acceptable : PlayVerdict::NotAcceptable;
}

PlayVerdict judgePlay(const Lexicon& lexicon, std::string_view typedUtf8)
{
    return judgeWords(lexicon, playWords(typedUtf8));
}

const char* playVerdictText(PlayVerdict verdict)
{
    switch (verdict) {
    case PlayVerdict::Acceptable:
        return "Play is Acceptable";
    case PlayVerdict::NotAcceptable:
        return "Play is NOT Acceptable";
    case PlayVerdict::NoWords:
        return MsgNoWordsToChallenge;
    case PlayVerdict::TooManyWords:
        return MsgTooManyPlayWords;
    }
    // Reached only for a value outside the four named verdicts, since the switch returns for each
    // of those.
    return "";
}

const char* shortVerdictText(PlayVerdict verdict)
{
    switch (verdict) {
    case PlayVerdict::Acceptable:
        return "Acceptable";
    case PlayVerdict::NotAcceptable:
        return "NOT Acceptable";
    default:
        return playVerdictText(verdict);
    }
}

} // namespace tessaro
