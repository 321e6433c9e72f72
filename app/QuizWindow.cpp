/*
 * A modal quiz dialog that asks one question at a time, takes typed words, and records each
 * decided outcome in the card box. Both public constructors first run the private one, which wires
 * the two timers, then call build once; one derives questions from a word list through restart,
 * the other takes given questions. showQuestion opens a QuizRound for questions_[index_], guess
 * feeds it typed words, and decide closes it on completion, give-up or timeout, listing the missed
 * words and calling record. next then moves to the following question or to showFinished. round_
 * is empty exactly when no question is open, and decided_ tells whether the open one is closed.
 */
#include "app/QuizWindow.h"

#include "app/Icons.h"
#include "app/MessageBox.h"
#include "app/Settings.h"
#include "app/UpperCaseEdits.h"
#include "app/WordDetails.h"
#include "study/CardBoxFile.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaro::app {
namespace {

// Colour backs up the words, as in club mode, never stands for them alone.
const QColor RightColour(0x1b, 0x7a, 0x2e);
const QColor WrongColour(0xa3, 0x16, 0x1c);

// The letters are read at a glance: this many times the window's type.
constexpr qreal PromptScale = 2.6;
// How often the time left is shown anew.
constexpr int TickMilliseconds = 250;

// Each byte becomes one character, so a word of N bytes shows as N letters; c_str() ends the text
// at any NUL byte.
QString latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// Only WindowText is changed, on a copy of the label's palette, so a later call with another
// colour simply replaces it.
void colourLabel(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Plain text, so a word or definition is never read as rich-text markup.
QLabel* oneLineLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QPushButton* button(const QString& text, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    // Enter belongs to the input: it gives a word, or goes on to the next question.
    made->setAutoDefault(false);
    made->setDefault(false);
    return made;
}

// Every kind other than Anagram gets the hook wording.
QString askText(QuizKind kind)
{
    return kind == QuizKind::Anagram ? QStringLiteral("Every word of these letters:")
                                     : QStringLiteral("Every word one letter longer, at the front or the back:");
}

// When a card in the box is asked again after its last answer.
QString againText(std::int32_t box)
{
    // The clamp keeps the index within 0..LastBox whatever box the card box reports; an interval
    // of 1 day reads "tomorrow", 3 reads "in 3 days".
    std::int64_t days = BoxIntervalDays[std::size_t(std::clamp(box, 0, LastBox))];
    return days == 1 ? QStringLiteral("tomorrow") : QStringLiteral("in %1 days").arg(days);
}

} // namespace

QuizKind storedQuizKind(std::int32_t stored)
{
    // Any stored value other than Hooks' own, including negative or unknown ones, gives Anagram.
    return stored == std::int32_t(QuizKind::Hooks) ? QuizKind::Hooks : QuizKind::Anagram;
}

QuizWindow::QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, CardBoxFile* cardBox, QWidget* parent)
    : QDialog(parent), lexicon_(lexicon), cardBox_(cardBox), lexiconName_(lexiconName)
{
    setWindowTitle(QStringLiteral("Quiz"));
    setWindowIcon(applicationIcon());
    // Single-shot: it ends the question once, and the guard keeps a late timeout from deciding a
    // question already decided or finished.
    questionTimer_.setSingleShot(true);
    connect(&questionTimer_, &QTimer::timeout, this, [this] {
        if (round_ && !decided_)
            decide(true);
    });
    // tick_ only refreshes the time shown; the decision comes from questionTimer_.
    tick_.setInterval(TickMilliseconds);
    connect(&tick_, &QTimer::timeout, this, &QuizWindow::tick);
}

QuizWindow::QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, std::vector<std::string> words,
                       CardBoxFile* cardBox, QWidget* parent)
    : QuizWindow(lexicon, lexiconName, cardBox, parent)
{
    // words_ must be set and build must have made kind_ before restart, which reads both.
    words_ = std::move(words);
    build(true);
    restart();
}

