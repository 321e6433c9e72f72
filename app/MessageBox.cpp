#include "app/MessageBox.h"

namespace tessaro::app {
namespace {

MessageBoxObserver& observer()
{
    static MessageBoxObserver current;
    return current;
}

} // namespace

void setMessageBoxObserver(MessageBoxObserver next) { observer() = std::move(next); }

void messageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& detail)
{
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                    QStringLiteral("Pocket Tessaro"), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    if (observer()) {
        observer()(box);
        return;
    }
    box.exec();
}

} // namespace tessaro::app
