#include "app/MessageBox.h"

namespace tessaro::app {
namespace {

MessageBoxObserver& observer()
{
    static MessageBoxObserver current;
    return current;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void setMessageBoxObserver(MessageBoxObserver next) { observer() = std::move(next); }

void messageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& detail)
{
    QMessageBox box(boxIcon(icon), QStringLiteral("Pocket Tessaro"), text, QMessageBox::Ok, owner);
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