QuizWindow::QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, std::vector<Question> questions,
                       CardBoxFile* cardBox, QWidget* parent)
    : QuizWindow(lexicon, lexiconName, cardBox, parent)
{
    // The kind chooser is hidden, since given questions each keep their own kind; kind_ still
    // exists so restart and the settings stay valid.
    build(false);
    questions_ = std::move(questions);
    index_ = 0;
    if (questions_.empty())
        showFinished();
    else
        showQuestion();
}

QuizWindow::~QuizWindow() = default;

int QuizWindow::run() { return exec(); }

void QuizWindow::build(bool choosesKind)
{
    auto* settingsRow = new QHBoxLayout;
    kind_ = new QComboBox(this);
    kind_->addItems({QStringLiteral("Anagram"), QStringLiteral("Hooks")});
    // The combo's item order must match the QuizKind values, as the index is cast to and from the
    // kind here and in restart.
    kind_->setCurrentIndex(int(storedQuizKind(theSettings().quizKind)));
    auto* kindLabel = new QLabel(QStringLiteral("&Quiz"), this);
    kindLabel->setBuddy(kind_);
    settingsRow->addWidget(kindLabel);
    settingsRow->addWidget(kind_);
    kindLabel->setVisible(choosesKind);
    kind_->setVisible(choosesKind);
    settingsRow->addStretch(1);
    seconds_ = new QSpinBox(this);
    seconds_->setRange(0, MaxQuizSeconds);
    seconds_->setSpecialValueText(QStringLiteral("off"));
    seconds_->setSuffix(QStringLiteral(" s"));
    // An out-of-range stored value is clamped, e.g. 900 becomes 600; 0 shows as "off". The value
    // is set before valueChanged is connected, so this never writes the settings back.
    seconds_->setValue(std::clamp(theSettings().quizSeconds, 0, MaxQuizSeconds));
    auto* secondsLabel = new QLabel(QStringLiteral("&Time per question"), this);
    secondsLabel->setBuddy(seconds_);
    settingsRow->addWidget(secondsLabel);
    settingsRow->addWidget(seconds_);

    auto* progressRow = new QHBoxLayout;
    progress_ = oneLineLabel(this, Qt::AlignLeft | Qt::AlignVCenter);
    progress_->setObjectName(QStringLiteral("progress"));
    timeLeft_ = oneLineLabel(this, Qt::AlignRight | Qt::AlignVCenter);
    timeLeft_->setObjectName(QStringLiteral("timeLeft"));
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(timeLeft_);

    asks_ = oneLineLabel(this, Qt::AlignCenter);
    prompt_ = oneLineLabel(this, Qt::AlignCenter);
    prompt_->setObjectName(QStringLiteral("prompt"));
    QFont large = prompt_->font();
    large.setBold(true);
    // The prompt is PromptScale times the window's type, e.g. 10 pt becomes 26 pt.
    large.setPointSizeF(large.pointSizeF() * PromptScale);
    large.setLetterSpacing(QFont::PercentageSpacing, 115);
    prompt_->setFont(large);
    prompt_->setTextInteractionFlags(Qt::NoTextInteraction);
    found_ = oneLineLabel(this, Qt::AlignCenter);
    found_->setObjectName(QStringLiteral("found"));

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("answer"));
    input_->setValidator(new UpperCaseValidator(input_));
    input_->setAlignment(Qt::AlignCenter);
    input_->setPlaceholderText(QStringLiteral("Type a word, then Enter"));
    feedback_ = oneLineLabel(this, Qt::AlignCenter);
    feedback_->setObjectName(QStringLiteral("feedback"));

    answers_ = new QListWidget(this);
    answers_->setObjectName(QStringLiteral("answers"));
    answers_->setSelectionMode(QAbstractItemView::NoSelection);
    // The list never takes focus, so typing always goes to the input.
    answers_->setFocusPolicy(Qt::NoFocus);
    // A missed word's definition shows whole, on as many lines as it takes.
    answers_->setWordWrap(true);
    answers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    verdict_ = oneLineLabel(this, Qt::AlignLeft | Qt::AlignVCenter);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    dictionary_ = oneLineLabel(this, Qt::AlignLeft | Qt::AlignVCenter);
    dictionary_->setText(QStringLiteral("Dictionary: %1").arg(latin1(lexiconName_)));
    giveUp_ = button(QStringLiteral("&Give up"), this);
    next_ = button(QStringLiteral("&Next"), this);
    auto* close = button(QStringLiteral("&Close"), this);
    buttons->addWidget(dictionary_, 1);
    buttons->addWidget(giveUp_);
    buttons->addWidget(next_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settingsRow);
    layout->addLayout(progressRow);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(asks_);
    layout->addWidget(prompt_);
    layout->addWidget(found_);
    layout->addWidget(input_);
    layout->addWidget(feedback_);
    layout->addWidget(answers_, 1);
    layout->addWidget(verdict_);
    layout->addLayout(buttons);

    setTabOrder(input_, giveUp_);
    setTabOrder(giveUp_, next_);
    setTabOrder(next_, close);
    setTabOrder(close, kind_);
    setTabOrder(kind_, seconds_);

    // activated fires only on a choice by the user, not on the setCurrentIndex above, so building
    // does not restart the quiz.
    connect(kind_, &QComboBox::activated, this, &QuizWindow::chooseKind);
    connect(seconds_, &QSpinBox::valueChanged, this, [this](int seconds) {
        theSettings().quizSeconds = seconds;
        // The question on show takes the new time from now.
        if (round_ && !decided_)
            startClock();
    });
    connect(giveUp_, &QPushButton::clicked, this, &QuizWindow::giveUp);
    connect(next_, &QPushButton::clicked, this, &QuizWindow::next);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    QFontMetrics metrics(font());
    // Room for about 72 average characters across and 30 lines down.
    resize(metrics.averageCharWidth() * 72, metrics.height() * 30);
}

