/*
 * Forces capitals on each path by which text enters an edit. The validator rewrites a line edit's
 * whole input and checks it against the search length limit. The plain-text edit rewrites key
 * text, committed input-method text and pasted or dropped text before its base class inserts them.
 */
#include "app/UpperCaseEdits.h"

#include "app/TextConversion.h"
#include "search/SearchInput.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace tessaro::app {

QString toUpperCasePerCharacter(const QString& text)
{
    QString upper = text;
    // QChar::toUpper maps one UTF-16 unit to one, so the length stays fixed.
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = toUpperCasePerCharacter(input);
    if (limit_ > 0 && inputLength(toEightBit(input)) > std::size_t(limit_))
        return Invalid;
    return Acceptable;
}

void UpperCaseTextEdit::keyPressEvent(QKeyEvent* event)
{
    QString upper = toUpperCasePerCharacter(event->text());
    // Key text that needs no change passes through in the original event.
    if (upper == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent capital(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                      ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&capital);
    // The copy's acceptance is carried back to the original event, so propagation follows what the
    // base class decided.
    event->setAccepted(capital.isAccepted());
}

void UpperCaseTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QString upper = toUpperCasePerCharacter(event->commitString());
    if (upper != event->commitString())
        event->setCommitString(upper, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void UpperCaseTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertText(toUpperCasePerCharacter(source->text()));
    ensureCursorVisible();
}

} // namespace tessaro::app
