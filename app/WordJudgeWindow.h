#pragma once
// The Word Judge: says whether every word of a typed play is in the lexicon.
#include "app/DialogBuilder.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconFile.h"

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QPlainTextEdit;

namespace tessaro::app {

// What the window says of the dictionary it judges by: "Dictionary: USA",
// with "(your own list)" when the loaded file is the user's.
QString judgedByText(const LexiconCatalogue& catalogue);

// Loads the kind as the main window's Dictionary list does, that list then
// showing it too; false when nothing could be loaded and the program ends.
using DictionaryChooser = std::function<bool(DictionaryKind kind)>;

// Builds the window, judges plays, clears them and enters club mode (the
// Club button or F11); club mode's delay and whether the challenge log is
// kept are in the settings, the log's place shown while it is on.
class WordJudgeWindow {
public:
    // Builds the window over `parent`, judging against `lexicon`, which
    // `judgedBy` names.
    WordJudgeWindow(const Lexicon& lexicon, const QString& judgedBy, QWidget* parent);
    ~WordJudgeWindow();
    WordJudgeWindow(const WordJudgeWindow&) = delete;
    WordJudgeWindow& operator=(const WordJudgeWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // The installed dictionaries, the loaded one chosen: choosing another
    // loads it through `choose` and names it on the judged-by line. Until
    // offered, the list is empty and greyed out.
    QComboBox& dictionaryList() { return *dictionary_; }
    void offerDictionaries(const LexiconCatalogue& catalogue, DictionaryChooser choose);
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
    void showJudgedBy(const QString& judgedBy);

    const Lexicon& lexicon_;
    QString judgedBy_;
    std::unique_ptr<Dialog> dialog_;
    QComboBox* dictionary_ = nullptr;
    const LexiconCatalogue* catalogue_ = nullptr;
    DictionaryChooser choose_;
    bool verdictShown_ = false;
    bool challengeEnabled_ = false; // the template creates the button disabled
};

} // namespace tessaro::app
