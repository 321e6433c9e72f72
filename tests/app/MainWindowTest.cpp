#include "AppTestSupport.h"

#include "app/ConditionsWindow.h"
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"
#include "search/FitSearch.h"
#include "search/SearchInput.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;
namespace conditions_ids = tessaro::app::conditions_window;

namespace {

// What a user types into the conditions window; 0 leaves a length free.
struct Conditions {
    int least = 0;
    int most = 0;
    const char* with = "";
    const char* without = "";
};

class MainWindow : public AppTest {
protected:
    void search(const QString& typed)
    {
        app::Dialog& main = mainWindow();
        main.control<QLineEdit>(ids::Input)->clear();
        typeInto(main, ids::Input, typed);
        press(main, ids::Search);
    }
    void fitSearch(const QString& rack, const QString& board)
    {
        mainWindow().control<QLineEdit>(ids::Board)->clear();
        typeInto(mainWindow(), ids::Board, board);
        search(rack);
    }
    // Typed into the conditions window as a user does, then OK (or Cancel).
    void setConditions(const Conditions& c, int button = conditions_ids::Accept)
    {
        whenModalOpens([this, c, button](QWidget* window) {
            auto* dialog = qobject_cast<app::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Conditions");
            dialog->control<QSpinBox>(conditions_ids::MinLength)->setValue(c.least);
            dialog->control<QSpinBox>(conditions_ids::MaxLength)->setValue(c.most);
            for (auto [id, letters] : {std::pair{conditions_ids::Include, c.with},
                                       std::pair{conditions_ids::Exclude, c.without}}) {
                auto* edit = dialog->control<QLineEdit>(id);
                edit->clear();
                // Keys type ASCII; anything else comes as a paste does.
                QString text = QString::fromLatin1(letters);
                if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
                    typeInto(*dialog, id, text);
                else
                    edit->insert(text);
            }
            press(*dialog, button);
            if (dialog->isVisible()) // a fault keeps it open; the user gives up
                press(*dialog, app::CancelCommand);
        });
        press(mainWindow(), ids::Conditions);
    }
    QString conditionsShown() { return labelText(mainWindow(), ids::ConditionsShown); }
    QStringList shown() { return listed(mainWindow(), ids::WordList); }
    QString count() { return labelText(mainWindow(), ids::Count); }
    QString input() { return mainWindow().control<QLineEdit>(ids::Input)->text(); }
};

enum Type { Pattern = 0, Anagram = 1, Build = 2, Fit = 3 };
enum Sort { Alphabet = 0, Length = 1, Probability = 2 };

struct SearchCase {
    const char* name;
    Type type;
    Sort sort;
    bool smallCaps;
    const char* typed;
    QStringList expected;
    const char* board = "";
};
// Test names show the case, not its bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }


class Searches : public MainWindow, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Searches, ShowTheWordsAndTheirCount)
{
    const SearchCase& c = GetParam();
    app::Dialog& main = startRunning(); // the USA words
    choose(main, ids::SearchType, c.type);
    choose(main, ids::SortType, c.sort);
    if (c.smallCaps)
        press(main, ids::SmallCaps);
    EXPECT_EQ(main.control(ids::Board)->isVisible(), c.type == Fit);
    if (c.type == Fit)
        typeInto(main, ids::Board, QString::fromLatin1(c.board));
    search(QString::fromLatin1(c.typed));

    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(count(), QStringLiteral("Number of words: %1").arg(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Searches,
    ::testing::Values(
        SearchCase{"PatternBlank", Pattern, Alphabet, false, "C?T", {"CAT", "COT", "CUT"}},
        SearchCase{"PatternPrefixTypedInLowerCase", Pattern, Alphabet, false, "cat*", {"CAT", "CATS"}},
        SearchCase{"PatternSpacesIgnored", Pattern, Alphabet, false, " C A T * ", {"CAT", "CATS"}},
        SearchCase{"PatternSuffix", Pattern, Alphabet, false, "*S", {"ACTS", "CATS"}},
        SearchCase{"PatternSet", Pattern, Alphabet, false, "C[AO]T", {"CAT", "COT"}},
        SearchCase{"PatternByLength", Pattern, Length, false, "*T*", {"ACTS", "CATS", "SCAT", "TACT", "ACT", "CAT",
                                                                      "COT", "CUT", "TAT", "AT", "TA"}},
        SearchCase{"AnagramRack", Anagram, Alphabet, false, "TAC", {"ACT", "CAT"}},
        SearchCase{"AnagramBlank", Anagram, Alphabet, false, "TA?", {"ACT", "CAT", "TAT"}},
        SearchCase{"AnagramBlankSmallCaps", Anagram, Alphabet, true, "TA?", {"AcT", "cAT", "TAt"}},
        SearchCase{"AnagramOpenSmallCaps", Anagram, Alphabet, true, "CT*",
                   {"aCT", "aCTs", "CaT", "CaTs", "CoT", "CuT", "sCaT", "TaCt"}},
        SearchCase{"Build", Build, Alphabet, false, "TAC", {"A", "ACT", "AT", "CAT", "TA"}},
        SearchCase{"BuildByLength", Build, Length, false, "TAC", {"ACT", "CAT", "AT", "TA", "A"}},
        SearchCase{"BuildSmallCaps", Build, Alphabet, true, "T?", {"a", "aT", "Ta"}},
        // Fit: the board's letters stay put, the rest comes from the rack.
        SearchCase{"FitRack", Fit, Alphabet, false, "TA", {"CAT"}, "C*"},
        SearchCase{"FitBoardTypedInLowerCaseWithSpaces", Fit, Alphabet, false, "t a", {"CAT"}, "c *"},
        SearchCase{"FitBlank", Fit, Alphabet, false, "T?", {"CAT", "COT", "CUT"}, "C*"},
        SearchCase{"FitBlankSmallCaps", Fit, Alphabet, true, "T?", {"CaT", "CoT", "CuT"}, "C*"},
        SearchCase{"FitTakesATile", Fit, Alphabet, false, "S", {"CATS"}, "CAT*"},
        SearchCase{"FitSetFromTheRack", Fit, Alphabet, false, "TAC", {"CAT", "TAT"}, "?[AO]T"},
        SearchCase{"FitByLength", Fit, Length, false, "SA?", {"SCAT", "ACT", "CAT", "TAT", "AT"}, "*T"}),
    [](const auto& info) { return std::string(info.param.name); });

// A question holding a character no word holds (a "." or "_" meant as a
// wildcard) gets the hint after the words; one of letters and wildcards alone
// does not, nor does a search that finds words.
TEST_F(MainWindow, NoMatchSaysSoAndLeavesTheListEmpty)
{
    app::Dialog& main = startRunning();
    struct NoMatch {
        Type type;
        const char* typed;
        const char* board;
        bool hint;
    };
    const QString nothing = QStringLiteral("There are no matching words.");
    const QString hinted = nothing + QStringLiteral("\n? stands for one letter, * for any run of letters");
    for (const NoMatch& c : {NoMatch{Pattern, "", "", false}, NoMatch{Pattern, "   ", "", false},
                             NoMatch{Pattern, "QZX*", "", false}, NoMatch{Pattern, "[AB]Q", "", false},
                             NoMatch{Pattern, "ZZZ", "", false}, NoMatch{Pattern, "c.t", "", true},
                             NoMatch{Pattern, "C_T", "", true}, NoMatch{Anagram, "RETAIN_", "", true},
                             NoMatch{Anagram, "TA.", "", true}, NoMatch{Fit, "TA", "C_", true},
                             NoMatch{Fit, "T.", "C*", true}, NoMatch{Fit, "ZZ", "C*", false}}) {
        SCOPED_TRACE(c.typed);
        choose(main, ids::SearchType, c.type);
        // Words on show beforehand: S fits CAT*, and CAT* finds CAT as a pattern and as a rack.
        fitSearch(c.type == Fit ? QStringLiteral("S") : QStringLiteral("CAT*"), QStringLiteral("CAT*"));
        ASSERT_FALSE(shown().isEmpty());
        boxes_.clear();

        fitSearch(QString::fromLatin1(c.typed), QString::fromLatin1(c.board));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, c.hint ? hinted : nothing);
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes_[0].caption, "Pocket Tessaro");
        EXPECT_EQ(boxes_[0].owner, &main);
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(count(), "Number of words: 0");
    }
}