void QuizWindow::chooseKind(int index)
{
    // Choosing a kind discards the current round and counts and starts the list again from its
    // first question.
    theSettings().quizKind = index;
    restart();
}

// The list's questions of the kind chosen, from the first: what was answered
// before is kept in the card box, the window's count starts again.
void QuizWindow::restart()
{
    questions_ = questionsFrom(storedQuizKind(kind_->currentIndex()), words_, lexiconName_);
    index_ = 0;
    done_ = 0;
    right_ = 0;
    // An empty question list goes straight to the finished view, which says there is no word to
    // ask about.
    if (questions_.empty())
        showFinished();
    else
        showQuestion();
}

void QuizWindow::showQuestion()
{
    // Replaces any previous round; decided_ must be reset with it or Enter would skip the new
    // question.
    round_.emplace(lexicon_, questions_[index_]);
    decided_ = false;
    asks_->setText(askText(round_->question().kind));
    prompt_->setText(latin1(round_->question().prompt));
    answers_->clear();
    feedback_->clear();
    verdict_->clear();
    // Undo showFinished's disabling and decide's read-only state from the question before.
    input_->setEnabled(true);
    input_->setReadOnly(false);
    input_->clear();
    input_->setFocus();
    giveUp_->setEnabled(true);
    // Next stays off until the question is decided.
    next_->setEnabled(false);
    showFound();
    showProgress();
    startClock();
}

void QuizWindow::submit()
{
    // After the last question there is no round, so Enter does nothing.
    if (!round_)
        return;
    if (decided_) {
        next();
        return;
    }
    QString typed = input_->text();
    // A blank or all-space entry is ignored rather than counted as a wrong guess.
    if (!typed.trimmed().isEmpty())
        guess(typed);
}

