#pragma once
// The user's own word lists from the window: "Add word list..." asks for a
// file, compiles it (or checks a lexicon file) and keeps it as a list of its
// own beside the shipped dictionaries; "Remove word list..." asks which and
// whether, and removes it; "Back to the shipped list" removes a file the user
// put in a shipped dictionary's place. The caller loads what changed.
#include "lexicon/LexiconCatalogue.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace tessaro::app {

inline constexpr const char* AddWordListText = "Add word list...";
inline constexpr const char* BackToShippedText = "Back to the shipped list";

// The new list's file name, to be loaded now; empty when nothing was added
// (the user cancelled, or a message box said why not).
std::string addWordList(QWidget* owner, const LexiconCatalogue& catalogue);
// The removed list's file name; empty when nothing was removed (there is
// none, the user cancelled or answered No, or a message box said why not).
std::string removeWordList(QWidget* owner, const LexiconCatalogue& catalogue);
// The kind whose file in the user's lexicon folder was removed, to be loaded
// now; NoKind when nothing changed.
DictionaryKind backToShippedList(QWidget* owner, const LexiconCatalogue& catalogue);

// The question of which dictionary: one of `kinds`' names, the loaded kind's
// first when it is among them. NoKind when the user cancels.
DictionaryKind askDictionary(QWidget* owner, const QString& question, const std::vector<DictionaryKind>& kinds,
                             DictionaryKind preferred);

} // namespace tessaro::app
