// The main window as a desktop user sees and drives it: what is visible of
// the count and the words, the keyboard, the clipboard and a larger window.
#include "AppTestSupport.h"

#include "app/HelpViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;

namespace {

// These tests show the main window on the desktop. Teardown closes any help viewer a test opened
// before the base teardown runs.
class DesktopWindow : public AppTest {
protected:
    void TearDown() override
    {
        app::closeHelp();
        AppTest::TearDown();
    }
    // The input is cleared first, so each pattern replaces the previous one instead of being
    // appended to it.
    void search(const QString& typed)
    {
        app::Dialog& main = mainWindow();
        main.control<QLineEdit>(ids::Input)->clear();
        typeInto(main, ids::Input, typed);
        press(main, ids::Search);
    }
    QListWidget* wordList() { return mainWindow().control<QListWidget>(ids::WordList); }
    QLabel* countLabel() { return mainWindow().control<QLabel>(ids::Count); }
    QStringList shown() { return listed(mainWindow(), ids::WordList); }

    // The label's text whole on one line inside the label's own rectangle,
    // which lies inside the window and clear of the Search button beside it.
    void expectCountShownWhole()
    {
        QLabel* label = countLabel();
        QRect inside = label->contentsRect();
        QFontMetrics metrics(label->font());
        // Measured with word wrap inside the label's width, text that would break onto a second
        // line gives a taller rectangle, and the height check below catches it.
        QRect needed = metrics.boundingRect(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), inside.width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), inside.height()) << "on one line: " << label->text().toStdString();
        EXPECT_LE(metrics.height(), inside.height());
        EXPECT_TRUE(mainWindow().rect().contains(label->geometry()));
        // The count label must also sit inside the window without overlapping the Search button.
        EXPECT_FALSE(label->geometry().intersects(mainWindow().control(ids::Search)->geometry()));
        EXPECT_TRUE(label->isVisible());
    }

    // The row's text is drawn whole: not elided, as wide as its text, and
    // within the width the list can be scrolled across.
    void expectRowReadable(int row)
    {
        QListWidget* list = wordList();
        QModelIndex index = list->model()->index(row, 0);
        QString text = index.data().toString();
        QRect rect = list->visualRect(index);
        // visualRect is in viewport coordinates, so the scroll value is added to get the row's
        // place in the whole content. For example, with a 200-pixel viewport and a scroll maximum
        // of 100, 300 pixels are reachable. A row at 4 with the scroll at 0 and 250 pixels of text
        // ends at 254, which fits.
        int textWidth = QFontMetrics(list->font()).horizontalAdvance(text);
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
        EXPECT_GE(rect.width(), textWidth) << text.toStdString();
        int reachable = list->viewport()->width() + list->horizontalScrollBar()->maximum();
        EXPECT_GE(reachable, rect.left() + list->horizontalScrollBar()->value() + textWidth) << text.toStdString();
    }

    // The row under a point just inside the viewport's top-left corner is the topmost visible row.
    int firstVisibleRow() { return wordList()->indexAt(QPoint(2, 2)).row(); }
};

TEST_F(DesktopWindow, CountShowsWholeOnOneLineUpTo4000Words)
{
    startShown(threeLetterWords());
    for (const char* typed : {"AA?", "A??", "???"}) { // 16, 256 and 4000 of 4096 words
        SCOPED_TRACE(typed);
        search(QString::fromLatin1(typed));
        expectCountShownWhole();
    }
    EXPECT_EQ(countLabel()->text(), "Number of words: 4000 of 4,096");
}

TEST_F(DesktopWindow, CountShowsWholeAtALargerDesktopFont)
{
    QFont desktop = QApplication::font();
    QFont large = desktop;
    // The desktop font is doubled before start, so the window must be built from the font. Its
    // minimum size must then exceed 1.5 times the normal one in both directions.
    large.setPointSizeF(desktop.pointSizeF() * 2);
    QApplication::setFont(large);
    startShown(threeLetterWords());
    search(QStringLiteral("???"));
    expectCountShownWhole();
    QSize grown = mainWindow().minimumSize();
    // The program is dropped and the font restored before the second start, so the comparison
    // window is built at the normal font.
    program_.reset();
    QApplication::setFont(desktop);

    start();
    QSize normal = mainWindow().minimumSize();
    EXPECT_GT(grown.width(), normal.width() * 3 / 2) << "the window scales with the desktop font";
    EXPECT_GT(grown.height(), normal.height() * 3 / 2);
}

