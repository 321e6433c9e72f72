// What the web app's worker calls: the desktop's own load, search, judge,
// compile and summary operations, over lexicon files that the worker writes
// into the in-memory file system as they were fetched.
#include "lexicon/DictionarySource.h"
#include "lexicon/EightBitText.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconCompiler.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"
#include "results/ResultList.h"
#include "results/WordCount.h"
#include "search/Pages.h"
#include "search/SearchInput.h"
#include "search/Searches.h"
#include "StudyLists.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdio>
#include <streambuf>
#include <string>
#include <vector>

using emscripten::val;

namespace tessaro::web {
namespace {

// The worker writes the default lexicons here under their usual file names.
constexpr const char* DefaultLexiconFolder = "/lexicons";


LexiconCatalogue& webCatalogue()
{
    LexiconCatalogue& catalogue = theCatalogue();
    catalogue.folder = DefaultLexiconFolder;
    return catalogue;
}

// An empty text on success, else the load's fixed message.
std::string loadDefaultDictionary(int kind)
{
    LexiconCatalogue& catalogue = webCatalogue();
    discoverLexicons(catalogue);
    Message message;
    setMessage(message, MsgUnableToOpen);
    if (loadDictionary(catalogue, theLexicon(), kind, message))
        return {};
    catalogue.loadedKind = NoKind;
    return message.text;
}

std::string loadLexiconAt(const std::string& path)
{
    webCatalogue().loadedKind = NoKind;
    Message message;
    if (readLexiconFile(theLexicon(), path, message))
        return {};
    return message.text;
}

val wordsOf(const ResultList& list)
{
    val words = val::array();
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        words.call<void>("push", std::string(wordAt(list, i)));
    return words;
}

// Typed text as the desktop takes it: UTF-8 made Latin-1 by the core's one
// routine, one byte a character. Its length is the search's to judge.
std::string eightBitInput(const std::string& typed)
{
    std::string text = latin1FromUtf8(typed).text;
    for (char& c : text)
        if (c == '\0')
            c = NoLatin1Byte; // no letter takes it, where a NUL would end the input early
    return text;
}

// A length condition as typed, made 8-bit by the same path as the input and
// read by the core's rule, which the command line follows too.
const char* lengthCondition(const std::string& typed, int& length)
{
    return conditionLength(eightBitInput(typed), length);
}

// The conditions the page sends ({ minLength, maxLength, include, exclude },
// each as typed), made 8-bit by the same path as the input; nullptr or the fault.
const char* readConditions(const val& typed, SearchConditions& conditions)
{
    auto field = [&](const char* name) {
        return typed.hasOwnProperty(name) ? typed[name].as<std::string>() : std::string();
    };
    if (const char* fault = lengthCondition(field("minLength"), conditions.minLength))
        return fault;
    if (const char* fault = lengthCondition(field("maxLength"), conditions.maxLength))
        return fault;
    if (conditions.maxLength > 0 && conditions.minLength > conditions.maxLength)
        return MsgConditionLengths;
    if (const char* fault = conditionLetters(normaliseSearchInput(eightBitInput(field("include"))), conditions.include))
        return fault;
    return conditionLetters(normaliseSearchInput(eightBitInput(field("exclude"))), conditions.exclude);
}

// What keeps an input from being searched at all, by the core's one rule: a
// malformed pattern or board pattern, a "*" in a rack to build from; nullptr
// when it can be searched.
const char* searchFault(int searchType, const std::string& text, const std::string& board)
{
    return searchInputFault(searchType, text.c_str(), board.c_str());
}

// found is the search's answer (SearchRefused included); words are the list's,
// in the order shown; full tells that the list turned words away, and
// countText is the count as the window shows it ("4000 of 15,848" when cut);
// fault, when present, is what kept the input from being searched. For Fit,
// typed is the rack and typedBoard the board pattern. The list is the page'th
// MaxWords words of the answer (0 the first), placed by describePage.
val search(int searchType, int sortType, bool smallCaps, const std::string& typed, const val& typedConditions,
           const std::string& typedBoard, int page)
{
    std::string text = normaliseSearchInput(eightBitInput(typed));
    std::string board = normaliseSearchInput(eightBitInput(typedBoard));
    SearchConditions conditions;
    // Refused whole, never cut, as every face does: spaces are gone already.
    const char* fault = inputTooLong(text) || inputTooLong(board) ? MsgInputTooLong : nullptr;
    if (fault == nullptr)
        fault = readConditions(typedConditions, conditions);
    if (fault == nullptr)
        fault = readStudyConditions(typedConditions, conditions);
    if (fault == nullptr)
        fault = searchFault(searchType, text, board);
    val result = val::object();
    if (fault != nullptr) {
        result.set("found", 0);
        result.set("words", val::array());
        result.set("full", false);
        result.set("fault", std::string(fault));
        return result;
    }
    ResultList list;
    int marking = smallCaps && searchType != PatternSearch ? 1 : 0;
    std::int32_t pageStart = 0;
    std::int32_t found = runSearchPage(theLexicon(), searchType, sortType, marking, text.c_str(), page, list, pageStart,
                                       conditions, board.c_str());
    result.set("found", found);
    // A search that finds nothing adds the wildcard hint when the player's
    // "C.T" or "RETAIN_" meant a wildcard.
    result.set("nonWordCharacter", holdsNonWordCharacter(text) || holdsNonWordCharacter(board));
    result.set("words", wordsOf(list));
    result.set("full", listCut(list));
    result.set("countText", wordCountText(list));
    describePage(result, list, pageStart);
    return result;
}

// The core's rule for the wildcard hint, on text as the page sends it.
bool typedHoldsNonWordCharacter(const std::string& typed)
{
    return holdsNonWordCharacter(normaliseSearchInput(eightBitInput(typed)));
}

// Each condition field that cannot be read on its own, by its field name
// ({ minLength: "a length must be ..." }); a pair of bounds that only
// disagree with each other is the search's fault, not a field's.
val conditionFaults(const val& typed)
{
    auto field = [&](const char* name) {
        return typed.hasOwnProperty(name) ? typed[name].as<std::string>() : std::string();
    };
    val faults = val::object();
    int length = 0;
    for (const char* name : {"minLength", "maxLength"})
        if (const char* fault = lengthCondition(field(name), length))
            faults.set(name, std::string(fault));
    std::uint32_t letters = 0;
    for (const char* name : {"include", "exclude"})
        if (const char* fault = conditionLetters(normaliseSearchInput(eightBitInput(field(name))), letters))
            faults.set(name, std::string(fault));
    for (const char* name : {"minRank", "maxRank", "minAnagrams", "maxAnagrams"})
        if (const char* fault = studyNumberFault(field(name)))
            faults.set(name, std::string(fault));
    return faults;
}

// The page's number for each verdict (app.js's Verdict codes) is its place here.
constexpr PlayVerdict PageVerdicts[] = {PlayVerdict::NotAcceptable, PlayVerdict::Acceptable, PlayVerdict::NoWords,
                                        PlayVerdict::TooManyWords};
constexpr int PageNoWords = 2;

// The verdict on a typed play, by the judge every face uses.
int judge(const std::string& typed)
{
    PlayVerdict verdict = judgePlay(theLexicon(), typed);
    for (int code = 0; code < int(std::size(PageVerdicts)); ++code)
        if (PageVerdicts[code] == verdict)
            return code;
    return PageNoWords;
}

// The core's words for each verdict, by the page's Verdict code.
val verdictTexts(const char* (*text)(PlayVerdict))
{
    val texts = val::array();
    for (PlayVerdict verdict : PageVerdicts)
        texts.call<void>("push", std::string(text(verdict)));
    return texts;
}

std::string defaultSummary()
{
    LexiconCatalogue& catalogue = webCatalogue();
    discoverLexicons(catalogue);
    return lexiconSummaryText(catalogue);
}

// Where an installed dictionary's words come from, in the core's one line for
// it, read from the header of the file the worker holds; empty when that file
// is not there, where the page then names no source rather than a guessed one.
std::string dictionarySource(int kind)
{
    LexiconCatalogue& catalogue = webCatalogue();
    discoverLexicons(catalogue);
    if (!isDictionaryKind(kind) || !catalogue.present[kind - FirstKind])
        return {};
    return dictionarySourceLine(dictionaryName(kind), catalogue.headers[kind - FirstKind]);
}

// The line for a list of the player's own, which has an entry of its own
// named by its title.
std::string ownListSource(const std::string& title)
{
    return ownListSourceLine(title);
}

// The user's lexicon in the summary's own entry format, without its heading.
std::string lexiconEntry(const std::string& path)
{
    LexiconCatalogue single;
    single.present[0] = readLexiconHeader(path, single.headers[0]);
    if (!single.present[0])
        return {};
    std::string text = lexiconSummaryText(single);
    std::size_t heading = text.find('\n');
    return heading == std::string::npos ? std::string() : text.substr(heading + 1);
}

// A word list read a chunk at a time from the worker's file, so that no
// more than one chunk of it is ever held: the reader keeps only its words.
// readChunk answers a Uint8Array, empty at the end of the file.
class ChunkedInput : public std::streambuf {
public:
    explicit ChunkedInput(val readChunk) : readChunk_(std::move(readChunk)) {}

protected:
    int_type underflow() override
    {
        val chunk = readChunk_();
        std::size_t size = chunk["length"].as<std::size_t>();
        if (size == 0)
            return traits_type::eof();
        buffer_.resize(size);
        val(emscripten::typed_memory_view(size, buffer_.data())).call<void>("set", chunk);
        char* begin = reinterpret_cast<char*>(buffer_.data());
        setg(begin, begin, begin + size);
        return traits_type::to_int_type(*begin);
    }

private:
    val readChunk_;
    std::vector<unsigned char> buffer_;
};

// A skipped line is quoted this many characters long, then "…", as the
// command line quotes it.
constexpr std::size_t QuotedLineLength = 40;

// The lines the reading skipped, in the command line's words.
std::string skippedReport(const WordListReading& reading)
{
    if (reading.skipped == 0)
        return {};
    char line[256];
    std::snprintf(line, sizeof line, "skipped %zu line(s) that are not words of 1 to %d letters a to z, such as:\n",
                  reading.skipped, MaxWordLength);
    std::string report = line;
    for (const SkippedLine& skipped : reading.skippedExamples) {
        std::string quoted = shownText(skipped.text, QuotedLineLength);
        if (skipped.tooLong)
            std::snprintf(line, sizeof line, "  line %zu, longer than %zu bytes: ", skipped.lineNumber,
                          WordListLineLimit);
        else
            std::snprintf(line, sizeof line, "  line %zu: ", skipped.lineNumber);
        report += line + quoted + "\n";
    }
    return report;
}

val compileWordList(val readChunk, const std::string& title, const std::string& description)
{
    ChunkedInput chunks(std::move(readChunk));
    std::istream input(&chunks);
    // The core's own reading and compiling, a chunk at a time: the same
    // refusals as the command line, and memory bounded whatever the file.
    WordListReading reading;
    LexiconImage image;
    std::string error;
    bool compiled = tessaro::compileWordList(input, title, description, reading, image, error);
    val result = val::object();
    result.set("words", double(reading.wordCount));
    result.set("skipped", skippedReport(reading));
    if (!compiled) {
        // A list with no words gets the page's own message, which says that
        // nothing was changed.
        if (error != MsgNoWords)
            result.set("error", error);
        result.set("words", 0);
        return result;
    }
    result.set("nodes", image.nodeCount);
    val view(emscripten::typed_memory_view(image.bytes.size(), image.bytes.data()));
    result.set("bytes", val::global("Uint8Array").new_(view)); // a copy: the image is freed on return
    return result;
}

// Mean time of one search in microseconds, each with a fresh list, as the
// native benchmark times it.
double timeSearch(int searchType, const std::string& input, int repeats)
{
    double start = emscripten_get_now();
    for (int i = 0; i < repeats; ++i) {
        ResultList list;
        runSearch(theLexicon(), searchType, 0, 0, input.c_str(), list);
    }
    return (emscripten_get_now() - start) * 1000.0 / repeats;
}

val fixedMessages()
{
    val messages = val::object();
    messages.set("unableToOpen", std::string(MsgUnableToOpen));
    messages.set("tooComplex", std::string(MsgTooComplex));
    messages.set("tooManyPlayWords", std::string(MsgTooManyPlayWords));
    messages.set("verdictTexts", verdictTexts(&playVerdictText));
    messages.set("shortVerdictTexts", verdictTexts(&shortVerdictText));
    messages.set("maxWords", MaxWords);
    messages.set("maxInputLength", MaxInputLength);
    messages.set("inputTooLong", std::string(MsgInputTooLong));
    messages.set("noMatchingWords", std::string(MsgNoMatchingWords));
    messages.set("wildcardHint", std::string(MsgWildcardHint));
    messages.set("maxPlayWords", MaxPlayWords);
    messages.set("headerSize", int(sizeof(LexiconHeader)));
    messages.set("maxNodeCount", double(MaxNodeCount));
    messages.set("nodeSize", int(sizeof(Node)));
    return messages;
}

} // namespace
} // namespace tessaro::web

EMSCRIPTEN_BINDINGS(tessaro)
{
    using namespace tessaro::web;
    emscripten::function("loadDefaultDictionary", &loadDefaultDictionary);
    emscripten::function("loadLexiconAt", &loadLexiconAt);
    emscripten::function("search", &search);
    emscripten::function("judge", &judge);
    emscripten::function("defaultSummary", &defaultSummary);
    emscripten::function("lexiconEntry", &lexiconEntry);
    emscripten::function("dictionarySource", &dictionarySource);
    emscripten::function("ownListSource", &ownListSource);
    emscripten::function("compileWordList", &compileWordList);
    emscripten::function("timeSearch", &timeSearch);
    emscripten::function("fixedMessages", &fixedMessages);
    emscripten::function("holdsNonWordCharacter", &typedHoldsNonWordCharacter);
    emscripten::function("conditionFaults", &conditionFaults);
}
