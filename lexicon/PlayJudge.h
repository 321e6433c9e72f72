#pragma once
// The Word Judge's one verdict, for every face: is each word of a typed play
// in the lexicon?
#include "lexicon/WordGraph.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

enum class PlayVerdict { Acceptable, NotAcceptable, NoWords, TooManyWords };

// Judges the play as typed (UTF-8), every character of it: the words are
// gathered from the whole text, however long its lines or its padding, so no
// word is ever passed unread. A play of more than MaxPlayWords words is
// refused whole rather than judged on its first words. Lower-case a to z
// count as their capitals; every word is looked up even after one fails.
PlayVerdict judgePlay(const Lexicon& lexicon, std::string_view typedUtf8);

// The two steps of judgePlay, for a face that refuses a play before it loads
// a lexicon: the play's words as judged (at most MaxPlayWords + 1 of them),
// why no lexicon could judge them (NoWords, TooManyWords; none when it can),
// and the verdict on them.
std::vector<std::string> playWords(std::string_view typedUtf8);
std::optional<PlayVerdict> refusalOf(const std::vector<std::string>& words);
PlayVerdict judgeWords(const Lexicon& lexicon, const std::vector<std::string>& words);

// The play's words as typed (UTF-8, a to z as capitals), one space apart:
// what a log keeps of a text padded past any play's length. There are at most
// MaxPlayWords + 1 of them, as judged; they are gathered from the UTF-8
// itself, whose bytes of 128 and above join words just as the Latin-1 bytes
// they become do.
std::string spacedPlayWords(std::string_view typedUtf8);

// What each face says of the verdict: "Play is Acceptable", "Play is NOT
// Acceptable", or why there was no verdict.
const char* playVerdictText(PlayVerdict verdict);
// The verdict alone, as club mode's screen and the challenge logs give it:
// "Acceptable" or "NOT Acceptable"; the same texts as above for no verdict.
const char* shortVerdictText(PlayVerdict verdict);

inline bool isJudged(PlayVerdict verdict)
{
    return verdict == PlayVerdict::Acceptable || verdict == PlayVerdict::NotAcceptable;
}

} // namespace tessaro
