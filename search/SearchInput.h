#pragma once
// A search input as the searches take it: at most MaxInputLength characters,
// letters a to z upper-cased, every space removed.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro {

// The most characters an input holds, its spaces not counted: the searches
// drop them, so a player may space a long pattern out freely. A longer input
// is refused whole, never cut: cut, it would ask another question.
constexpr int MaxInputLength = 127;
inline constexpr const char* MsgInputTooLong = "the input is longer than 127 characters";

// The characters of an 8-bit input that count towards MaxInputLength: all
// but its spaces.
std::size_t inputLength(std::string_view eightBit);
inline bool inputTooLong(std::string_view eightBit) { return inputLength(eightBit) > std::size_t(MaxInputLength); }

// Upper-cases a to z and removes spaces; the caller keeps the length limit.
std::string normaliseSearchInput(std::string_view typed);

// Every face answers a search that found nothing with this; a question that
// holds a character no word can hold gets the hint after it.
inline constexpr const char* MsgNoMatchingWords = "There are no matching words.";
inline constexpr const char* MsgWildcardHint = "? stands for one letter, * for any run of letters";

// True when the input (as normaliseSearchInput leaves it) holds a character
// that no word holds and that is no part of the pattern language: a player's
// "C.T" or "RETAIN_" meant a wildcard. Letters, "?", "*", sets with their
// "^" and "-", "+", groups and back-references ("\(", "\)", "\1"), and word
// edges ("\<", "\>") are the language; anything else (".", "_", a digit
// outside a back-reference, other punctuation) is such a character.
bool holdsNonWordCharacter(std::string_view input);

} // namespace tessaro
