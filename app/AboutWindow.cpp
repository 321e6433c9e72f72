#include "app/AboutWindow.h"

#include <QLabel>

namespace tessaro::app {

AboutWindow::AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent) : catalogue_(catalogue)
{
    dialog_ = createDialog(about_window::Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
}

AboutWindow::~AboutWindow() = default;

int AboutWindow::run() { return dialog_->runModal(); }

bool AboutWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise) {
        char16_t summary[SummaryCapacity];
        lexiconSummary(catalogue_, summary);
        dialog.control<QLabel>(about_window::Summary)->setText(QString::fromUtf16(summary));
        return true;
    }
    if (id == CancelCommand)
        dialog.endDialog(0);
    return true;
}

} // namespace tessaro::app