TEST_F(DesktopWindow, NewListOpensAtItsFirstWord)
{
    startShown(threeLetterWords());
    search(QStringLiteral("???"));
    QListWidget* list = wordList();
    // Clicking a row gives the list the focus and a current item, so End scrolls to the last word.
    // Anything past row 3000 proves the list really scrolled.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QTest::keyClick(list, Qt::Key_End);
    QCoreApplication::processEvents();
    ASSERT_GT(firstVisibleRow(), 3000) << "scrolled to the end";

    search(QStringLiteral("P??"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown().size(), 256);
    EXPECT_EQ(firstVisibleRow(), 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(DesktopWindow, LongWordsAreShownWhole)
{
    app::Dialog& main = startShown({"AWARENESS", "COUNTERPRODUCTIVENESS", "KINDNESS", "NESS",
                                    "UNSELFCONSCIOUSNESS", "WEAKNESS", "ZEALOUSNESS"});
    // Each of the seven rows is checked in both sort orders, so a row is judged whether or not the
    // longest word comes first.
    for (int sort : {1, 0}) { // by length the longest is first; in the alphabet it is not
        SCOPED_TRACE(sort);
        choose(main, ids::SortType, sort);
        search(QStringLiteral("*NESS"));
        QCoreApplication::processEvents();
        ASSERT_EQ(shown().size(), 7);
        for (int row = 0; row < 7; ++row)
            expectRowReadable(row);
    }
}

TEST_F(DesktopWindow, EnterSearchesAndTabMovesOn)
{
    app::Dialog& main = startShown(UsaWords);
    auto* input = main.control<QLineEdit>(ids::Input);
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("CAT*"));
    // Return in the input runs the search; in the USA words, CAT* finds CAT and CATS.
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringList({"CAT", "CATS"}));

    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), main.control(ids::SearchType));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), input);

    // Escape in the input neither posts a quit nor hides the main window.
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(app::quitPosted()) << "Escape never closes the program's own window";
    EXPECT_TRUE(main.isVisible());
}

struct MnemonicCase {
    const char* name;
    Qt::Key key;
    // A case of 0 would expect no control to take the focus.
    int focusedControl; // the control that takes the focus, or 0
};
// gtest prints each case by its name instead of its raw bytes.
void PrintTo(const MnemonicCase& c, std::ostream* out) { *out << c.name; }

class Mnemonics : public DesktopWindow, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(Mnemonics, LabelLetterMovesTheFocusToItsControl)
{
    app::Dialog& main = startShown(UsaWords);
    // Fit: the small-caps box takes the focus only when enabled, the board only when shown.
    choose(main, ids::SearchType, 3);
    // The focus starts on the Search button, so a move to any control listed below shows up.
    main.control(ids::Search)->setFocus();
    // Alt and the letter go to the window, not to a control, just as a user's key press would.
    QTest::keyClick(&main, GetParam().key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), main.control(GetParam().focusedControl));
}

