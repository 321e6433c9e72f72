/*
 * Builds the card box dialog and fills it from the card box file. The constructor lays out a
 * header row and one row per box, the summary lines and the buttons, then calls refresh. refresh
 * reads the cards and answers, keeps the loaded dictionary's due questions in due_, and counts
 * other dictionaries' due questions by name. studyDue hands due_ to a quiz window over the same
 * card box, then refreshes. The window only holds a reference to the CardBoxFile, so the file must
 * outlive it, as showCardBox arranges.
 */
#include "app/CardBoxWindow.h"

#include "app/Icons.h"
#include "app/MessageBox.h"
#include "app/QuizWindow.h"
#include "study/CardBoxFile.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace tessaro::app {
namespace {

// Dictionary names are shown as Latin-1, taken up to the string's first null character.
QString latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }

QLabel* textLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

// Singular only for exactly one: 1 gives "1 day", 3 gives "3 days".
QString daysText(std::int64_t days)
{
    return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
}

} // namespace

// The error text is used only when open fails; the message box then goes over owner and the null
// pointer is passed on.
std::unique_ptr<CardBoxFile> openCardBox(const std::string& path, QWidget* owner)
{
    std::string error;
    std::unique_ptr<CardBoxFile> cardBox = CardBoxFile::open(path, error);
    if (!cardBox)
        messageBox(owner, QString::fromStdString(error), MessageIcon::Stop);
    return cardBox;
}

