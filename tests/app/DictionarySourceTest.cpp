// Where a dictionary's words come from, in the core's one line for it,
// wherever the window names the dictionary: under the main window's
// Dictionary list and as its entry's tooltip, in the Word Judge, in club mode
// under the dictionary's name, and in About.
#include "AppTestSupport.h"

#include "app/ClubMode.h"
#include "app/WordJudgeWindow.h"
#include "lexicon/DictionarySource.h"

#include <filesystem>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;
namespace judge = tessaro::app::judge_window;

namespace {

const QString OpenList = QStringLiteral(" \u2014 from %1 (an open word list, not an official tournament list)")
                             .arg(QString::fromLatin1(shippedWordListName()));

struct SourceCase {
    const char* name;
    std::string usaTitle; // the installed USA file's

    bool usersFileInUsasPlace;
    bool ownListChosen;
    QString judgedBy;
    QString source;
};
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class DictionarySource : public AppTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    std::string dataFolder() const { return (folder_.path() / "data").string(); }

    void arrange(const SourceCase& c)
    {
        install("NA.wgd", UsaWords, c.usaTitle);
        install("UK.wgd", UkWords, shippedTitle("UK"));
        theCatalogue().userFolder = dataFolder() + "/Lexicons";
        if (c.usersFileInUsasPlace) {
            std::filesystem::create_directories(dataFolder() + "/Lexicons");
            writeBytes(dataFolder() + "/Lexicons/NA.wgd", compileWords({"CAT"}, "Club 2026", "Own"));
        }
        if (c.ownListChosen) {
            std::filesystem::create_directories(dataFolder() + "/OwnLists");
            writeBytes(dataFolder() + "/OwnLists/list-1.wgd", compileWords({"QI"}, "club", "Own"));
            writeSettingsFile("[General]\nOwnList=list-1.wgd\n");
        }
    }
};

TEST_P(DictionarySource, IsShownWhereverTheDictionaryIsNamed)
{
    const SourceCase& c = GetParam();
    arrange(c);
    ASSERT_EQ(start(), app::Program::Start::Running);
    app::Dialog& main = mainWindow();
    main.resize(1000, main.height());
    QTRY_COMPARE(main.width(), 1000);

    // Under the Dictionary list, whole on a window this wide, and as the tooltip of the entry chosen.
    auto* line = main.control<QLabel>(ids::DictionarySource);
    EXPECT_EQ(line->text(), c.source);
    EXPECT_EQ(line->toolTip(), c.source);
    auto* list = main.control<QComboBox>(ids::Dictionary);
    EXPECT_EQ(list->itemData(list->currentIndex(), Qt::ToolTipRole).toString(), c.source);
    EXPECT_EQ(list->itemData(1, Qt::ToolTipRole).toString(), "UK" + OpenList) << "every entry has its own";

    // In the Word Judge, under its name, and in club mode under the name there.
    bool judged = false;
    whenModalOpens([&](QWidget* window) {
        auto* judgeWindow = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(judgeWindow, nullptr);
        EXPECT_EQ(labelText(*judgeWindow, judge::JudgedBy), c.judgedBy);
        auto* source = judgeWindow->control<QLabel>(judge::Source);
        EXPECT_EQ(source->text(), c.source) << "the window opens wide enough for it";
        EXPECT_GT(source->y(), judgeWindow->control(judge::JudgedBy)->y());
        whenModalOpens([&](QWidget* screen) {
            auto* club = qobject_cast<app::ClubScreen*>(screen);
            EXPECT_NE(club, nullptr);
            if (club != nullptr) {
                EXPECT_EQ(club->judgedByLabel()->text(), c.judgedBy);
                EXPECT_EQ(club->sourceLabel()->text(), c.source);
                EXPECT_TRUE(club->sourceLabel()->isVisible());
                EXPECT_GT(club->sourceLabel()->y(), club->judgedByLabel()->y()) << "under the dictionary's name";
                EXPECT_LT(club->sourceLabel()->font().pixelSize(), club->judgedByLabel()->font().pixelSize());
            }
            QTest::keyClick(screen, Qt::Key(app::ClubLeaveKey));
        });
        press(*judgeWindow, judge::Club);
        judged = true;
        window->close();
    });
    press(main, ids::Judge);
    EXPECT_TRUE(judged);

    // In About, a line for each entry.
    bool about = false;
    whenModalOpens([&](QWidget* window) {
        auto* aboutWindow = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(aboutWindow, nullptr);
        QStringList lines = labelText(*aboutWindow, app::about_window::Sources).split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(c.source)) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.contains("UK" + OpenList));
        about = true;
        window->close();
    });
    press(main, ids::About);
    EXPECT_TRUE(about);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionarySource,
    ::testing::Values(SourceCase{"AShippedFile", shippedTitle("USA"), false, false, "Dictionary: USA",
                                 "USA" + OpenList},
                      SourceCase{"AFileInAShippedOnesPlace", shippedTitle("USA"), true, false,
                                 "Dictionary: USA (your own list)",
                                 QStringLiteral("USA \u2014 your own word list \u201cClub 2026\u201d")},
                      SourceCase{"AListOfOnesOwn", shippedTitle("USA"), false, true, "Dictionary: club",
                                 QStringLiteral("club \u2014 your own word list")}),
    [](const auto& info) { return std::string(info.param.name); });

// On the narrowest window the line keeps to its two lines, in smaller type
// if need be, cut short at a word only when even that is too large; the
// whole line stays in reach as its tooltip.
TEST_F(AppTest, SourceLineKeepsToItsLinesOnTheNarrowestWindow)
{
    install("NA.wgd", UsaWords, shippedTitle("USA"));
    ASSERT_EQ(start(), app::Program::Start::Running);
    app::Dialog& main = mainWindow();
    main.resize(main.templateSize());
    QTRY_COMPARE(main.size(), main.templateSize());
    auto* line = main.control<QLabel>(ids::DictionarySource);
    QString whole = "USA" + OpenList;
    EXPECT_EQ(line->toolTip(), whole);
    EXPECT_LE(line->heightForWidth(line->contentsRect().width()),
              app::main_window::DictionarySourceLines * line->fontMetrics().lineSpacing());
    EXPECT_LE(line->fontMetrics().height() * app::main_window::DictionarySourceLines, line->height());
    QString shown = line->text();
    EXPECT_TRUE(shown == whole || (shown.endsWith(QStringLiteral("\u2026")) && whole.startsWith(shown.chopped(1))))
        << shown.toStdString();
}

} // namespace
