#pragma once
// Cheaper spellings of back-reference expressions. The matcher tries every
// split of a word that a back-reference pattern allows, so two spellings of
// one set of words can differ in cost by a power of the word's length:
// "\(..*\)\(..*\)\1\2" tries every pair of group ends where "\(...*\)\1",
// which matches exactly the same words, tries one end. The pattern search
// reads only whether a word matches, never where a tag lay, so it may match
// such a cheaper spelling instead.
#include <string>

namespace tessaro {

// An expression in the matcher's dialect, one that compiles, rewritten into a
// spelling that matches exactly the same subjects (though its tags may lie
// elsewhere) and costs no more to match; the expression as it stands when it
// holds no back-reference, when no rewrite applies, and when it refers to a
// group that is still open (such a reference reads what an earlier match left
// behind, so no other spelling can be proven to match the same).
std::string cheaperExpression(const char* expression);

} // namespace tessaro
