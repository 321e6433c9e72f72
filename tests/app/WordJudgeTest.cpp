#include "AppTestSupport.h"

#include "../shared/LongPlays.h"

#include "app/HelpViewer.h"
#include "app/WordJudgeWindow.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBrowser>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::judge_window;

namespace {

enum class Verdict { Acceptable, NotAcceptable, NoWords, TooManyWords };

class WordJudge : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startRunning(); // judging against the USA words
        judge_ = std::make_unique<app::WordJudgeWindow>(theLexicon(), app::judgedByText(theCatalogue()), &mainWindow());
        judge_->dialog().show();
    }
    void TearDown() override
    {
        judge_.reset();
        AppTest::TearDown();
    }

    app::Dialog& window() { return judge_->dialog(); }
    QPlainTextEdit* text() { return window().control<QPlainTextEdit>(ids::Words); }
    bool shows(int id) { return window().control(id)->isVisibleTo(&window()); }
    bool challengeEnabled() { return window().control(ids::Challenge)->isEnabled(); }
    QString verdict() { return labelText(window(), ids::Verdict); }

    void expectVerdict(Verdict expected)
    {
        switch (expected) {
        case Verdict::Acceptable:
        case Verdict::NotAcceptable: {
            bool acceptable = expected == Verdict::Acceptable;
            EXPECT_TRUE(boxes_.empty());
            EXPECT_EQ(shows(ids::Smile), acceptable);
            EXPECT_EQ(shows(ids::Frown), !acceptable);
            EXPECT_EQ(verdict(), acceptable ? "Play is Acceptable" : "Play is NOT Acceptable");
            EXPECT_FALSE(challengeEnabled());
            break;
        }
        case Verdict::NoWords:
        case Verdict::TooManyWords:
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, expected == Verdict::NoWords ? "There are no words to challenge!"
                                                                   : "A play holds at most 20 words.");
            EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
            EXPECT_EQ(boxes_[0].owner, &window());
            EXPECT_FALSE(shows(ids::Smile));
            EXPECT_FALSE(shows(ids::Frown));
            EXPECT_EQ(verdict(), "");
            EXPECT_TRUE(challengeEnabled()) << "nothing else on the window changes";
            break;
        }
    }

    std::unique_ptr<app::WordJudgeWindow> judge_;
};

QString repeated(const QString& word, int times, const QString& separator = QStringLiteral(" "))
{
    QStringList words;
    for (int i = 0; i < times; ++i)
        words << word;
    return words.join(separator);
}

struct JudgeCase {
    const char* name;
    QString text;
    Verdict expected;
};
// Test names show the case, not its bytes.
void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.name; }


