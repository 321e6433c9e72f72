#pragma once
// The user's own word lists from the window: "Add word list..." asks for a
// file and the dictionary it replaces, compiles it (or checks a lexicon file)
// and writes it into the user's lexicon folder; "Back to the shipped list"
// removes the user's file of a dictionary. The caller loads what changed.
#include "lexicon/LexiconCatalogue.h"

#include <QString>

#include <vector>

class QWidget;

namespace tessaro::app {

inline constexpr const char* AddWordListText = "Add word list...";
inline constexpr const char* BackToShippedText = "Back to the shipped list";

// The kind whose file changed, to be loaded now; NoKind when nothing changed
// (the user cancelled, or a message box said why not).
DictionaryKind addWordList(QWidget* owner, const LexiconCatalogue& catalogue);
DictionaryKind backToShippedList(QWidget* owner, const LexiconCatalogue& catalogue);

// The question of which dictionary: one of `kinds`' names, the loaded kind's
// first when it is among them. NoKind when the user cancels.
DictionaryKind askDictionary(QWidget* owner, const QString& question, const std::vector<DictionaryKind>& kinds,
                             DictionaryKind preferred);

} // namespace tessaro::app
