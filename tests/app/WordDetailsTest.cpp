// A word's details from the main window's list: hooks, anagrams and
// definitions over fixture lexicons and a fixture definition index.
#include "AppTestSupport.h"

#include "app/WordDetails.h"
#include "study/DefinitionWriter.h"

#include <QAction>
#include <QPlainTextEdit>

#include <filesystem>
#include <map>
#include <optional>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;
namespace details = tessaro::app::details_window;

namespace {

// Each sense names its dictionary; WordNet's come first.
#define CatSenses                                                                                                      \
    "1. (noun) feline mammal  [WordNet 3.0]\n2. (verb) beat with a whip  [WordNet 3.0]\n"                              \
    "3. (verb) to raise an anchor to the cathead  [GCIDE]"

// What one details window showed, read off its controls before Escape closes it; caption is the
// window's title and word the heading label.
struct Shown {
    QString caption, word, hooks, anagrams, definitions;
};

// Fixture for the word details window, opened from the main window's word list over the fixture's
// USA words.
class WordDetails : public AppTest {
protected:
    // The folder that installDefinitions writes into and that the damaged-index test removes and
    // fills again.
    std::string definitionFolder() const { return share() + "/Definitions"; }

    // The fixture's USA words, in a window that takes the mouse and the keys.
    app::Dialog& startActive()
    {
        // The EXPECT rather than an ASSERT here is needed because gtest's ASSERT macros return
        // void and this method returns a reference.
        app::Dialog& main = startRunning();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }

    // CAT's three senses end in a GCIDE one, so its definitions come out as CatSenses, with the
    // WordNet senses first.
    void installDefinitions()
    {
        std::map<std::string, WordDefinitions> words;
        words["CAT"].senses = {{ItemKind::Noun, "feline mammal"},
                               {ItemKind::Verb, "beat with a whip"},
                               {ItemKind::GcideVerb, "to raise an anchor to the cathead"}};
        words["ACT"].senses = {{ItemKind::Noun, "something done"}};
        words["TAT"].senses = {{ItemKind::Name, "a made-up town"}};
        // Pieces of one entry each, so a look-up reads more than one.
        AppTest::installDefinitions(words, 1);
    }

