#include "app/AboutWindow.h"

#include "app/OwnLexiconFlow.h"
#include "app/OwnLexicons.h"
#include "lexicon/EightBitText.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstring>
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

constexpr int ButtonIds[] = {AddWordList, RemoveWordList, BackToShipped};

// The buttons side by side, each as wide as its text needs.
int buttonsWidth(const Dialog& dialog)
{
    int width = 0;
    for (int id : ButtonIds)
        width += (width > 0 ? dialog.units().x(GapUnits) : 0) + dialog.control(id)->sizeHint().width();
    return width;
}

// Below the folders, left-aligned, with the window's margin; a button that
// would pass `right` starts a row of its own. Answers the bottom of the last row.
int placeButtons(Dialog& dialog, int top, int right)
{
    int left = dialog.control(Summary)->x();
    int x = left;
    int rowHeight = 0;
    for (int id : ButtonIds) {
        QWidget* button = dialog.control(id);
        QSize size = button->sizeHint().expandedTo(button->size());
        size.setWidth(button->sizeHint().width());
        if (x > left && x + size.width() > right) {
            top += rowHeight + dialog.units().y(GapUnits);
            x = left;
            rowHeight = 0;
        }
        button->setGeometry(QRect(QPoint(x, top), size));
        x += size.width() + dialog.units().x(GapUnits);
        rowHeight = std::max(rowHeight, size.height());
    }
    return top + rowHeight;
}

// Long but legal titles, the source lines and a folder name do not fit the
// pocket's summary: the window grows until every line shows whole, as wide
// as the screen allows.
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
    int buttonsBottom = placeButtons(dialog, sourcesArea.bottom() + 1 + units.y(GapUnits), width - margin);
    dialog.setFixedSize(width, std::max(dialog.templateSize().height(), buttonsBottom + units.y(GapUnits)));
}

// A header's 8-bit text field as UTF-8, up to its terminator or its end.
QString headerText(const char* field, std::size_t size)
{
    return QString::fromStdString(utf8FromLatin1(std::string(field, strnlen(field, size))));
}

} // namespace

QString lexiconSummary(const LexiconCatalogue& catalogue, const std::vector<DictionaryEntry>& entries)
{
    QString text = QString::fromStdString(lexiconSummaryText(catalogue));
    for (const DictionaryEntry& entry : entries) {
        if (!entry.choice.isOwnList())
            continue;
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += QStringLiteral("%1\n  %2, %3 words")
                    .arg(entry.name, headerText(entry.header.description, sizeof entry.header.description))
                    .arg(entry.header.wordCount);
    }
    return text;
}

QString lexiconSources(const LexiconCatalogue& catalogue, const std::vector<DictionaryEntry>& entries)
{
    QStringList lines;
    for (const DictionaryEntry& entry : entries)
        lines << entry.source;
    lines << QStringLiteral("Read from:");
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        if (!catalogue.present[kind - 1])
            continue;
        QString path = QString::fromStdString(lexiconPath(catalogue, kind));
        lines << QStringLiteral("%1: %2").arg(QLatin1String(dictionaryName(kind)),
                                              QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    }
    bool ownLists = std::any_of(entries.begin(), entries.end(),
                                [](const DictionaryEntry& entry) { return entry.choice.isOwnList(); });
    if (ownLists)
        lines << QStringLiteral("Your own lists: %1")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(ownListFolder(catalogue))));
    // The definitions' two dictionaries are named where the player reads
    // where the words come from; their licences are installed beside ours.
    lines << QStringLiteral("Definitions: WordNet 3.0 (Princeton University) and GCIDE (GNU GPL)");
    return lines.join(QLatin1Char('\n'));
}

AboutWindow::AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent, ListsChanged changed)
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
        showLexicons(dialog);
        return true;
    }
    switch (id) {
    case CancelCommand:
        dialog.endDialog(0);
        break;
    case AddWordList:
        if (std::string added = addWordList(&dialog, catalogue_); !added.empty())
            changed(DictionaryChoice{NoKind, added});
        break;
    case RemoveWordList:
        if (!removeWordList(&dialog, catalogue_).empty())
            changed(DictionaryChoice{});
        break;
    case BackToShipped:
        if (DictionaryKind kind = backToShippedList(&dialog, catalogue_); kind != NoKind)
            changed(DictionaryChoice{kind, ""});
        break;
    default:
        break;
    }
    return true;
}

void AboutWindow::showLexicons(Dialog& dialog)
{
    // Lists are changed only with someone to load them; one is removed only
    // when there is one.
    std::vector<DictionaryEntry> entries = dictionaryEntries(catalogue_, findOwnLists(catalogue_));
    bool ownLists = std::any_of(entries.begin(), entries.end(),
                                [](const DictionaryEntry& entry) { return entry.choice.isOwnList(); });
    dialog.control(AddWordList)->setEnabled(bool(changed_));
    dialog.control(RemoveWordList)->setEnabled(bool(changed_) && ownLists);
    dialog.control(BackToShipped)->setEnabled(bool(changed_));
    dialog.control<QLabel>(Summary)->setText(lexiconSummary(catalogue_, entries));
    dialog.control<QLabel>(Sources)->setText(lexiconSources(catalogue_, entries));
    growToFit(dialog);
}

void AboutWindow::changed(const DictionaryChoice& load)
{
    if (!changed_)
        return;
    if (changed_(load))
        showLexicons(*dialog_);
    else
        dialog_->endDialog(0); // the program is ending: this window goes first
}

} // namespace tessaro::app
