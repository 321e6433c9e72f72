#include "app/WordJudgeWindow.h"

#include "app/ChallengeLog.h"
#include "app/ClubMode.h"
#include "app/HelpViewer.h"
#include "app/MessageBox.h"
#include "app/Settings.h"
#include "app/SoftInputPanel.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/WordGraph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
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

// Hands the watched widget's key presses to `pressed` first; true from it
// keeps the key from the widget.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QWidget* watched, std::function<bool(const QKeyEvent&)> pressed)
        : QObject(watched), pressed_(std::move(pressed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && pressed_(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> pressed_;
};

// The window opens wide enough for the source line to show whole in its
// lines, as far as the screen allows: a club reading the verdict must be able
// to read where its words come from without widening the window first.
void widenForSource(Dialog& dialog, const QString& source)
{
    auto* label = dialog.control<QLabel>(Source);
    if (source.isEmpty() || label == nullptr)
        return;
    QFontMetrics metrics(dialog.font());
    // A line breaks between words, so each line is given a few characters to spare.
    int needed = metrics.horizontalAdvance(source) / SourceLines + 4 * metrics.averageCharWidth();
    int extra = needed - label->width();
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    int most = screen ? screen->availableGeometry().width() * 3 / 4 : dialog.width();
    if (extra > 0)
        dialog.resize(std::max(dialog.width(), std::min(dialog.width() + extra, most)), dialog.height());
}

} // namespace

WordJudgeWindow::WordJudgeWindow(const Lexicon& lexicon, const QString& judgedBy, QWidget* parent,
                                 const QString& source)
    : lexicon_(lexicon), judgedBy_(judgedBy)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    widenForSource(*dialog_, source);
    showJudgedBy(judgedBy, source);
    addDictionaryRow();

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
    // A play is mostly one line: Enter judges it, as "Challenge!" does, and
    // Shift+Enter or Ctrl+Enter starts another line where a player wants one.
    auto* words = dialog_->control<QPlainTextEdit>(Words);
    new KeyWatcher(words, [this, words](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        if (held == Qt::NoModifier) {
            if (dialog_->control(Challenge)->isEnabled())
                judge();
            return true;
        }
        if (held == Qt::ShiftModifier || held == Qt::ControlModifier) {
            // A plain line break: Shift+Enter alone would put a line separator
            // in the play, which looks the same but is no line break.
            words->textCursor().insertText(QStringLiteral("\n"));
            words->ensureCursorVisible();
            return true;
        }
        return false;
    });
    new ResizeWatcher(dialog_.get(), [this] {
        fitVerdict();
        showLogPlace();
    });
    QObject::connect(dialog_.get(), &Dialog::resized, dialog_.get(), [this] { fitSource(); });
}

WordJudgeWindow::~WordJudgeWindow() = default;

void WordJudgeWindow::showJudgedBy(const QString& judgedBy, const QString& source)
{
    judgedBy_ = judgedBy;
    source_ = source;
    auto* label = dialog_->control<QLabel>(JudgedBy);
    label->setFont(dialog_->font());
    label->setText(judgedBy);
    fitOneLine(label, judgedBy);
    fitSource();
}

void WordJudgeWindow::fitSource()
{
    showInLines(dialog_->control<QLabel>(Source), source_, SourceLines);
}

// "Dictionary" and its list, in the look of the template's rows, following
// the window as it grows.
void WordJudgeWindow::addDictionaryRow()
{
    Dialog& dialog = *dialog_;
    const DialogUnits& units = dialog.units();
    auto* row = new QWidget(&dialog);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(units.x(4));
    auto* label = new QLabel(QStringLiteral("&Dictionary"), row);
    dictionary_ = new QComboBox(row);
    dictionary_->setObjectName(QStringLiteral("dictionary"));
    dictionary_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dictionary_->setEnabled(false);
    label->setBuddy(dictionary_);
    layout->addWidget(label);
    layout->addWidget(dictionary_, 1);
    QObject::connect(dictionary_, &QComboBox::activated, &dialog, [this](int index) { chooseDictionary(index); });
    dialog.placeControl(row, units.rect(5, DictionaryRowTop, 124, DictionaryRowHeight), MovesDown | GrowsRight);
    row->show();
}

void WordJudgeWindow::offerDictionaries(DictionaryEntries entries, DictionaryChooser choose)
{
    entries_ = std::move(entries);
    choose_ = std::move(choose);
    fillDictionaryList(*dictionary_, entries_());
    dictionary_->setEnabled(dictionary_->count() > 0);
}

void WordJudgeWindow::chooseDictionary(int index)
{
    if (!choose_ || !entries_ || index < 0)
        return;
    DictionaryChoice choice = listedChoice(*dictionary_, index);
    std::vector<DictionaryEntry> before = entries_();
    if (const DictionaryEntry* loaded = loadedEntry(before); loaded != nullptr && loaded->choice == choice)
        return;
    if (!choose_(choice)) {
        // The program ends: nothing is loaded to judge by.
        dialog_->endDialog(0);
        return;
    }
    // What the load left, which is what the main window shows too.
    std::vector<DictionaryEntry> after = entries_();
    fillDictionaryList(*dictionary_, after);
    if (const DictionaryEntry* loaded = loadedEntry(after))
        showJudgedBy(loaded->judgedBy, loaded->source);
    // A verdict from the other dictionary no longer holds; the same play may
    // be challenged again.
    resetVerdict();
}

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
    ClubScreen club(lexicon_, judgedBy_, source_, theSettings().clubClearSeconds, dialog_.get());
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