    // Clearing first keeps typeInto from adding the new pattern to whatever the last search left
    // in the input.
    void search(const QString& typed)
    {
        app::Dialog& main = mainWindow();
        main.control<QLineEdit>(ids::Input)->clear();
        typeInto(main, ids::Input, typed);
        press(main, ids::Search);
    }
    QListWidget* wordList() { return mainWindow().control<QListWidget>(ids::WordList); }
    // The first row whose text is exactly the given one, or nullptr when none is; callers assert
    // against nullptr before using it.
    QListWidgetItem* row(const QString& text)
    {
        QList<QListWidgetItem*> found = wordList()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    // As the window system gives a double click: press, release, press, the
    // double click, release.
    void doubleClick(QListWidgetItem* item)
    {
        QWidget* viewport = wordList()->viewport();
        QPoint at = wordList()->visualItemRect(item).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        // The double click event is built by hand, with its point given both in the viewport's and
        // in global coordinates, and sent straight to the viewport.
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // Focus goes to the list first so that a key pressed after selecting reaches the list and not
    // the input.
    void select(QListWidgetItem* item)
    {
        wordList()->setFocus();
        QTest::mouseClick(wordList()->viewport(), Qt::LeftButton, {}, wordList()->visualItemRect(item).center());
    }
    // Looks up one of the list's own actions by its text, such as Define or Show hooks; nullptr
    // when the list has none by that text.
    QAction* listItem(const QString& text)
    {
        for (QAction* action : wordList()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Reads the details window that `open` brings up, and closes it with Escape.
    std::optional<Shown> detailsOpenedBy(const std::function<void()>& open)
    {
        // Stays empty when the modal that opens is not the details window; Escape is still sent,
        // so any modal closes and open() can return.
        std::optional<Shown> shown;
        // The handler is set before open() runs, so it is in place when the window comes up.
        whenModalOpens([&shown](QWidget* window) {
            auto* dialog = qobject_cast<app::Dialog*>(window);
            if (dialog != nullptr && dialog->templateId() == details::Template)
                shown = Shown{dialog->windowTitle(), dialog->control<QLabel>(details::Word)->text(),
                              dialog->control<QLabel>(details::Hooks)->text(),
                              dialog->control<QLabel>(details::Anagrams)->text(),
                              dialog->control<QPlainTextEdit>(details::Definitions)->toPlainText()};
            QTest::keyClick(window, Qt::Key_Escape);
        });
        open();
        return shown;
    }
};

// The expected texts for one word; name only labels the test.
struct DetailsCase {
    const char* name;
    const char* word;
    const char* hooks;
    const char* anagrams;
    const char* definitions;
};
// gtest prints a case by its name alone, not by its fields.
void PrintTo(const DetailsCase& c, std::ostream* out) { *out << c.name; }

class DetailsOfAWord : public WordDetails, public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(DetailsOfAWord, ShowHooksAnagramsAndDefinitions)
{
    const DetailsCase& c = GetParam();
    installDefinitions();
    startActive();
    // Searching for the word itself puts it in the list so row() can find it.
    search(QString::fromLatin1(c.word));
    QListWidgetItem* item = row(QString::fromLatin1(c.word));
    ASSERT_NE(item, nullptr);

    std::optional<Shown> shown = detailsOpenedBy([&] { doubleClick(item); });
    ASSERT_TRUE(shown.has_value()) << "no details window";
    EXPECT_EQ(shown->caption, "Word Details");
    EXPECT_EQ(shown->word, c.word);
    EXPECT_EQ(shown->hooks, c.hooks);
    EXPECT_EQ(shown->anagrams, c.anagrams);
    EXPECT_EQ(shown->definitions, c.definitions);
    // No modal window is left once Escape has closed the details.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape closed it";
}

// Each test is named by its case's name: CATS shows its base form's senses under a line naming
// CAT, TAT has only a name sense, and A has hooks but no entry in the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailsOfAWord,
    ::testing::Values(
        DetailsCase{"OwnDefinitions", "CAT", "Hooks: s CAT s", "Anagrams (2): ACT CAT", CatSenses},
        DetailsCase{"InflectionUnderItsBaseForm", "CATS", "Hooks: - CATS -", "Anagrams (3): ACTS CATS SCAT",
                    "CAT, the base form of CATS:\n" CatSenses},
        DetailsCase{"OnlyAName", "TAT", "Hooks: - TAT -", "Anagrams (1): TAT",
                    "Known only as a name.\n\n1. (noun, a name) a made-up town  [WordNet 3.0]"},
        DetailsCase{"HooksOnBothSidesWithoutDefinition", "A", "Hooks: t A t", "Anagrams (1): A", "No definition."}),
    [](const auto& info) { return std::string(info.param.name); });

// Every way to ask opens the selected word's details; a word shown with small
// caps or with its hooks is the word it spells.
TEST_F(WordDetails, EnterDoubleClickAndDefineOpenTheSelectedWord)
{
    installDefinitions();
    app::Dialog& main = startActive();
    // Anagram search with small caps on, so the words show in mixed case while the details must
    // still give them in capitals.
    choose(main, ids::SearchType, 1); // Anagram
    press(main, ids::SmallCaps);
    search(QStringLiteral("TA?")); // AcT cAT TAt
    ASSERT_EQ(listed(main, ids::WordList), QStringList({"AcT", "cAT", "TAt"}));
    // Were Enter to reach the Search button too, this would be searched.
    main.control<QLineEdit>(ids::Input)->setText(QStringLiteral("C?T"));

    struct Way {
        const char* name;
        std::function<void(QListWidgetItem*)> open;
    };
    // Each way opens row 1, shown as cAT, and must bring up the details of CAT.
    std::vector<Way> ways = {
        {"double click", [this](QListWidgetItem* item) { doubleClick(item); }},
        {"Enter", [this](QListWidgetItem* item) { select(item); QTest::keyClick(wordList(), Qt::Key_Return); }},
        {"keypad Enter",
         [this](QListWidgetItem* item) { select(item); QTest::keyClick(wordList(), Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Define", [this](QListWidgetItem* item) {
             select(item);
             QAction* define = listItem(QStringLiteral("Define"));
             ASSERT_NE(define, nullptr);
             define->trigger();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::optional<Shown> shown = detailsOpenedBy([&] { way.open(wordList()->item(1)); });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->word, "CAT");
        EXPECT_EQ(shown->definitions, CatSenses);
        // The list unchanged shows that Enter stayed with the list and did not also search the C?T
        // now in the input.
        EXPECT_EQ(listed(main, ids::WordList), QStringList({"AcT", "cAT", "TAt"})) << "no new search";
    }

    // With hooks shown, the rows read "front word back", yet a double click must still open the
    // bare word.
    QAction* hooks = listItem(QStringLiteral("Show hooks"));
    ASSERT_NE(hooks, nullptr);
    hooks->trigger();
    ASSERT_EQ(listed(main, ids::WordList), QStringList({"t AcT s", "s cAT s", "- TAt -"}));
    std::optional<Shown> shown = detailsOpenedBy([&] { doubleClick(wordList()->item(0)); });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->word, "ACT");
    EXPECT_EQ(shown->definitions, "1. (noun) something done  [WordNet 3.0]");
}

// With no word selected Enter is the window's: it searches.
TEST_F(WordDetails, EnterWithNoWordSelectedSearches)
{
    // No definitions are installed here, since this test never opens the details window.
    app::Dialog& main = startActive();
    search(QStringLiteral("C?T"));
    // With nothing selected, Return in the list goes to the window and searches the CAT* now in
    // the input, not the earlier C?T.
    wordList()->clearSelection();
    main.control<QLineEdit>(ids::Input)->setText(QStringLiteral("CAT*"));
    wordList()->setFocus();
    QTest::keyClick(wordList(), Qt::Key_Return);
    EXPECT_EQ(listed(main, ids::WordList), QStringList({"CAT", "CATS"}));
    // Searching must not have opened the details window as well.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Without a readable index the details still show hooks and anagrams, and say
// why there is no definition.
TEST_F(WordDetails, AMissingOrDamagedIndexIsSaidInPlaceOfTheDefinitions)
{
    // Each case sets up the definition folder in prepare and names the message expected in place
    // of the definitions.
    struct IndexCase {
        const char* name;
        std::function<void()> prepare;
        const char* definitions;
    };
    std::vector<IndexCase> cases = {
        {"missing", [] {}, MsgIndexMissing},
        {"damaged shard",
         [this] {
             // A full index is written first, then every file but the directory file is
             // overwritten with the same five bytes.
             installDefinitions();
             for (const auto& entry : std::filesystem::directory_iterator(definitionFolder()))
                 if (entry.path().filename() != DirectoryFileName)
                     writeBytes(entry.path().string(), {'T', 'W', 'S', '1', 0xff});
         },
         MsgIndexDamaged},
    };
    // One window serves both cases; only the definition folder changes between them.
    startActive();
    search(QStringLiteral("CAT"));
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no folder, so the damaged one never sees files left by the missing
        // one.
        std::filesystem::remove_all(definitionFolder());
        c.prepare();
        app::setDefinitionFolder(definitionFolder()); // read afresh
        std::optional<Shown> shown = detailsOpenedBy([&] { doubleClick(wordList()->item(0)); });
        ASSERT_TRUE(shown.has_value());
        // Hooks and anagrams come from the lexicon, so they are the same whatever state the index
        // is in.
        EXPECT_EQ(shown->hooks, "Hooks: s CAT s");
        EXPECT_EQ(shown->anagrams, "Anagrams (2): ACT CAT");
        EXPECT_EQ(shown->definitions, c.definitions);
    }
}

} // namespace
