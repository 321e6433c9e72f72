// The word list as a player studies it: ranks, the study conditions, the
// alphagram view, pages past the first 4000 words, the list following the
// controls without Search, saving the list, and the words of one side marked.
// What the window shows is held against what the core answers.
#include "AppTestSupport.h"

#include "app/ListRows.h"
#include "app/MainWindow.h"
#include "search/Pages.h"
#include "search/Searches.h"
#include "study/Alphagrams.h"
#include "study/Hooks.h"
#include "study/SideMarks.h"
#include "study/StudyTable.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QSpinBox>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;
namespace conditions_ids = tessaro::app::conditions_window;

namespace {

enum Type { Pattern = 0, Anagram = 1, Build = 2 };
enum Sort { Alphabet = 0, Length = 1, Probability = 2 };
constexpr DictionaryKind UsaAndUk = 3;

// What a user types into the conditions window; 0 leaves a bound free.
struct Study {
    int leastRank = 0;
    int greatestRank = 0;
    int leastAnagrams = 0;
    int mostAnagrams = 0;
    int leastLength = 0;
    int greatestLength = 0;
};

QString latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }

QStringList wordsOf(const ResultList& list)
{
    QStringList words;
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        words << QString::fromLatin1(wordAt(list, i));
    return words;
}

// The words of 8192: every three-letter word of the letters A to P, and every
// four-letter one of them that starts with A: three pages, the last of 192.
std::vector<std::string> twoPagesAndMore()
{
    std::vector<std::string> words = threeLetterWords();
    for (const std::string& three : threeLetterWords())
        words.push_back("A" + three);
    return words;
}

class StudyList : public AppTest {
protected:
    app::MainWindow& window() { return *program_->mainWindow(); }
    void search(const QString& typed)
    {
        app::Dialog& main = mainWindow();
        main.control<QLineEdit>(ids::Input)->clear();
        typeInto(main, ids::Input, typed);
        press(main, ids::Search);
    }
    QStringList shown() { return listed(mainWindow(), ids::WordList); }
    QString count() { return labelText(mainWindow(), ids::Count); }
    QListWidget* list() { return mainWindow().control<QListWidget>(ids::WordList); }

    // A choice of the list's menu, by its key anywhere in the window, as a user gives it.
    void byKey(QAction& choice)
    {
        app::Dialog& main = mainWindow();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QTest::keySequence(main.control(ids::Input), choice.shortcut());
    }

    // Typed into the conditions window, then OK; a refusal is dismissed with Cancel.
    void setStudy(const Study& study)
    {
        whenModalOpens([study](QWidget* window) {
            auto* dialog = qobject_cast<app::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->control<QSpinBox>(conditions_ids::MinLength)->setValue(study.leastLength);
            dialog->control<QSpinBox>(conditions_ids::MaxLength)->setValue(study.greatestLength);
            for (auto [name, value] : {std::pair{"leastRank", study.leastRank},
                                       std::pair{"greatestRank", study.greatestRank},
                                       std::pair{"leastAnagrams", study.leastAnagrams},
                                       std::pair{"greatestAnagrams", study.mostAnagrams}}) {
                auto* box = dialog->findChild<QSpinBox*>(QLatin1String(name));
                ASSERT_NE(box, nullptr) << name;
                box->setValue(value);
            }
            press(*dialog, conditions_ids::Accept);
            if (dialog->isVisible())
                press(*dialog, app::CancelCommand);
        });
        press(mainWindow(), ids::Conditions);
    }

