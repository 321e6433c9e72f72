#pragma once
// The Word Judge: says whether every word of a typed play is in the lexicon.
#include "app/DialogBuilder.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconFile.h"

#include <memory>
#include <string>

class QPlainTextEdit;

namespace tessaro::app {

// What the window says of the dictionary it judges by: "Dictionary: USA",
// with "(your own list)" when the loaded file is the user's.
QString judgedByText(const LexiconCatalogue& catalogue);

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

    const Lexicon& lexicon_;
    QString judgedBy_;
    std::unique_ptr<Dialog> dialog_;
    bool verdictShown_ = false;
    bool challengeEnabled_ = false; // the template creates the button disabled
};

} // namespace tessaro::app
