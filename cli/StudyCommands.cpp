/*
 * Runs the define command: each typed word is respelt as the lexicon spells it, then printed with
 * its hooks, its anagrams and the senses the definition index holds for it. runDefine loads the
 * chosen lexicon and opens the index once, then hands each word to defineOne in turn, all of them
 * sharing theLexicon() and the one reader. A damaged index stops the loop and makes the exit an
 * error, while a word with no definition only changes the status to ExitNegative.
 */
#include "cli/StudyCommands.h"

#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "study/DefinitionLookup.h"
#include "lexicon/EightBitText.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"

#include <cstdio>

namespace tessaro::cli {
namespace {

// The word as the lexicon spells it: upper-case letters A to Z, spaces
// dropped; "" when any other character is left.
std::string lexiconSpelling(const std::string& typed)
{
    std::string word;
    // The typed UTF-8 is converted to Latin-1 bytes first, so each character is checked as one
    // byte against A to Z.
    for (unsigned char c : latin1FromUtf8(typed).text) {
        if (c == ' ')
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        // The size check comes before the append. A word already at MaxWordLength letters that
        // gets one more letter empties the result instead of being cut short.
        if (c < 'A' || c > 'Z' || word.size() == std::size_t(MaxWordLength))
            return "";
        word += static_cast<char>(c);
    }
    return word;
}

void printAnagrams(const std::string& word)
{
    std::string list;
    // Each anagram is appended after a space, so the list follows the colon directly; the count
    // that forEachAnagram returns is the number printed.
    std::int32_t count = forEachAnagram(theLexicon(), word.c_str(), [&list](const char* anagram) {
        list += ' ';
        list += anagram;
    });
    // With no anagrams the line is just "anagrams: 0", with no colon.
    printLine("anagrams: " + std::to_string(count) + (count > 0 ? ":" + list : ""));
}

void printDefined(const DefinedWord& defined, const std::string& asked)
{
    // The header line appears only when this entry is a base form and not the word itself.
    if (defined.how != BaseHow::Itself)
        printLine(defined.word + ", the base form of " + asked + ":");
    // The numbering restarts at 1 for each entry, because each DefinedWord gets its own call.
    int number = 0;
    for (const auto& [kind, gloss] : defined.senses)
        printLine("  " + senseLine(++number, kind, gloss));
}

// Prints one word; false when it has no definition, with damaged set when the
// index could not be read.
bool defineOne(DefinitionReader& reader, const std::string& typed, bool& damaged)
{
    std::string word = lexiconSpelling(typed);
    if (word.empty()) {
        printLine(shownText(typed, MaxWordLength + 1));
        printLine("no definition: not a word of letters A to Z");
        return false;
    }
    // Hooks and anagrams come from the lexicon alone, so they print before the lookup, even when
    // the index has no entry or is damaged.
    printLine(word);
    printLine("hooks: " + hookedLine(theLexicon(), word.c_str()));
    printAnagrams(word);
    std::vector<DefinedWord> found;
    Message message;
    LookupResult result = lookupDefinitions(reader, theLexicon(), word, found, message);
    // The damaged flag makes runDefine stop at this word and exit with ExitError.
    if (result == LookupResult::Damaged) {
        std::fprintf(stderr, "%s\n", message.text);
        damaged = true;
        return false;
    }
    // When every sense found is a name sense, a note is printed and the senses still follow; only
    // Found counts as having a definition.
    if (result == LookupResult::None)
        printLine(MsgNoDefinition);
    else if (onlyNameSenses(found))
        printLine(MsgOnlyNameSenses);
    for (const DefinedWord& defined : found)
        printDefined(defined, word);
    return result == LookupResult::Found;
}

} // namespace

int runDefine(const DefineRequest& request)
{
    if (!loadChosenLexicon(request.lexicon))
        return ExitError;
    DefinitionReader reader;
    Message message;
    // An empty --definitions falls back to the installed index folder.
    std::string folder = request.definitions.empty() ? installedDefinitionFolder() : request.definitions;
    if (!openDefinitions(reader, definitionFolderSource(folder), message)) {
        std::fprintf(stderr, "%s\n", message.text);
        return ExitError;
    }
    int status = ExitOk;
    bool damaged = false;
    // A blank line separates words. The loop also stops once output has failed.
    for (std::size_t i = 0; i < request.words.size() && !damaged && !outputFailed(); ++i) {
        if (i > 0)
            printLine("");
        if (!defineOne(reader, request.words[i], damaged))
            status = ExitNegative;
    }
    return damaged ? ExitError : status;
}

// Uses whatever lexicon is loaded, so a caller must load one first.
std::string hookedResult(const char* word)
{
    return hookedLine(theLexicon(), word);
}

} // namespace tessaro::cli