    // The file dialog of Save List, given a path as a user types it; with
    // confirm, the question whether to replace the file is answered Yes.
    void saveTo(const QString& path, bool confirm = false)
    {
        whenModalOpens([this, path, confirm](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr) << "a file dialog";
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            auto* name = qobject_cast<QLineEdit*>(dialog->focusWidget());
            ASSERT_NE(name, nullptr) << "the focus in the file name field";
            name->setText(path);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QAbstractButton* save = buttons->button(QDialogButtonBox::Save);
            ASSERT_NE(save, nullptr);
            if (confirm)
                whenModalOpens([](QWidget* question) {
                    auto* box = qobject_cast<QMessageBox*>(question);
                    ASSERT_NE(box, nullptr) << "the question whether to replace the file";
                    box->button(QMessageBox::Yes)->click();
                });
            save->click();
        });
        window().saveList().trigger();
    }

    // The core's answer: the page'th words of the search over the loaded lexicon.
    static QStringList coreWords(Type type, Sort sort, bool smallCaps, const char* text,
                                 const SearchConditions& conditions = {}, std::int32_t page = 0)
    {
        ResultList list(ResultGrowthStep, ResultChunkSize);
        std::int32_t start = 0;
        runSearchPage(theLexicon(), type, sort, smallCaps ? 1 : 0, text, page, list, start, conditions);
        return wordsOf(list);
    }
};

// Each word after its rank among the words of its length, as the core ranks
// it, at once and with the selection kept; with hooks too; copied bare; and
// remembered.
TEST_F(StudyList, RanksShowBeforeEachWordAtOnce)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SortType, Probability);
    search(QStringLiteral("*"));
    QStringList words = coreWords(Pattern, Probability, false, "*");
    ASSERT_EQ(shown(), words);
    list()->item(2)->setSelected(true);

    byKey(window().showRanks());
    EXPECT_TRUE(window().showRanks().isChecked());
    QStringList ranked;
    for (const QString& word : words)
        ranked << QStringLiteral("%1 %2").arg(probabilityRank(theLexicon(), word.toLatin1().constData())).arg(word);
    EXPECT_EQ(shown(), ranked);
    EXPECT_TRUE(list()->item(2)->isSelected());
    // The only word of its length is first; equally probable words go in byte order.
    for (const char* row : {"1 A", "1 AT", "2 TA"})
        EXPECT_TRUE(shown().contains(QLatin1String(row))) << row;

    byKey(window().showRanks()); // off, and on again with the hooks
    EXPECT_EQ(shown(), words);
    byKey(window().showRanks());
    for (QAction* action : list()->actions())
        if (action->text() == "Show hooks")
            action->trigger();
    int cat = int(words.indexOf(QStringLiteral("CAT")));
    ASSERT_GE(cat, 0);
    EXPECT_EQ(shown()[cat], QStringLiteral("%1 %2").arg(probabilityRank(theLexicon(), "CAT")).arg(latin1(hookedLine(theLexicon(), "CAT"))));
    QApplication::clipboard()->clear();
    for (QAction* action : list()->actions())
        if (action->text() == "Copy All")
            action->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), words.join(QLatin1Char('\n'))) << "the bare words";

    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().showRanks, 1);
    program_.reset();
    ASSERT_EQ(start(), app::Program::Start::Running);
    EXPECT_TRUE(window().showRanks().isChecked());
    search(QStringLiteral("A"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("1 ") + latin1(hookedLine(theLexicon(), "A"))}));
}

struct StudyCase {
    const char* name;
    Type type;
    const char* typed;
    Study study;
    QString lengthSummary;
    QString studySummary;
    QStringList expected; // worked out by hand; empty where only the core's answer tells
};
void PrintTo(const StudyCase& c, std::ostream* out) { *out << c.name; }

class StudyConditionsCases : public StudyList, public ::testing::WithParamInterface<StudyCase> {};

