#pragma once
// The entries of the Dictionary lists, the main window's and the Word
// Judge's alike: the shipped dictionaries that are installed, in their
// order, then the user's own lists in the order they were added. Each names
// where its words come from in the core's one line for it, and the player
// sees that line wherever the dictionary is named.
#include "app/OwnLexicons.h"
#include "lexicon/LexiconCatalogue.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace tessaro::app {

// A dictionary to load: a shipped kind, or a list of the user's own by its file.
struct DictionaryChoice {
    DictionaryKind kind = NoKind; // NoKind for a list of the user's own
    std::string ownFile;          // the own list's file name; empty for a kind

    bool isOwnList() const { return !ownFile.empty(); }
    bool operator==(const DictionaryChoice&) const = default;
};

struct DictionaryEntry {
    DictionaryChoice choice;
    QString name;     // as the list shows it: "USA", "my-words", "my-words (2)"
    QString source;   // "USA — from word-list 4.1.0 (...)", "my-words — your own word list"
    QString judgedBy; // "Dictionary: USA", with " (your own list)" for a file the user put in a kind's place
    LexiconHeader header{};
    bool loaded = false; // the one the searches and the judge use now
};

// An own list's name: its title, or this when it has none.
inline constexpr const char* UntitledOwnList = "Your word list";

// The entries, each own list named by its title made distinct from every
// name before it ("my-words (2)"), the loaded one marked: the catalogue's
// loaded kind, or `loadedOwnList` when no kind is loaded.
std::vector<DictionaryEntry> dictionaryEntries(const LexiconCatalogue& catalogue, const std::vector<OwnList>& own,
                                               const std::string& loadedOwnList = std::string());

// The loaded entry; nullptr when none is.
const DictionaryEntry* loadedEntry(const std::vector<DictionaryEntry>& entries);

// What the Word Judge says of the loaded kind: "Dictionary: USA", with
// "(your own list)" when the loaded file is the user's, in a kind's place.
QString judgedByText(const LexiconCatalogue& catalogue);

// Fills a Dictionary list with the entries, each with its source line as its
// tooltip, and selects the loaded one.
void fillDictionaryList(QComboBox& list, const std::vector<DictionaryEntry>& entries);
// The choice behind an entry of a list filled so.
DictionaryChoice listedChoice(const QComboBox& list, int index);

// The Dictionary lists' entries as they are now, for a window that offers them.
using DictionaryEntries = std::function<std::vector<DictionaryEntry>()>;
// Loads the entry's dictionary, as the main window's list does, that list
// then showing it too; false when nothing could be loaded and the program ends.
using DictionaryChooser = std::function<bool(const DictionaryChoice& choice)>;

} // namespace tessaro::app
