#pragma once
// The base forms a regular inflection may come from: CATS from CAT, BOXES from
// BOX, HOPED from HOPE, STOPPING from STOP, CARRIED from CARRY, BIGGEST from BIG.
#include <string>
#include <vector>

namespace tessaro {

// Every base the -S, -ES, -ED, -ING, -ER and -EST rules allow for an upper-case
// word, each once, in rule order; none shorter than two letters. They are only
// candidates: HOPING gives both HOPE and HOP, and the caller keeps those that
// its lexicon and its definitions hold.
std::vector<std::string> regularBaseCandidates(const std::string& word);

} // namespace tessaro
