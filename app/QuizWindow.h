#pragma once
// A quiz, a question at a time and keyboard first: the letters (or the word)
// in large type, an input where Enter gives a word, and the words found
// listed at once. "Give up" (or Escape) shows the words missed with the first
// line of their definitions. Each question's outcome goes into the card box
// the moment it is decided: right when every answer was found.
#include "lexicon/LexiconFile.h"
#include "study/Quiz.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tessaro {
class CardBoxFile;
}

namespace tessaro::app {

// The longest time a question may be given, in seconds.
constexpr int MaxQuizSeconds = 600;

// The quiz kind a stored value stands for: anything but hooks is an anagram quiz.
QuizKind storedQuizKind(std::int32_t stored);

class QuizWindow : public QDialog {
    Q_OBJECT

public:
    // A quiz on the words of a list, one question per alphagram or per word
    // as the player chooses (the choice remembered in the settings), each
    // naming the dictionary lexiconName. cardBox may be nullptr: the answers
    // are then not kept, and the window says so.
    QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, std::vector<std::string> words,
               CardBoxFile* cardBox, QWidget* parent);
    // A quiz on given questions of that dictionary, each of its own kind, in
    // their order: the card box's due ones.
    QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, std::vector<Question> questions,
               CardBoxFile* cardBox, QWidget* parent);
    ~QuizWindow() override;

    // Modal over the parent until closed.
    int run();

    const std::vector<Question>& questions() const { return questions_; }
    // The place of the question on show in questions(); its size once all are done.
    std::size_t current() const { return index_; }
    // The question on show, while there is one.
    const QuizRound* round() const { return round_ ? &*round_ : nullptr; }
    // Whether the question on show is decided: all found, given up or out of time.
    bool decided() const { return decided_; }
    int doneCount() const { return done_; }
    int rightCount() const { return right_; }

    QComboBox& kindChoice() { return *kind_; }
    QSpinBox& secondsBox() { return *seconds_; }
    QLabel& progressLabel() { return *progress_; }
    QLabel& promptLabel() { return *prompt_; }
    QLabel& foundLabel() { return *found_; }
    QLabel& timeLeftLabel() { return *timeLeft_; }
    QLineEdit& input() { return *input_; }
    QLabel& feedbackLabel() { return *feedback_; }
    QListWidget& answerList() { return *answers_; }
    QLabel& verdictLabel() { return *verdict_; }
    QPushButton& giveUpButton() { return *giveUp_; }
    QPushButton& nextButton() { return *next_; }
    const QTimer& questionTimer() const { return questionTimer_; }

    // What Enter does: the typed word while the question is open, else the next question.
    void submit();
    void giveUp();
    void next();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QuizWindow(const Lexicon& lexicon, const std::string& lexiconName, CardBoxFile* cardBox, QWidget* parent);
    void build(bool choosesKind);
    void chooseKind(int index);
    void restart();
    void showQuestion();
    void guess(const QString& typed);
    void decide(bool outOfTime);
    // Keeps the outcome in the card box; the text that says where it went, or
    // that it was not kept.
    QString record(bool right);
    void showFinished();
    void showProgress();
    void showFound();
    void startClock();
    void tick();

    const Lexicon& lexicon_;
    CardBoxFile* cardBox_;
    std::string lexiconName_;
    std::vector<std::string> words_; // a list's words; empty for given questions
    std::vector<Question> questions_;
    std::size_t index_ = 0;
    std::optional<QuizRound> round_;
    bool decided_ = false;
    int done_ = 0;
    int right_ = 0;

    QComboBox* kind_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* asks_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* found_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    QLineEdit* input_ = nullptr;
    QLabel* feedback_ = nullptr;
    QListWidget* answers_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* dictionary_ = nullptr;
    QPushButton* giveUp_ = nullptr;
    QPushButton* next_ = nullptr;
    QTimer questionTimer_;
    QTimer tick_;
    QDeadlineTimer deadline_;
};

} // namespace tessaro::app
