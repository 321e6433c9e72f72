#pragma once
// The Word Judge: says whether every word of a typed play is in the lexicon.
#include "app/DialogBuilder.h"
#include "app/DictionaryEntries.h"
#include "lexicon/LexiconFile.h"

#include <memory>
#include <string>

class QComboBox;
class QPlainTextEdit;

namespace tessaro::app {

// Builds the window, judges plays, clears them and enters club mode (the
// Club button or F11); club mode's delay and whether the challenge log is
// kept are in the settings, the log's place shown while it is on.
class WordJudgeWindow {
public:
    // Builds the window over `parent`, judging against `lexicon`, which
    // `judgedBy` names; `source` says where its words come from.
    WordJudgeWindow(const Lexicon& lexicon, const QString& judgedBy, QWidget* parent,
                    const QString& source = QString());
    ~WordJudgeWindow();
    WordJudgeWindow(const WordJudgeWindow&) = delete;
    WordJudgeWindow& operator=(const WordJudgeWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // The Dictionary list's entries, the loaded one chosen: choosing another
    // loads it through `choose` and names it on the judged-by line, its
    // source line under it. Until offered, the list is empty and greyed out.
    QComboBox& dictionaryList() { return *dictionary_; }
    void offerDictionaries(DictionaryEntries entries, DictionaryChooser choose);
    // Modal over the parent until the window is closed.
    int run();

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void judge();
    void resetVerdict();
    void clearPlay();
    void enterClubMode();
    void fitVerdict();
    void showLogPlace();
    void addDictionaryRow();
    void chooseDictionary(int index);
    void showJudgedBy(const QString& judgedBy, const QString& source);
    void fitSource();

    const Lexicon& lexicon_;
    QString judgedBy_;
    QString source_;
    std::unique_ptr<Dialog> dialog_;
    QComboBox* dictionary_ = nullptr;
    DictionaryEntries entries_;
    DictionaryChooser choose_;
    bool verdictShown_ = false;
    bool challengeEnabled_ = false; // the template creates the button disabled
};

} // namespace tessaro::app