void QuizWindow::guess(const QString& typed)
{
    input_->clear();
    std::string text = typed.toStdString();
    Guess result = round_->guess(text);
    // The word is shown as typedAnswer makes it; when that is empty, the trimmed typed text is
    // shown instead.
    QString word = latin1(typedAnswer(text));
    if (word.isEmpty())
        word = typed.trimmed();
    switch (result) {
    case Guess::Right:
        answers_->addItem(word);
        feedback_->setText(QStringLiteral("%1: right").arg(word));
        colourLabel(feedback_, RightColour);
        break;
    case Guess::AlreadyGiven:
        feedback_->setText(QStringLiteral("%1: found already").arg(word));
        // A repeat uses the window's normal text colour, undoing green or red from an earlier
        // guess.
        colourLabel(feedback_, palette().color(QPalette::WindowText));
        break;
    case Guess::NotAnAnswer:
        feedback_->setText(QStringLiteral("%1 is not an answer").arg(word));
        colourLabel(feedback_, WrongColour);
        break;
    }
    showFound();
    // Finding the last answer decides the question at once, as not out of time.
    if (result == Guess::Right && round_->complete())
        decide(false);
}

void QuizWindow::giveUp()
{
    if (round_ && !decided_)
        decide(false);
}

void QuizWindow::decide(bool outOfTime)
{
    // Both timers stop first, so a pending timeout cannot decide the question a second time.
    questionTimer_.stop();
    tick_.stop();
    timeLeft_->clear();
    decided_ = true;
    bool right = round_->right();

    std::vector<std::string> missed = round_->missed();
    if (!missed.empty()) {
        auto* heading = new QListWidgetItem(QStringLiteral("Missed (%1):").arg(missed.size()));
        QFont bold = answers_->font();
        bold.setBold(true);
        heading->setFont(bold);
        answers_->addItem(heading);
        for (const std::string& word : missed) {
            // Two spaces separate the word from the first line of its definition; the tooltip
            // repeats the row.
            QString row = QStringLiteral("%1  %2").arg(latin1(word), firstDefinitionLine(lexicon_, word));
            auto* item = new QListWidgetItem(row);
            item->setForeground(WrongColour);
            item->setToolTip(row);
            answers_->addItem(item);
        }
    }
    if (outOfTime) {
        feedback_->setText(QStringLiteral("Time is up."));
        colourLabel(feedback_, WrongColour);
    }

    // done_ and right_ count only decided questions in this window, not what the card box held
    // before.
    ++done_;
    if (right)
        ++right_;
    QString outcome;
    if (!right)
        outcome = QStringLiteral("Wrong.");
    else if (round_->answers().empty())
        outcome = round_->question().kind == QuizKind::Hooks ? QStringLiteral("Right: it takes no hook.")
                                                             : QStringLiteral("Right: no word has these letters.");
    else
        outcome = QStringLiteral("Right: every answer found.");
    colourLabel(verdict_, right ? RightColour : WrongColour);
    // The outcome is on show while a message says it could not be kept.
    verdict_->setText(outcome);
    verdict_->setText(outcome + u' ' + record(right));

    input_->setReadOnly(true);
    giveUp_->setEnabled(false);
    next_->setEnabled(true);
    // E.g. with 5 questions and index_ 4, 5 < 5 is false, so the button reads "Finish".
    next_->setText(index_ + 1 < questions_.size() ? QStringLiteral("&Next") : QStringLiteral("&Finish"));
    showProgress();
}

QString QuizWindow::record(bool right)
{
    // With no card box, nothing is written and the verdict says why.
    if (cardBox_ == nullptr)
        return QStringLiteral("Not kept: the card box could not be opened.");
    Card after;
    std::string error;
    // The answer is stamped with the current time in whole seconds; on failure the card box's
    // error text is shown in a message box over this window.
    if (!cardBox_->answer(round_->question(), right, QDateTime::currentSecsSinceEpoch(), after, error)) {
        messageBox(this, QString::fromStdString(error), MessageIcon::Stop);
        return QStringLiteral("Not kept in the card box.");
    }
    // after holds the card as the card box left it, so its box gives the next interval.
    return right ? QStringLiteral("Card box: up to box %1, asked again %2.").arg(after.box).arg(againText(after.box))
                 : QStringLiteral("Card box: back to box %1, asked again %2.").arg(after.box).arg(againText(after.box));
}

