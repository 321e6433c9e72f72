#include "app/MessageBox.h"

#include "app/DialogBuilder.h"

#include <QGridLayout>
#include <QSpacerItem>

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

// A box sizes itself to its text, and a short text ("Missing ]") leaves the
// window manager too little room for the caption, which it cuts to "P... o".
// The box lays itself out anew on each change, so this comes last.
void makeRoomForCaption(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionRoom(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Shown until dismissed, or handed to the observer.
void run(QMessageBox& box)
{
    makeRoomForCaption(box);
    if (observer()) {
        observer()(box);
        return;
    }
    box.exec();
}

} // namespace

void messageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& detail)
{
    QMessageBox box(boxIcon(icon), QStringLiteral("Pocket Tessaro"), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    run(box);
}

bool askYesNo(QWidget* owner, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pocket Tessaro"), question,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    run(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void setMessageBoxObserver(MessageBoxObserver next) { observer() = std::move(next); }

} // namespace tessaro::app
