#include "app/ConditionsWindow.h"

#include "app/MessageBox.h"
#include "app/TextConversion.h"
#include "lexicon/Node.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <tuple>

namespace tessaro::app {
namespace {

using namespace conditions_window;

// A number box at 0 puts no bound on the words.
const QString NoBound = QStringLiteral("any");

QString letters(std::uint32_t set)
{
    QString text;
    for (int k = 0; k < 26; ++k)
        if (set & (std::uint32_t(1) << k))
            text += QChar(u'A' + k);
    return text;
}

QString lengths(int least, int most)
{
    if (least > 0 && most > 0)
        return least == most ? QStringLiteral("%1 letters").arg(least)
                             : QStringLiteral("%1-%2 letters").arg(least).arg(most);
    if (least > 0)
        return QStringLiteral("%1 or more letters").arg(least);
    if (most > 0)
        return QStringLiteral("at most %1 letters").arg(most);
    return QString();
}

// A number of anagrams, the word itself counted: "2 or more anagrams", "at most 1 anagram".
QString anagrams(int least, int most)
{
    auto noun = [](int number) { return number == 1 ? QStringLiteral("anagram") : QStringLiteral("anagrams"); };
    if (least > 0 && most > 0)
        return least == most ? QStringLiteral("%1 %2").arg(least).arg(noun(least))
                             : QStringLiteral("%1-%2 anagrams").arg(least).arg(most);
    if (least > 0)
        return QStringLiteral("%1 or more anagrams").arg(least);
    if (most > 0)
        return QStringLiteral("at most %1 %2").arg(most).arg(noun(most));
    return QString();
}

// Ranks read as places ("ranks 1-500", "from rank 100"), not as amounts;
// the first is 1, so a band with no least starts there.
QString ranks(int least, int most)
{
    if (most <= 0)
        return least > 0 ? QStringLiteral("from rank %1").arg(least) : QString();
    int from = least > 0 ? least : 1;
    return from == most ? QStringLiteral("rank %1").arg(most) : QStringLiteral("ranks %1-%2").arg(from).arg(most);
}

// The largest numbers the boxes take: more words than a lexicon holds of one
// length, more anagrams than one set of letters has.
constexpr int MostRank = 999999;
constexpr int MostAnagrams = 999;

const QString NotANumber = QStringLiteral("Not a number");

// A length box's text as the player left it: a number it takes, or "any".
bool readableLength(const QSpinBox* box, const QString& text)
{
    QString typed = text.trimmed();
    if (typed.compare(box->specialValueText(), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    int length = typed.toInt(&number);
    return number && length >= box->minimum() && length <= box->maximum();
}

// The core's fault texts begin in lower case, for the command line's
// "tessaro-cli: ..."; a message box begins a sentence.
QString sentence(const char* fault)
{
    QString text = QString::fromLatin1(fault);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

} // namespace

QString conditionsSummary(const SearchConditions& conditions)
{
    QStringList parts;
    if (QString length = lengths(conditions.minLength, conditions.maxLength); !length.isEmpty())
        parts << length;
    if (conditions.include != 0)
        parts << QStringLiteral("with ") + letters(conditions.include);
    if (conditions.exclude != 0)
        parts << QStringLiteral("without ") + letters(conditions.exclude);
    return parts.join(QStringLiteral(", "));
}

QString studySummary(const StudyConditions& study)
{
    QStringList parts;
    if (QString rank = ranks(study.minRank, study.maxRank); !rank.isEmpty())
        parts << rank;
    if (QString number = anagrams(study.minAnagrams, study.maxAnagrams); !number.isEmpty())
        parts << number;
    return parts.join(QStringLiteral(", "));
}

ConditionsWindow::ConditionsWindow(const SearchConditions& conditions, const StudyConditions& study, QWidget* parent)
    : conditions_(conditions), study_(study)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    for (int id : {MinLength, MaxLength}) {
        auto* box = dialog_->control<QSpinBox>(id);
        box->setRange(0, MaxWordLength);
        box->setSpecialValueText(NoBound);
    }
    addStudyRows();
    addLengthFaults();
    show(conditions, study);
}

// A box given text that is no number falls back on its last value as soon as
// it loses the focus, and would quietly keep a length the player meant to
// change: what was typed is watched, and named beside the box on OK.
void ConditionsWindow::addLengthFaults()
{
    const DialogUnits& units = dialog_->units();
    for (auto [id, fault, unread, top] : {std::tuple{MinLength, &minFault_, &unreadMin_, 4},
                                          std::tuple{MaxLength, &maxFault_, &unreadMax_, 20}}) {
        auto* box = dialog_->control<QSpinBox>(id);
        auto* label = new QLabel(dialog_.get());
        label->setObjectName(id == MinLength ? QStringLiteral("minLengthFault") : QStringLiteral("maxLengthFault"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dialog_->placeControl(label, units.rect(FaultLeft, top, FaultWidth, 12), NoStyle);
        fitOneLine(label, NotANumber);
        label->show();
        *fault = label;
        auto* edit = box->findChild<QLineEdit*>();
        QObject::connect(edit, &QLineEdit::textEdited, label, [box, label, unread](const QString& text) {
            if (readableLength(box, text))
                unread->reset();
            else
                *unread = Unread{text, box->value()};
            label->clear();
        });
        // Another value set otherwise (the arrows, a wheel) is one the box
        // holds; falling back on the old one is not.
        QObject::connect(box, &QSpinBox::valueChanged, label, [label, unread](int value) {
            if (unread->has_value() && (*unread)->value != value) {
                unread->reset();
                label->clear();
            }
        });
    }
}

bool ConditionsWindow::lengthsReadable()
{
    bool readable = true;
    for (auto [id, fault, unread] : {std::tuple{MinLength, minFault_, &unreadMin_},
                                     std::tuple{MaxLength, maxFault_, &unreadMax_}}) {
        if (!unread->has_value()) {
            fault->clear();
            continue;
        }
        auto* box = dialog_->control<QSpinBox>(id);
        auto* edit = box->findChild<QLineEdit*>();
        edit->setText((*unread)->text);
        fault->setText(NotANumber);
        fault->setAccessibleName(NotANumber);
        if (readable) {
            box->setFocus();
            edit->selectAll();
        }
        readable = false;
    }
    return readable;
}

// Four rows in the look of the template's: a label ending where its box
// begins, each box as wide as the length boxes, and their keys in Tab order
// between the letters and the buttons.
void ConditionsWindow::addStudyRows()
{
    const DialogUnits& units = dialog_->units();
    auto* rows = new QWidget(dialog_.get());
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(units.x(BoxLeft - RowLeft - LabelWidth));
    grid->setVerticalSpacing(units.y(RowPitch - RowHeight));
    grid->setColumnMinimumWidth(0, units.x(LabelWidth));
    struct Row {
        QSpinBox*& box;
        const char* label;
        const char* name;
        int most;
    };
    QWidget* before = dialog_->control(Exclude);
    int line = 0;
    for (const Row& row : {Row{leastRank_, "Least ran&k", "leastRank", MostRank},
                           Row{greatestRank_, "Greatest &rank", "greatestRank", MostRank},
                           Row{leastAnagrams_, "Least &anagrams", "leastAnagrams", MostAnagrams},
                           Row{greatestAnagrams_, "Most ana&grams", "greatestAnagrams", MostAnagrams}}) {
        auto* label = new QLabel(QString::fromLatin1(row.label), rows);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.box = new QSpinBox(rows);
        row.box->setObjectName(QLatin1String(row.name));
        row.box->setRange(0, row.most);
        row.box->setSpecialValueText(NoBound);
        row.box->setFixedSize(units.x(BoxWidth), units.y(RowHeight));
        label->setBuddy(row.box);
        grid->addWidget(label, line, 0);
        grid->addWidget(row.box, line, 1, Qt::AlignLeft);
        QWidget::setTabOrder(before, row.box);
        before = row.box;
        ++line;
    }
    grid->setColumnStretch(1, 1);
    QWidget::setTabOrder(before, dialog_->control(Accept));
    int height = 4 * RowPitch - (RowPitch - RowHeight);
    dialog_->placeControl(rows, units.rect(RowLeft, StudyRowsTop, 126, height), NoStyle);
}

ConditionsWindow::~ConditionsWindow() = default;

bool ConditionsWindow::run() { return dialog_->runModal() == Accept; }

void ConditionsWindow::show(const SearchConditions& conditions, const StudyConditions& study)
{
    leastRank_->setValue(study.minRank);
    greatestRank_->setValue(study.maxRank);
    leastAnagrams_->setValue(study.minAnagrams);
    greatestAnagrams_->setValue(study.maxAnagrams);
    dialog_->control<QSpinBox>(MinLength)->setValue(conditions.minLength);
    dialog_->control<QSpinBox>(MaxLength)->setValue(conditions.maxLength);
    unreadMin_.reset();
    unreadMax_.reset();
    minFault_->clear();
    maxFault_->clear();
    dialog_->control<QLineEdit>(Include)->setText(letters(conditions.include));
    dialog_->control<QLineEdit>(Exclude)->setText(letters(conditions.exclude));
}

bool ConditionsWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise)
        return false;
    switch (id) {
    case CancelCommand:
        dialog.endDialog(0);
        return true;
    case ClearAll:
        show(SearchConditions{}, StudyConditions{});
        return true;
    case Accept:
        accept();
        return true;
    default:
        return false;
    }
}

// What the user typed is taken whole or not at all: a fault is named and the
// window stays open, so nothing typed is lost.
void ConditionsWindow::accept()
{
    if (!lengthsReadable())
        return;
    SearchConditions typed;
    typed.minLength = dialog_->control<QSpinBox>(MinLength)->value();
    typed.maxLength = dialog_->control<QSpinBox>(MaxLength)->value();
    StudyConditions study{leastRank_->value(), greatestRank_->value(), leastAnagrams_->value(),
                          greatestAnagrams_->value()};
    const char* fault = nullptr;
    if (typed.minLength > 0 && typed.maxLength > 0 && typed.minLength > typed.maxLength)
        fault = MsgConditionLengths;
    for (auto [least, most] : {std::pair{study.minRank, study.maxRank}, std::pair{study.minAnagrams, study.maxAnagrams}})
        if (fault == nullptr && least > 0 && most > 0 && least > most)
            fault = MsgStudyBounds;
    for (auto [id, set] : {std::pair{Include, &typed.include}, std::pair{Exclude, &typed.exclude}})
        if (fault == nullptr)
            fault = conditionLetters(toEightBit(dialog_->control<QLineEdit>(id)->text()), *set);
    if (fault != nullptr) {
        messageBox(dialog_.get(), sentence(fault), MessageIcon::Stop);
        return;
    }
    conditions_ = typed;
    study_ = study;
    dialog_->endDialog(Accept);
}

} // namespace tessaro::app
