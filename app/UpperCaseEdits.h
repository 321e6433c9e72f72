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

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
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
