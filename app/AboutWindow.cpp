#include "app/AboutWindow.h"

#include "app/OwnLexiconFlow.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace tessaro::app {
namespace {

using namespace about_window;

// Space between the summary and the folders, and below them, in dialog units.
constexpr int GapUnits = 4;

// With a character to spare: the label's layout breaks a line (a folder name
// at a slash, too) that only just fits.
int widestLine(const QLabel& label)
{
    int widest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line));
    return widest + label.fontMetrics().averageCharWidth();
}

int availableWidth(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
}

// The two buttons side by side, each as wide as its text needs.
int buttonsWidth(const Dialog& dialog)
{
    return dialog.control(AddWordList)->sizeHint().width() + dialog.units().x(GapUnits)
           + dialog.control(BackToShipped)->sizeHint().width();
}

// Below the folders, left-aligned, with the window's margin.
int placeButtons(Dialog& dialog, int top)
{
    int x = dialog.control(Summary)->x();
    int height = 0;
    for (int id : {AddWordList, BackToShipped}) {
        QWidget* button = dialog.control(id);
        QSize size = button->sizeHint().expandedTo(button->size());
        size.setWidth(button->sizeHint().width());
        button->setGeometry(QRect(QPoint(x, top), size));
        x += size.width() + dialog.units().x(GapUnits);
        height = std::max(height, size.height());
    }
    return top + height;
}

// Long but legal titles and a folder name do not fit the pocket's summary: the
// window grows until every line shows whole, as wide as the screen allows.
void growToFit(Dialog& dialog)
{
    auto* summary = dialog.control<QLabel>(Summary);
    auto* sources = dialog.control<QLabel>(Sources);
    const DialogUnits& units = dialog.units();
    int margin = summary->x();
    int width = std::max({dialog.templateSize().width(), widestLine(*summary) + 2 * margin,
                          widestLine(*sources) + 2 * margin, buttonsWidth(dialog) + 2 * margin});
    width = std::min(width, std::max(dialog.templateSize().width(), availableWidth(dialog)));
    int labelWidth = width - 2 * margin;

    QRect summaryArea(summary->x(), summary->y(), labelWidth,
                      std::max(summary->height(), summary->heightForWidth(labelWidth)));
    summary->setGeometry(summaryArea);
    QRect sourcesArea(margin, summaryArea.bottom() + 1 + units.y(GapUnits), labelWidth,
                      sources->heightForWidth(labelWidth));
    sources->setGeometry(sourcesArea);
    int buttonsBottom = placeButtons(dialog, sourcesArea.bottom() + 1 + units.y(GapUnits));
    dialog.setFixedSize(width, std::max(dialog.templateSize().height(), buttonsBottom + units.y(GapUnits)));
}

} // namespace

QString lexiconSources(const LexiconCatalogue& catalogue)
{
    QString text = QStringLiteral("Read from:");
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        if (!catalogue.present[kind - 1])
            continue;
        QString path = QString::fromStdString(lexiconPath(catalogue, kind));
        text += QStringLiteral("\n%1: %2").arg(QLatin1String(dictionaryName(kind)),
                                                QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    }
    // The definitions' two dictionaries are named where the player reads
    // where the words come from; their licences are installed beside ours.
    return text + QStringLiteral("\nDefinitions: WordNet 3.0 (Princeton University) and GCIDE (GNU GPL)");
}

AboutWindow::AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent, LexiconChanged changed)
    : catalogue_(catalogue), changed_(std::move(changed))
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
}

AboutWindow::~AboutWindow() = default;

int AboutWindow::run() { return dialog_->runModal(); }

bool AboutWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise) {
        // Without anyone to load a changed list, the user's lists stay as they are.
        dialog.control(AddWordList)->setEnabled(bool(changed_));
        dialog.control(BackToShipped)->setEnabled(bool(changed_));
        showLexicons(dialog);
        return true;
    }
    switch (id) {
    case CancelCommand:
        dialog.endDialog(0);
        break;
    case AddWordList:
        changed(addWordList(&dialog, catalogue_));
        break;
    case BackToShipped:
        changed(backToShippedList(&dialog, catalogue_));
        break;
    default:
        break;
    }
    return true;
}

void AboutWindow::showLexicons(Dialog& dialog)
{
    dialog.control<QLabel>(Summary)->setText(QString::fromStdString(lexiconSummaryText(catalogue_)));
    dialog.control<QLabel>(Sources)->setText(lexiconSources(catalogue_));
    growToFit(dialog);
}

void AboutWindow::changed(DictionaryKind kind)
{
    if (kind == NoKind || !changed_)
        return;
    if (changed_(kind))
        showLexicons(*dialog_);
    else
        dialog_->endDialog(0); // the program is ending: this window goes first

}

} // namespace tessaro::app