// The fixture's sets of letters: ACT CAT, ACTS CATS SCAT and AT TA share
// theirs; A, COLOR, COT, CUT, TACT and TAT have no other anagram.
TEST_P(StudyConditionsCases, NarrowTheSearchAsTheCoreTestDoes)
{
    const StudyCase& c = GetParam();
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, c.type);
    setStudy(c.study);
    EXPECT_EQ(labelText(main, ids::ConditionsShown), c.lengthSummary);
    EXPECT_EQ(window().studyShown().text(), c.studySummary);
    search(QString::fromLatin1(c.typed));

    StudyConditions study{c.study.leastRank, c.study.greatestRank, c.study.leastAnagrams, c.study.mostAnagrams};
    StudyWordTest test(theLexicon(), study);
    SearchConditions conditions;
    conditions.minLength = c.study.leastLength;
    conditions.maxLength = c.study.greatestLength;
    conditions.wordTest = &test;
    QStringList core = coreWords(c.type, Alphabet, false, c.typed, conditions);
    ASSERT_FALSE(core.isEmpty());
    ASSERT_NE(core, coreWords(c.type, Alphabet, false, c.typed)) << "the case must narrow the answer";
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(shown(), core);
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(shown(), c.expected);
    }
    EXPECT_EQ(count(), QStringLiteral("Number of words: %1").arg(core.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudyConditionsCases,
    ::testing::Values(
        StudyCase{"TwoOrMoreAnagrams", Pattern, "*", {0, 0, 2, 0}, "", "2 or more anagrams",
                  {"ACT", "ACTS", "AT", "CAT", "CATS", "SCAT", "TA"}},
        StudyCase{"NoOtherAnagram", Pattern, "*", {0, 0, 0, 1}, "", "at most 1 anagram",
                  {"A", "COLOR", "COT", "CUT", "TACT", "TAT"}},
        StudyCase{"ExactlyThree", Build, "TACS", {0, 0, 3, 3}, "", "3 anagrams", {"ACTS", "CATS", "SCAT"}},
        StudyCase{"WithALength", Pattern, "*", {0, 0, 0, 1, 4, 4}, "4 letters", "at most 1 anagram", {"TACT"}},
        StudyCase{"TheFirstOfEachLength", Pattern, "*", {0, 1, 0, 0}, "", "rank 1", {}},
        StudyCase{"FromTheSecond", Anagram, "TA?", {2, 0, 0, 0}, "", "from rank 2", {}},
        StudyCase{"ABand", Pattern, "???", {2, 3, 0, 0}, "", "ranks 2-3", {}},
        StudyCase{"BandAndAnagrams", Pattern, "*", {1, 2, 2, 0}, "", "ranks 1-2, 2 or more anagrams", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// As a least length above the greatest is refused, so is a least rank or
// number of anagrams above its greatest; the window stays open and the
// conditions in force stay.
TEST_F(StudyList, StudyBoundsThatMakeNoSenseAreRefused)
{
    startRunning();
    setStudy({0, 0, 2, 0});
    for (Study bounds : {Study{5, 3, 0, 0}, Study{0, 0, 3, 2}}) {
        boxes_.clear();
        setStudy(bounds);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "The least is greater than the greatest.");
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(window().studyShown().text(), "2 or more anagrams");
    }
    // Equal bounds are a band of one.
    boxes_.clear();
    setStudy({4, 4, 2, 2});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(window().studyShown().text(), "rank 4, 2 anagrams");
}

// Each summary has a line of its own beside the Conditions button; one alone
// stands level with the button, as the lengths' always did.
TEST_F(StudyList, SummariesShareTheButtonsRow)
{
    app::Dialog& main = startRunning();
    QLabel* lengths = main.control<QLabel>(ids::ConditionsShown);
    QLabel* study = &window().studyShown();
    QRect button = main.control(ids::Conditions)->geometry();
    auto level = [&button](QLabel* label) { return std::abs(label->geometry().center().y() - button.center().y()); };
    int alone = level(lengths);

    setStudy({0, 0, 2, 0});
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(level(study), alone);
    setStudy({0, 0, 2, 0, 4, 0});
    EXPECT_EQ(lengths->text(), "4 or more letters");
    EXPECT_EQ(study->text(), "2 or more anagrams");
    EXPECT_LE(lengths->geometry().bottom(), study->geometry().top()) << "one above the other";
    for (QLabel* label : {lengths, study})
        EXPECT_TRUE(label->geometry().top() >= button.top() - label->height() / 2
                    && label->geometry().bottom() <= button.bottom() + label->height() / 2)
            << "beside the button";
    EXPECT_FALSE(study->geometry().intersects(main.control(ids::Count)->geometry()));
    setStudy({0, 0, 0, 0, 4, 0});
    EXPECT_EQ(study->text(), "");
    EXPECT_EQ(level(lengths), alone);
}

// The conditions window opens on the study conditions in force; its new rows
// are reached by their letters and in Tab order between the letters and OK;
// Clear empties them with the rest.
TEST_F(StudyList, StudyRowsWorkFromTheKeyboardAndClearWithTheRest)
{
    startRunning();
    setStudy({10, 20, 2, 3});
    whenModalOpens([](QWidget* window) {
        auto* dialog = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        QStringList names = {"leastRank", "greatestRank", "leastAnagrams", "greatestAnagrams"};
        QList<int> values;
        for (const QString& name : names)
            values << dialog->findChild<QSpinBox*>(name)->value();
        EXPECT_EQ(values, QList<int>({10, 20, 2, 3}));

        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QSpinBox*>(names[0])) << "Alt+K: the least rank";
        dialog->control(conditions_ids::Exclude)->setFocus();
        for (const QString& name : names) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog->control(conditions_ids::Accept));

        press(*dialog, conditions_ids::ClearAll);
        for (const QString& name : names)
            EXPECT_EQ(dialog->findChild<QSpinBox*>(name)->text(), "any") << name.toStdString();
        press(*dialog, conditions_ids::Accept);
    });
    press(mainWindow(), ids::Conditions);
    EXPECT_EQ(window().studyShown().text(), "");
}

// OK in the conditions window, a new order, small caps: the search on show
// is answered again at once. A change that leaves it nothing says so, and
// the search stays on show, so that undoing the change brings its words back.
TEST_F(StudyList, TheSearchOnShowFollowsTheControls)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Anagram);
    search(QStringLiteral("TA?"));
    ASSERT_EQ(shown(), QStringList({"ACT", "CAT", "TAT"}));

    press(main, ids::SmallCaps);
    EXPECT_EQ(shown(), QStringList({"AcT", "cAT", "TAt"}));
    choose(main, ids::SortType, Probability);
    EXPECT_EQ(shown(), coreWords(Anagram, Probability, true, "TA?"));
    setStudy({0, 0, 2, 0});
    StudyWordTest twoOrMore(theLexicon(), {0, 0, 2, 0});
    SearchConditions conditions;
    conditions.wordTest = &twoOrMore;
    QStringList narrowed = coreWords(Anagram, Probability, true, "TA?", conditions);
    EXPECT_EQ(narrowed.size(), 2) << "ACT and CAT, not TAT";
    EXPECT_EQ(shown(), narrowed);
    EXPECT_EQ(count(), "Number of words: 2");
    EXPECT_TRUE(boxes_.empty());

    setStudy({0, 0, 5, 0});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "There are no matching words.");
    EXPECT_TRUE(shown().isEmpty());
    boxes_.clear();
    setStudy({});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(shown(), coreWords(Anagram, Probability, true, "TA?"));
    EXPECT_EQ(main.control<QLineEdit>(ids::Input)->text(), "TA?");
}