// Fit with no board has nothing to fit to: the missing board is named, not
// passed off as a search that found nothing.
TEST_F(MainWindow, FitWithAnEmptyBoardNamesIt)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Fit);
    for (const char* board : {"", "   "}) {
        fitSearch(QStringLiteral("TA"), QStringLiteral("C*")); // words on show beforehand
        ASSERT_EQ(shown(), QStringList({"CAT"}));
        boxes_.clear();

        fitSearch(QStringLiteral("TA"), QString::fromLatin1(board));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "Fit needs a rack and a board pattern: type the board's squares in Board.");
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(shown().isEmpty());
    }
}

// A box sizes itself to its text; the shortest ("Missing ]") must still leave
// the window manager room for the whole caption.
TEST_F(MainWindow, AMessageBoxIsWideEnoughForItsCaption)
{
    startRunning();
    int width = 0;
    int room = 0;
    onBox_ = [&](QMessageBox& box) {
        box.show(); // a box works out its size as it shows
        width = box.width();
        room = app::captionRoom(box.windowTitle());
        box.hide();
    };
    search(QStringLiteral("C[AO"));
    ASSERT_EQ(boxes_.size(), 1u);
    ASSERT_EQ(boxes_[0].text, "Missing ]");
    EXPECT_GE(width, room);
}

