/*
 * Tests how the program starts and ends: defaults on a first start, stored choices shown again, a
 * fallback when the stored dictionary kind is not installed, the two message boxes of a failed
 * start, a run without a display, and the clamping of stored window geometry and of search and
 * sort types. Stored values are checked only after the run ends, because settings are written on
 * close. The Startup fixture ends a run by closing the main window from inside its event loop.
 * Message boxes appear in boxes_ as ShownBox records, so their text, icon, caption, owner and
 * order can be checked.
 */
#include "AppTestSupport.h"

#include "lexicon/LexiconFile.h"

#include <QCheckBox>
#include "app/NoDisplay.h"

#include <QFileInfo>
#include <QProcess>
#include <QScreen>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Fields follow the order of app::Settings, so a brace list like {1, 0, 0, 0} reads dictionary,
// searchType, sortType, useSmallCaps.
struct Stored {
    std::int32_t dictionary, searchType, sortType, useSmallCaps;
};

// Each field is compared on its own, so a failure names the field that differs.
void expectStored(const app::Settings& s, Stored expected)
{
    EXPECT_EQ(s.dictionary, expected.dictionary);
    EXPECT_EQ(s.searchType, expected.searchType);
    EXPECT_EQ(s.sortType, expected.sortType);
    EXPECT_EQ(s.useSmallCaps, expected.useSmallCaps);
}

class Startup : public AppTest {
protected:
    // Ends the program through the main window's close box, inside the loop.
    int closeAndRun()
    {
        // A zero-delay timer fires only after run() has entered its event loop. The close then
        // ends that loop, and run()'s return value is the exit status.
        QTimer::singleShot(0, [this] { mainWindow().close(); });
        return program_->run();
    }
};

TEST_F(Startup, FirstStartRunsOnTheDefaultsAndStoresThemOnlyAtTheEnd)
{
    app::Dialog& main = startRunning();

    EXPECT_EQ(main.windowTitle(), "Pocket Tessaro");
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.control<QComboBox>(app::main_window::SearchType)->currentText(), "Pattern");
    EXPECT_EQ(main.control<QComboBox>(app::main_window::SortType)->currentText(), "Alphabet");
    EXPECT_EQ(main.control<QComboBox>(app::main_window::Dictionary)->currentText(), "USA");
    auto* smallCaps = main.control<QCheckBox>(app::main_window::SmallCaps);
    EXPECT_FALSE(smallCaps->isEnabled());
    EXPECT_FALSE(smallCaps->isChecked());
    // Kind 1 is the one shown as "USA". It is also the dictionary value stored at the end.
    EXPECT_EQ(theCatalogue().loadedKind, 1);
    EXPECT_FALSE(QFileInfo::exists(settingsFile())) << "settings are written only as the program ends";

    EXPECT_EQ(closeAndRun(), 0);
    EXPECT_FALSE(main.isVisible());
    // A normal close shows no message box.
    EXPECT_TRUE(boxes_.empty());
    // The defaults are written at the end: dictionary 1 (USA), searchType 0 (Pattern), sortType 0
    // (Alphabet), and small caps 0, which stays disabled under Pattern.
    expectStored(storedSettings(), {1, 0, 0, 0});
}

TEST_F(Startup, FallbackKindIsTheOneStored)
{
    // Only the NA file is installed while the store asks for dictionary 2. The list then has one
    // entry, and the program takes that kind.
    install("NA.wgd", UsaWords);
    writeSettingsFile("[General]\nDictionary=2\nSearchType=1\nSortType=1\nUseSmallCaps=1\n");

    ASSERT_EQ(start(), app::Program::Start::Running);
    auto* dictionaries = mainWindow().control<QComboBox>(app::main_window::Dictionary);
    EXPECT_EQ(dictionaries->count(), 1);
    EXPECT_EQ(dictionaries->currentText(), "USA");
    EXPECT_TRUE(boxes_.empty()) << "a fallback is silent";

    EXPECT_EQ(closeAndRun(), 0);
    // Kind 1 replaces the stored 2, and the other three stored choices are kept.
    expectStored(storedSettings(), {1, 1, 1, 1});
}

