#pragma once
// What the study conditions need of every word of the loaded lexicon, worked
// out once per load: each word's probability rank among the words of its
// length, and how many words share its letters. A search then tests a word
// against a rank band or a number of anagrams with one look-up, whatever the
// size of its answer.
#include "lexicon/LexiconFile.h"
#include "search/SearchConditions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

struct StudyTable {
    std::uint64_t loadNumber = 0;        // the load it was worked out for; 0 for none
    std::string letters;                 // every word in byte order, each ended by '\0'
    std::vector<std::uint32_t> starts;   // where each word begins in letters
    std::vector<std::int32_t> ranks;     // by word number: 1 the most probable of its length
    std::vector<std::int32_t> anagrams;  // by word number: the words of its letters, itself included
    std::int32_t wordsOfLength[MaxWordLength + 1] = {};
};

// The table of the lexicon's present load, worked out on first need.
const StudyTable& studyTable(const Lexicon& lexicon);

// The word's number in the table (its place in byte order), or -1 when it
// is not a word of the lexicon; lower-case letters count as their capitals.
std::int32_t wordNumber(const StudyTable& table, const char* word);

// The word's probability rank among the words of its length: 1 for the most
// probable, equally probable words in byte order, so that the ranks of each
// length run 1 to N without a tie. 0 for a word not in the lexicon.
std::int32_t probabilityRank(const Lexicon& lexicon, const char* word);

// A rank band and a number of anagrams: "the 7s ranked 1 to 500 that have at
// least two anagrams". 0 leaves a bound open.
struct StudyConditions {
    std::int32_t minRank = 0;
    std::int32_t maxRank = 0;
    std::int32_t minAnagrams = 0;
    std::int32_t maxAnagrams = 0;
};

inline bool anyStudyConditions(const StudyConditions& study)
{
    return study.minRank > 0 || study.maxRank > 0 || study.minAnagrams > 0 || study.maxAnagrams > 0;
}

inline constexpr const char* MsgStudyBounds = "the least is greater than the greatest";

// The study conditions as a search's word test, over the lexicon the search
// reads. Kept alive by the caller for as long as the search runs.
class StudyWordTest : public WordTest {
public:
    StudyWordTest(const Lexicon& lexicon, const StudyConditions& study);
    bool passes(const char* word) const override;

private:
    const StudyTable& table_;
    StudyConditions study_;
};

} // namespace tessaro