// A pattern the matcher cannot compile is named by the matcher's own text,
// never passed off as a pattern that matches nothing; racks take no pattern.
TEST_F(MainWindow, MalformedPatternShowsTheMatchersFault)
{
    startRunning();
    struct Fault {
        const char* typed;
        const char* text;
    };
    for (Fault fault : {Fault{"C[AO", "Missing ]"}, Fault{"\\(CAT", "Unmatched \\("}}) {
        SCOPED_TRACE(fault.typed);
        search(QStringLiteral("CAT*")); // words on show beforehand
        ASSERT_FALSE(shown().isEmpty());
        boxes_.clear();

        search(QString::fromLatin1(fault.typed));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, fault.text);
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes_[0].owner, &mainWindow());
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(count(), "Number of words: 0");
    }
    choose(mainWindow(), ids::SearchType, Anagram);
    boxes_.clear();
    search(QStringLiteral("C[AO"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "There are no matching words.");
    // A "*" in a rack to build from is no tile: refused, not passed over.
    choose(mainWindow(), ids::SearchType, Build);
    boxes_.clear();
    search(QStringLiteral("CA*"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(MsgBuildStar));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MainWindow, RefusedSearchStopsWithTheMessageAndShowsNoWords)
{
    startRunning();
    // A budget too small for any walk stands in for an input too complex for
    // the real one; the window must not show part of what the search found.
    struct LowLimit {
        std::uint64_t saved = searchWorkLimit;
        LowLimit() { searchWorkLimit = 3; }
        ~LowLimit() { searchWorkLimit = saved; }
    };
    for (Type type : {Pattern, Anagram, Build}) {
        SCOPED_TRACE(int(type));
        choose(mainWindow(), ids::SearchType, type);
        // Words on show beforehand; a rack to build from takes no "*".
        search(type == Build ? QStringLiteral("CATS") : QStringLiteral("CAT*"));
        ASSERT_FALSE(shown().isEmpty());
        boxes_.clear();

        LowLimit low;
        search(QStringLiteral("???"));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "This input is too complex to search.");
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes_[0].caption, "Pocket Tessaro");
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(count(), "Number of words: 0");
    }
}

TEST_F(MainWindow, ShowsAtMost4000Words)
{
    // 4096 three-letter words, and longer ones that the graph reaches late.
    std::vector<std::string> words = threeLetterWords();
    words.insert(words.end(), {"PPPP", "PPPPP"});
    install("NA.wgd", words);
    ASSERT_EQ(start(), app::Program::Start::Running);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    QCoreApplication::processEvents(); // nothing left to paint before the search

    // A search paints the list once, when it is full.
    struct PaintWatch : QObject {
        QListWidget* list;
        std::vector<int> rowsAtPaint;
        explicit PaintWatch(QListWidget* l) : list(l) { list->viewport()->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                rowsAtPaint.push_back(list->count());
            return false;
        }
    } watch(mainWindow().control<QListWidget>(ids::WordList));
    search(QStringLiteral("???"));
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.rowsAtPaint, std::vector<int>({4000})) << "painted once, filled";

    QStringList words4000 = shown();
    ASSERT_EQ(words4000.size(), 4000);
    EXPECT_EQ(words4000.front(), "AAA");
    EXPECT_EQ(words4000[100], "AGE");
    EXPECT_EQ(words4000.back(), "PJP"); // the 4000th in graph order
    EXPECT_EQ(count(), "Number of words: 4000 of 4,096");
    EXPECT_TRUE(mainWindow().control(ids::WordList)->updatesEnabled());

    // Longest first keeps the longest words of the whole answer.
    choose(mainWindow(), ids::SortType, Length);
    search(QStringLiteral("*"));
    QStringList longest = shown();
    ASSERT_EQ(longest.size(), 4000);
    EXPECT_EQ(longest[0], "PPPPP");
    EXPECT_EQ(longest[1], "PPPP");
    EXPECT_EQ(longest[2], "AAA");
    EXPECT_EQ(count(), "Number of words: 4000 of 4,098");
    // The longer count stays whole on its one line.
    auto* label = mainWindow().control<QLabel>(ids::Count);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
}

