#pragma once
// A word's details, for study: its hooks, its anagrams and its definitions from
// the offline definition index, in a small window over the word list. The Word
// Judge never offers them: its verdict must not say which word failed.
#include "lexicon/LexiconFile.h"

#include <QString>

#include <string>

class QListWidget;
class QWidget;

namespace tessaro::app {

// Where the definition index is read from; the index already read is dropped.
void setDefinitionFolder(const std::string& folder);

// What the details window shows of an upper-case word.
struct WordDetails {
    QString word;
    QString hooks;       // "Hooks: s CATS -"
    QString anagrams;    // "Anagrams (2): CATS SCAT"
    QString definitions; // the senses, those of a base form under a line naming it
};

WordDetails wordDetails(const Lexicon& lexicon, const std::string& word);

// The first sense of an upper-case word's definitions, on one line:
// "(noun) feline mammal ...", after the base form's name when it is that
// form's ("CAT: (noun) ..."); "No definition." when there is none, or why the
// index cannot be read.
QString firstDefinitionLine(const Lexicon& lexicon, const std::string& word);

// What the details window and the details pane show of a word as the list
// shows it: one shown with small caps is looked up as the word it spells.
WordDetails listWordDetails(const Lexicon& lexicon, const QString& word);

// The word of the list whose details show: the current row when it is
// selected, else the first selected one; empty when none is.
QString chosenWord(const QListWidget& list);

// Modal over parent until closed.
void showWordDetails(const Lexicon& lexicon, const QString& word, QWidget* parent);

// The list opens the details of its selected word on Enter, on a double click
// and from the "Define" item of its context menu. Called before the menu is
// attached (attachWordCopying), so that the item is first in it.
void attachWordDetails(QListWidget& list, const Lexicon& lexicon);

} // namespace tessaro::app