TEST_F(Startup, StoredChoicesComeBackInTheControls)
{
    // 3, 2 and 1 show as "USA and UK", "Build" and "Word Length". Small caps is enabled here,
    // unlike under Pattern.
    writeSettingsFile("[General]\nDictionary=3\nSearchType=2\nSortType=1\nUseSmallCaps=1\n");
    app::Dialog& main = startRunning();

    EXPECT_EQ(main.control<QComboBox>(app::main_window::SearchType)->currentText(), "Build");
    EXPECT_EQ(main.control<QComboBox>(app::main_window::SortType)->currentText(), "Word Length");
    EXPECT_EQ(main.control<QComboBox>(app::main_window::Dictionary)->currentText(), "USA and UK");
    auto* smallCaps = main.control<QCheckBox>(app::main_window::SmallCaps);
    EXPECT_TRUE(smallCaps->isEnabled());
    EXPECT_TRUE(smallCaps->isChecked());
}

struct FailedStartCase {
    const char* name;
    bool damagedUsaFile;   // otherwise no lexicon file at all
    const char* settings;  // nullptr: no settings file
    const char* firstMessage;
};
// Test names show the case, not its bytes.
void PrintTo(const FailedStartCase& c, std::ostream* out) { *out << c.name; }


class FailedStart : public AppTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStart, ShowsBothMessagesInOrderAndWritesNothing)
{
    const FailedStartCase& c = GetParam();
    // Ten zero bytes give a file with the lexicon's name but not its contents.
    if (c.damagedUsaFile)
        writeBytes(lexicons() + "/NA.wgd", std::vector<unsigned char>(10, 0));
    if (c.settings != nullptr)
        writeSettingsFile(c.settings);
    // Read before the run so it can be compared after it: a failed start must leave the store as
    // it was.
    QByteArray before = settingsFileContents();

    // A failed start still returns 0 once both boxes have been dismissed.
    EXPECT_EQ(app::runProgram(folders()), 0);

    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(c.firstMessage));
    EXPECT_EQ(boxes_[1].text, "Failed to load the lexicon.\nQuitting.");
    // The fixed texts name the pocket's folder; the details, the one searched here.
    QString searched = QDir(QString::fromStdString(lexicons())).absolutePath();
    for (const ShownBox& box : boxes_) {
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.caption, "Pocket Tessaro");
        // No window exists yet when these boxes appear, so they have no owner.
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_TRUE(box.detail.split(QLatin1Char('\n')).contains(searched)) << box.detail.toStdString();
    }
    EXPECT_EQ(QFileInfo::exists(settingsFile()), c.settings != nullptr);
    EXPECT_EQ(settingsFileContents(), before);
}

// The data shows the first message chosen by the stored kind. With no files, no store or kind 2
// gives MsgUnableToOpen, kind 9 gives MsgVerifyLexicon, and a damaged NA file gives MsgDamaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStart,
    ::testing::Values(
        FailedStartCase{"NoFilesNoSettings", false, nullptr, MsgUnableToOpen},
        FailedStartCase{"NoFilesStoredUk", false, "[General]\nDictionary=2\nSearchType=1\n", MsgUnableToOpen},
        FailedStartCase{"NoFilesStoredNoKind", false, "[General]\nDictionary=9\n", MsgVerifyLexicon},
        FailedStartCase{"DamagedFile", true, "[General]\nDictionary=1\nSortType=1\n", MsgDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

// Where no window system can be reached the program says so in one line,
// pointing to the command-line tool, and ends with status 2.
TEST_F(Startup, WithoutADisplayOneLineAndStatus2)
{
    // Both ways of having no display are tried. The Wayland and platform variables are removed, so
    // the child cannot reach a window system another way.
    for (const char* display : {"", ":987"}) { // none named; one named but not there
        SCOPED_TRACE(display);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (display[0] == '\0')
            environment.remove(QStringLiteral("DISPLAY"));
        else
            environment.insert(QStringLiteral("DISPLAY"), QLatin1String(display));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TESSARO_PROGRAM), {});
        // The generous limit covers a slow connection attempt to the missing display.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), 2);
        // Standard error holds exactly the message and one newline.
        EXPECT_EQ(program.readAllStandardError(), QByteArray(app::MsgNoDisplay) + "\n");
        EXPECT_TRUE(QByteArray(app::MsgNoDisplay).contains("tessaro-cli"));
    }
}

// The geometry a window of this size keeps, as the store would hold it.
QByteArray geometryOfSize(QSize size)
{
    // The widget is never shown. saveGeometry records the rectangle set here, at 100,100 with the
    // given size.
    QWidget window;
    window.setGeometry(QRect(QPoint(100, 100), size));
    return window.saveGeometry();
}

