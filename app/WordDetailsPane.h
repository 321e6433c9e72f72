#pragma once
// A word's details beside the word list, on a window wide enough for both:
// the same hooks, anagrams and definitions as the details window, of the word
// selected, following the selection as it moves. On a narrower window the
// details window alone shows them.
#include "lexicon/LexiconFile.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tessaro::app {

class WordDetailsPane : public QWidget {
    Q_OBJECT

public:
    WordDetailsPane(const Lexicon& lexicon, QWidget* parent);

    // The details of the word as the list shows it; none for an empty word.
    void showWord(const QString& word);
    // The word whose details show; empty when none do.
    const QString& word() const { return word_; }

    QLabel* heading() const { return heading_; }
    QLabel* hooks() const { return hooks_; }
    QLabel* anagrams() const { return anagrams_; }
    QPlainTextEdit* definitions() const { return definitions_; }

private:
    const Lexicon& lexicon_;
    QString word_;
    QLabel* heading_;
    QLabel* hooks_;
    QLabel* anagrams_;
    QPlainTextEdit* definitions_;
    QLabel* source_;
};

} // namespace tessaro::app
