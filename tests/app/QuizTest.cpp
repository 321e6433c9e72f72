// Quizzes and the card box in the window program: questions made from the
// list on show, typed answers judged at once, each outcome kept in the card
// box as it is decided, the card box window's figures and its quiz on the due
// questions, and card box files that cannot be used or written, reported and
// left as they were. The card box lives in a temporary data folder.
#include "AppTestSupport.h"

#include "app/CardBoxWindow.h"
#include "app/MainWindow.h"
#include "app/QuizWindow.h"
#include "study/CardBoxFile.h"
#include "study/DefinitionWriter.h"

#include <QAction>
#include <QSpinBox>

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

using namespace tessaro;
using namespace tessaro::test;
namespace fs = std::filesystem;
namespace ids = tessaro::app::main_window;

namespace {

constexpr std::int64_t Day = SecondsPerDay;

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QStringList rows(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

Question anagram(const char* prompt, const char* lexicon = "USA") { return {QuizKind::Anagram, prompt, lexicon}; }
Question hooks(const char* prompt, const char* lexicon = "USA") { return {QuizKind::Hooks, prompt, lexicon}; }

std::vector<std::string> prompts(const std::vector<Question>& questions)
{
    std::vector<std::string> texts;
    for (const Question& question : questions)
        texts.push_back(question.prompt);
    return texts;
}

class Quiz : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The card box goes to $XDG_DATA_HOME/tessaro: a folder of this test's own.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        fs::create_directories(dataHome());
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome()));
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dataHome() + "/tessaro", fs::perms::owner_all, ignored);
        qputenv("XDG_DATA_HOME", savedDataHome_);
        AppTest::TearDown();
    }

    std::string dataHome() const { return (folder_.path() / "data").string(); }
    static std::string cardBoxPath() { return defaultCardBoxPath(); }

    std::unique_ptr<CardBoxFile> openBox()
    {
        std::string error;
        std::unique_ptr<CardBoxFile> box = CardBoxFile::open(cardBoxPath(), error);
        EXPECT_NE(box, nullptr) << error;
        return box;
    }
    // The card of the question as the file keeps it now, read afresh.
    std::optional<Card> storedCard(const Question& question)
    {
        std::unique_ptr<CardBoxFile> box = openBox();
        Card card;
        std::string error;
        if (!box || !box->card(question, card, error))
            return std::nullopt;
        return card;
    }
    std::vector<AnswerRecord> storedAnswers()
    {
        std::unique_ptr<CardBoxFile> box = openBox();
        std::vector<AnswerRecord> answers;
        std::string error;
        if (box) {
            EXPECT_TRUE(box->answers(answers, error)) << error;
        }
        return answers;
    }

    void installDefinitions()
    {
        std::map<std::string, WordDefinitions> words;
        words["ACT"].senses = {{ItemKind::Noun, "something done"}, {ItemKind::Verb, "perform"}};
        words["CAT"].senses = {{ItemKind::Noun, "feline mammal"}};
        AppTest::installDefinitions(words);
    }

    app::MainWindow& window() { return *program_->mainWindow(); }
    void search(const QString& typed, int type = 0)
    {
        app::Dialog& main = mainWindow();
        choose(main, ids::SearchType, type);
        main.control<QLineEdit>(ids::Input)->clear();
        typeInto(main, ids::Input, typed);
        press(main, ids::Search);
    }

    // A quiz window over the main window, on the loaded USA fixture.
    std::unique_ptr<app::QuizWindow> quizOn(std::vector<std::string> words, CardBoxFile* box)
    {
        auto quiz = std::make_unique<app::QuizWindow>(theLexicon(), "USA", std::move(words), box, &mainWindow());
        quiz->show();
        return quiz;
    }
    // Typed into the answer's input, then Enter, as a player does.
    static void enter(app::QuizWindow& quiz, const QString& typed)
    {
        QTest::keyClicks(&quiz.input(), typed);
        QTest::keyClick(&quiz.input(), Qt::Key_Return);
    }
    static void escape(app::QuizWindow& quiz) { QTest::keyClick(&quiz.input(), Qt::Key_Escape); }

    // What the quiz window that `open` brings up is asked, after `act` on it;
    // the window is then closed.
    std::vector<Question> quizOpenedBy(const std::function<void()>& open,
                                       const std::function<void(app::QuizWindow&)>& act = {})
    {
        std::vector<Question> asked;
        bool opened = false;
        whenModalOpens([&](QWidget* shown) {
            auto* quiz = qobject_cast<app::QuizWindow*>(shown);
            if (quiz != nullptr) {
                opened = true;
                if (act)
                    act(*quiz);
                asked = quiz->questions();
            }
            shown->close();
        });
        open();
        EXPECT_TRUE(opened) << "no quiz window opened";
        return asked;
    }

    QByteArray savedDataHome_;
};