// With no search on show (none yet, after Clear, or one that found nothing)
// a control that changes the answer asks nothing and says nothing.
TEST_F(StudyList, WithNoSearchOnShowTheControlsAskNothing)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Anagram);
    auto changeEverything = [&] {
        choose(main, ids::SortType, Length);
        press(main, ids::SmallCaps);
        setStudy({0, 0, 2, 0});
        setStudy({});
        for (QAction* choice : {&window().showRanks(), &window().alphagrams()})
            choice->trigger();
        choose(main, ids::Dictionary, 2); // USA and UK
        choose(main, ids::Dictionary, 0);
        choose(main, ids::SortType, Alphabet);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(count(), "Number of words: 0");
    };
    changeEverything();

    search(QStringLiteral("TA?"));
    press(main, ids::Clear);
    changeEverything();

    search(QStringLiteral("ZZZ"));
    ASSERT_EQ(boxes_.size(), 1u);
    boxes_.clear();
    changeEverything();
}

// One row per set of letters, in the list's order, with every word of the
// answer in exactly one row; the count still counts words. Small caps stay
// in the words, the alphagram is capitals, and Copy gives the rows bare.
TEST_F(StudyList, AlphagramsShowOneRowPerSetOfLetters)
{
    app::Dialog& main = startRunning();
    choose(main, ids::SearchType, Build);
    search(QStringLiteral("TACS"));
    byKey(window().alphagrams());
    EXPECT_TRUE(window().alphagrams().isChecked());
    QStringList rows = {"A A", "ACT ACT CAT", "ACST ACTS CATS SCAT", "AT AT TA"};
    EXPECT_EQ(shown(), rows);
    EXPECT_EQ(count(), "Number of words: 8");

    // The core's rows, for every order.
    for (Sort sort : {Length, Probability}) {
        choose(main, ids::SortType, sort);
        ResultList list(ResultGrowthStep, ResultChunkSize);
        runSearch(theLexicon(), Build, sort, 0, "TACS", list);
        QStringList core;
        for (const AlphagramRow& row : alphagramRows(list)) {
            QStringList texts = {latin1(row.alphagram)};
            for (const char* word : row.words)
                texts << QString::fromLatin1(word);
            core << texts.join(QLatin1Char(' '));
        }
        EXPECT_EQ(shown(), core);
    }

    // Ranks: a row's is that of its best-ranked word.
    choose(main, ids::SortType, Alphabet);
    window().showRanks().trigger();
    int best = std::min({probabilityRank(theLexicon(), "ACTS"), probabilityRank(theLexicon(), "CATS"),
                         probabilityRank(theLexicon(), "SCAT")});
    EXPECT_EQ(shown()[2], QStringLiteral("%1 ACST ACTS CATS SCAT").arg(best));
    window().showRanks().trigger();

    choose(main, ids::SearchType, Anagram);
    press(main, ids::SmallCaps);
    search(QStringLiteral("TA?"));
    EXPECT_EQ(shown(), QStringList({"ACT AcT cAT", "ATT TAt"}));
    list()->selectAll();
    list()->setFocus();
    QTest::keySequence(list(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "ACT ACT CAT\nATT TAT");

    window().alphagrams().trigger();
    EXPECT_EQ(shown(), QStringList({"AcT", "cAT", "TAt"}));
    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().alphagrams, 0);
}

