#pragma once
// Edit controls with the upper-case style: whatever is typed, pasted or composed
// arrives as capitals, one character for one.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace tessaro::app {

// Capitals for every character that has a single-character capital; the length
// never changes (so a sharp s stays one character).
QString toUpperCasePerCharacter(const QString& text);

// With a limit, an edit that would hold more characters than it, spaces not
// counted, is refused whole, as a search counts its input (search/SearchInput.h):
// a keystroke past it does nothing and a paste past it is not taken.
class UpperCaseValidator : public QValidator {
public:
    explicit UpperCaseValidator(QObject* parent, int limit = 0) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& position) const override;

private:
    int limit_; // 0 for none
};

class UpperCaseTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace tessaro::app
