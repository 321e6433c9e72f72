#pragma once
// Reading GCIDE (the GNU Collaborative International Dictionary of English) as
// Debian's dict-gcide holds it for a dictionary server: an index of
// headwords and the entries' text, whose markup this makes plain. Only the
// build's tool and the tests use it; no program reads GCIDE when it runs.
//
// An entry starts with its head: the headword, its spelling with stress marks
// between backslashes, a pronunciation in brackets, the part of speech and an
// etymology in square brackets (`Cage \Cage\ (k[=a]j), n. [F. cage, ...]`).
// Its senses follow, numbered or as one paragraph, each closed by a line that
// names where it came from (`[1913 Webster]`), among quotations, notes,
// phrases in braces and lists of synonyms.
#include "study/DefinitionIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// A line of a dictd index: "headword TAB offset TAB length", the numbers in
// dictd's base 64 (A-Z, a-z, 0-9, +, / for 0 to 63, most significant first).
struct DictIndexLine {
    std::string headword;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};
// False for a line that is not three such fields, or a number of more than
// ten digits.
bool readDictIndexLine(std::string_view line, DictIndexLine& entry);

struct GcideSense {
    ItemKind kind;    // a Gcide kind
    std::string text; // plain printable ASCII
    bool fromWordNet; // the sense is credited to WordNet alone
};

// One entry read: its headwords, its senses, and the other words it lists
// that it explains: the inflected forms its head names ("n.; pl.
// {Journeymen}", "[imp. & p. p. {Outbuilt}; ...]") and the words derived from
// it that end a sense ("-- {Mil"i*tant*ly}, adv."), each as the lexicons spell
// it. An entry that names no part of speech (a letter, a sign, an
// abbreviation) gives nouns; no sense is kept that is not printable ASCII
// once plain.
struct GcideEntry {
    std::vector<std::string> headwords;
    std::vector<GcideSense> senses;
    std::vector<std::string> forms;
};
GcideEntry readGcideEntry(std::string_view entry);

// The senses of one entry, when one of its headwords is word (letters A to Z,
// upper case; the headword's accents, stress marks, spaces and hyphens do not
// count), a spelling that its etymology gives as "Written also" counting as
// one; none for the entry of another word that the index also lists under
// this one (a phrase such as "on all fours" under GO).
std::vector<GcideSense> gcideSenses(std::string_view entry, std::string_view word);

// Running text of an entry made plain: accented letters written in brackets
// (`[=a]`, `["o]`, `[ae]`) become their plain letters, braces of references
// and names go, an example after "; as," and quotations after the sense go,
// the rare-use mark `[R.]` becomes `[Rare]`, spaces are folded, and a text of
// more than MaxGcideSenseLength is cut after a sentence or a word.
std::string gcidePlainText(std::string_view text);
constexpr std::size_t MaxGcideSenseLength = 240;

} // namespace tessaro
