// What the web app's worker calls: the desktop's own load, search, judge,
// compile and summary operations, over lexicon files that the worker writes
// into the in-memory file system as they were fetched.
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconCompiler.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"
#include "results/ResultList.h"
#include "results/WordCount.h"
#include "search/SearchInput.h"
#include "search/Searches.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <sstream>
#include <string>

using emscripten::val;

namespace tessaro::web {
namespace {

// The worker writes the default lexicons here under their usual file names.
constexpr const char* DefaultLexiconFolder = "/lexicons";

enum Verdict : int { NotAcceptable = 0, Acceptable = 1, NoWords = 2, TooManyWords = 3 };

std::string toUtf8(const char16_t* text)
{
    std::string out;
    for (; *text != u'\0'; ++text) {
        char32_t c = *text; // header text is 8-bit characters widened, all below 0x800
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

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

// found is the search's answer (SearchRefused included); words are the list's,
// in the order shown; full tells that the list turned words away, and
// countText is the count as the window shows it ("4000 of 15,848" when cut).
val search(int searchType, int sortType, bool smallCaps, const std::string& typed)
{
    std::string text = normaliseSearchInput(typed.substr(0, std::size_t(MaxInputLength)));
    ResultList list;
    int marking = smallCaps && searchType != PatternSearch ? 1 : 0;
    std::int32_t found = runSearch(theLexicon(), searchType, sortType, marking, text.c_str(), list);
    val result = val::object();
    result.set("found", found);
    result.set("words", wordsOf(list));
    result.set("full", listCut(list));
    result.set("countText", wordCountText(list));
    return result;
}

// The verdict on a typed play, every word tested even after one fails.
int judge(const std::string& text)
{
    std::vector<std::string> words = gatherPlayWords(text);
    if (words.empty())
        return NoWords;
    if (isTooLongPlay(words))
        return TooManyWords;
    bool acceptable = true;
    for (const std::string& word : words)
        acceptable = lookupWord(theLexicon(), word.c_str()) && acceptable;
    return acceptable ? Acceptable : NotAcceptable;
}

std::string defaultSummary()
{
    LexiconCatalogue& catalogue = webCatalogue();
    discoverLexicons(catalogue);
    char16_t summary[SummaryCapacity];
    lexiconSummary(catalogue, summary);
    return toUtf8(summary);
}

// The user's lexicon in the summary's own entry format, without its heading.
std::string lexiconEntry(const std::string& path)
{
    LexiconCatalogue single;
    single.present[0] = readLexiconHeader(path, single.headers[0]);
    if (!single.present[0])
        return {};
    char16_t summary[SummaryCapacity];
    lexiconSummary(single, summary);
    std::string text = toUtf8(summary);
    std::size_t heading = text.find('\n');
    return heading == std::string::npos ? std::string() : text.substr(heading + 1);
}

val compileWordList(const std::string& text, const std::string& title, const std::string& description)
{
    std::istringstream input(text);
    WordListReading reading = readWordList(input);
    val result = val::object();
    result.set("words", double(reading.words.size()));
    result.set("skipped", double(reading.skipped));
    LexiconImage image;
    std::string error;
    if (!compileLexicon(reading.words, title, description, image, error)) {
        result.set("error", error);
        return result;
    }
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
    messages.set("maxWords", MaxWords);
    messages.set("maxInputLength", MaxInputLength);
    messages.set("maxPlayWords", MaxPlayWords);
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
    emscripten::function("compileWordList", &compileWordList);
    emscripten::function("timeSearch", &timeSearch);
    emscripten::function("fixedMessages", &fixedMessages);
}
