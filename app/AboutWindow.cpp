#include "app/AboutWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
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

// Long but legal titles and a folder name do not fit the pocket's summary: the
// window grows until every line shows whole, as wide as the screen allows.
void growToFit(Dialog& dialog)
{
    auto* summary = dialog.control<QLabel>(Summary);
    auto* sources = dialog.control<QLabel>(Sources);
    const DialogUnits& units = dialog.units();
    int margin = summary->x();
    int width = std::max({dialog.width(), widestLine(*summary) + 2 * margin, widestLine(*sources) + 2 * margin});
    width = std::min(width, std::max(dialog.width(), availableWidth(dialog)));
    int labelWidth = width - 2 * margin;

    QRect summaryArea(summary->x(), summary->y(), labelWidth,
                      std::max(summary->height(), summary->heightForWidth(labelWidth)));
    summary->setGeometry(summaryArea);
    QRect sourcesArea(margin, summaryArea.bottom() + 1 + units.y(GapUnits), labelWidth,
                      sources->heightForWidth(labelWidth));
    sources->setGeometry(sourcesArea);
    dialog.setFixedSize(width, std::max(dialog.height(), sourcesArea.bottom() + 1 + units.y(GapUnits)));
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
    return text;
}

AboutWindow::AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent) : catalogue_(catalogue)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
}

AboutWindow::~AboutWindow() = default;

int AboutWindow::run() { return dialog_->runModal(); }

bool AboutWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise) {
        char16_t summary[SummaryCapacity];
        lexiconSummary(catalogue_, summary);
        dialog.control<QLabel>(Summary)->setText(QString::fromUtf16(summary));
        dialog.control<QLabel>(Sources)->setText(lexiconSources(catalogue_));
        growToFit(dialog);
        return true;
    }
    if (id == CancelCommand)
        dialog.endDialog(0);
    return true;
}

} // namespace tessaro::app