// The words on show follow a new order at once; the search they answer is
// the one asked, not whatever the input holds since.
TEST_F(MainWindow, NewSortOrderShowsTheWordsAtOnce)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Build);
    search(QStringLiteral("TAC"));
    QStringList alphabetical = {"A", "ACT", "AT", "CAT", "TA"};
    ASSERT_EQ(shown(), alphabetical);
    typeInto(main, ids::Input, QStringLiteral("S"));

    choose(main, ids::SortType, Length);
    EXPECT_EQ(shown(), QStringList({"ACT", "CAT", "AT", "TA", "A"}));
    EXPECT_EQ(input(), "TACS");
    choose(main, ids::SortType, Alphabet);
    EXPECT_EQ(shown(), alphabetical);
    EXPECT_TRUE(boxes_.empty());
}

// The window's most probable words are the core's, cut lists included.
TEST_F(MainWindow, ProbabilityOrderIsTheCores)
{
    struct OrderCase {
        const char* name;
        std::vector<std::string> words;
        Type type;
        const char* typed;
        const char* count;
    };
    std::vector<std::string> many = threeLetterWords();
    for (const OrderCase& c : {OrderCase{"fixture", UsaWords, Pattern, "*T*", "Number of words: 11"},
                               OrderCase{"rack", UsaWords, Build, "TACS", "Number of words: 8"},
                               OrderCase{"cut at 4000", many, Pattern, "???", "Number of words: 4000 of 4,096"}}) {
        SCOPED_TRACE(c.name);
        program_.reset();
        install("NA.wgd", c.words);
        ASSERT_EQ(start(), app::Program::Start::Running);
        app::Dialog& main = mainWindow();
        auto* sort = main.control<QComboBox>(ids::SortType);
        ASSERT_EQ(sort->count(), 3);
        EXPECT_EQ(sort->itemText(2), "Probability");
        choose(main, ids::SearchType, c.type);
        choose(main, ids::SortType, Probability);
        EXPECT_EQ(app::theSettings().sortType, 2);
        search(QString::fromLatin1(c.typed));

        auto coreAnswer = [&c](std::int32_t order) {
            ResultList list(2000, 4096);
            runSearch(theLexicon(), c.type, order, 0, c.typed, list);
            QStringList words;
            for (std::int32_t i = 0; i < resultCount(list); ++i)
                words << QString::fromLatin1(wordAt(list, i));
            return words;
        };
        QStringList expected = coreAnswer(SortByProbability);
        ASSERT_NE(expected, coreAnswer(SortByGraph)) << "the case must tell the orders apart";
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(count(), c.count);
    }
}

TEST_F(MainWindow, StoredProbabilityOrderIsSelectedAndKept)
{
    writeSettingsFile("[General]\nSortType=2\n");
    app::Dialog& main = startRunning();
    EXPECT_EQ(main.control<QComboBox>(ids::SortType)->currentText(), "Probability");
    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().sortType, 2);
}

// "Show hooks" relabels the words on show at once, keeps them selected, copies
// the bare words, and is remembered beside the other settings.
TEST_F(MainWindow, ShowHooksPutsEachWordBetweenItsHooks)
{
    writeSettingsFile("[General]\nDictionary=1\nSearchType=0\nSortType=1\nUseSmallCaps=1\n");
    app::Dialog& main = startRunning();
    search(QStringLiteral("?A*")); // longest first: CATS TACT CAT TAT TA
    auto* list = main.control<QListWidget>(ids::WordList);
    QAction* hooks = nullptr;
    for (QAction* action : list->actions())
        if (action->text() == "Show hooks")
            hooks = action;
    ASSERT_NE(hooks, nullptr);
    ASSERT_TRUE(hooks->isCheckable());
    EXPECT_FALSE(hooks->isChecked());
    list->item(2)->setSelected(true);

    // Ctrl+H from anywhere in the window, as from the list's context menu.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(main.control(ids::Input), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(hooks->isChecked());
    EXPECT_EQ(shown(), QStringList({"- CATS -", "- TACT -", "s CAT s", "- TAT -", "- TA t"}));
    EXPECT_TRUE(list->item(2)->isSelected());
    list->setFocus();
    QTest::keySequence(list, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "CAT");
    search(QStringLiteral("AC?")); // a new search shows its words with hooks too
    EXPECT_EQ(shown(), QStringList({"t ACT s"}));

    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    app::Settings stored = storedSettings();
    EXPECT_EQ(stored.showHooks, 1);
    EXPECT_EQ(stored.sortType, 1);
    EXPECT_EQ(stored.useSmallCaps, 1);

    program_.reset();
    ASSERT_EQ(start(), app::Program::Start::Running);
    search(QStringLiteral("C?T"));
    EXPECT_EQ(shown(), QStringList({"s CAT s", "- COT -", "- CUT -"}));
    for (QAction* action : mainWindow().control(ids::WordList)->actions())
        if (action->text() == "Show hooks") {
            EXPECT_TRUE(action->isChecked());
            action->trigger();
        }
    EXPECT_EQ(shown(), QStringList({"CAT", "COT", "CUT"}));
    EXPECT_EQ(app::theSettings().showHooks, 0);
}