class Judging : public WordJudge, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(Judging, GivesTheVerdictOfTheGatheredWords)
{
    text()->setPlainText(GetParam().text);
    press(window(), ids::Challenge);
    expectVerdict(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    ::testing::Values(
        JudgeCase{"Comma", "CAT,ACT", Verdict::Acceptable},
        JudgeCase{"Spaces", "  CAT   ACT  ", Verdict::Acceptable},
        JudgeCase{"LineBreak", "CAT\nACT", Verdict::Acceptable},
        JudgeCase{"OneWordMissing", "CAT DOG ACT", Verdict::NotAcceptable},
        // An accented letter does not split CAT and ACT out of one word.
        JudgeCase{"AccentedLetterJoins", QString::fromUtf8("CAT\u00c9ACT"), Verdict::NotAcceptable},
        JudgeCase{"LetterOutsideLatin1Joins", QString::fromUtf8("CAT\u0416ACT"), Verdict::NotAcceptable},
        JudgeCase{"DashAloneSeparates", QString::fromUtf8("CAT \u2014 ACT"), Verdict::Acceptable},
        JudgeCase{"DigitsAndPunctuation", "12 ,.; 7!", Verdict::NoWords},
        JudgeCase{"BlankLines", "\n\n", Verdict::NoWords},
        JudgeCase{"TwentyWordsJudged", repeated("CAT", 20), Verdict::Acceptable},
        // A verdict on the first twenty alone would pass the unread DOGX.
        JudgeCase{"TwentyFirstWordRefused", repeated("CAT", 20) + " DOGX", Verdict::TooManyWords},
        JudgeCase{"TwentiethWordCounts", repeated("CAT", 19) + " DOG", Verdict::NotAcceptable}),
    [](const auto& info) { return std::string(info.param.name); });

Verdict windowVerdict(LongPlayVerdict verdict)
{
    switch (verdict) {
    case LongPlayVerdict::Acceptable:
        return Verdict::Acceptable;
    case LongPlayVerdict::NotAcceptable:
        return Verdict::NotAcceptable;
    case LongPlayVerdict::TooManyWords:
        break;
    }
    return Verdict::TooManyWords;
}

class LongPlayJudging : public WordJudge, public ::testing::WithParamInterface<LongPlay> {};

// However far the deciding word lies from the start, on however long a line,
// the window reads it as the command line does.
TEST_P(LongPlayJudging, ReadsEveryCharacter)
{
    text()->setPlainText(QString::fromStdString(GetParam().text));
    press(window(), ids::Challenge);
    expectVerdict(windowVerdict(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LongPlayJudging, ::testing::ValuesIn(longPlays()),
                         [](const auto& info) { return info.param.name; });

// The player sees which list the verdict comes from, whole on its line.
TEST_F(WordJudge, NamesTheDictionaryItJudgesBy)
{
    auto* label = window().control<QLabel>(ids::JudgedBy);
    EXPECT_EQ(label->text(), "Dictionary: USA");
    EXPECT_TRUE(label->isVisibleTo(&window()));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_TRUE(window().rect().contains(label->geometry()));

    // The longest it says fits as well, in a font made smaller if need be.
    app::WordJudgeWindow own(theLexicon(), QStringLiteral("Dictionary: USA and UK (your own list)"), &mainWindow());
    auto* longest = own.dialog().control<QLabel>(ids::JudgedBy);
    EXPECT_LE(longest->fontMetrics().horizontalAdvance(longest->text()), longest->contentsRect().width());
}

TEST_F(WordJudge, TypedLettersBecomeCapitals)
{
    typeInto(window(), ids::Words, QStringLiteral("cat, act"));
    EXPECT_EQ(text()->toPlainText(), "CAT, ACT");
    press(window(), ids::Challenge);
    expectVerdict(Verdict::Acceptable);
}

TEST_F(WordJudge, ChallengeNeedsAnEditAndAnEditClearsTheVerdict)
{
    EXPECT_FALSE(challengeEnabled());
    EXPECT_FALSE(shows(ids::Smile));
    EXPECT_FALSE(shows(ids::Frown));
    press(window(), ids::Challenge); // disabled: nothing happens
    EXPECT_TRUE(boxes_.empty());

    typeInto(window(), ids::Words, QStringLiteral("DOG"));
    EXPECT_TRUE(challengeEnabled());
    press(window(), ids::Challenge);
    expectVerdict(Verdict::NotAcceptable);
    press(window(), ids::Challenge); // the same text cannot be challenged twice
    EXPECT_TRUE(boxes_.empty());

    QTest::keyClick(text(), Qt::Key_Backspace);
    EXPECT_FALSE(shows(ids::Frown));
    EXPECT_EQ(verdict(), "");
    EXPECT_TRUE(challengeEnabled());

    text()->selectAll();
    typeInto(window(), ids::Words, QStringLiteral("CAT"));
    press(window(), ids::Challenge);
    expectVerdict(Verdict::Acceptable);
}

// Enter judges as "Challenge!" does, the keypad's too; a line break takes
// Shift or Ctrl, and is a real one, which the words are split at.
TEST_F(WordJudge, EnterJudgesAndShiftOrCtrlEnterStartsALine)
{
    typeInto(window(), ids::Words, QStringLiteral("CAT"));
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyClick(text(), Qt::Key_Return, held);
        typeInto(window(), ids::Words, QStringLiteral("ACT"));
    }
    EXPECT_EQ(text()->toPlainText(), "CAT\nACT\nACT");
    EXPECT_EQ(text()->document()->blockCount(), 3);
    EXPECT_EQ(verdict(), "") << "a new line judges nothing";

    QTest::keyClick(text(), Qt::Key_Return);
    expectVerdict(Verdict::Acceptable);
    EXPECT_EQ(text()->toPlainText(), "CAT\nACT\nACT") << "Enter adds no line";

    // As the greyed-out button, Enter on a judged text does nothing.
    QTest::keyClick(text(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(verdict(), "Play is Acceptable");
    EXPECT_TRUE(boxes_.empty());

    typeInto(window(), ids::Words, QStringLiteral(" DOG"));
    QTest::keyClick(text(), Qt::Key_Enter, Qt::KeypadModifier);
    expectVerdict(Verdict::NotAcceptable);

    // An edit that leaves no words is refused on Enter as on the button.
    text()->selectAll();
    QTest::keyClick(text(), Qt::Key_Backspace);
    QTest::keyClick(text(), Qt::Key_Return);
    expectVerdict(Verdict::NoWords);
    EXPECT_EQ(text()->toPlainText(), "");
}

TEST_F(WordJudge, UnderlinedLettersWorkWithAlt)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_HELP_SOURCE "/") + QLatin1String(app::JudgeHelpFile),
                            QString::fromStdString(share() + "/" + app::JudgeHelpFile)));
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().control(ids::Help)->setFocus();

