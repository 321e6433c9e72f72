// What the web app's worker calls for a word's study aids: its hooks, its
// anagrams and its definitions. The definition index arrives piece by piece:
// the worker fetches a piece only when a look-up asks for it and writes it
// into the in-memory file system, then asks again.
#include "study/DefinitionLookup.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/WordGraph.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using emscripten::val;

namespace tessaro::web {
namespace {

// The worker writes each fetched piece of the index here, under its own name.
constexpr const char* DefinitionFolder = "/definitions";

std::string pieceFileName(std::int64_t piece)
{
    return piece == DirectoryPiece ? std::string(DirectoryFileName) : shardFileName(std::uint32_t(piece));
}

bool pieceIsHere(const std::string& name)
{
    struct stat status {};
    return ::stat((std::string(DefinitionFolder) + "/" + name).c_str(), &status) == 0;
}

// The index as read so far, and the first piece a look-up wanted that the
// worker has not fetched yet. A piece that is here but malformed is never
// "wanted": the reader refuses it as damaged, so a bad file is never fetched
// in a loop nor read as if it were right.
struct WebDefinitions {
    DefinitionReader reader;
    bool open = false;
    std::string wanted;
};

WebDefinitions& definitions()
{
    static WebDefinitions state;
    return state;
}

DefinitionSource fetchedPieces()
{
    DefinitionSource files = definitionFolderSource(DefinitionFolder);
    return [files](std::int64_t piece, std::vector<unsigned char>& bytes) {
        std::string name = pieceFileName(piece);
        if (!pieceIsHere(name)) {
            if (definitions().wanted.empty())
                definitions().wanted = name;
            return false;
        }
        bool read = files(piece, bytes);
        // The reader keeps what it has checked; the file's copy is not needed again.
        std::remove((std::string(DefinitionFolder) + "/" + name).c_str());
        return read;
    };
}

// Only a word of letters A to Z has definitions, hooks or anagrams to show.
bool isPlainWord(const std::string& word)
{
    if (word.empty() || word.size() > std::size_t(MaxWordLength))
        return false;
    for (char c : word)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

val wantedPiece(const std::string& name)
{
    val answer = val::object();
    answer.set("wanted", name);
    return answer;
}

val failure(const char* message)
{
    val answer = val::object();
    answer.set("error", std::string(message));
    return answer;
}

val definedWords(const std::vector<DefinedWord>& found)
{
    val words = val::array();
    for (const DefinedWord& defined : found) {
        val entry = val::object();
        entry.set("word", defined.word);
        entry.set("base", defined.how != BaseHow::Itself);
        val senses = val::array();
        for (const auto& [kind, gloss] : defined.senses) {
            val sense = val::object();
            sense.set("label", senseLabel(kind));
            sense.set("gloss", gloss);
            sense.set("source", std::string(senseSourceName(kind)));
            sense.set("name", isNameSense(kind));
            senses.call<void>("push", sense);
        }
        entry.set("senses", senses);
        words.call<void>("push", entry);
    }
    return words;
}

// The line a face shows above the senses: "No definition." when there are
// none, "Known only as a name." when every one is a name's, else nothing.
std::string noteAbove(const std::vector<DefinedWord>& found)
{
    if (found.empty())
        return MsgNoDefinition;
    return onlyNameSenses(found) ? MsgOnlyNameSenses : "";
}

// The definitions of an upper-case word: { words: [...], note } (words empty
// when it has none; each sense with its label, gloss and source), { wanted:
// "0012.wds" } when a piece must be fetched first, or { error } when the index
// is damaged.
val defineWord(const std::string& word)
{
    WebDefinitions& state = definitions();
    state.wanted.clear();
    if (!isPlainWord(word)) {
        val none = val::object();
        none.set("words", val::array());
        none.set("note", std::string(MsgNoDefinition));
        return none;
    }
    Message message;
    if (!state.open) {
        state.open = openDefinitions(state.reader, fetchedPieces(), message);
        if (!state.open)
            return state.wanted.empty() ? failure(message.text) : wantedPiece(state.wanted);
    }
    std::vector<DefinedWord> found;
    LookupResult result = lookupDefinitions(state.reader, theLexicon(), word, found, message);
    if (result == LookupResult::Damaged)
        return state.wanted.empty() ? failure(message.text) : wantedPiece(state.wanted);
    val answer = val::object();
    answer.set("words", definedWords(found));
    answer.set("note", noteAbove(found));
    return answer;
}

// The first line of a word's definitions, as a quiz shows it beside a missed
// word ("(noun) ...", or "CAT: (noun) ..." for a base form's): { line }, ""
// for none; or { wanted } and { error } as defineWord answers them.
val firstDefinition(const std::string& word)
{
    val answer = defineWord(word);
    if (answer.hasOwnProperty("wanted") || answer.hasOwnProperty("error"))
        return answer;
    val line = val::object();
    line.set("line", isPlainWord(word) ? firstDefinitionLine(definitions().reader, theLexicon(), word) : "");
    return line;
}

// The word's hooks as a line ("s CARE drstx") and its anagrams, itself included.
val studyOf(const std::string& word)
{
    val answer = val::object();
    if (!isPlainWord(word))
        return answer;
    val anagrams = val::array();
    forEachAnagram(theLexicon(), word.c_str(), [&anagrams](const char* anagram) {
        anagrams.call<void>("push", std::string(anagram));
    });
    answer.set("hooks", hookedLine(theLexicon(), word.c_str()));
    answer.set("anagrams", anagrams);
    return answer;
}

// Each listed word with its hooks, in one call for a whole list.
val hookLines(const val& words)
{
    std::vector<std::string> list = emscripten::vecFromJSArray<std::string>(words);
    val lines = val::array();
    for (const std::string& word : list)
        lines.call<void>("push", hookedLine(theLexicon(), word.c_str()));
    return lines;
}

} // namespace
} // namespace tessaro::web

EMSCRIPTEN_BINDINGS(tessaro_study)
{
    using namespace tessaro::web;
    emscripten::function("defineWord", &defineWord);
    emscripten::function("firstDefinition", &firstDefinition);
    emscripten::function("studyOf", &studyOf);
    emscripten::function("hookLines", &hookLines);
}
