// The main window on a desktop screen: the words in columns that read across
// as many as the list is wide enough for, the keys of the list's type size
// and their memory, a word's details beside the list on a wide window, and
// the size of a first start.
#include "AppTestSupport.h"

#include "app/MainWindow.h"
#include "app/WordDetails.h"
#include "app/WordDetailsPane.h"
#include "app/WordListLayout.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;

namespace {

// Long enough that one word takes the whole width of the narrowest list.
const std::vector<std::string> LongAndShortWords = {"ACT", "CAT", "COUNTERPRODUCTIVENESS", "DOG", "EMU",
                                                    "FIG", "GNU", "HAT", "ICE", "JAM", "KEG", "LOG"};

class WideWindow : public AppTest {
protected:
    void search(const QString& typed)
    {
        app::Dialog& main = mainWindow();
        main.control<QLineEdit>(ids::Input)->setText(typed);
        press(main, ids::Search);
    }
    // The window resized and its list laid out anew for the new width.
    void resizeTo(const QSize& size)
    {
        mainWindow().resize(size);
        QTRY_COMPARE(mainWindow().size(), size);
        list()->doItemsLayout();
        QCoreApplication::processEvents();
    }
    QListWidget* list() { return mainWindow().control<QListWidget>(ids::WordList); }
    QRect rectOf(int row) { return list()->visualRect(list()->model()->index(row, 0)); }
    // How many words the first row holds: those level with the first word.
    int wordsPerRow()
    {
        int count = 0;
        while (count < list()->count() && rectOf(count).top() == rectOf(0).top())
            ++count;
        return count;
    }
    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rectOf(row).center());
    }
    QString copied()
    {
        QApplication::clipboard()->clear();
        QTest::keySequence(list(), QKeySequence::Copy);
        return QApplication::clipboard()->text();
    }
    app::WordDetailsPane& pane() { return program_->mainWindow()->detailsPane(); }
};

// Wide, the words stand in rows that read across, as many to a row as fit
// beside each other, every column as wide as the widest word; narrow, one
// word a row. Selecting and copying go by the words, in list order.
TEST_F(WideWindow, WordsStandInColumnsAsManyAsTheListIsWideEnoughFor)
{
    app::Dialog& main = startShown(LongAndShortWords);
    search(QStringLiteral("*"));
    ASSERT_EQ(list()->count(), 12);

    resizeTo(main.templateSize());
    EXPECT_EQ(wordsPerRow(), 1) << "the longest word takes the narrowest list's whole width";
    EXPECT_GT(rectOf(1).top(), rectOf(0).top());
    // Wider than the list, it is scrolled to its end rather than cut short.
    int longest = QFontMetrics(list()->font()).horizontalAdvance(QStringLiteral("COUNTERPRODUCTIVENESS"));
    ASSERT_GT(longest, list()->viewport()->width());
    EXPECT_GE(list()->viewport()->width() + list()->horizontalScrollBar()->maximum(), longest);

    resizeTo(QSize(1400, 700));
    int perRow = wordsPerRow();
    int width = rectOf(0).width();
    EXPECT_GE(perRow, 3);
    EXPECT_EQ(perRow, list()->viewport()->width() / width) << "as many as fit";
    for (int row = 1; row < list()->count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rectOf(row).width(), width) << "every column as wide as the widest word";
        if (row % perRow == 0) {
            EXPECT_EQ(rectOf(row).left(), rectOf(0).left()) << "a new row starts at the left";
            EXPECT_GT(rectOf(row).top(), rectOf(row - 1).top());
        } else {
            EXPECT_EQ(rectOf(row).top(), rectOf(row - 1).top());
            EXPECT_EQ(rectOf(row).left(), rectOf(row - 1).right() + 1) << "across, column after column";
        }
    }

    // A click selects a word; the arrows move across a row, then on to the next.
    list()->setFocus();
    click(1);
    EXPECT_EQ(copied(), "CAT");
    QTest::keyClick(list(), Qt::Key_Right);
    EXPECT_EQ(list()->currentRow(), 2);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentRow(), 2 + perRow);
    list()->setCurrentRow(perRow - 1);
    QTest::keyClick(list(), Qt::Key_Right);
    EXPECT_EQ(list()->currentRow(), perRow) << "past a row's end to the next row's first";
    EXPECT_EQ(copied(), QString::fromStdString(LongAndShortWords[std::size_t(perRow)]));
    // Several, from two rows, copy in list order.
    click(perRow + 1);
    click(0, Qt::ControlModifier);
    EXPECT_EQ(copied(),
              QString::fromStdString(LongAndShortWords[0] + "\n" + LongAndShortWords[std::size_t(perRow) + 1]));
}