void QuizWindow::next()
{
    if (!round_ || !decided_)
        return;
    if (index_ + 1 < questions_.size()) {
        ++index_;
        showQuestion();
    } else {
        // index_ is set to the count so current() reports the size once all are done.
        index_ = questions_.size();
        showFinished();
    }
}

void QuizWindow::showFinished()
{
    // With round_ empty, showProgress shows the totals and submit, giveUp and next do nothing.
    round_.reset();
    decided_ = false;
    questionTimer_.stop();
    tick_.stop();
    timeLeft_->clear();
    asks_->clear();
    // The prompt stays empty when there were no questions, since the found label then carries the
    // message.
    prompt_->setText(questions_.empty() ? QString() : QStringLiteral("Done"));
    found_->setText(questions_.empty() ? QStringLiteral("There is no word to ask about.") : QString());
    feedback_->clear();
    input_->clear();
    input_->setEnabled(false);
    giveUp_->setEnabled(false);
    next_->setEnabled(false);
    showProgress();
}

void QuizWindow::showProgress()
{
    if (questions_.empty()) {
        progress_->setText(QStringLiteral("No questions"));
        return;
    }
    if (!round_) {
        progress_->setText(QStringLiteral("All %1 questions done \u00b7 %2 right").arg(questions_.size()).arg(right_));
        return;
    }
    // index_ is zero-based, so index_ 2 of 10 questions reads "Question 3 of 10".
    progress_->setText(
        QStringLiteral("Question %1 of %2 \u00b7 %3 right").arg(index_ + 1).arg(questions_.size()).arg(right_));
}

// A hook question does not say how many words it has: that there are none
// is one of its answers.
void QuizWindow::showFound()
{
    // round_ is dereferenced unchecked; both callers, showQuestion and guess, run only while a
    // round is open.
    std::size_t found = round_->found().size();
    if (round_->question().kind == QuizKind::Anagram)
        found_->setText(QStringLiteral("%1 of %2 found").arg(found).arg(round_->answers().size()));
    else
        found_->setText(QStringLiteral("%1 found").arg(found));
}

void QuizWindow::startClock()
{
    int seconds = seconds_->value();
    // Zero means no limit, and any running clock and time shown are cleared.
    if (seconds <= 0) {
        questionTimer_.stop();
        tick_.stop();
        timeLeft_->clear();
        return;
    }
    // The single-shot timer decides the question, while deadline_ is kept only to show the seconds
    // left; tick() runs now so the full time shows at once rather than after 250 ms.
    questionTimer_.start(seconds * 1000);
    deadline_ = QDeadlineTimer(std::chrono::seconds(seconds));
    tick_.start();
    tick();
}

void QuizWindow::tick()
{
    // Rounds up to whole seconds: 2500 ms left gives (2500 + 999) / 1000 = 3, and 1000 ms gives 1.
    qint64 left = (deadline_.remainingTime() + 999) / 1000;
    timeLeft_->setText(QStringLiteral("%1 s left").arg(std::max<qint64>(left, 0)));
}

void QuizWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is ignored, so Enter on the numeric keypad counts as plain.
    bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        submit();
        return;
    }
    // Escape gives up an open question; on a decided one it closes the window.
    if (plain && event->key() == Qt::Key_Escape && round_ && !decided_) {
        giveUp();
        return;
    }
    // Every other key goes to QDialog, which closes the window on Escape.
    QDialog::keyPressEvent(event);
}

} // namespace tessaro::app
