#include "app/ConditionsWindow.h"

#include "app/MessageBox.h"
#include "app/TextConversion.h"
#include "lexicon/Node.h"

#include <QLineEdit>
#include <QSpinBox>

namespace tessaro::app {
namespace {

using namespace conditions_window;

// A length box at 0 puts no bound on the words.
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

ConditionsWindow::ConditionsWindow(const SearchConditions& conditions, QWidget* parent) : conditions_(conditions)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    for (int id : {MinLength, MaxLength}) {
        auto* box = dialog_->control<QSpinBox>(id);
        box->setRange(0, MaxWordLength);
        box->setSpecialValueText(NoBound);
    }
    show(conditions);
}

ConditionsWindow::~ConditionsWindow() = default;

bool ConditionsWindow::run() { return dialog_->runModal() == Accept; }

void ConditionsWindow::show(const SearchConditions& conditions)
{
    dialog_->control<QSpinBox>(MinLength)->setValue(conditions.minLength);
    dialog_->control<QSpinBox>(MaxLength)->setValue(conditions.maxLength);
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
        show(SearchConditions{});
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
    SearchConditions typed;
    typed.minLength = dialog_->control<QSpinBox>(MinLength)->value();
    typed.maxLength = dialog_->control<QSpinBox>(MaxLength)->value();
    const char* fault = nullptr;
    if (typed.minLength > 0 && typed.maxLength > 0 && typed.minLength > typed.maxLength)
        fault = MsgConditionLengths;
    for (auto [id, set] : {std::pair{Include, &typed.include}, std::pair{Exclude, &typed.exclude}})
        if (fault == nullptr)
            fault = conditionLetters(toEightBit(dialog_->control<QLineEdit>(id)->text()), *set);
    if (fault != nullptr) {
        messageBox(dialog_.get(), sentence(fault), MessageIcon::Stop);
        return;
    }
    conditions_ = typed;
    dialog_->endDialog(Accept);
}

} // namespace tessaro::app