    QTest::keyClick(&window(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), text());
    QTest::keyClicks(text(), QStringLiteral("CAT ACT"));
    // A button pressed by its letter shows itself pressed for a moment first.
    QTest::keyClick(&window(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(verdict(), QStringLiteral("Play is Acceptable"));

    QTest::keyClick(&window(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(app::helpViewer() != nullptr);
    EXPECT_EQ(app::helpViewer()->source().fileName(), app::JudgeHelpFile);
    app::closeHelp();
}

TEST_F(WordJudge, OpensModalOverTheMainWindowAndJudgesTheLoadedLexicon)
{
    judge_.reset();
    choose(mainWindow(), app::main_window::Dictionary, 1); // UK
    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        auto* judge = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(judge, nullptr);
        EXPECT_EQ(judge->windowTitle(), "Word Judge");
        EXPECT_EQ(judge->parentWidget(), &mainWindow());
        judge->control<QPlainTextEdit>(ids::Words)->setPlainText(QStringLiteral("COLOUR"));
        press(*judge, ids::Challenge);
        EXPECT_EQ(labelText(*judge, ids::Verdict), "Play is Acceptable");
        judge->close();
    });
    press(mainWindow(), app::main_window::Judge);
    EXPECT_TRUE(opened);
}

// The judge's own Dictionary list and the main window's choose the one
// dictionary: a choice in either shows in both, and the judge judges by it.
TEST_F(WordJudge, ChoosesTheDictionaryAndKeepsTheMainWindowInStep)
{
    judge_.reset();
    auto* mainList = mainWindow().control<QComboBox>(app::main_window::Dictionary);
    choose(mainWindow(), app::main_window::Dictionary, 2); // USA and UK
    bool opened = false;
    whenModalOpens([&](QWidget* shown) {
        opened = true;
        auto* judge = qobject_cast<app::Dialog*>(shown);
        ASSERT_NE(judge, nullptr);
        auto* list = judge->findChild<QComboBox*>(QStringLiteral("dictionary"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), "USA");
        EXPECT_EQ(list->currentText(), "USA and UK");
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(labelText(*judge, ids::JudgedBy), "Dictionary: USA and UK");

        auto* play = judge->control<QPlainTextEdit>(ids::Words);
        play->setPlainText(QStringLiteral("COLOR"));
        press(*judge, ids::Challenge);
        ASSERT_EQ(labelText(*judge, ids::Verdict), "Play is Acceptable");

        list->setCurrentIndex(1);
        emit list->activated(1); // UK
        EXPECT_EQ(theCatalogue().loadedKind, 2);
        EXPECT_EQ(app::theSettings().dictionary, 2);
        EXPECT_EQ(mainList->currentText(), "UK");
        EXPECT_EQ(labelText(*judge, ids::JudgedBy), "Dictionary: UK");
        // The verdict was the other dictionary's: gone, and the same play is judged again.
        EXPECT_EQ(labelText(*judge, ids::Verdict), "");
        EXPECT_TRUE(judge->control(ids::Challenge)->isEnabled());
        press(*judge, ids::Challenge);
        EXPECT_EQ(labelText(*judge, ids::Verdict), "Play is NOT Acceptable");
        EXPECT_TRUE(boxes_.empty());
        EXPECT_TRUE(judge->isVisible());
        judge->close();
    });
    press(mainWindow(), app::main_window::Judge);
    ASSERT_TRUE(opened);
    EXPECT_EQ(mainList->currentText(), "UK");

    // The next judge opens on the choice made in the last.
    opened = false;
    whenModalOpens([&](QWidget* shown) {
        opened = true;
        auto* judge = qobject_cast<app::Dialog*>(shown);
        ASSERT_NE(judge, nullptr);
        EXPECT_EQ(judge->findChild<QComboBox*>(QStringLiteral("dictionary"))->currentText(), "UK");
        judge->close();
    });
    press(mainWindow(), app::main_window::Judge);
    EXPECT_TRUE(opened);
}

// A dictionary that cannot be loaded ends the program as the main window's
// choice does; the judge does not stay open with nothing to judge by.
TEST_F(WordJudge, AFailedChoiceClosesTheJudgeAndEndsTheProgram)
{
    judge_.reset();
    QFile::remove(QString::fromStdString(lexicons() + "/UK.wgd"));
    bool opened = false;
    whenModalOpens([&](QWidget* shown) {
        opened = true;
        auto* list = shown->findChild<QComboBox*>(QStringLiteral("dictionary"));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(1);
        emit list->activated(1);
        EXPECT_FALSE(shown->isVisible());
        if (shown->isVisible())
            shown->close(); // so that a failing test still ends
    });
    press(mainWindow(), app::main_window::Judge);
    ASSERT_TRUE(opened);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(MsgUnableToOpen));
    EXPECT_TRUE(app::quitPosted());
    EXPECT_FALSE(mainWindow().isVisible());
}

} // namespace