CardBoxWindow::CardBoxWindow(const Lexicon& lexicon, const std::string& lexiconName, CardBoxFile& cardBox,
                             QWidget* parent)
    : QDialog(parent), lexicon_(lexicon), lexiconName_(lexiconName), cardBox_(cardBox)
{
    setWindowTitle(QStringLiteral("Card Box"));
    setWindowIcon(applicationIcon());

    auto* heading = textLabel(this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setText(QStringLiteral("Dictionary: %1").arg(latin1(lexiconName_)));

    // A row per box: its number, how long a question waits there, how many wait.
    auto* boxes = new QGridLayout;
    // Three average character widths keep the three columns apart in any font.
    boxes->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    QFont columnFont = font();
    columnFont.setBold(true);
    int column = 0;
    // Row 0 is the header. The interval column is left-aligned like its text; the number columns
    // are right-aligned so their digits line up.
    for (const char* title : {"Box", "Asked again after", "Questions"}) {
        auto* label = textLabel(this, column == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(columnFont);
        label->setText(QString::fromLatin1(title));
        boxes->addWidget(label, 0, column++);
    }
    // Box numbers start at 0, one row below the header. Each count label is named "box0", "box1"
    // and so on, so it can be found by name.
    for (int box = 0; box < BoxCount; ++box) {
        auto* number = textLabel(this, Qt::AlignRight | Qt::AlignVCenter);
        number->setNum(box);
        auto* interval = textLabel(this);
        interval->setText(daysText(BoxIntervalDays[std::size_t(box)]));
        boxCounts_[std::size_t(box)] = textLabel(this, Qt::AlignRight | Qt::AlignVCenter);
        boxCounts_[std::size_t(box)]->setObjectName(QStringLiteral("box%1").arg(box));
        boxes->addWidget(number, box + 1, 0);
        boxes->addWidget(interval, box + 1, 1);
        boxes->addWidget(boxCounts_[std::size_t(box)], box + 1, 2);
    }
    // The empty fourth column takes the spare width, keeping the three columns packed at the left.
    boxes->setColumnStretch(3, 1);

    questions_ = textLabel(this);
    dueNow_ = textLabel(this);
    otherDue_ = textLabel(this);
    otherDue_->setWordWrap(true);
    today_ = textLabel(this);
    rightRate_ = textLabel(this);
    auto* file = textLabel(this);
    QString place = QDir::toNativeSeparators(QString::fromStdString(cardBox_.path()));
    file->setText(QStringLiteral("File: %1").arg(place));
    // The tooltip shows the whole path even when the label wraps it.
    file->setToolTip(place);
    file->setWordWrap(true);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);

    study_ = new QPushButton(QStringLiteral("&Study due questions"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    study_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(study_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(boxes);
    layout->addSpacing(fontMetrics().height() / 2);
    for (QLabel* label : {questions_, dueNow_, otherDue_, today_, rightRate_})
        layout->addWidget(label);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(file);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(study_, &QPushButton::clicked, this, &CardBoxWindow::studyDue);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Called last: refresh writes into the labels and study_, so they must exist by then.
    refresh();
}

CardBoxWindow::~CardBoxWindow() = default;

int CardBoxWindow::run() { return exec(); }

bool CardBoxWindow::refresh()
{
    std::vector<Card> cards;
    std::vector<AnswerRecord> answers;
    std::string error;
    // The previous figures stay shown, but due_ is emptied and Study disabled, so no quiz runs on
    // questions the file no longer vouches for.
    if (!cardBox_.cards(cards, error) || !cardBox_.answers(answers, error)) {
        messageBox(this, QString::fromStdString(error), MessageIcon::Stop);
        due_.clear();
        study_->setEnabled(false);
        return false;
    }
    // One moment serves both the due order and the statistics, so the two agree.
    std::int64_t now = QDateTime::currentSecsSinceEpoch();

    // The loaded dictionary's figures; the others' due questions only counted.
    due_.clear();
    std::map<std::string, int> otherDue;
    // dueOrder answers positions in cards, and due_ follows that order. The map lists other
    // dictionaries sorted by name.
    for (std::size_t place : dueOrder(cards, now)) {
        const Question& question = cards[place].question;
        if (question.lexicon == lexiconName_)
            due_.push_back(question);
        else
            ++otherDue[question.lexicon];
    }
    // The filtering comes only after the due order, because erasing first would shift the
    // positions dueOrder returned.
    std::erase_if(cards, [this](const Card& card) { return card.question.lexicon != lexiconName_; });
    std::erase_if(answers, [this](const AnswerRecord& answer) { return answer.question.lexicon != lexiconName_; });
    CardBoxStats stats = cardBoxStats(cards, answers, now, startOfLocalDay(now));

    for (int box = 0; box < BoxCount; ++box)
        boxCounts_[std::size_t(box)]->setNum(stats.perBox[std::size_t(box)]);
    questions_->setText(QStringLiteral("Questions: %1").arg(stats.questions));
    dueNow_->setText(QStringLiteral("Due now: %1").arg(stats.dueNow));
    int othersTotal = 0;
    QStringList others;
    for (const auto& [lexicon, count] : otherDue) {
        othersTotal += count;
        others << QStringLiteral("%1 %2").arg(latin1(lexicon)).arg(count);
    }
    // For example, two due in A and one in B gives "Due in other dictionaries: 3 (A 2, B 1)". The
    // line is hidden when nothing is due elsewhere.
    otherDue_->setText(othersTotal == 0 ? QString()
                                        : QStringLiteral("Due in other dictionaries: %1 (%2)")
                                              .arg(othersTotal)
                                              .arg(others.join(QStringLiteral(", "))));
    otherDue_->setVisible(othersTotal > 0);
    today_->setText(QStringLiteral("Answered today: %1, %2 right").arg(stats.answeredToday).arg(stats.rightToday));
    // The zero check avoids dividing by zero. For example, 7 right of 9 is 77.8, which rounds to
    // "78% of 9 answers".
    rightRate_->setText(stats.answered == 0
                            ? QStringLiteral("Right rate: no answers yet")
                            : QStringLiteral("Right rate: %1% of %2 answers")
                                  .arg(qRound64(100.0 * double(stats.right) / double(stats.answered)))
                                  .arg(stats.answered));
    study_->setEnabled(!due_.empty());
    return true;
}

void CardBoxWindow::studyDue()
{
    if (due_.empty())
        return;
    // The quiz runs modal over this window on the questions the last refresh found.
    QuizWindow quiz(lexicon_, lexiconName_, due_, &cardBox_, this);
    quiz.run();
    // Reading the file again shows whatever the quiz left in the card box.
    refresh();
}

void showCardBox(const Lexicon& lexicon, const std::string& lexiconName, const std::string& path, QWidget* parent)
{
    std::unique_ptr<CardBoxFile> cardBox = openCardBox(path, parent);
    if (!cardBox)
        return;
    // The temporary window is destroyed at the end of this statement, before cardBox goes out of
    // scope, so its reference stays valid throughout.
    CardBoxWindow(lexicon, lexiconName, *cardBox, parent).run();
}

} // namespace tessaro::app
