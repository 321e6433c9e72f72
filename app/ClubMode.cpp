#include "app/ClubMode.h"

#include "app/DialogTemplates.h"
#include "app/Icons.h"
#include "app/UpperCaseEdits.h"
#include "app/WordJudgeWindow.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaro::app {
namespace {

// Sizes of the screen's texts as parts of the screen's height: the verdict is
// read from across a table, the input from the keyboard in front of it.
constexpr int VerdictHeightParts = 9;
constexpr int InputHeightParts = 14;
constexpr int NoteHeightParts = 30;
// The source line is read by the players close by, under the dictionary's name.
constexpr int SourceHeightParts = 40;
constexpr int IconHeightParts = 4;

// Colour backs up the verdict's words and icon, never stands for them alone.
const QString AcceptableStyle = QStringLiteral("background: #1b7a2e; color: white;");
const QString NotAcceptableStyle = QStringLiteral("background: #a3161c; color: white;");
const QString NeutralStyle = QStringLiteral("background: palette(window); color: palette(window-text);");

const QString KeysText = QStringLiteral("Enter judges \u00b7 Escape clears \u00b7 F11 leaves club mode");

void setPixelHeight(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(std::max(1, pixels));
    widget->setFont(font);
}

// A key that would select, copy, cut, undo or redo, or reach anything but
// the typed text, is dropped: the play must leave no trace behind.
bool isEditingKey(const QKeyEvent& event)
{
    Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return mods == Qt::NoModifier;
    default:
        return !event.text().isEmpty() && event.text().at(0).isPrint();
    }
}

} // namespace

int clubClearSeconds(int stored) { return std::clamp(stored, MinClubClearSeconds, MaxClubClearSeconds); }

QString clubVerdictText(PlayVerdict verdict) { return QString::fromLatin1(shortVerdictText(verdict)); }

ClubScreen::ClubScreen(const Lexicon& lexicon, const QString& judgedBy, const QString& source, int clearSeconds,
                       QWidget* parent)
    : QDialog(parent, Qt::Window), lexicon_(lexicon)
{
    setWindowTitle(QStringLiteral("Word Judge: club mode"));
    setWindowIcon(applicationIcon());

    input_ = new QLineEdit(this);
    input_->setValidator(new UpperCaseValidator(input_));
    input_->setAlignment(Qt::AlignCenter);
    input_->setContextMenuPolicy(Qt::NoContextMenu);
    input_->setDragEnabled(false);
    input_->setAcceptDrops(false);
    // Keyboard only: a pointer could select the play into the X selection.
    input_->setAttribute(Qt::WA_TransparentForMouseEvents);
    input_->installEventFilter(this);

    verdictArea_ = new QWidget(this);
    verdictArea_->setAttribute(Qt::WA_StyledBackground);
    icon_ = new QLabel(verdictArea_);
    icon_->setAlignment(Qt::AlignCenter);
    verdict_ = new QLabel(verdictArea_);
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setWordWrap(true);
    auto* verdictLayout = new QVBoxLayout(verdictArea_);
    verdictLayout->addStretch();
    verdictLayout->addWidget(icon_);
    verdictLayout->addWidget(verdict_);
    verdictLayout->addStretch();

    judgedBy_ = new QLabel(judgedBy, this);
    judgedBy_->setAlignment(Qt::AlignCenter);
    source_ = new QLabel(source, this);
    source_->setTextFormat(Qt::PlainText);
    source_->setAlignment(Qt::AlignCenter);
    source_->setWordWrap(true);
    source_->setVisible(!source.isEmpty());
    keys_ = new QLabel(KeysText, this);
    keys_->setAlignment(Qt::AlignCenter);
    logFault_ = new QLabel(this);
    logFault_->setTextFormat(Qt::PlainText);
    logFault_->setAlignment(Qt::AlignCenter);
    logFault_->setWordWrap(true);
    logFault_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(input_);
    layout->addWidget(verdictArea_, 1);
    layout->addWidget(judgedBy_);
    layout->addWidget(source_);
    layout->addWidget(keys_);
    layout->addWidget(logFault_);

    clearTimer_.setSingleShot(true);
    clearTimer_.setInterval(clubClearSeconds(clearSeconds) * 1000);
    connect(&clearTimer_, &QTimer::timeout, this, &ClubScreen::clearPlay);
    // A play typed and left unjudged clears itself too.
    connect(input_, &QLineEdit::textEdited, this, [this] { clearTimer_.start(); });
    clearPlay();
}

int ClubScreen::run()
{
    setWindowModality(Qt::ApplicationModal);
    showFullScreen();
    input_->setFocus();
    return exec();
}

void ClubScreen::judge()
{
    PlayVerdict verdict = judgePlay(lexicon_, input_->text().toStdString());
    showVerdict(verdict);
    record(verdict);
    clearTimer_.start();
}

void ClubScreen::record(PlayVerdict verdict)
{
    if (!record_ || !isJudged(verdict))
        return;
    QString fault = record_(input_->text(), verdict);
    logFault_->setText(fault);
    logFault_->setVisible(!fault.isEmpty());
}

void ClubScreen::showVerdict(PlayVerdict verdict)
{
    bool judged = isJudged(verdict);
    verdictArea_->setStyleSheet(!judged                              ? NeutralStyle
                                : verdict == PlayVerdict::Acceptable ? AcceptableStyle
                                                                     : NotAcceptableStyle);
    verdict_->setText(clubVerdictText(verdict));
    int side = std::max(1, height() / IconHeightParts);
    icon_->setPixmap(judged ? iconPixmap(verdict == PlayVerdict::Acceptable ? SmilingFaceIcon : FrowningFaceIcon,
                                         side, devicePixelRatioF())
                            : QPixmap());
    icon_->setVisible(judged);
    verdictShown_ = true;
}

void ClubScreen::clearPlay()
{
    clearTimer_.stop();
    // Setting the text also empties the edit's undo history.
    input_->setText(QString());
    verdict_->clear();
    icon_->clear();
    icon_->hide();
    verdictArea_->setStyleSheet(NeutralStyle);
    verdictShown_ = false;
    input_->setFocus();
}

void ClubScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case ClubLeaveKey:
        clearPlay();
        accept();
        return;
    case Qt::Key_Escape:
        clearPlay();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        judge();
        return;
    default:
        event->accept(); // no dialog keys: no other control may take the focus
    }
}

bool ClubScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        if (code == ClubLeaveKey || code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter) {
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            return true;
        }
        if (!isEditingKey(*key))
            return true;
        // The next players type straight away: their first key starts a new play.
        if (event->type() == QEvent::KeyPress && verdictShown_)
            clearPlay();
    }
    return QDialog::eventFilter(watched, event);
}

void ClubScreen::reject()
{
    // Escape clears; leaving takes the leave key or the window's close.
    clearPlay();
}

void ClubScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitFonts();
}

void ClubScreen::fitFonts()
{
    setPixelHeight(verdict_, height() / VerdictHeightParts);
    setPixelHeight(input_, height() / InputHeightParts);
    setPixelHeight(judgedBy_, height() / NoteHeightParts);
    setPixelHeight(source_, height() / SourceHeightParts);
    setPixelHeight(keys_, height() / NoteHeightParts);
    setPixelHeight(logFault_, height() / NoteHeightParts);
}

} // namespace tessaro::app
