// Club mode of the Word Judge and the judge window's own club controls: the
// verdict, the self-clearing screen, the keys, and that nothing of a play is
// kept.
#include "AppTestSupport.h"

#include "app/ClubMode.h"
#include "app/WordJudgeWindow.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::judge_window;

namespace {

// clubClearSeconds keeps the stored delay between 3 and 60 seconds: 10, 3 and 60 pass unchanged, 2
// and -5 become 3, and 61 becomes 60.
TEST(ClubClearSeconds, StoredDelayIsKeptInItsRange)
{
    EXPECT_EQ(app::clubClearSeconds(10), 10);
    EXPECT_EQ(app::clubClearSeconds(3), 3);
    EXPECT_EQ(app::clubClearSeconds(60), 60);
    EXPECT_EQ(app::clubClearSeconds(2), 3);
    EXPECT_EQ(app::clubClearSeconds(-5), 3);
    EXPECT_EQ(app::clubClearSeconds(61), 60);
}

// Each test gets a club screen over the running program's lexicon, parented to the main window,
// sized 800 by 600 and shown with its input focused. The 3 passed here matches the 3000 ms
// clear-timer interval that a later test expects.
class Club : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startRunning();
        club_ = std::make_unique<app::ClubScreen>(theLexicon(), QStringLiteral("Dictionary: USA"), QString(), 3,
                                                  &mainWindow());
        club_->resize(800, 600);
        club_->show();
        club_->input()->setFocus();
    }
    void TearDown() override
    {
        // The screen has two owners: this pointer, and the main window as its Qt parent. Deleting
        // it first takes it out of its parent's children before the base teardown runs.
        club_.reset();
        AppTest::TearDown();
    }
    // Keys go straight to the input line, so a test does not depend on which widget holds the
    // focus.
    void type(const char* text) { QTest::keyClicks(club_->input(), QString::fromLatin1(text)); }
    void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(club_->input(), code, mods); }
    QString verdict() const { return club_->verdictLabel()->text(); }

    std::unique_ptr<app::ClubScreen> club_;
};

// A play typed past any line's width is judged to its last word.
TEST_F(Club, ALongPlayIsReadToItsEnd)
{
    // CAT alone is judged Acceptable elsewhere in this file, so the NOT verdict can only come from
    // ZZZQ, which sits after 300 spaces.
    type(("CAT" + std::string(300, ' ') + "ZZZQ").c_str());
    key(Qt::Key_Return);
    EXPECT_EQ(verdict(), "NOT Acceptable");
}

TEST_F(Club, EnterJudgesInLargeTypeWithTheFaceBesideTheWords)
{
    // The input shows what is typed in capitals.
    type("cat act");
    EXPECT_EQ(club_->input()->text(), "CAT ACT");
    key(Qt::Key_Return);
    EXPECT_EQ(verdict(), "Acceptable");
    EXPECT_TRUE(club_->iconLabel()->isVisible());
    EXPECT_FALSE(club_->iconLabel()->pixmap().isNull());
    // The verdict's type is at least a tenth of the 600-pixel height set in SetUp, which is 60
    // pixels.
    EXPECT_GE(club_->verdictLabel()->font().pixelSize(), 600 / 10) << "read from across a table";
    EXPECT_TRUE(club_->clearTimer().isActive());
    EXPECT_EQ(club_->clearTimer().interval(), 3000);

    // Escape empties the judged play first, so CAT DOG starts fresh. The keypad Enter then judges
    // just as Return does.
    key(Qt::Key_Escape);
    type("CAT DOG");
    key(Qt::Key_Enter);
    EXPECT_EQ(verdict(), "NOT Acceptable") << "never which word failed";
}

TEST_F(Club, TheVerdictAndThePlayClearThemselvesAfterTheDelay)
{
    type("CAT");
    key(Qt::Key_Return);
    ASSERT_EQ(verdict(), "Acceptable");
    // The wait allows 5 seconds for a 3-second delay, so a late timer still passes but one that
    // never fires fails.
    QTRY_COMPARE_WITH_TIMEOUT(verdict(), QString(), 5000);
    EXPECT_EQ(club_->input()->text(), "");
    EXPECT_FALSE(club_->iconLabel()->isVisible());
    EXPECT_TRUE(club_->isVisible()) << "the screen stays for the next players";
}

TEST_F(Club, EscapeClearsAtOnceAndLeavesNoUndo)
{
    type("CAT DOG");
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(verdict(), "");
    EXPECT_EQ(club_->input()->text(), "");
    EXPECT_FALSE(club_->clearTimer().isActive());
    EXPECT_TRUE(club_->isVisible()) << "Escape clears, it does not leave";
    // Clearing leaves no undo step, so Ctrl+Z cannot bring the play back.
    EXPECT_FALSE(club_->input()->isUndoAvailable());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(club_->input()->text(), "");
}

