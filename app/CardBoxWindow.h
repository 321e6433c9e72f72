#pragma once
// The card box: how many questions of the loaded dictionary sit in each box,
// how many are due, how many were answered today and how many right; and
// "Study due questions", a quiz on the due ones, the longest overdue first.
// Questions of another dictionary are only counted: their answers are that
// dictionary's, not the loaded one's.
#include "lexicon/LexiconFile.h"
#include "study/CardBox.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace tessaro {
class CardBoxFile;
}

namespace tessaro::app {

// The card box at path, opened (or made); when it cannot be, a message box
// over owner says why, and nullptr.
std::unique_ptr<CardBoxFile> openCardBox(const std::string& path, QWidget* owner);

class CardBoxWindow : public QDialog {
    Q_OBJECT

public:
    CardBoxWindow(const Lexicon& lexicon, const std::string& lexiconName, CardBoxFile& cardBox, QWidget* parent);
    ~CardBoxWindow() override;

    // Modal over the parent until closed.
    int run();
    // The figures read from the card box again; false, after a message box
    // saying why, when it cannot be read.
    bool refresh();
    // The loaded dictionary's due questions, the longest overdue first, as
    // the last refresh found them.
    const std::vector<Question>& dueQuestions() const { return due_; }
    // Quizzes them; the figures are read again after.
    void studyDue();

    QLabel& boxCount(int box) { return *boxCounts_[std::size_t(box)]; }
    QLabel& questionsLabel() { return *questions_; }
    QLabel& dueLabel() { return *dueNow_; }
    QLabel& otherDueLabel() { return *otherDue_; }
    QLabel& todayLabel() { return *today_; }
    QLabel& rightRateLabel() { return *rightRate_; }
    QPushButton& studyButton() { return *study_; }

private:
    const Lexicon& lexicon_;
    std::string lexiconName_;
    CardBoxFile& cardBox_;
    std::vector<Question> due_;

    std::array<QLabel*, BoxCount> boxCounts_{};
    QLabel* questions_ = nullptr;
    QLabel* dueNow_ = nullptr;
    QLabel* otherDue_ = nullptr;
    QLabel* today_ = nullptr;
    QLabel* rightRate_ = nullptr;
    QPushButton* study_ = nullptr;
};

// The card box at path in its window over parent, for the loaded dictionary;
// nothing but a message box when it cannot be opened.
void showCardBox(const Lexicon& lexicon, const std::string& lexiconName, const std::string& path, QWidget* parent);

} // namespace tessaro::app