TEST_F(MainWindow, ClearEmptiesInputListAndCount)
{
    startRunning();
    search(QStringLiteral("C?T"));
    ASSERT_EQ(shown().size(), 3);

    press(mainWindow(), ids::Clear);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(count(), "Number of words: 0");
    EXPECT_EQ(input(), "");
}

TEST_F(MainWindow, InputTakesCapitalsAndAtMost127Characters)
{
    app::Dialog& main = startRunning();
    typeInto(main, ids::Input, QString(130, QLatin1Char('a')));
    EXPECT_EQ(input(), QString(127, QLatin1Char('A')));

    // Spaces are dropped before the search, so they are not counted.
    auto* edit = main.control<QLineEdit>(ids::Input);
    edit->clear();
    QString spaced = QStringLiteral("? ").repeated(127);
    typeInto(main, ids::Input, spaced + QStringLiteral("??"));
    EXPECT_EQ(input(), spaced);
    // A paste that would go past the limit is not taken, never cut.
    edit->clear();
    edit->insert(QStringLiteral("C A T"));
    edit->insert(QString(125, QLatin1Char('?')));
    EXPECT_EQ(input(), QStringLiteral("C A T"));

    // Text put in past the edit is refused whole, as the command line refuses it.
    boxes_.clear();
    edit->setText(QStringLiteral("C ") + QString(127, QLatin1Char('?')));
    press(main, ids::Search);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(MsgInputTooLong));
    EXPECT_TRUE(shown().isEmpty());
}

// A search that ran out of its budget while counting past a full list shows
// its first words and says the count is only a lower bound.
TEST_F(MainWindow, ACountThatStoppedSaysAtLeast)
{
    install("NA.wgd", threeLetterWords()); // 4096 words
    ASSERT_EQ(start(), app::Program::Start::Running);
    // With a condition the count past the list reads word by word, so the
    // last of the budget goes on counting, long after the list is full.
    setConditions({0, 3});
    search(QStringLiteral("???"));
    ASSERT_EQ(count(), "Number of words: 4000 of 4,096");
    const std::uint64_t needed = searchWork.spent;
    struct LowLimit {
        std::uint64_t saved = searchWorkLimit;
        explicit LowLimit(std::uint64_t limit) { searchWorkLimit = limit; }
        ~LowLimit() { searchWorkLimit = saved; }
    } low(needed - 1);
    search(QStringLiteral("???"));
    EXPECT_EQ(shown().size(), 4000);
    QRegularExpressionMatch stopped = QRegularExpression(QStringLiteral("^Number of words: 4000 of at least 4,(\\d{3})$"))
                                          .match(count());
    ASSERT_TRUE(stopped.hasMatch()) << count().toStdString();
    EXPECT_LT(stopped.captured(1).toInt(), 96) << "counted short of the whole answer";
}

TEST_F(MainWindow, SmallCapsBoxIsEnabledOnlyAwayFromPatternAndKeepsItsState)
{
    writeSettingsFile("[General]\nUseSmallCaps=1\n");
    app::Dialog& main = startRunning();
    auto* box = main.control<QCheckBox>(ids::SmallCaps);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());

    choose(main, ids::SearchType, Anagram);
    EXPECT_TRUE(box->isEnabled());
    press(main, ids::SmallCaps);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(app::theSettings().useSmallCaps, 0);

    choose(main, ids::SearchType, Pattern);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(app::theSettings().searchType, 0);
}

