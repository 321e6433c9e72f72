#pragma once
// The three dictionaries: their files, which are installed, and which is loaded.
#include "lexicon/LexiconFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

using DictionaryKind = std::int32_t;
constexpr DictionaryKind NoKind = 0;
constexpr DictionaryKind FirstKind = 1;
constexpr DictionaryKind LastKind = 3;
constexpr int KindCount = 3;

inline constexpr const char* MsgVerifyLexicon = "Verify that lexicon is in \\Program Files\\Tessaro directory";

constexpr std::size_t SummaryCapacity = 256; // wide characters, terminator included

struct LexiconCatalogue {
    std::string folder;                 // where the lexicon files are installed
    std::string userFolder;             // the user's own lexicons, which win file by file; empty: none
    bool present[KindCount] = {};
    LexiconHeader headers[KindCount] = {};
    DictionaryKind loadedKind = NoKind;
};

// The program's catalogue, pointed at the user's lexicon folder and the
// installed one.
LexiconCatalogue& theCatalogue();

bool isDictionaryKind(DictionaryKind kind);
// The kind's file name ("NA.wgd", ...), or nullptr for no kind.
const char* lexiconFileName(DictionaryKind kind);
// The kind's file in the user's folder when one is there, else in the
// installed folder. A damaged file of the user's is still the one chosen: the
// user learns of it, rather than silently getting another word list.
std::string lexiconPath(const LexiconCatalogue& catalogue, DictionaryKind kind);

void discoverLexicons(LexiconCatalogue& catalogue);
bool loadDictionary(LexiconCatalogue& catalogue, Lexicon& lexicon, DictionaryKind kind, Message& message);
// dictionary is the preferred kind; the fallback rewrites it with the kind that loaded.
bool loadAtStartup(LexiconCatalogue& catalogue, Lexicon& lexicon, std::int32_t& dictionary, Message& message);
bool dictionaryFromName(std::string_view name, DictionaryKind& kind);
// The kind's name ("USA", "UK", "USA and UK"), or nullptr for no kind.
const char* dictionaryName(DictionaryKind kind);
void lexiconSummary(const LexiconCatalogue& catalogue, char16_t (&destination)[SummaryCapacity]);
// The same summary as UTF-8, for every face: the headers' 8-bit texts are
// Latin-1.
std::string lexiconSummaryText(const LexiconCatalogue& catalogue);

} // namespace tessaro