// The list on show, whatever narrowed it, becomes the questions: one per set
// of letters or one per word, in the list's order, naming the dictionary.
struct ListCase {
    const char* name;
    int searchType; // 0 pattern, 1 anagram
    const char* input;
    int greatestRank; // 0: no study condition
    QuizKind kind;
    std::vector<std::string> prompts;
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class QuestionsFromTheList : public Quiz, public ::testing::WithParamInterface<ListCase> {};

TEST_P(QuestionsFromTheList, OnePerAlphagramOrPerWord)
{
    const ListCase& c = GetParam();
    startRunning();
    app::theSettings().quizKind = std::int32_t(c.kind);
    if (c.greatestRank > 0) {
        whenModalOpens([&c](QWidget* shown) {
            auto* box = shown->findChild<QSpinBox*>(QStringLiteral("greatestRank"));
            ASSERT_NE(box, nullptr);
            box->setValue(c.greatestRank);
            press(*qobject_cast<app::Dialog*>(shown), app::conditions_window::Accept);
        });
        press(mainWindow(), ids::Conditions);
    }
    search(QString::fromLatin1(c.input), c.searchType);
    ASSERT_TRUE(window().quizButton().isEnabled());

    std::vector<Question> asked = quizOpenedBy([this] { QTest::mouseClick(&window().quizButton(), Qt::LeftButton); });
    EXPECT_EQ(prompts(asked), c.prompts);
    if (c.kind == QuizKind::Hooks) {
        std::vector<std::string> shown;
        for (const QString& word : listed(mainWindow(), ids::WordList))
            shown.push_back(word.toStdString());
        EXPECT_EQ(prompts(asked), shown) << "a hook question for each word the list shows";
    }
    for (const Question& question : asked) {
        EXPECT_EQ(question.kind, c.kind);
        EXPECT_EQ(question.lexicon, "USA");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionsFromTheList,
    ::testing::Values(
        ListCase{"AnagramsOfAPattern", 0, "C?T", 0, QuizKind::Anagram, {"ACT", "COT", "CTU"}},
        ListCase{"HooksOfAPattern", 0, "C?T", 0, QuizKind::Hooks, {"CAT", "COT", "CUT"}},
        // ACT and CAT share their letters: one anagram question, two hook ones.
        ListCase{"AnagramsOfAnAnagramSearch", 1, "TAC", 0, QuizKind::Anagram, {"ACT"}},
        ListCase{"HooksOfAnAnagramSearch", 1, "TAC", 0, QuizKind::Hooks, {"ACT", "CAT"}},
        // Rank 1 leaves ACT alone of the three-letter words: as probable as
        // CAT, and first in byte order.
        ListCase{"OnlyWhatTheRankBandLeaves", 0, "???", 1, QuizKind::Hooks, {"ACT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quiz... in the list's menu asks the same; the kind and the time per
// question chosen in the quiz are kept for the next run, and the loaded
// dictionary is the one the questions name.
TEST_F(Quiz, TheChoicesAreRememberedAndTheDictionaryNamed)
{
    startRunning();
    search(QStringLiteral("C?T"));
    std::vector<Question> asked = quizOpenedBy([this] { window().quiz().trigger(); }, [](app::QuizWindow& quiz) {
        EXPECT_EQ(quiz.kindChoice().currentText(), "Anagram");
        quiz.kindChoice().setCurrentIndex(1);
        emit quiz.kindChoice().activated(1);
        quiz.secondsBox().setValue(30);
        EXPECT_EQ(quiz.promptLabel().text(), "CAT") << "the first question of the new kind";
        EXPECT_EQ(quiz.timeLeftLabel().text(), "30 s left");
    });
    EXPECT_EQ(prompts(asked), (std::vector<std::string>{"CAT", "COT", "CUT"}));

    QTimer::singleShot(0, [this] { mainWindow().close(); });
    EXPECT_EQ(program_->run(), 0);
    app::Settings stored = storedSettings();
    EXPECT_EQ(stored.quizKind, 1);
    EXPECT_EQ(stored.quizSeconds, 30);

    program_.reset();
    ASSERT_EQ(start(), app::Program::Start::Running);
    choose(mainWindow(), ids::Dictionary, 1); // UK
    search(QStringLiteral("C?T"));
    asked = quizOpenedBy([this] { window().quiz().trigger(); }, [](app::QuizWindow& quiz) {
        EXPECT_EQ(quiz.kindChoice().currentText(), "Hooks");
        EXPECT_EQ(quiz.secondsBox().value(), 30);
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], hooks("CAT", "UK"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Quiz, NoListNoQuiz)
{
    startRunning();
    EXPECT_FALSE(window().quizButton().isEnabled());
    EXPECT_FALSE(window().quiz().isEnabled());
    search(QStringLiteral("C?T"));
    EXPECT_TRUE(window().quiz().isEnabled());
    press(mainWindow(), ids::Clear);
    EXPECT_FALSE(window().quizButton().isEnabled());
}

// Typed words judged one by one: a right one listed at once, a wrong one
// flagged without a word of the answers, a repeated one named as found.
TEST_F(Quiz, TypedAnswersAreJudgedAtOnce)
{
    startRunning();
    std::unique_ptr<CardBoxFile> box = openBox();
    std::unique_ptr<app::QuizWindow> quiz = quizOn({"CAT", "COT"}, box.get());
    EXPECT_EQ(quiz->promptLabel().text(), "ACT");
    EXPECT_EQ(quiz->progressLabel().text(), QStringLiteral("Question 1 of 2 \u00b7 0 right"));
    struct Step {
        const char* typed;
        const char* feedback;
        QStringList listed;
        const char* found;
    };
    const Step steps[] = {
        {"cat", "CAT: right", {"CAT"}, "1 of 2 found"},
        {"TAC", "TAC is not an answer", {"CAT"}, "1 of 2 found"},
        {"  Cat ", "CAT: found already", {"CAT"}, "1 of 2 found"},
        {"CATS", "CATS is not an answer", {"CAT"}, "1 of 2 found"},
        {"C-T", "C-T is not an answer", {"CAT"}, "1 of 2 found"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        enter(*quiz, QString::fromLatin1(step.typed));
        EXPECT_EQ(quiz->feedbackLabel().text(), step.feedback);
        EXPECT_EQ(rows(quiz->answerList()), step.listed);
        EXPECT_EQ(quiz->foundLabel().text(), step.found);
        EXPECT_TRUE(quiz->input().text().isEmpty());
        EXPECT_FALSE(quiz->decided());
    }
    EXPECT_FALSE(storedCard(anagram("ACT"))) << "nothing is kept before the question is decided";

    enter(*quiz, QStringLiteral("act"));
    EXPECT_TRUE(quiz->decided()) << "every answer found";
    EXPECT_EQ(rows(quiz->answerList()), (QStringList{"CAT", "ACT"}));
    EXPECT_TRUE(quiz->verdictLabel().text().startsWith("Right: every answer found. Card box: up to box 1"))
        << quiz->verdictLabel().text().toStdString();
    EXPECT_EQ(quiz->progressLabel().text(), QStringLiteral("Question 1 of 2 \u00b7 1 right"));
    EXPECT_FALSE(quiz->giveUpButton().isEnabled());

    enter(*quiz, QString()); // Enter goes on
    EXPECT_EQ(quiz->promptLabel().text(), "COT");
    EXPECT_TRUE(quiz->answerList().count() == 0 && quiz->verdictLabel().text().isEmpty());
    escape(*quiz);
    EXPECT_EQ(quiz->progressLabel().text(), QStringLiteral("Question 2 of 2 \u00b7 1 right"));
    EXPECT_EQ(quiz->nextButton().text(), "&Finish");
    QTest::mouseClick(&quiz->nextButton(), Qt::LeftButton);
    EXPECT_EQ(quiz->progressLabel().text(), QStringLiteral("All 2 questions done \u00b7 1 right"));
    EXPECT_FALSE(quiz->input().isEnabled());
    EXPECT_TRUE(quiz->isVisible());
    QTest::keyClick(quiz.get(), Qt::Key_Escape);
    EXPECT_FALSE(quiz->isVisible()) << "Escape closes a finished quiz";
    EXPECT_TRUE(boxes_.empty());
}

// Each outcome is kept as it is decided: right moves the card one box up,
// wrong back to box 0, and the answers given by then are kept with it.
struct OutcomeCase {
    const char* name;
    std::vector<std::string> words;
    int rightBefore; // right answers the card has had, a day apart, long ago
    QStringList typed;
    bool givesUp;
    bool right;
    int box;
    QStringList listed; // what the window lists once decided
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public Quiz, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, IsKeptInTheCardBoxAsItIsDecided)
{
    const OutcomeCase& c = GetParam();
    installDefinitions();
    startRunning();
    std::unique_ptr<CardBoxFile> box = openBox();
    std::int64_t now = QDateTime::currentSecsSinceEpoch();
    std::int64_t longAgo = now - 300 * Day;
    Question question = anagram(questionPrompt(QuizKind::Anagram, c.words.front()).c_str());
    Card card;
    std::string error;
    for (int k = 0; k < c.rightBefore; ++k)
        ASSERT_TRUE(box->answer(question, true, longAgo + k * Day, card, error)) << error;

    std::unique_ptr<app::QuizWindow> quiz = quizOn(c.words, box.get());
    for (const QString& word : c.typed)
        enter(*quiz, word);
    if (c.givesUp)
        escape(*quiz);
    ASSERT_TRUE(quiz->decided());
    EXPECT_EQ(rows(quiz->answerList()), c.listed);
    EXPECT_EQ(quiz->rightCount(), c.right ? 1 : 0);

    std::optional<Card> kept = storedCard(question);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->box, c.box);
    EXPECT_EQ(kept->rightCount, c.rightBefore + (c.right ? 1 : 0));
    EXPECT_EQ(kept->wrongCount, c.right ? 0 : 1);
    std::vector<AnswerRecord> answers = storedAnswers();
    ASSERT_EQ(answers.size(), std::size_t(c.rightBefore + 1));
    EXPECT_EQ(answers.back().right, c.right);
    EXPECT_EQ(answers.back().boxAfter, c.box);
    EXPECT_GE(answers.back().at, now);
    QString shown = quiz->verdictLabel().text();
    EXPECT_TRUE(shown.contains(QStringLiteral("box %1,").arg(c.box))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(c.right ? "Right" : "Wrong")) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Outcome,
    ::testing::Values(
        OutcomeCase{"NewAndAllFound", {"ACT"}, 0, {"CAT", "ACT"}, false, true, 1, {"CAT", "ACT"}},
        OutcomeCase{"AllFoundMovesUpOne", {"ACT"}, 2, {"ACT", "CAT"}, false, true, 3, {"ACT", "CAT"}},
        OutcomeCase{"TopBoxStaysTop", {"ACT"}, 9, {"ACT", "CAT"}, false, true, LastBox, {"ACT", "CAT"}},
        // The missed words, with the first line of their definitions.
        OutcomeCase{"GivenUpFromBoxThree", {"CAT"}, 3, {"CAT"}, true, false, 0,
                    {"CAT", "Missed (1):", "ACT  (noun) something done"}},
        OutcomeCase{"GivenUpAtOnce", {"CAT"}, 0, {}, true, false, 0,
                    {"Missed (2):", "ACT  (noun) something done", "CAT  (noun) feline mammal"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A word that takes no hook is answered by saying so: giving up is right.
TEST_F(Quiz, AHookQuestionWithoutHooksIsRightWhenGivenUp)
{
    installDefinitions();
    startRunning();
    app::theSettings().quizKind = 1;
    std::unique_ptr<CardBoxFile> box = openBox();
    std::unique_ptr<app::QuizWindow> quiz = quizOn({"CUT", "CAT"}, box.get());
    EXPECT_EQ(quiz->foundLabel().text(), "0 found") << "a hook question keeps its number of answers to itself";
    enter(*quiz, QStringLiteral("SCUT"));
    EXPECT_EQ(quiz->feedbackLabel().text(), "SCUT is not an answer");
    escape(*quiz);
    EXPECT_TRUE(quiz->verdictLabel().text().startsWith("Right: it takes no hook."));
    ASSERT_TRUE(storedCard(hooks("CUT")));
    EXPECT_EQ(storedCard(hooks("CUT"))->box, 1);

    enter(*quiz, QString());
    enter(*quiz, QStringLiteral("scat"));
    EXPECT_EQ(quiz->foundLabel().text(), "1 found");
    escape(*quiz);
    // CATS has no definition of its own: its base form's first one shows.
    EXPECT_EQ(rows(quiz->answerList()), (QStringList{"SCAT", "Missed (1):", "CATS  CAT: (noun) feline mammal"}));
    EXPECT_EQ(storedCard(hooks("CAT"))->box, 0);
}

// A question out of time counts as given up, and is kept so.
TEST_F(Quiz, TheTimeRunningOutGivesUp)
{
    startRunning();
    app::theSettings().quizSeconds = 1;
    std::unique_ptr<CardBoxFile> box = openBox();
    std::unique_ptr<app::QuizWindow> quiz = quizOn({"CAT"}, box.get());
    EXPECT_EQ(quiz->timeLeftLabel().text(), "1 s left");
    enter(*quiz, QStringLiteral("CAT"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiz->decided(); }, 5000)) << "the time never ran out";
    EXPECT_EQ(quiz->feedbackLabel().text(), "Time is up.");
    EXPECT_TRUE(quiz->timeLeftLabel().text().isEmpty());
    ASSERT_TRUE(storedCard(anagram("ACT")));
    EXPECT_EQ(storedCard(anagram("ACT"))->wrongCount, 1);

    // With the time off, a question waits for the player.
    quiz->secondsBox().setValue(0);
    EXPECT_EQ(app::theSettings().quizSeconds, 0);
    quiz = quizOn({"COT"}, box.get());
    EXPECT_FALSE(quiz->questionTimer().isActive());
    EXPECT_TRUE(quiz->timeLeftLabel().text().isEmpty());
}

// The card box window counts the loaded dictionary's questions, names how
// many of other dictionaries are due, and quizzes the due ones longest
// overdue first; their answers are kept and counted at once.
TEST_F(Quiz, TheCardBoxWindowShowsTheMovesAndStudiesTheDueQuestions)
{
    startRunning();
    std::unique_ptr<CardBoxFile> box = openBox();
    std::int64_t now = QDateTime::currentSecsSinceEpoch();
    Card card;
    std::string error;
    // Answered now: not due. Answered days ago: due, ACT the longest.
    ASSERT_TRUE(box->answer(anagram("ACT"), true, now - 10 * Day, card, error)) << error; // box 1, due 8 days ago
    ASSERT_TRUE(box->answer(hooks("CAT"), false, now - 5 * Day, card, error)) << error;   // box 0, due 4 days ago
    ASSERT_TRUE(box->answer(anagram("COT"), true, now, card, error)) << error;
    ASSERT_TRUE(box->answer(anagram("CTU"), false, now, card, error)) << error;
    ASSERT_TRUE(box->answer(anagram("ACT", "UK"), false, now - 3 * Day, card, error)) << error;
    std::int32_t added = 0;
    ASSERT_TRUE(box->add({hooks("COLOUR", "UK")}, now, added, error)) << error;

    app::CardBoxWindow cards(theLexicon(), "USA", *box, &mainWindow());
    EXPECT_EQ(cards.windowTitle(), "Card Box");
    auto perBox = [&cards] {
        std::vector<QString> counts;
        for (int k = 0; k < BoxCount; ++k)
            counts.push_back(cards.boxCount(k).text());
        return counts;
    };
    EXPECT_EQ(perBox(), (std::vector<QString>{"2", "2", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(cards.questionsLabel().text(), "Questions: 4");
    EXPECT_EQ(cards.dueLabel().text(), "Due now: 2");
    EXPECT_EQ(cards.otherDueLabel().text(), "Due in other dictionaries: 2 (UK 2)");
    EXPECT_EQ(cards.todayLabel().text(), "Answered today: 2, 1 right");
    EXPECT_EQ(cards.rightRateLabel().text(), "Right rate: 50% of 4 answers");
    EXPECT_EQ(cards.dueQuestions(), (std::vector<Question>{anagram("ACT"), hooks("CAT")}));

    std::vector<Question> asked = quizOpenedBy([&cards] { QTest::mouseClick(&cards.studyButton(), Qt::LeftButton); },
                                               [](app::QuizWindow& quiz) {
                                                   EXPECT_FALSE(quiz.kindChoice().isVisible());
                                                   enter(quiz, QStringLiteral("ACT"));
                                                   enter(quiz, QStringLiteral("CAT"));
                                                   enter(quiz, QString());
                                                   EXPECT_EQ(quiz.promptLabel().text(), "CAT");
                                                   escape(quiz);
                                               });
    EXPECT_EQ(asked, (std::vector<Question>{anagram("ACT"), hooks("CAT")}));
    EXPECT_EQ(perBox(), (std::vector<QString>{"2", "1", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(cards.dueLabel().text(), "Due now: 0");
    EXPECT_EQ(cards.todayLabel().text(), "Answered today: 4, 2 right");
    EXPECT_EQ(cards.rightRateLabel().text(), "Right rate: 50% of 6 answers");
    EXPECT_FALSE(cards.studyButton().isEnabled());
    EXPECT_TRUE(boxes_.empty());
}

// Ctrl+B, from anywhere in the main window, opens the card box of the
// loaded dictionary; an empty one says so.
TEST_F(Quiz, CardBoxOpensByItsKey)
{
    startRunning();
    mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    bool opened = false;
    whenModalOpens([&opened](QWidget* shown) {
        auto* cards = qobject_cast<app::CardBoxWindow*>(shown);
        if (cards != nullptr) {
            opened = true;
            EXPECT_EQ(cards->questionsLabel().text(), "Questions: 0");
            EXPECT_EQ(cards->rightRateLabel().text(), "Right rate: no answers yet");
            EXPECT_FALSE(cards->otherDueLabel().isVisible());
            EXPECT_FALSE(cards->studyButton().isEnabled());
        }
        shown->close();
    });
    QTest::keySequence(mainWindow().control(ids::Input), window().cardBox().shortcut());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(fs::is_regular_file(cardBoxPath())) << "made on first use";
}

// A file that is no card box, or a damaged one, is refused with its reason,
// from the card box window and from a quiz alike, and not a byte of it
// changes; the quiz goes on, saying that its answers are not kept.
struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* says;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

void sqlite(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class RefusedFile : public Quiz, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, IsNamedAndLeftUnchanged)
{
    const RefusedCase& c = GetParam();
    fs::create_directories(fs::path(cardBoxPath()).parent_path());
    c.make(cardBoxPath());
    std::vector<unsigned char> before = fileBytes(cardBoxPath());
    ASSERT_FALSE(before.empty());
    startRunning();

    window().cardBox().trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.contains(QString::fromStdString(cardBoxPath()))) << boxes_[0].text.toStdString();
    EXPECT_TRUE(boxes_[0].text.contains(QLatin1String(c.says))) << boxes_[0].text.toStdString();
    EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes_[0].owner, &mainWindow());

    search(QStringLiteral("C?T"));
    QString verdict;
    quizOpenedBy([this] { window().quiz().trigger(); }, [&verdict](app::QuizWindow& quiz) {
        escape(quiz);
        verdict = quiz.verdictLabel().text();
    });
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, boxes_[0].text);
    EXPECT_EQ(verdict, "Wrong. Not kept: the card box could not be opened.");
    EXPECT_EQ(fileBytes(cardBoxPath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(
        RefusedCase{"TextFile", [](const std::string& path) { std::ofstream(path) << "CAT,3\nDOG,0\n"; },
                    "is not a card box"},
        RefusedCase{"AnotherProgramsDatabase",
                    [](const std::string& path) { sqlite(path, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');"); },
                    "is not a card box"},
        RefusedCase{"ANewerCardBox",
                    [](const std::string& path) {
                        std::string error;
                        ASSERT_TRUE(CardBoxFile::open(path, error)) << error;
                        sqlite(path, "PRAGMA user_version = 2;");
                    },
                    "newer version"},
        // A card box whose pages past the first were overwritten.
        RefusedCase{"ADamagedCardBox",
                    [](const std::string& path) {
                        std::string error;
                        {
                            std::unique_ptr<CardBoxFile> box = CardBoxFile::open(path, error);
                            ASSERT_TRUE(box) << error;
                            Card card;
                            ASSERT_TRUE(box->answer(anagram("ACT"), true, 1000, card, error)) << error;
                        }
                        std::vector<unsigned char> bytes = fileBytes(path);
                        ASSERT_GT(bytes.size(), 4096u);
                        std::fill(bytes.begin() + 4096, bytes.end(), 0xA5);
                        writeBytes(path, bytes);
                    },
                    "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

// A card box that cannot be made says why, and nothing is shown as kept.
TEST_F(Quiz, AFolderThatCannotBeWrittenIsNamed)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> arrange;
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"a read-only folder",
         [](const std::string& folder) {
             fs::create_directories(folder);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true},
        {"a file in the folder's place", [](const std::string& folder) { std::ofstream(folder) << "kept\n"; }, false},
    };
    startRunning();
    search(QStringLiteral("C?T"));
    std::string folder = fs::path(cardBoxPath()).parent_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue; // the superuser writes into any folder
        boxes_.clear();
        c.arrange(folder);
        QString verdict;
        quizOpenedBy([this] { window().quiz().trigger(); }, [&verdict](app::QuizWindow& quiz) {
            enter(quiz, QStringLiteral("CAT"));
            enter(quiz, QStringLiteral("ACT"));
            verdict = quiz.verdictLabel().text();
        });
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_TRUE(boxes_[0].text.startsWith(
            QString::fromStdString("The card box cannot be written: " + cardBoxPath() + ": ")))
            << boxes_[0].text.toStdString();
        EXPECT_EQ(verdict, "Right: every answer found. Not kept: the card box could not be opened.");
        EXPECT_FALSE(fs::exists(cardBoxPath()));
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder);
    }
}

// A write the disk refuses (here the file-size limit, as a full disk does)
// is told in a message box as the answer is decided, shown as not kept, and
// leaves the file as it was; once there is room the next answer is kept.
TEST_F(Quiz, AnAnswerTheDiskRefusesIsToldAndNotShownAsKept)
{
    startRunning();
    std::unique_ptr<CardBoxFile> box = openBox();
    std::unique_ptr<app::QuizWindow> quiz = quizOn({"CAT", "COT"}, box.get());
    std::vector<unsigned char> before = fileBytes(cardBoxPath());

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    escape(*quiz);
    setrlimit(RLIMIT_FSIZE, &old);

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromStdString("The card box cannot be written: " + cardBoxPath())))
        << boxes_[0].text.toStdString();
    EXPECT_EQ(boxes_[0].owner, quiz.get());
    EXPECT_EQ(quiz->verdictLabel().text(), "Wrong. Not kept in the card box.");
    EXPECT_EQ(fileBytes(cardBoxPath()), before);
    EXPECT_FALSE(storedCard(anagram("ACT")));
    EXPECT_TRUE(storedAnswers().empty());

    enter(*quiz, QString());
    escape(*quiz);
    EXPECT_TRUE(quiz->verdictLabel().text().startsWith("Wrong. Card box: back to box 0"));
    EXPECT_TRUE(storedCard(anagram("COT")));
    EXPECT_EQ(boxes_.size(), 1u);
}

} // namespace
