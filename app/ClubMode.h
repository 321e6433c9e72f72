#pragma once
// Club mode of the Word Judge: one shared full screen on which players in turn
// type a challenged play and read the verdict in very large type. The verdict
// and the play clear themselves after a delay, so that those waiting cannot
// learn from an earlier adjudication, and nothing of a play is kept: the input
// has no undo, no selection and no clipboard.
#include "lexicon/LexiconFile.h"
#include "lexicon/PlayJudge.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QLineEdit;

namespace tessaro::app {

// How long a verdict stays on screen, in seconds.
constexpr int DefaultClubClearSeconds = 10;
constexpr int MinClubClearSeconds = 3;
constexpr int MaxClubClearSeconds = 60;
// A stored delay outside the range is taken as its nearest end.
int clubClearSeconds(int stored);

using tessaro::PlayVerdict;

// The words the club screen shows for a verdict; the verdict never says which
// word failed.
QString clubVerdictText(PlayVerdict verdict);

// Keeps a judged play where the club asked for it; returns why it could not,
// or an empty text.
using ChallengeRecorder = std::function<QString(const QString& play, PlayVerdict verdict)>;

// The keys that leave club mode; Escape only clears.
constexpr int ClubLeaveKey = Qt::Key_F11;

class ClubScreen : public QDialog {
    Q_OBJECT

public:
    // judgedBy names the dictionary ("Dictionary: USA"); source, under it in
    // smaller type, says where its words come from.
    ClubScreen(const Lexicon& lexicon, const QString& judgedBy, const QString& source, int clearSeconds,
               QWidget* parent);

    // Shown full screen until the leave key or the window's close.
    int run();
    // Each judged play is handed to `record`; a failure stays on the screen
    // until a play is kept again.
    void setRecorder(ChallengeRecorder record) { record_ = std::move(record); }

    QLineEdit* input() const { return input_; }
    QLabel* verdictLabel() const { return verdict_; }
    QLabel* iconLabel() const { return icon_; }
    QLabel* logFaultLabel() const { return logFault_; }
    QLabel* judgedByLabel() const { return judgedBy_; }
    QLabel* sourceLabel() const { return source_; }
    bool verdictShown() const { return verdictShown_; }
    const QTimer& clearTimer() const { return clearTimer_; }

    void judge();
    void clearPlay();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showVerdict(PlayVerdict verdict);
    void record(PlayVerdict verdict);
    void fitFonts();

    const Lexicon& lexicon_;
    QLineEdit* input_;
    QLabel* icon_;
    QLabel* verdict_;
    QLabel* judgedBy_;
    QLabel* source_;
    QLabel* keys_;
    QLabel* logFault_;
    ChallengeRecorder record_;
    QWidget* verdictArea_;
    QTimer clearTimer_;
    bool verdictShown_ = false;
};

} // namespace tessaro::app