// A stored type with no entry (a hand-edited store) selects the default
// entries rather than leaving the lists empty, and is stored as such.
TEST_F(MainWindow, StoredTypesWithNoEntrySelectTheDefaults)
{
    writeSettingsFile("[General]\nSearchType=2147483647\nSortType=5\n");
    app::Dialog& main = startRunning();
    EXPECT_EQ(main.control<QComboBox>(ids::SearchType)->currentText(), "Pattern");
    EXPECT_EQ(main.control<QComboBox>(ids::SortType)->currentText(), "Alphabet");
    EXPECT_EQ(app::theSettings().searchType, 0);
    EXPECT_EQ(app::theSettings().sortType, 0);
    EXPECT_FALSE(main.control(ids::SmallCaps)->isEnabled());

    search(QStringLiteral("*T"));
    EXPECT_EQ(shown(), QStringList({"ACT", "AT", "CAT", "COT", "CUT", "SCAT", "TACT", "TAT"}));

    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    app::Settings stored = storedSettings();
    EXPECT_EQ(stored.searchType, 0);
    EXPECT_EQ(stored.sortType, 0);
}

TEST_F(MainWindow, DictionaryListHoldsTheInstalledKindsInOrder)
{
    install("UKNA.wgd", BothWords);
    install("NA.wgd", UsaWords);
    writeSettingsFile("[General]\nDictionary=3\n");
    ASSERT_EQ(start(), app::Program::Start::Running);
    auto* list = mainWindow().control<QComboBox>(ids::Dictionary);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "USA");
    EXPECT_EQ(list->itemText(1), "USA and UK");
    EXPECT_EQ(list->currentIndex(), 1);
}

// The search on show is answered again from the new dictionary, without Search.
TEST_F(MainWindow, SwitchingDictionaryLoadsTheNewKindAndAnswersAgain)
{
    app::Dialog& main = startRunning();
    search(QStringLiteral("COLO*"));
    ASSERT_EQ(shown(), QStringList({"COLOR"}));

    choose(main, ids::Dictionary, 1); // UK
    EXPECT_TRUE(boxes_.empty());
    EXPECT_FALSE(app::quitPosted());
    EXPECT_EQ(theCatalogue().loadedKind, 2);
    EXPECT_EQ(app::theSettings().dictionary, 2);
    EXPECT_EQ(input(), "COLO*");
    EXPECT_EQ(shown(), QStringList({"COLOUR"}));
    EXPECT_EQ(count(), "Number of words: 1");

    // With nothing on show there is nothing to answer again.
    press(main, ids::Clear);
    choose(main, ids::Dictionary, 2); // USA and UK
    EXPECT_EQ(theCatalogue().loadedKind, 3);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(count(), "Number of words: 0");
}

TEST_F(MainWindow, ChoosingTheLoadedDictionaryChangesNothing)
{
    app::Dialog& main = startRunning();
    search(QStringLiteral("CAT*"));
    // Were the file read again, its new words would show.
    install("NA.wgd", {"DOG"});

    choose(main, ids::Dictionary, 0); // USA, already loaded
    EXPECT_EQ(input(), "CAT*");
    EXPECT_EQ(shown(), QStringList({"CAT", "CATS"}));
    press(main, ids::Search);
    EXPECT_EQ(shown(), QStringList({"CAT", "CATS"}));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindow, FailedSwitchShowsBothMessagesAndEndsTheProgram)
{
    app::Dialog& main = startRunning();
    QFile::remove(QString::fromStdString(lexicons() + "/UK.wgd"));

    choose(main, ids::Dictionary, 1);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(MsgUnableToOpen));
    EXPECT_EQ(boxes_[1].text, "Failed to load the lexicon.\nQuitting.");
    for (const ShownBox& box : boxes_) {
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.owner, &main);
    }
    EXPECT_TRUE(app::quitPosted());
    EXPECT_FALSE(main.isVisible());
    EXPECT_LT(theLexicon().nodeCount, 2u);

    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().dictionary, 2) << "the kind last requested is stored";
}

struct ConditionsCase {
    const char* name;
    Type type;
    const char* typed;
    const char* board;
    Conditions conditions;
    QString summary;
    QStringList expected;
};
void PrintTo(const ConditionsCase& c, std::ostream* out) { *out << c.name; }

class SearchesWithConditions : public MainWindow, public ::testing::WithParamInterface<ConditionsCase> {};