// Ctrl+Plus and Ctrl+Minus make the list's type larger and smaller within
// their bounds, from anywhere in the window, and Ctrl+0 brings back the
// window's own; the rows are measured anew, and the size is remembered.
TEST_F(WideWindow, TypeSizeKeysChangeTheListsTypeAndAreRemembered)
{
    app::Dialog& main = startShown(LongAndShortWords);
    search(QStringLiteral("*"));
    const qreal usual = main.font().pointSizeF();
    const int usualHeight = rectOf(0).height();
    auto points = [this] { return list()->font().pointSizeF(); };
    auto step = [usual](int steps) { return usual * (100 + app::ListTypeStepPercent * steps) / 100.0; };

    struct Press {
        const char* name;
        QWidget* (*where)(app::Dialog&);
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedStep;
    };
    auto inList = [](app::Dialog& window) -> QWidget* { return window.control(ids::WordList); };
    auto inInput = [](app::Dialog& window) -> QWidget* { return window.control(ids::Input); };
    const Press presses[] = {
        {"Ctrl+Plus in the list", inList, Qt::Key_Plus, Qt::ControlModifier, 1},
        {"Ctrl+= in the input", inInput, Qt::Key_Equal, Qt::ControlModifier, 2},
        {"the keypad's plus", inList, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},
        {"Ctrl+Minus", inInput, Qt::Key_Minus, Qt::ControlModifier, 2},
        {"the keypad's minus", inList, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {"Ctrl+0", inList, Qt::Key_0, Qt::ControlModifier, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        QWidget* target = p.where(main);
        target->setFocus();
        QTest::keyClick(target, p.key, p.modifiers);
        EXPECT_EQ(app::theSettings().listTypeSteps, p.expectedStep);
        EXPECT_DOUBLE_EQ(points(), step(p.expectedStep));
    }
    EXPECT_EQ(rectOf(0).height(), usualHeight) << "back at the usual size";

    for (int i = 0; i < 20; ++i)
        program_->mainWindow()->largerType().trigger();
    EXPECT_EQ(app::theSettings().listTypeSteps, app::LargestListTypeStep);
    EXPECT_DOUBLE_EQ(points(), usual * 2);
    EXPECT_GT(rectOf(0).height(), usualHeight * 3 / 2) << "the rows are measured in the new type";
    EXPECT_GE(rectOf(0).width(),
              QFontMetrics(list()->font()).horizontalAdvance(QStringLiteral("COUNTERPRODUCTIVENESS")));
    for (int i = 0; i < 20; ++i)
        program_->mainWindow()->smallerType().trigger();
    EXPECT_EQ(app::theSettings().listTypeSteps, app::SmallestListTypeStep);
    EXPECT_DOUBLE_EQ(points(), step(app::SmallestListTypeStep));
    EXPECT_EQ(list()->count(), 12) << "the words stay";

    // Kept beside the other settings, and the type is that size at the next start.
    program_->mainWindow()->largerType().trigger();
    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().listTypeSteps, app::SmallestListTypeStep + 1);
    program_.reset();
    ASSERT_EQ(start(), app::Program::Start::Running);
    EXPECT_DOUBLE_EQ(points(), step(app::SmallestListTypeStep + 1));
    program_.reset();

    // A stored step past the ends is the nearest end.
    writeSettingsFile("[General]\nListTypeSize=99\n");
    ASSERT_EQ(start(), app::Program::Start::Running);
    EXPECT_DOUBLE_EQ(points(), usual * 2);
}

// On a window wide enough the selected word's details stand beside the list,
// the same as the details window's, following the selection; narrower, the
// pane goes and the list has its room back.
TEST_F(WideWindow, DetailsStandBesideTheListOnAWideWindow)
{
    std::map<std::string, WordDefinitions> definitions;
    definitions["CAT"].senses = {{ItemKind::Noun, "feline mammal"}};
    definitions["ACT"].senses = {{ItemKind::Noun, "something done"}};
    installDefinitions(definitions);
    app::Dialog& main = startShown(UsaWords);
    search(QStringLiteral("*"));
    const app::DialogUnits& units = main.units();
    // What the window keeps beside the list's room, whatever its width.
    const int besideList = main.width() - main.placedGeometry(list()).width();

    resizeTo(QSize(units.x(app::DetailsPaneThresholdUnits) + besideList - 1, main.height()));
    EXPECT_FALSE(pane().isVisible()) << "just narrower than the threshold";
    int fullWidth = list()->width();

    resizeTo(QSize(units.x(app::DetailsPaneThresholdUnits) + besideList, main.height()));
    ASSERT_TRUE(pane().isVisible()) << "at the threshold";
    EXPECT_LT(list()->width(), fullWidth);
    EXPECT_GT(pane().x(), list()->geometry().right()) << "right of the list";
    EXPECT_LT(pane().geometry().right(), main.control(ids::Search)->x()) << "left of the buttons";
    EXPECT_EQ(pane().word(), "") << "no word selected yet";

    list()->setFocus();
    click(int(std::find(UsaWords.begin(), UsaWords.end(), "CAT") - UsaWords.begin()));
    app::WordDetails expected = app::wordDetails(theLexicon(), "CAT");
    EXPECT_EQ(pane().heading()->text(), "CAT");
    EXPECT_EQ(pane().hooks()->text(), expected.hooks);
    EXPECT_EQ(pane().anagrams()->text(), expected.anagrams);
    EXPECT_EQ(pane().definitions()->toPlainText(), expected.definitions);
    EXPECT_TRUE(expected.definitions.contains("feline mammal"));

    // The arrows move the selection, and the details with it.
    QTest::keyClick(list(), Qt::Key_Right);
    EXPECT_EQ(pane().heading()->text(), "CATS");
    EXPECT_EQ(pane().hooks()->text(), app::wordDetails(theLexicon(), "CATS").hooks);

    resizeTo(main.templateSize());
    EXPECT_FALSE(pane().isVisible());
    EXPECT_EQ(list()->geometry(), main.placedGeometry(list())) << "the list has its whole room back";
}

// The first start, with no place and size stored, takes most of the
// screen's height and a good part of its width, within the screen; on a
// screen smaller than the window's template, the template's size.
TEST(FirstStart, TakesMostOfTheScreensHeight)
{
    const QSize smallest(220, 380);
    struct Case {
        const char* name;
        QRect room; // the screen's available part
    };
    const Case cases[] = {
        {"a laptop", QRect(0, 0, 1280, 800)},
        {"a desktop", QRect(0, 0, 1920, 1080)},
        {"a desktop with a panel", QRect(0, 32, 1920, 1048)},
        {"a large screen", QRect(0, 0, 3840, 2160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSize size = app::firstStartSize(smallest, c.room);
        EXPECT_GE(size.height(), c.room.height() * 6 / 10);
        EXPECT_LE(size.height(), c.room.height() * 85 / 100);
        EXPECT_GE(size.width(), c.room.width() / 2);
        EXPECT_LE(size.width(), c.room.width() * 85 / 100);
    }
    EXPECT_EQ(app::firstStartSize(smallest, QRect(0, 0, 240, 320)), QSize(220, 380)) << "never below the template";
}

TEST_F(WideWindow, FirstStartOpensAtThatSizeOnTheScreen)
{
    app::Dialog& main = startShown(UsaWords);
    QRect room = main.screen()->availableGeometry();
    EXPECT_EQ(main.size(), app::firstStartSize(main.templateSize(), room));
    EXPECT_TRUE(room.contains(main.frameGeometry()));
}

} // namespace