INSTANTIATE_TEST_SUITE_P(Cases, Mnemonics,
                         ::testing::Values(MnemonicCase{"Input", Qt::Key_I, ids::Input},
                                           MnemonicCase{"SearchType", Qt::Key_T, ids::SearchType},
                                           MnemonicCase{"SortBy", Qt::Key_B, ids::SortType},
                                           MnemonicCase{"Dictionary", Qt::Key_D, ids::Dictionary},
                                           MnemonicCase{"Board", Qt::Key_O, ids::Board}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopWindow, ButtonAndBoxLettersActWithAlt)
{
    app::Dialog& main = startShown(UsaWords);
    main.control(ids::Input)->setFocus();
    typeInto(main, ids::Input, QStringLiteral("C?T"));
    // A button pressed by its letter shows itself pressed for a moment first.
    QTest::keyClick(&main, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(shown(), QStringList({"CAT", "COT", "CUT"}));

    // Alt+L clears both the list and the input.
    QTest::keyClick(&main, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(shown().isEmpty());
    EXPECT_EQ(main.control<QLineEdit>(ids::Input)->text(), "");

    // With search type 1 chosen, Alt+C ticks the small-caps box.
    choose(main, ids::SearchType, 1);
    QTest::keyClick(&main, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(main.control<QCheckBox>(ids::SmallCaps)->isChecked());

    // Each letter opens a modal window whose title is checked. The handler tries Escape and closes
    // the window itself if Escape fails, so the loop cannot hang on an open window.
    for (auto [key, title] : {std::pair{Qt::Key_J, "Word Judge"}, std::pair{Qt::Key_A, "About Pocket Tessaro"},
                              std::pair{Qt::Key_N, "Conditions"}}) {
        SCOPED_TRACE(title);
        // The main window is made active again each round, so the next Alt key reaches it after
        // the previous window has closed.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QString opened;
        bool closedByEscape = false;
        whenModalOpens([&](QWidget* window) {
            opened = window->windowTitle();
            QTest::keyClick(window, Qt::Key_Escape);
            closedByEscape = !window->isVisible();
            if (!closedByEscape)
                window->close();
        });
        QTest::keyClick(&main, key, Qt::AltModifier);
        QTRY_COMPARE(opened, QString::fromLatin1(title));
        EXPECT_TRUE(closedByEscape) << "Escape closes the window";
    }
}

TEST_F(DesktopWindow, HelpOpensWithAltAndClosesWithEscape)
{
    // The two help pages are copied from the source tree into the share directory, so the viewer
    // has pages to open.
    for (const char* page : {app::SearchHelpFile, app::JudgeHelpFile})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_HELP_SOURCE "/") + QLatin1String(page),
                                QString::fromStdString(share() + "/" + page)));
    app::Dialog& main = startShown(UsaWords);
    main.control(ids::Input)->setFocus();
    QTest::keyClick(&main, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(app::helpViewer() != nullptr);
    QTextBrowser* viewer = app::helpViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    // The viewer is activated so that Escape is delivered to it rather than to the main window.
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(DesktopWindow, CopiesTheSelectedWordsOrAllOfThem)
{
    app::Dialog& main = startShown(UsaWords);
    search(QStringLiteral("C?T*")); // CAT CATS COT CUT
    QListWidget* list = wordList();
    auto rowCentre = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    // A click on row 0 and a Shift+click on row 1 select the range, so the copy gives CAT and
    // CATS.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(1));
    QApplication::clipboard()->clear();
    QTest::keySequence(list, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "CAT\nCATS");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
    // The selection is made in the order 0, 3, 2, but the copy still follows list order.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    QTest::keySequence(list, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "CAT\nCOT\nCUT") << "in list order, one a line";

    // The context menu, as the right mouse button opens it.
    auto openMenu = [list] {
        QStringList entries;
        QTimer::singleShot(50, [&entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    entries << action->text() + (action->isEnabled() ? "" : " (off)");
                menu->close();
            }
        });
        emit list->customContextMenuRequested(QPoint(5, 5));
        return entries;
    };
    EXPECT_EQ(openMenu(), QStringList({"Define", "", "Copy", "Copy All", "Save List...", "", "Show hooks", "Show ranks",
                                       "Alphagrams", "Mark one side's words (off)", "", "Quiz...", "Card Box..."}));
    // Copy All is found among the list's own actions and triggered directly. It copies all four
    // rows whatever is selected.
    QAction* copyAll = nullptr;
    for (QAction* action : list->actions())
        if (action->text() == "Copy All")
            copyAll = action;
    ASSERT_NE(copyAll, nullptr);
    copyAll->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "CAT\nCATS\nCOT\nCUT");

    // After Clear, only Show hooks, Show ranks, Alphagrams and Card Box stay enabled.
    press(main, ids::Clear);
    EXPECT_EQ(openMenu(), QStringList({"Define (off)", "", "Copy (off)", "Copy All (off)", "Save List... (off)", "",
                                       "Show hooks", "Show ranks", "Alphagrams", "Mark one side's words (off)", "",
                                       "Quiz... (off)", "Card Box..."}))
        << "nothing to copy, save, define or quiz on; no sides to mark in the USA list; the card box is always there";
}

// On a screen much larger than the pocket one, the first start opens at a
// size a desktop user can work in: a list of at least 20 rows, on the screen.
TEST_F(DesktopWindow, FirstStartShowsAtLeastTwentyRowsOnTheScreen)
{
    app::Dialog& main = startShown(threeLetterWords());
    typeInto(main, ids::Input, QStringLiteral("???"));
    press(main, ids::Search);
    auto* list = main.control<QListWidget>(ids::WordList);
    ASSERT_GT(list->count(), 20);
    QTRY_VERIFY(list->viewport()->height() > 0);
    int rowHeight = list->visualItemRect(list->item(0)).height();
    ASSERT_GT(rowHeight, 0);
    // At least 20 whole rows must fit in the viewport: a 420-pixel viewport with 20-pixel rows
    // holds 21. The whole frame must also lie within the screen's available area.
    EXPECT_GE(list->viewport()->height() / rowHeight, 20);
    EXPECT_TRUE(main.screen()->availableGeometry().contains(main.frameGeometry()));
}

TEST_F(DesktopWindow, LargerWindowGrowsTheInputAndListAndKeepsTheButtonsRight)
{
    app::Dialog& main = startShown(UsaWords);
    QSize smallest = main.templateSize();
    EXPECT_EQ(main.minimumSize(), smallest) << "never smaller than the template";
    main.resize(smallest);
    QTRY_COMPARE(main.size(), smallest);
    EXPECT_GT(main.maximumWidth(), smallest.width()) << "the user may make it larger";
    EXPECT_GT(main.maximumHeight(), smallest.height());
    auto rectOf = [&main](int id) { return main.control(id)->geometry(); };
    QRect input = rectOf(ids::Input), list = rectOf(ids::WordList), search = rectOf(ids::Search),
          about = rectOf(ids::About), count = rectOf(ids::Count), board = rectOf(ids::Board),
          conditions = rectOf(ids::ConditionsShown);

    // Growing by 200 by 150 widens the input, count, board and conditions by 200. The list grows
    // by 200 by 150, while Search and About move 200 right.
    main.resize(smallest + QSize(200, 150));
    QTRY_COMPARE(main.size(), smallest + QSize(200, 150));
    EXPECT_EQ(rectOf(ids::Input), input.adjusted(0, 0, 200, 0));
    EXPECT_EQ(rectOf(ids::WordList), list.adjusted(0, 0, 200, 150));
    EXPECT_EQ(rectOf(ids::Search), search.translated(200, 0));
    EXPECT_EQ(rectOf(ids::About), about.translated(200, 0));
    EXPECT_EQ(rectOf(ids::Count), count.adjusted(0, 0, 200, 0));
    EXPECT_EQ(rectOf(ids::Board), board.adjusted(0, 0, 200, 0));
    EXPECT_EQ(rectOf(ids::ConditionsShown), conditions.adjusted(0, 0, 200, 0));

    // An attempt to shrink below the template leaves the window at no less than the template's
    // size.
    main.resize(smallest - QSize(50, 50));
    QCoreApplication::processEvents();
    EXPECT_GE(main.width(), smallest.width()) << "never below the template's size";
    EXPECT_GE(main.height(), smallest.height());
}

TEST_F(DesktopWindow, SizeAndPlaceAreRememberedBesideTheFourSettings)
{
    app::Dialog& main = startShown(UsaWords);
    QSize larger = main.size() + QSize(120, 80);
    main.resize(larger);
    QTRY_COMPARE(main.size(), larger);
    // The close is queued with a zero-delay timer, so it runs inside run()'s event loop, which
    // then returns 0.
    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    app::Settings stored = storedSettings();
    // The four settings come back as the session left them: dictionary 1 and the others 0. A
    // window geometry is stored beside them.
    EXPECT_EQ(stored.dictionary, 1);
    EXPECT_EQ(stored.searchType, 0);
    EXPECT_EQ(stored.sortType, 0);
    EXPECT_EQ(stored.useSmallCaps, 0);
    EXPECT_FALSE(app::readWindowGeometry().isEmpty());

    program_.reset();
    ASSERT_EQ(start(), app::Program::Start::Running);
    // After a restart, the stored geometry brings the window back at its enlarged size.
    EXPECT_EQ(mainWindow().size(), larger);
}

} // namespace