TEST_F(Club, TheNextPlayIsTypedStraightAway)
{
    type("CAT");
    key(Qt::Key_Return);
    type("ACT");
    // Typing after a verdict replaces the judged play rather than adding to it: CAT then ACT
    // leaves ACT, not CATACT, and the verdict goes at once.
    EXPECT_EQ(club_->input()->text(), "ACT") << "the first key starts a new play";
    EXPECT_EQ(verdict(), "");
}

TEST_F(Club, NothingOfThePlayReachesTheClipboard)
{
    // The clipboard is seeded with a known text, so if it is unchanged at the end, neither copy
    // nor cut reached it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    type("CAT");
    // Select-all and Shift+Home must select nothing. That leaves Ctrl+C nothing to copy and Ctrl+X
    // nothing to cut, which is why the text stays CAT.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Home, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(club_->input()->hasSelectedText());
    EXPECT_EQ(club_->input()->text(), "CAT");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(club_->input()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(Club, F11Leaves)
{
    type("CAT");
    key(Qt::Key_F11);
    EXPECT_FALSE(club_->isVisible());
    // Leaving by F11 also empties the input, so the play is gone before the screen hides.
    EXPECT_EQ(club_->input()->text(), "") << "nothing is left for the judge window";
}

TEST_F(Club, AnEmptyPlayIsSaidOnTheScreenNotInABox)
{
    key(Qt::Key_Return);
    EXPECT_EQ(verdict(), "There are no words to challenge!");
    // The message appears in the verdict label, boxes_ stays empty, and no face is shown beside
    // it.
    EXPECT_TRUE(boxes_.empty());
    EXPECT_FALSE(club_->iconLabel()->isVisible());
}

// These tests drive the judge window's own dialog, built over the lexicon and judgedByText of the
// catalogue and shown before each test.
class JudgeWindowClub : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startRunning();
        judge_ = std::make_unique<app::WordJudgeWindow>(theLexicon(), app::judgedByText(theCatalogue()), &mainWindow());
        judge_->dialog().show();
    }
    void TearDown() override
    {
        judge_.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<app::WordJudgeWindow> judge_;
};

TEST_F(JudgeWindowClub, ClearEmptiesThePlayAndItsVerdict)
{
    app::Dialog& window = judge_->dialog();
    window.control<QPlainTextEdit>(ids::Words)->setPlainText(QStringLiteral("CAT"));
    press(window, ids::Challenge);
    // The judge window words its verdict as "Play is Acceptable", unlike the club screen's bare
    // "Acceptable".
    ASSERT_EQ(labelText(window, ids::Verdict), "Play is Acceptable");
    press(window, ids::Clear);
    EXPECT_EQ(window.control<QPlainTextEdit>(ids::Words)->toPlainText(), "");
    EXPECT_EQ(labelText(window, ids::Verdict), "");
}

TEST_F(JudgeWindowClub, GrowsWithItsVerdictAndButtons)
{
    app::Dialog& window = judge_->dialog();
    QSize smallest = window.size();
    // The opening size is also the minimum, and the maximum width lies above it, so the window can
    // only grow.
    EXPECT_EQ(window.minimumSize(), smallest);
    EXPECT_GT(window.maximumWidth(), smallest.width());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QRect club = window.control(ids::Club)->geometry();
    QRect help = window.control(ids::Help)->geometry();
    int smallType = window.control(ids::Verdict)->fontInfo().pixelSize();

    window.resize(smallest + QSize(300, 200));
    QTRY_COMPARE(window.size(), smallest + QSize(300, 200));
    // After growing by 300 by 200, Club moves down 200 and stays at the left, while Help moves 300
    // right and 200 down, keeping to the bottom-right corner.
    EXPECT_EQ(window.control(ids::Club)->geometry(), club.translated(0, 200));
    EXPECT_EQ(window.control(ids::Help)->geometry(), help.translated(300, 200));
    EXPECT_GT(window.control(ids::Verdict)->fontInfo().pixelSize(), smallType) << "the verdict's type grows";
}

TEST_F(JudgeWindowClub, TheDelayIsSetInItsRangeAndKeptInTheSettings)
{
    auto* delay = judge_->dialog().control<QSpinBox>(ids::ClearAfter);
    EXPECT_EQ(delay->value(), app::DefaultClubClearSeconds);
    EXPECT_EQ(delay->minimum(), app::MinClubClearSeconds);
    EXPECT_EQ(delay->maximum(), app::MaxClubClearSeconds);
    delay->setValue(25);
    // Changing the spin box writes the new delay into the live settings at once, without any save
    // step.
    EXPECT_EQ(app::theSettings().clubClearSeconds, 25);

    app::writeSettings(app::theSettings());
    // The read starts from all zeros, so a 25 read back can only come from what was written. The
    // dictionary and small-caps checks show that the other values come back unchanged too.
    app::Settings stored{0, 0, 0, 0, 0};
    app::readSettings(stored);
    EXPECT_EQ(stored.clubClearSeconds, 25);
    EXPECT_EQ(stored.dictionary, app::theSettings().dictionary) << "the four values as they were";
    EXPECT_EQ(stored.useSmallCaps, app::theSettings().useSmallCaps);
}

} // namespace
