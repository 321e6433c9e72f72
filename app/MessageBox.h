#pragma once
// The program's message boxes: caption "Pocket Tessaro", one OK button, and the
// stop icon, the exclamation icon, or the information icon for a task done.
#include <QMessageBox>
#include <QString>

#include <functional>

namespace tessaro::app {

enum class MessageIcon { Stop, Exclamation, Information };

// Shows the box and waits until it is dismissed; owner may be nullptr. A detail
// text, when given, is offered behind the box's details button.
void messageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& detail = QString());

// A question with "Yes" and "No", "No" the default: true only for "Yes", so
// that a box closed any other way leaves things as they were.
bool askYesNo(QWidget* owner, const QString& question);

// While an observer is installed, each box is built as usual and handed to it
// instead of waiting for the user, so tests can see every box in order; a
// question is answered by the button the observer clicks, else "No".
using MessageBoxObserver = std::function<void(QMessageBox& box)>;
void setMessageBoxObserver(MessageBoxObserver observer);

} // namespace tessaro::app