TEST_P(SearchesWithConditions, FindOnlyTheWordsThatMeetThem)
{
    const ConditionsCase& c = GetParam();
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, c.type);
    EXPECT_EQ(conditionsShown(), "");
    setConditions(c.conditions);
    EXPECT_EQ(conditionsShown(), c.summary);
    if (c.type == Fit)
        fitSearch(QString::fromLatin1(c.typed), QString::fromLatin1(c.board));
    else
        search(QString::fromLatin1(c.typed));

    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(count(), QStringLiteral("Number of words: %1").arg(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchesWithConditions,
    ::testing::Values(
        ConditionsCase{"ExactLength", Pattern, "*", "", {4, 4, "", ""}, "4 letters", {"ACTS", "CATS", "SCAT", "TACT"}},
        ConditionsCase{"LeastLength", Pattern, "*", "", {5, 0, "", ""}, "5 or more letters", {"COLOR"}},
        ConditionsCase{"GreatestLength", Pattern, "*T", "", {0, 2, "", ""}, "at most 2 letters", {"AT"}},
        ConditionsCase{"LengthRange", Build, "TACS", "", {2, 3, "", ""}, "2-3 letters", {"ACT", "AT", "CAT", "TA"}},
        ConditionsCase{"Without", Anagram, "TA?", "", {0, 0, "", "c"}, "without C", {"TAT"}},
        ConditionsCase{"WithLettersInAnyOrder", Build, "TACS", "", {0, 0, "s c", ""}, "with CS",
                       {"ACTS", "CATS", "SCAT"}},
        ConditionsCase{"FitLengthAndWithout", Fit, "SA?", "*T", {3, 0, "", "C"}, "3 or more letters, without C",
                       {"TAT"}},
        ConditionsCase{"FitAllFour", Fit, "SA?", "*T", {3, 4, "S", "O"}, "3-4 letters, with S, without O",
                       {"SCAT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, ConditionsStayUntilClearedInTheirWindow)
{
    startRunning();
    setConditions({4, 0, "", "S"});
    search(QStringLiteral("*T*"));
    EXPECT_EQ(shown(), QStringList({"TACT"}));
    // The main window's Clear empties the question, not the conditions on it.
    press(mainWindow(), ids::Clear);
    search(QStringLiteral("*T*"));
    EXPECT_EQ(shown(), QStringList({"TACT"}));
    EXPECT_EQ(conditionsShown(), "4 or more letters, without S");

    whenModalOpens([](QWidget* window) {
        auto* dialog = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        // The window opens on the conditions in force.
        EXPECT_EQ(dialog->control<QSpinBox>(conditions_ids::MinLength)->value(), 4);
        EXPECT_EQ(dialog->control<QLineEdit>(conditions_ids::Exclude)->text(), "S");
        press(*dialog, conditions_ids::ClearAll);
        EXPECT_EQ(dialog->control<QSpinBox>(conditions_ids::MinLength)->text(), "any");
        EXPECT_EQ(dialog->control<QLineEdit>(conditions_ids::Exclude)->text(), "");
        press(*dialog, conditions_ids::Accept);
    });
    press(mainWindow(), ids::Conditions);
    EXPECT_EQ(conditionsShown(), "");
    search(QStringLiteral("*T*"));
    EXPECT_EQ(shown().size(), 11);
}

// A fault is named and keeps the window open; giving up keeps the conditions
// that were in force.
TEST_F(MainWindow, ConditionsThatMakeNoSenseAreRefused)
{
    startRunning();
    setConditions({0, 3, "", ""});
    struct Fault {
        Conditions conditions;
        const char* text;
    };
    for (Fault fault : {Fault{{5, 3, "", ""}, "The least length is greater than the greatest."},
                        Fault{{0, 0, "Q1", ""}, "A condition's letters must be A to Z."},
                        Fault{{0, 0, "", "\xe9"}, "A condition's letters must be A to Z."}}) {
        SCOPED_TRACE(fault.text);
        boxes_.clear();
        setConditions(fault.conditions);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, fault.text);
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(conditionsShown(), "at most 3 letters");
    }
    search(QStringLiteral("*"));
    EXPECT_EQ(shown(), QStringList({"A", "ACT", "AT", "CAT", "COT", "CUT", "TA", "TAT"}));
}

// A length box left holding no number would fall back on its last value
// unseen: it is named beside its field, with the text as typed, the window
// stays open and the list on show stays as it was.
TEST_F(MainWindow, ALengthThatIsNoNumberIsNamedBesideItsField)
{
    startRunning();
    setConditions({0, 3});
    search(QStringLiteral("*T"));
    const QStringList before = shown();
    ASSERT_EQ(before, QStringList({"ACT", "AT", "CAT", "COT", "CUT", "TAT"}));

    for (int id : {conditions_ids::MinLength, conditions_ids::MaxLength})
        // What the box lets be typed that is no number.
        for (const char* typed : {"", "+"}) {
            SCOPED_TRACE(std::string(id == conditions_ids::MinLength ? "least " : "greatest ") + typed);
            boxes_.clear();
            whenModalOpens([&](QWidget* shown) {
                auto* dialog = qobject_cast<app::Dialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                auto* box = dialog->control<QSpinBox>(id);
                auto* edit = box->findChild<QLineEdit*>();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, QString::fromLatin1(typed));
                ASSERT_EQ(edit->text(), QString::fromLatin1(typed));
                // The focus leaving the box puts its last value back.
                QTest::keyClick(box, Qt::Key_Return);
                press(*dialog, conditions_ids::Accept);
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_TRUE(boxes_.empty());
                auto* fault = dialog->findChild<QLabel*>(id == conditions_ids::MinLength
                                                             ? QStringLiteral("minLengthFault")
                                                             : QStringLiteral("maxLengthFault"));
                auto* other = dialog->findChild<QLabel*>(id == conditions_ids::MinLength
                                                             ? QStringLiteral("maxLengthFault")
                                                             : QStringLiteral("minLengthFault"));
                ASSERT_NE(fault, nullptr);
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(fault->text(), "Not a number");
                EXPECT_EQ(other->text(), "");
                EXPECT_TRUE(fault->isVisible());
                EXPECT_GE(fault->geometry().left(), box->geometry().right());
                EXPECT_TRUE(fault->geometry().intersects(box->geometry().adjusted(0, 0, dialog->width(), 0)));
                EXPECT_LE(fault->fontMetrics().horizontalAdvance(fault->text()), fault->contentsRect().width());
                EXPECT_EQ(edit->text(), QString::fromLatin1(typed)) << "what was typed stays to be put right";

                // Put right, the name goes and OK takes the number.
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("2"));
                EXPECT_EQ(fault->text(), "");
                press(*dialog, app::CancelCommand);
            });
            press(mainWindow(), ids::Conditions);
            EXPECT_EQ(conditionsShown(), "at most 3 letters");
            EXPECT_EQ(shown(), before);
        }
}

TEST_F(MainWindow, CancelledConditionsChangeNothing)
{
    startRunning();
    setConditions({0, 0, "C", ""});
    setConditions({0, 2, "", ""}, app::CancelCommand);
    EXPECT_EQ(conditionsShown(), "with C");
    search(QStringLiteral("??T"));
    EXPECT_EQ(shown(), QStringList({"ACT", "CAT", "COT", "CUT"}));
}

// A board the matcher cannot read, or one that leaves unclear which squares
// the board fills, is named as a malformed pattern is; the rack is no pattern.
TEST_F(MainWindow, MalformedBoardShowsItsFault)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Fit);
    struct Fault {
        const char* board;
        QString text;
    };
    for (const Fault& fault : {Fault{"C[AO", "Missing ]"}, Fault{"\\(?\\)\\1", QString::fromLatin1(MsgFitUnsupported)},
                               Fault{"CA+", QString::fromLatin1(MsgFitUnsupported)},
                               Fault{"C*+", QString::fromLatin1(MsgFitUnsupported)}}) {
        SCOPED_TRACE(fault.board);
        fitSearch(QStringLiteral("TA"), QStringLiteral("C*")); // words on show beforehand
        ASSERT_EQ(shown(), QStringList({"CAT"}));
        boxes_.clear();

        fitSearch(QStringLiteral("[T"), QString::fromLatin1(fault.board));
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, fault.text);
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes_[0].owner, &main);
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(count(), "Number of words: 0");
    }
}

TEST_F(MainWindow, StoredFitTypeShowsTheBoardRow)
{
    writeSettingsFile("[General]\nSearchType=3\n");
    app::Dialog& main = startRunning();
    EXPECT_EQ(main.control<QComboBox>(ids::SearchType)->currentText(), "Fit");
    EXPECT_TRUE(main.control(ids::Board)->isVisible());
    EXPECT_TRUE(main.control(ids::SmallCaps)->isEnabled());
    fitSearch(QStringLiteral("S"), QStringLiteral("CAT*"));
    EXPECT_EQ(shown(), QStringList({"CATS"}));

    // Clear empties the board with the rack; another type hides the row.
    press(main, ids::Clear);
    EXPECT_EQ(main.control<QLineEdit>(ids::Board)->text(), "");
    choose(main, ids::SearchType, Pattern);
    EXPECT_FALSE(main.control(ids::Board)->isVisible());
    EXPECT_FALSE(main.control(ids::SmallCaps)->isEnabled());

    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().searchType, 0);
}

} // namespace
