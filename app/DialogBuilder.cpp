#include "app/DialogBuilder.h"

#include "app/Icons.h"
#include "app/UpperCaseEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace tessaro::app {
namespace {

constexpr const char* ControlIdProperty = "tessaroControlId";

// The pocket screen's fonts were drawn at 9 points; a desktop that reads at a
// larger size scales every window with it.
constexpr qreal PocketDesktopPoints = 9.0;
// How far a text that does not fit its control may shrink.
constexpr qreal SmallestFontPoints = 7.0;
constexpr qreal FontStepPoints = 0.5;
// What a title bar holds beside its caption (the window's icon, its buttons
// and their margins), in lines of the caption's font.
constexpr int CaptionFrameLines = 8;

// Unit conversions round to the nearest pixel, halves away from zero.
int mulDiv(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

QLabel* makeLabel(const ControlTemplate& c, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(c.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap((c.style & OneLine) == 0);
    return label;
}

QWidget* makeIcon(const ControlTemplate& c, const QRect& area, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    int side = std::min(area.width(), area.height());
    icon->setPixmap(iconPixmap(c.icon, side, icon->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

QWidget* makeControl(const ControlTemplate& c, const QRect& area, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::Label:
        return makeLabel(c, Qt::AlignLeft, parent);
    case ControlKind::RightLabel:
        return makeLabel(c, Qt::AlignRight, parent);
    case ControlKind::CentredLabel:
        return makeLabel(c, Qt::AlignHCenter, parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(QString::fromUtf8(c.text), parent);
        // An upper-case edit holds search text, whose spaces a search drops:
        // its validator keeps the limit without counting them.
        if (c.style & UpperCase)
            edit->setValidator(new UpperCaseValidator(edit, c.textLimit));
        else if (c.textLimit > 0)
            edit->setMaxLength(c.textLimit);
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        QPlainTextEdit* edit =
            (c.style & UpperCase) ? new UpperCaseTextEdit(parent) : new QPlainTextEdit(parent);
        edit->setPlainText(QString::fromUtf8(c.text));
        // Lines scroll sideways rather than wrap, so a line of the control is a line of text.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy((c.style & VerticalScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        return edit;
    }
    case ControlKind::DropDownList: {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        return list;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(QString::fromUtf8(c.text), parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        // A word longer than the list is wide is scrolled to, never cut short:
        // each row is measured, so the list is as wide as its longest word.
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setVerticalScrollBarPolicy((c.style & VerticalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return list;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(QString::fromUtf8(c.text), parent);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::Icon:
        return makeIcon(c, area, parent);
    case ControlKind::NumberBox:
        return new QSpinBox(parent);
    }
    return new QWidget(parent);
}

// A drop-down list's template height is that of its dropped list; closed, it
// is as tall as its text needs, kept clear of the next row.
QRect controlArea(const ControlTemplate& c, const DialogUnits& units, QWidget* widget)
{
    QRect area = units.rect(c.x, c.y, c.width, c.height);
    if (c.kind == ControlKind::DropDownList)
        area.setHeight(std::min(widget->sizeHint().height(), units.y(13)));
    return area;
}

// A check box whose text is wider than its template box (the template was
// drawn for a narrower font) takes a condensed, then a smaller face of the
// dialog font rather than losing the end of its text.
void fitText(QWidget* widget, int width)
{
    if (qobject_cast<QCheckBox*>(widget) == nullptr)
        return;
    fitFont(widget, width, [widget] { return widget->sizeHint().width(); });
}

void routeSignals(Dialog& dialog, int id, QWidget* widget)
{
    if (id == NoControlId)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, &dialog,
                         [&dialog, id] { dialog.command(id, Notification::Clicked); });
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(list, &QComboBox::activated, &dialog,
                         [&dialog, id] { dialog.command(id, Notification::SelectionChange); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged, &dialog,
                         [&dialog, id] { dialog.command(id, Notification::Update); });
    } else if (auto* number = qobject_cast<QSpinBox*>(widget)) {
        QObject::connect(number, &QSpinBox::valueChanged, &dialog,
                         [&dialog, id] { dialog.command(id, Notification::Update); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, &dialog,
                         [&dialog, id] { dialog.command(id, Notification::Update); });
    }
}

// A label's mnemonic moves the focus to the next control that can take it.
void attachBuddies(const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(widgets[i]);
        if (label == nullptr || !label->text().contains(QLatin1Char('&')))
            continue;
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[j]->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(widgets[j]);
                break;
            }
        }
    }
}

Qt::WindowFlags flagsForStyle(unsigned style)
{
    if (style & ApplicationFrame)
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
               Qt::CustomizeWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & HasCaption)
        flags |= Qt::WindowTitleHint;
    if (style & SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & Resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

void fitFont(QWidget* widget, int width, const std::function<int()>& neededWidth)
{
    fitFontUntil(widget, [&] { return neededWidth() <= width; });
}

void fitFontUntil(QWidget* widget, const std::function<bool()>& fits)
{
    if (fits())
        return;
    QFont font = widget->font();
    font.setStretch(QFont::Condensed);
    widget->setFont(font);
    while (!fits() && font.pointSizeF() - FontStepPoints >= SmallestFontPoints) {
        font.setPointSizeF(font.pointSizeF() - FontStepPoints);
        widget->setFont(font);
    }
}

void showInLines(QLabel* label, const QString& text, int lines)
{
    label->setWordWrap(true);
    label->setToolTip(text);
    label->setFont(QFont()); // the window's own again: a wider label may need no smaller one

    int width = label->contentsRect().width();
    auto fits = [label, width, lines](const QString& shown) {
        label->setText(shown);
        return label->heightForWidth(width) <= lines * label->fontMetrics().lineSpacing();
    };
    fitFontUntil(label, [&] { return fits(text); });
    if (fits(text))
        return;
    // Even the smallest face needs more lines: the text is cut short a word
    // at a time, so that what shows still reads as words.
    QStringList words = text.split(QLatin1Char(' '));
    while (words.size() > 1) {
        words.removeLast();
        if (fits(words.join(QLatin1Char(' ')) + QStringLiteral("…")))
            return;
    }
}

void fitOneLine(QLabel* label, const QString& widestText)
{
    fitFont(label, label->contentsRect().width(), [label, &widestText] {
        return label->fontMetrics().horizontalAdvance(widestText);
    });
}

int captionRoom(const QString& caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + CaptionFrameLines * metrics.height();
}

DialogUnits DialogUnits::forFont(const QFont& font)
{
    QFontMetrics metrics(font);
    int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (alphabet / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

int DialogUnits::x(int units) const { return mulDiv(units, baseX, 4); }
int DialogUnits::y(int units) const { return mulDiv(units, baseY, 8); }

QRect DialogUnits::rect(int left, int top, int width, int height) const
{
    return QRect(x(left), y(top), x(width), y(height));
}

qreal desktopScale()
{
    qreal desktopPoints = QApplication::font().pointSizeF();
    return desktopPoints > PocketDesktopPoints ? desktopPoints / PocketDesktopPoints : 1.0;
}

QFont dialogFont(const char* family, int points)
{
    qreal scaled = points * desktopScale();
    QString name = QString::fromUtf8(family);
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive)) {
        QFont font(name);
        font.setPointSizeF(scaled);
        return font;
    }
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(scaled);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Dialog::Dialog(const DialogTemplate& t, QWidget* parent)
    : QDialog(parent, flagsForStyle(t.style)), templateId_(t.id)
{
    setFont(dialogFont(t.fontFamily, t.fontPoints));
    units_ = DialogUnits::forFont(font());
    setWindowTitle(QString::fromUtf8(t.caption));
    // A window manager cuts a caption short that its window is too narrow for.
    int width = units_.x(t.width);
    if (t.style & HasCaption)
        width = std::max(width, captionRoom(windowTitle()));
    templateSize_ = QSize(width, units_.y(t.height));
    resizable_ = (t.style & Resizable) != 0;
    if (resizable_) {
        setMinimumSize(templateSize_);
        resize(templateSize_);
    } else {
        setFixedSize(templateSize_);
    }
    applicationFrame_ = (t.style & ApplicationFrame) != 0;
}

void Dialog::placeControl(QWidget* widget, const QRect& area, unsigned style)
{
    placed_.push_back({widget, area, style});
    // A control placed after the window was made larger takes its place at once.
    widget->setGeometry(placedArea(placed_.back()));
}

void Dialog::movePlacedControl(QWidget* widget, const QRect& area)
{
    for (Placed& placed : placed_)
        if (placed.widget == widget) {
            placed.area = area;
            widget->setGeometry(placedArea(placed));
        }
}

QRect Dialog::placedArea(const Placed& placed) const
{
    // A fixed-size window that its owner sized to its content keeps its layout.
    if (!resizable_)
        return placed.area;
    int grownX = std::max(0, width() - templateSize_.width());
    int grownY = std::max(0, height() - templateSize_.height());
    QRect area = placed.area;
    if (placed.style & MovesRight)
        area.translate(grownX, 0);
    if (placed.style & MovesDown)
        area.translate(0, grownY);
    if (placed.style & GrowsRight)
        area.setWidth(area.width() + grownX);
    if (placed.style & GrowsDown)
        area.setHeight(area.height() + grownY);
    return area;
}

void Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!resizable_)
        return;
    for (const Placed& p : placed_)
        p.widget->setGeometry(placedArea(p));
    emit resized();
}

QRect Dialog::placedGeometry(const QWidget* widget) const
{
    for (const Placed& placed : placed_)
        if (placed.widget == widget)
            return placedArea(placed);
    return QRect();
}

void Dialog::addControl(int id, QWidget* widget)
{
    widget->setProperty(ControlIdProperty, id);
    widget->installEventFilter(this);
    if (id != NoControlId)
        controls_.insert(id, widget);
}

bool Dialog::command(int id, Notification notification)
{
    if (!procedure_)
        return false;
    return procedure_(*this, id, notification);
}

void Dialog::endDialog(int result) { done(result); }

int Dialog::runModal()
{
    setWindowModality(Qt::WindowModal);
    return exec();
}

void Dialog::setDialogKeys(bool enabled)
{
    dialogKeys_ = enabled;
    // Without a dialog manager Enter presses no button, not even the focused one.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(enabled);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // The close box is the close command; the procedure decides whether the window ends.
    event->ignore();
    command(CancelCommand, Notification::Clicked);
}

void Dialog::reject()
{
    // Escape under the dialog manager.
    command(CancelCommand, Notification::Clicked);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // Escape closes a passing window, never the program's own.
    if (applicationFrame_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    if (dialogKeys_)
        QDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}

bool Dialog::focusNextPrevChild(bool next)
{
    return dialogKeys_ && QDialog::focusNextPrevChild(next);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && !dialogKeys_)
        return true;
    if (event->type() == QEvent::FocusIn) {
        bool known = false;
        int id = watched->property(ControlIdProperty).toInt(&known);
        if (known && id != NoControlId &&
            (qobject_cast<QLineEdit*>(watched) != nullptr || qobject_cast<QPlainTextEdit*>(watched) != nullptr))
            command(id, Notification::SetFocus);
    }
    return QDialog::eventFilter(watched, event);
}

std::unique_ptr<Dialog> createDialog(int templateId, QWidget* parent, Dialog::Procedure procedure)
{
    const DialogTemplate* t = findDialogTemplate(templateId);
    if (t == nullptr)
        return nullptr;
    auto dialog = std::make_unique<Dialog>(*t, parent);
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& c : t->controls) {
        QRect area = dialog->units().rect(c.x, c.y, c.width, c.height);
        QWidget* widget = makeControl(c, area, dialog.get());
        QRect placed = controlArea(c, dialog->units(), widget);
        fitText(widget, placed.width());
        dialog->placeControl(widget, placed, c.style);
        if (c.style & Disabled)
            widget->setEnabled(false);
        if (c.style & Hidden)
            widget->setVisible(false);
        dialog->addControl(c.id, widget);
        routeSignals(*dialog, c.id, widget);
        widgets.push_back(widget);
    }
    attachBuddies(widgets);
    dialog->setProcedure(std::move(procedure));
    dialog->command(NoControlId, Notification::Initialise);
    if (t->style & VisibleAtCreation)
        dialog->show();
    return dialog;
}

} // namespace tessaro::app