struct PageCase {
    const char* name;
    Sort sort;
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class ListPages : public StudyList, public ::testing::WithParamInterface<PageCase> {};

// Next and Previous show the answer 4000 words at a time, each page the
// core's, together the whole answer; a new search or order starts again at
// the first page.
TEST_P(ListPages, ShowTheAnswer4000WordsAtATime)
{
    const Sort sort = GetParam().sort;
    std::vector<std::string> words = twoPagesAndMore();
    install("NA.wgd", words);
    ASSERT_EQ(start(), app::Program::Start::Running);
    app::Dialog& main = mainWindow();
    QPushButton& previous = window().previousPage();
    QPushButton& next = window().nextPage();
    EXPECT_FALSE(previous.isEnabled());
    EXPECT_FALSE(next.isEnabled());
    choose(main, ids::SortType, sort);
    search(QStringLiteral("*"));

    QStringList all;
    struct Expected {
        int page;
        QString count;
        int size;
    };
    for (const Expected& e : {Expected{0, "Number of words: 4000 of 8,192", 4000},
                              Expected{1, "Words 4001 to 8000 of 8,192", 4000},
                              Expected{2, "Words 8001 to 8192 of 8,192", 192}}) {
        SCOPED_TRACE(e.page);
        if (e.page > 0) {
            ASSERT_TRUE(next.isEnabled());
            QTest::mouseClick(&next, Qt::LeftButton);
        }
        EXPECT_EQ(shown(), coreWords(Pattern, sort, false, "*", {}, e.page));
        EXPECT_EQ(shown().size(), e.size);
        EXPECT_EQ(count(), e.count);
        EXPECT_EQ(previous.isEnabled(), e.page > 0);
        EXPECT_EQ(next.isEnabled(), e.page < 2);
        all << shown();
    }
    QStringList expected;
    for (const std::string& word : words)
        expected << latin1(word);
    expected.sort();
    all.sort();
    EXPECT_EQ(all, expected) << "every word once";
    EXPECT_TRUE(boxes_.empty());

    // Back a page; the alphagram view turns the same page into rows.
    QTest::mouseClick(&previous, Qt::LeftButton);
    EXPECT_EQ(count(), "Words 4001 to 8000 of 8,192");
    window().alphagrams().trigger();
    EXPECT_EQ(count(), "Words 4001 to 8000 of 8,192") << "the count still counts words";
    ResultList page(ResultGrowthStep, ResultChunkSize);
    std::int32_t start = 0;
    runSearchPage(theLexicon(), Pattern, sort, 0, "*", 1, page, start);
    EXPECT_EQ(shown().size(), int(alphagramRows(page).size()));
    window().alphagrams().trigger();

    // Another order starts again at its first page, as does a new search.
    Sort other = sort == Alphabet ? Length : Alphabet;
    choose(main, ids::SortType, other);
    EXPECT_EQ(count(), "Number of words: 4000 of 8,192");
    EXPECT_EQ(shown(), coreWords(Pattern, other, false, "*"));
    EXPECT_FALSE(previous.isEnabled());
    QTest::mouseClick(&next, Qt::LeftButton);
    search(QStringLiteral("A*"));
    EXPECT_EQ(shown(), coreWords(Pattern, other, false, "A*"));
    EXPECT_FALSE(previous.isEnabled());

    // An answer of one page has no other.
    search(QStringLiteral("AA?"));
    EXPECT_EQ(shown().size(), 16);
    EXPECT_FALSE(previous.isEnabled());
    EXPECT_FALSE(next.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Orders, ListPages,
                         ::testing::Values(PageCase{"Alphabet", Alphabet}, PageCase{"WordLength", Length},
                                           PageCase{"Probability", Probability}),
                         [](const auto& info) { return std::string(info.param.name); });

// Save List writes the list on show as Copy All gives it: bare words in
// capitals, or alphagram rows, a line each, through the safe replace.
TEST_F(StudyList, SaveListWritesTheBareWords)
{
    writeSettingsFile("[General]\nShowHooks=1\nShowRanks=1\n");
    app::Dialog& main = startRunning();
    EXPECT_FALSE(window().saveList().isEnabled()) << "nothing to save";
    choose(main, ids::SearchType, Anagram);
    press(main, ids::SmallCaps);
    search(QStringLiteral("TA?"));
    ASSERT_TRUE(shown()[0].endsWith(QLatin1String("AcT s"))) << shown()[0].toStdString();
    ASSERT_TRUE(window().saveList().isEnabled());

    QString path = QString::fromStdString(folder_.file("list.txt"));
    saveTo(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("ACT\nCAT\nTAT\n"));
    saved.close();

    // Over the same file, once the user agrees to replace it.
    window().alphagrams().trigger();
    saveTo(path, true);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("ACT ACT CAT\nATT TAT\n"));
    EXPECT_TRUE(boxes_.empty());
}

// A file that cannot be written says why and leaves what is there alone.
TEST_F(StudyList, SaveListThatFailsSaysWhy)
{
    startRunning();
    search(QStringLiteral("C?T"));
    std::string fifo = folder_.file("pipe.txt"); // the dialog adds .txt to a name without one
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Failure {
        std::string path;
        bool exists;
        const char* why;
    };
    for (const Failure& failure : {Failure{folder_.file("no-such-folder/list.txt"), false, "No such file or directory"},
                                   Failure{fifo, true, "is not a regular file"}}) {
        SCOPED_TRACE(failure.path);
        boxes_.clear();
        saveTo(QString::fromStdString(failure.path), failure.exists);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_TRUE(boxes_[0].text.startsWith(QLatin1String("The list was not saved: "))) << boxes_[0].text.toStdString();
        EXPECT_TRUE(boxes_[0].text.contains(QLatin1String(failure.why))) << boxes_[0].text.toStdString();
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
    }
    struct stat info{};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it was";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.file("no-such-folder"))));
}

// With "USA and UK" loaded the words one side lacks are marked, under a
// legend; another dictionary has no sides to tell apart.
TEST_F(StudyList, MarksTellTheWordsOfOneSide)
{
    writeSettingsFile("[General]\nDictionary=3\n");
    app::Dialog& main = startRunning();
    ASSERT_EQ(theCatalogue().loadedKind, UsaAndUk);
    QAction& marks = window().markSides();
    EXPECT_TRUE(marks.isEnabled());
    EXPECT_FALSE(marks.isChecked());
    search(QStringLiteral("*"));
    byKey(marks);
    EXPECT_EQ(shown(), QStringList({"A", "AT", "CAT", "COLOR USA", "COLOUR UK", "TA"}));
    EXPECT_TRUE(window().legend().isVisible());
    EXPECT_EQ(window().legend().text(), "USA: only in the USA list; UK: only in the UK list");
    // Each row's mark is what the core gives the word.
    SideLexicons sides;
    std::string why;
    ASSERT_TRUE(loadSides(theCatalogue(), sides, why)) << why;
    for (const QString& row : shown()) {
        QString word = row.section(QLatin1Char(' '), 0, 0);
        QString mark = QString::fromLatin1(sideMark(sideOf(sides, word.toLatin1().constData())));
        EXPECT_EQ(row, mark.isEmpty() ? word : word + QLatin1Char(' ') + mark);
    }
    list()->selectAll();
    list()->setFocus();
    QTest::keySequence(list(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "A\nAT\nCAT\nCOLOR\nCOLOUR\nTA");

    window().alphagrams().trigger();
    search(QStringLiteral("COLO*"));
    EXPECT_EQ(shown(), QStringList({"CLOOR COLOR (USA)", "CLOORU COLOUR (UK)"}));
    window().alphagrams().trigger();

    choose(main, ids::Dictionary, 0); // USA: the search is answered again, unmarked
    EXPECT_FALSE(marks.isEnabled());
    EXPECT_TRUE(marks.isChecked()) << "kept for the next time both are loaded";
    EXPECT_FALSE(window().legend().isVisible());
    EXPECT_EQ(shown(), QStringList({"COLOR"}));
    choose(main, ids::Dictionary, 2);
    EXPECT_EQ(shown(), QStringList({"COLOR USA", "COLOUR UK"}));

    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(storedSettings().markSides, 1);
}

// When a side cannot be read the window says why, in the core's words, and
// shows no marks rather than wrong ones.
TEST_F(StudyList, SidesThatCannotBeReadAreNamed)
{
    writeSettingsFile("[General]\nDictionary=3\nMarkSides=1\n");
    app::Dialog& main = startRunning();
    ASSERT_TRUE(window().markSides().isChecked());
    QFile::remove(QString::fromStdString(lexicons() + "/UK.wgd"));
    SideLexicons sides;
    std::string why;
    ASSERT_FALSE(loadSides(theCatalogue(), sides, why));

    search(QStringLiteral("COLO*"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::fromStdString(why));
    EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown(), QStringList({"COLOR", "COLOUR"}));
    EXPECT_FALSE(window().markSides().isChecked());
    EXPECT_FALSE(window().legend().isVisible());
    EXPECT_EQ(app::theSettings().markSides, 0);
    (void)main;
}

// The three choices are kept beside Show hooks, read at the start and
// written at the end.
TEST_F(StudyList, ChoicesAreRemembered)
{
    writeSettingsFile("[General]\nDictionary=3\nShowRanks=1\nAlphagrams=1\nMarkSides=1\n");
    app::Dialog& main = startRunning();
    for (QAction* choice : {&window().showRanks(), &window().alphagrams(), &window().markSides()}) {
        SCOPED_TRACE(choice->text().toStdString());
        EXPECT_TRUE(choice->isChecked());
    }
    search(QStringLiteral("COLO*"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("%1 CLOOR COLOR (USA)").arg(probabilityRank(theLexicon(), "COLOR")),
                                    QStringLiteral("%1 CLOORU COLOUR (UK)").arg(probabilityRank(theLexicon(), "COLOUR"))}));
    window().showRanks().trigger();
    window().markSides().trigger();
    QTimer::singleShot(0, [&main] { main.close(); });
    EXPECT_EQ(program_->run(), 0);
    app::Settings stored = storedSettings();
    EXPECT_EQ(stored.showRanks, 0);
    EXPECT_EQ(stored.alphagrams, 1);
    EXPECT_EQ(stored.markSides, 0);
}

} // namespace
