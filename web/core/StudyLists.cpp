// What the web app's study lists need of the core beside the search itself:
// the study conditions and the page of a long answer (read by the search in
// CoreBindings.cpp), and, for the words on show, their probability ranks, the
// side of the Atlantic that alone holds a word, and the alphagram rows.
#include "StudyLists.h"

#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconFile.h"
#include "results/WordCount.h"
#include "study/Alphagrams.h"
#include "study/SideMarks.h"
#include "study/StudyTable.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using emscripten::val;

namespace tessaro::web {
namespace {

// The command line takes these as whole numbers from 1 up; the page's fields
// are free text, so a field that is no such number is named rather than
// read as something else.
constexpr const char* MsgStudyNumber = "a rank or a number of anagrams must be a whole number, 1 or more";

// Empty (spaces aside) for an open bound, 0; else the number, which past
// the largest a list can hold is as good as none at all.
const char* studyNumber(const std::string& typed, std::int32_t& number)
{
    number = 0;
    std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return nullptr;
    std::size_t last = typed.find_last_not_of(' ');
    std::int64_t value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        char c = typed[i];
        if (c < '0' || c > '9')
            return MsgStudyNumber;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), NoWordLimit);
    }
    if (value == 0)
        return MsgStudyNumber;
    number = std::int32_t(value);
    return nullptr;
}

// The test of the search under way; the worker runs one search at a time.
std::optional<StudyWordTest>& studyTest()
{
    static std::optional<StudyWordTest> test;
    return test;
}

// The side lexicons, read once: the default files never change while the page is open.
struct WebSides {
    SideLexicons sides;
    bool loaded = false;
};

WebSides& webSides()
{
    static WebSides state;
    return state;
}

val stringArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts)
        array.call<void>("push", text);
    return array;
}

// Each word's probability rank among the words of its length, 0 for a word
// the lexicon does not hold.
val wordRanks(const val& words)
{
    val ranks = val::array();
    for (const std::string& word : emscripten::vecFromJSArray<std::string>(words))
        ranks.call<void>("push", probabilityRank(theLexicon(), word.c_str()));
    return ranks;
}

// { marks: ["USA", "", "UK", ...] } for the words of "USA and UK", by the
// USA and UK lexicons in the worker's folder; { error } when either cannot
// be read, or another dictionary is loaded: no marks rather than wrong ones.
val sideMarks(const val& words)
{
    val answer = val::object();
    const LexiconCatalogue& catalogue = theCatalogue();
    DictionaryKind both = NoKind;
    dictionaryFromName("USA and UK", both);
    if (catalogue.loadedKind != both) {
        answer.set("error", std::string("Marking one side's words needs the dictionary \"USA and UK\"."));
        return answer;
    }
    WebSides& state = webSides();
    if (!state.loaded) {
        std::string message;
        if (!loadSides(catalogue, state.sides, message)) {
            answer.set("error", message);
            return answer;
        }
        state.loaded = true;
    }
    std::vector<std::string> marks;
    for (const std::string& word : emscripten::vecFromJSArray<std::string>(words))
        marks.emplace_back(sideMark(sideOf(state.sides, word.c_str())));
    answer.set("marks", stringArray(marks));
    return answer;
}

// The words on show grouped by alphagram, in the list's order:
// [{ alphagram, words }].
val alphagramRowsOf(const val& words)
{
    ResultList list;
    list.limit = NoWordLimit;
    for (const std::string& word : emscripten::vecFromJSArray<std::string>(words))
        addWord(list, word.c_str());
    val rows = val::array();
    for (const AlphagramRow& row : alphagramRows(list)) {
        val entry = val::object();
        entry.set("alphagram", row.alphagram);
        val rowWords = val::array();
        for (const char* word : row.words)
            rowWords.call<void>("push", std::string(word));
        entry.set("words", rowWords);
        rows.call<void>("push", entry);
    }
    return rows;
}

} // namespace

const char* studyNumberFault(const std::string& typed)
{
    std::int32_t number = 0;
    return studyNumber(typed, number);
}

const char* readStudyConditions(const val& typed, SearchConditions& conditions)
{
    auto field = [&](const char* name) {
        return typed.hasOwnProperty(name) ? typed[name].as<std::string>() : std::string();
    };
    StudyConditions study;
    for (auto [name, number] : {std::pair{"minRank", &study.minRank}, std::pair{"maxRank", &study.maxRank},
                                std::pair{"minAnagrams", &study.minAnagrams},
                                std::pair{"maxAnagrams", &study.maxAnagrams}})
        if (const char* fault = studyNumber(field(name), *number))
            return fault;
    if ((study.maxRank > 0 && study.minRank > study.maxRank)
        || (study.maxAnagrams > 0 && study.minAnagrams > study.maxAnagrams))
        return MsgStudyBounds;
    std::optional<StudyWordTest>& test = studyTest();
    test.reset();
    if (anyStudyConditions(study))
        conditions.wordTest = &test.emplace(theLexicon(), study);
    return nullptr;
}

void describePage(val& answer, const ResultList& list, std::int32_t pageStart)
{
    std::int64_t found = wordsOffered(list);
    std::int64_t pageEnd = std::int64_t(pageStart) + resultCount(list);
    answer.set("pageStart", pageStart);
    answer.set("wordsFound", double(found));
    // Past a full page a list that stopped counting may still hold more.
    answer.set("more", pageEnd < found || (!list.foundAll && resultCount(list) == MaxWords));
    if (pageStart > 0 && resultCount(list) > 0)
        answer.set("countText", pageCountText(list, pageStart));
}

} // namespace tessaro::web

EMSCRIPTEN_BINDINGS(tessaro_study_lists)
{
    using namespace tessaro::web;
    emscripten::function("wordRanks", &wordRanks);
    emscripten::function("sideMarks", &sideMarks);
    emscripten::function("alphagramRowsOf", &alphagramRowsOf);
}