// A stored geometry that is not one, or that would open the window smaller
// than it can be used at, opens it as a first start does; one of the
// smallest usable size is kept.
TEST_F(Startup, UnusableStoredGeometryOpensTheWindowAtTheFirstStartSize)
{
    installAll();
    ASSERT_EQ(start(), app::Program::Start::Running);
    // The first-start size is measured on a real start, and that real geometry is cut in half
    // below.
    const QSize firstStart = mainWindow().size();
    const QSize smallest = mainWindow().templateSize();
    // Without this, the cases expecting firstStart could not be told apart from the ones expecting
    // smallest.
    ASSERT_GT(firstStart.width(), smallest.width()) << "a first start is larger than the pocket size";
    QByteArray real = mainWindow().saveGeometry();
    program_.reset();

    struct Case {
        const char* name;
        QByteArray stored;
        QSize expected;
    };
    // Bytes that are not a geometry, a truncated one, or a size one pixel under the template size
    // in either direction all give the first-start size. The exact template size, or anything
    // larger, is kept.
    const Case cases[] = {
        {"junk", QByteArray("geometry"), firstStart},
        {"a geometry cut short", real.left(real.size() / 2), firstStart},
        {"far too small", geometryOfSize(QSize(100, 100)), firstStart},
        {"too narrow", geometryOfSize(QSize(smallest.width() - 1, smallest.height() + 50)), firstStart},
        {"too low", geometryOfSize(QSize(smallest.width() + 50, smallest.height() - 1)), firstStart},
        {"the smallest usable", geometryOfSize(smallest), smallest},
        {"larger", geometryOfSize(smallest + QSize(40, 30)), smallest + QSize(40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::writeWindowGeometry(c.stored);
        // The geometry is read at start, so each case needs a fresh start, and a reset afterwards.
        ASSERT_EQ(start(), app::Program::Start::Running);
        EXPECT_EQ(mainWindow().size(), c.expected);
        EXPECT_EQ(mainWindow().minimumSize(), smallest);
        // In every case the frame must fit within the screen's available area.
        EXPECT_TRUE(mainWindow().screen()->availableGeometry().contains(mainWindow().frameGeometry()));
        program_.reset();
    }
}

// A stored search or sort type with no entry in its list, as a hand-edited or
// damaged store holds, is the default one, and is stored as such.
TEST_F(Startup, StoredTypesWithNoEntryAreTheDefaults)
{
    // Values past the end of each list, negative values, and the 32-bit extremes must all fall
    // back to entry 0.
    const char* const stores[] = {
        "[General]\nSearchType=99\nSortType=99\n",
        "[General]\nSearchType=4\nSortType=3\n",
        "[General]\nSearchType=-1\nSortType=-1\n",
        "[General]\nSearchType=2147483647\nSortType=-2147483648\n",
    };
    for (const char* store : stores) {
        SCOPED_TRACE(store);
        writeSettingsFile(store);
        app::Dialog& main = startRunning();
        EXPECT_EQ(main.control<QComboBox>(app::main_window::SearchType)->currentText(), "Pattern");
        EXPECT_EQ(main.control<QComboBox>(app::main_window::SortType)->currentText(), "Alphabet");
        // The in-memory settings hold 0 after start, not the stored value.
        EXPECT_EQ(app::theSettings().searchType, 0);
        EXPECT_EQ(app::theSettings().sortType, 0);
        EXPECT_FALSE(main.control(app::main_window::SmallCaps)->isEnabled()) << "as for a pattern";
        EXPECT_EQ(closeAndRun(), 0);
        // The default, not the bad value, is written back on close.
        expectStored(storedSettings(), {1, 0, 0, 0});
        program_.reset();
    }
}

TEST_F(Startup, UnwritableStoreIsSkippedSilently)
{
    // A folder where the settings file belongs: nothing can be read or written there.
    QDir().mkpath(settingsFile());
    app::Dialog& main = startRunning();
    // A changed choice gives the close something to write.
    choose(main, app::main_window::SearchType, 1);

    EXPECT_EQ(closeAndRun(), 0);
    EXPECT_TRUE(boxes_.empty());
    // The directory is left as it was; the failed write neither removes nor replaces it.
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

} // namespace
