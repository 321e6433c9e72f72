#include "app/WordJudgeWindow.h"

#include "app/ChallengeLog.h"
#include "app/ClubMode.h"
#include "app/HelpViewer.h"
#include "app/MessageBox.h"
#include "app/OwnLexicons.h"
#include "app/Settings.h"
#include "app/SoftInputPanel.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/WordGraph.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>

namespace tessaro::app {
namespace {

using namespace judge_window;

// The verdict's type as a part of its label's height, never below the
// dialog's own.
constexpr int VerdictLinesPerHeight = 2;
constexpr int VerdictTemplateHeight = 20; // dialog units, as the template has it

// Calls back whenever the watched window changes size.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget* watched, std::function<void()> resized) : QObject(watched), resized_(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            resized_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized_;
};

} // namespace

QString judgedByText(const LexiconCatalogue& catalogue)
{
    const char* name = dictionaryName(catalogue.loadedKind);
    if (name == nullptr)
        return QString();
    QString text = QStringLiteral("Dictionary: %1").arg(QLatin1String(name));
    if (hasOwnLexicon(catalogue, catalogue.loadedKind)
        && lexiconPath(catalogue, catalogue.loadedKind) == ownLexiconPath(catalogue, catalogue.loadedKind))
        text += QStringLiteral(" (your own list)");
    return text;
}

WordJudgeWindow::WordJudgeWindow(const Lexicon& lexicon, const QString& judgedBy, QWidget* parent)
    : lexicon_(lexicon), judgedBy_(judgedBy)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    auto* label = dialog_->control<QLabel>(JudgedBy);
    label->setText(judgedBy);
    fitOneLine(label, judgedBy);

    auto* clearAfter = dialog_->control<QSpinBox>(ClearAfter);
    {
        // Setting it up is no choice of the user's.
        QSignalBlocker quiet(clearAfter);
        clearAfter->setRange(MinClubClearSeconds, MaxClubClearSeconds);
        clearAfter->setValue(clubClearSeconds(theSettings().clubClearSeconds));
    }
    dialog_->control<QCheckBox>(KeepLog)->setChecked(theSettings().keepChallengeLog != 0);
    showLogPlace();
    new QShortcut(QKeySequence(ClubLeaveKey), dialog_.get(), [this] { enterClubMode(); });
    new ResizeWatcher(dialog_.get(), [this] {
        fitVerdict();
        showLogPlace();
    });
}

WordJudgeWindow::~WordJudgeWindow() = default;

int WordJudgeWindow::run() { return dialog_->runModal(); }

bool WordJudgeWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise)
        return false;
    switch (id) {
    case CancelCommand:
        dialog.endDialog(0);
        return true;
    case Help:
        openHelp(QLatin1String(JudgeHelpFile));
        return true;
    case Words:
        if (notification == Notification::SetFocus) {
            showSoftInputPanel();
            return true;
        }
        if (notification == Notification::Update) {
            resetVerdict();
            return true;
        }
        return false;
    case Challenge:
        judge();
        return true;
    case Clear:
        clearPlay();
        return true;
    case Club:
        enterClubMode();
        return true;
    case ClearAfter:
        if (notification != Notification::Update)
            return false;
        theSettings().clubClearSeconds = dialog.control<QSpinBox>(ClearAfter)->value();
        return true;
    case KeepLog:
        theSettings().keepChallengeLog = dialog.control<QCheckBox>(KeepLog)->isChecked() ? 1 : 0;
        showLogPlace();
        return true;
    default:
        return false;
    }
}

void WordJudgeWindow::judge()
{
    // Every character of the play is read: a verdict on part of it could
    // call a word acceptable that was never looked at.
    QString play = dialog_->control<QPlainTextEdit>(Words)->toPlainText();
    PlayVerdict verdict = judgePlay(lexicon_, play.toStdString());
    if (!isJudged(verdict)) {
        messageBox(dialog_.get(), QString::fromLatin1(playVerdictText(verdict)), MessageIcon::Stop);
        return;
    }
    bool acceptable = verdict == PlayVerdict::Acceptable;
    hideSoftInputPanelIfShown();
    dialog_->control(acceptable ? Smile : Frown)->show();
    dialog_->control<QLabel>(Verdict)->setText(QString::fromLatin1(playVerdictText(verdict)));
    // The same text cannot be challenged twice without an edit.
    dialog_->control(Challenge)->setEnabled(false);
    verdictShown_ = true;
    challengeEnabled_ = false;
    QString error;
    if (!recordChallenge(play, verdict, error))
        messageBox(dialog_.get(), error, MessageIcon::Stop);
}

void WordJudgeWindow::clearPlay()
{
    auto* words = dialog_->control<QPlainTextEdit>(Words);
    // The edit's change clears the verdict.
    words->clear();
    words->setFocus();
}

void WordJudgeWindow::enterClubMode()
{
    ClubScreen club(lexicon_, judgedBy_, theSettings().clubClearSeconds, dialog_.get());
    club.setRecorder([](const QString& play, PlayVerdict verdict) {
        QString error;
        recordChallenge(play, verdict, error);
        return error;
    });
    club.run();
    dialog_->control(Words)->setFocus();
}

void WordJudgeWindow::fitVerdict()
{
    auto* verdict = dialog_->control<QLabel>(Verdict);
    QFont font = dialog_->font();
    // The label's height once the window has placed it for its new size.
    int grown = std::max(0, dialog_->height() - dialog_->templateSize().height());
    int pixels = (dialog_->units().y(VerdictTemplateHeight) + grown) / VerdictLinesPerHeight;
    if (pixels > QFontMetrics(font).height())
        font.setPixelSize(pixels * 3 / 4);
    verdict->setFont(font);
}

void WordJudgeWindow::showLogPlace()
{
    auto* label = dialog_->control<QLabel>(LogPlace);
    if (theSettings().keepChallengeLog == 0) {
        label->clear();
        label->setToolTip(QString());
        return;
    }
    QString text = QStringLiteral("Log: %1").arg(QDir::toNativeSeparators(challengeLogPath()));
    label->setFont(dialog_->font());
    fitOneLine(label, text);
    // A path too long even for the smallest type keeps both ends in view.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(text);
}

void WordJudgeWindow::resetVerdict()
{
    if (verdictShown_) {
        dialog_->control(Smile)->hide();
        dialog_->control(Frown)->hide();
        dialog_->control<QLabel>(Verdict)->clear();
        verdictShown_ = false;
    }
    if (!challengeEnabled_) {
        dialog_->control(Challenge)->setEnabled(true);
        challengeEnabled_ = true;
    }
}

} // namespace tessaro::app
