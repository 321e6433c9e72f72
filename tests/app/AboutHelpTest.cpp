/*
 * Tests of the About window and the help viewer, driven from the main window's buttons as a user
 * would drive them. Each test installs fixture lexicons into AppTest's temporary share folder,
 * starts the program and presses About or Help. About opens modal, so its checks run from inside
 * its loop through whenModalOpens, and each callback must close it. Help opens a non-modal viewer
 * that the tests reach through app::helpViewer. An empty boxes_ at the end shows that no message
 * box was raised.
 */
#include "AppTestSupport.h"

#include "app/AboutWindow.h"
#include "app/HelpViewer.h"
#include "app/WordJudgeWindow.h"

#include <QTextBrowser>
#include <QDir>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Which of the three fixture files to install, and the exact Summary label text expected; name
// labels the generated test.
struct SummaryCase {
    const char* name;
    bool usa, uk, both;
    const char* expected;
};
// Test names show the case, not its bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }


class AboutSummary : public AppTest, public ::testing::WithParamInterface<SummaryCase> {};

// The word counts in the expected text are the fixture list sizes: UsaWords holds 13 words,
// UkWords 5 and BothWords 6.
TEST_P(AboutSummary, ListsTheInstalledLexiconsWithTheirWordCounts)
{
    const SummaryCase& c = GetParam();
    if (c.usa)
        install("NA.wgd", UsaWords, "USA words", "American");
    if (c.uk)
        install("UK.wgd", UkWords, "UK words", "British");
    if (c.both)
        install("UKNA.wgd", BothWords, "All words", "Both");
    ASSERT_EQ(start(), app::Program::Start::Running);

    // Set inside the callback so that a modal window that never opened fails the test instead of
    // passing with no checks made.
    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        auto* about = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Pocket Tessaro");
        EXPECT_EQ(about->parentWidget(), &mainWindow());
        EXPECT_EQ(labelText(*about, app::about_window::Summary), QString::fromLatin1(c.expected));
        about->close();
    });
    // The callback runs during this press, inside the About window's loop, so the checks below see
    // the state after it closed.
    press(mainWindow(), app::main_window::About);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes_.empty());
}

// The third argument names each instantiation after its case, so the tests read as OnlyUk and All
// rather than as parameter bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutSummary,
    ::testing::Values(
        SummaryCase{"OnlyUk", false, true, false, "Lexicons:\nUK words\n  British, 5 words\n"},
        SummaryCase{"All", true, true, true,
                    "Lexicons:\nUSA words\n  American, 13 words\nUK words\n  British, 5 words\n"
                    "All words\n  Both, 6 words"}),
    [](const auto& info) { return std::string(info.param.name); });

// A label shows its whole text, each line unbroken, and lies inside its window.
void expectShownWhole(const QLabel& label, const QWidget& window)
{
    // Without a wrap flag, boundingRect measures each line at its full length, so fitting both
    // height and width means that no line is clipped.
    QRect inside = label.contentsRect();
    QRect needed = label.fontMetrics().boundingRect(inside, Qt::AlignLeft | Qt::AlignTop, label.text());
    EXPECT_LE(needed.height(), inside.height()) << label.text().toStdString();
    EXPECT_LE(needed.width(), inside.width()) << label.text().toStdString();
    // Laid out as the label lays it out, no line breaks in two.
    EXPECT_LE(label.heightForWidth(inside.width()), inside.height()) << label.text().toStdString();
    EXPECT_TRUE(window.rect().contains(label.geometry())) << label.text().toStdString();
}

using AboutWindow = AppTest;

TEST_F(AboutWindow, ShowsLongestTitlesWholeAndWhereEachLexiconCameFrom)
{
    // Each install trims the title so that its prefix plus T's is 31 long: "USA " is 4 characters
    // and adds 27 T's, while "UK " is 3 and adds 28. Descriptions likewise come to 19, for example
    // "American " (9) plus 10 D's.
    const std::string title(31, 'T'), description(19, 'D');
    install("NA.wgd", UsaWords, "USA " + title.substr(4), "American " + description.substr(9));
    install("UK.wgd", UkWords, "UK " + title.substr(3), "British " + description.substr(8));
    install("UKNA.wgd", BothWords, "All " + title.substr(4), "Both " + description.substr(5));
    ASSERT_EQ(start(), app::Program::Start::Running);

    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        auto* about = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(about, nullptr);
        auto* summary = about->control<QLabel>(app::about_window::Summary);
        auto* sources = about->control<QLabel>(app::about_window::Sources);
        // Only the prefixes are sought, since "USA TTT" is found inside the full 31-character
        // title.
        for (const char* field : {"USA TTT", "American DDD", "UK TTT", "British DDD", "All TTT", "Both DDD"})
            EXPECT_TRUE(summary->text().contains(QLatin1String(field))) << field;
        expectShownWhole(*summary, *about);
        expectShownWhole(*sources, *about);
        EXPECT_FALSE(summary->geometry().intersects(sources->geometry()));

        // absolutePath makes the expected folder match however lexicons() spells it; below, %2 is
        // the 27 T's shared by the USA and All titles, and %3 is the UK title's 28.
        QString folder = QDir(QString::fromStdString(lexicons())).absolutePath();
        // Each dictionary's source line first: these titles are no shipped file's.
        EXPECT_EQ(sources->text(), QStringLiteral("USA \u2014 your own word list \u201cUSA %2\u201d\n"
                                                  "UK \u2014 your own word list \u201cUK %3\u201d\n"
                                                  "USA and UK \u2014 your own word list \u201cAll %2\u201d\n"
                                                  "Read from:\nUSA: %1\nUK: %1\nUSA and UK: %1\n"
                                                  "Definitions: WordNet 3.0 (Princeton University) and GCIDE (GNU GPL)")
                                       .arg(folder, QString::fromStdString(title.substr(4)),
                                            QString::fromStdString(title.substr(3))));

        // The caption in a bold face of the desktop font, with room for the title bar's buttons.
        QFont captionFont = QApplication::font();
        captionFont.setBold(true);
        QFontMetrics caption(captionFont);
        // The window must be at least as wide as the caption's bold advance plus four of its line
        // heights.
        EXPECT_GE(about->width(), caption.horizontalAdvance(about->windowTitle()) + 4 * caption.height());
        about->close();
    });
    press(mainWindow(), app::main_window::About);
    EXPECT_TRUE(opened);
}

class Help : public AppTest {
protected:
    // closeHelp runs before AppTest::TearDown resets the program, so no viewer from one test is
    // left over for the next.
    void TearDown() override
    {
        app::closeHelp();
        AppTest::TearDown();
    }
    void installHelpPages()
    {
        // Copies both pages from TESSARO_HELP_SOURCE into the temporary share folder, where the
        // program looks for them.
        for (const char* page : {app::SearchHelpFile, app::JudgeHelpFile})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_HELP_SOURCE "/") + QLatin1String(page),
                                    QString::fromStdString(share() + "/" + page)));
    }
    // Empty when no viewer exists; fileName drops the folder so that pages compare by name alone.
    QString shownPage() { return app::helpViewer() ? app::helpViewer()->source().fileName() : QString(); }
};

TEST_F(Help, EachWindowOpensItsOwnPageBesideIt)
{
    installHelpPages();
    startRunning();

    press(mainWindow(), app::main_window::Help);
    QTextBrowser* viewer = app::helpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(shownPage(), "WordSearch.htp");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
    // documentTitle comes from the page's HTML title, so it matches only if the page was parsed as
    // HTML.
    EXPECT_EQ(viewer->documentTitle(), "Pocket Tessaro: Word Search") << "read as HTML";

    // The judge window is shown without a loop of its own, so pressing its Help button returns at
    // once.
    app::WordJudgeWindow judge(theLexicon(), app::judgedByText(theCatalogue()), &mainWindow());
    judge.dialog().show();
    press(judge.dialog(), app::judge_window::Help);
    EXPECT_EQ(app::helpViewer(), viewer) << "one viewer serves both pages";
    EXPECT_EQ(shownPage(), "WordJudge.htp");
    EXPECT_EQ(viewer->documentTitle(), "Pocket Tessaro: Word Judge");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Help, MissingPageIsNotReported)
{
    // With no pages in the share folder, Help leaves no viewer and raises no box.
    startRunning(); // no help pages installed
    press(mainWindow(), app::main_window::Help);
    EXPECT_EQ(app::helpViewer(), nullptr);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(mainWindow().isVisible());
}

} // namespace

namespace {

// The desktop's font for one test, put back afterwards.
struct DesktopFont {
    // Initialised before the constructor body changes the font, so the original is kept; the
    // destructor restores it even when an assertion ends the test early.
    QFont saved = QApplication::font();
    explicit DesktopFont(qreal points)
    {
        QFont font = saved;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved); }
};

class AboutAtFontSize : public AppTest, public ::testing::WithParamInterface<qreal> {};

// The icon's picture and the texts beside it never share a pixel, whatever
// the desktop's font, and no placeholder address is shown.
TEST_P(AboutAtFontSize, IconAndTextsNeverOverlap)
{
    DesktopFont font(GetParam());
    installAll();
    ASSERT_EQ(start(), app::Program::Start::Running);
    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        QLabel* icon = nullptr;
        std::vector<QLabel*> texts;
        // A label with a pixmap counts as the icon, and the last one found wins; labels with no
        // text are ignored.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                icon = label;
            else if (!label->text().isEmpty())
                texts.push_back(label);
        }
        ASSERT_NE(icon, nullptr);
        // The picture sits at the label's top-left at its device-independent size (pixels divided
        // by the pixel ratio); the label must be large enough to hold it.
        QRect picture(icon->pos(), icon->pixmap().deviceIndependentSize().toSize());
        EXPECT_TRUE(icon->geometry().contains(picture));
        for (QLabel* text : texts) {
            // Measured with wrapping, then moved by the label's position into the same parent
            // coordinates as the picture.
            QRect drawn = text->fontMetrics().boundingRect(text->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                           text->text());
            drawn.translate(text->pos());
            EXPECT_FALSE(drawn.intersects(picture)) << text->text().toStdString();
            EXPECT_FALSE(text->text().contains(QLatin1String("example"))) << text->text().toStdString();
            EXPECT_FALSE(text->text().contains(QLatin1String("http"))) << text->text().toStdString();
            EXPECT_TRUE(window->rect().contains(text->geometry())) << text->text().toStdString();
        }
        window->close();
    });
    press(mainWindow(), app::main_window::About);
    EXPECT_TRUE(opened);
}

// Four desktop sizes, from 9 to 22 points.
INSTANTIATE_TEST_SUITE_P(Points, AboutAtFontSize, ::testing::Values(9.0, 12.0, 16.0, 22.0));

// The help opens wholly on the screen, beside the window it was asked from
// and clear of it.
TEST_F(Help, OpensOnTheScreenBesideTheMainWindow)
{
    installHelpPages();
    startRunning();
    // Against the screen's left edge, where a user keeps it on a small screen.
    mainWindow().move(mainWindow().screen()->availableGeometry().topLeft());
    mainWindow().activateWindow();
    // QTRY_COMPARE keeps retrying until its timeout, so Help is pressed only once the desktop has
    // placed and activated the window.
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow());
    press(mainWindow(), app::main_window::Help);
    QTextBrowser* viewer = app::helpViewer();
    ASSERT_NE(viewer, nullptr);
    QRect screen = mainWindow().screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, so the whole frame must fit on the screen
    // and stay clear of the main window's frame.
    EXPECT_TRUE(screen.contains(viewer->frameGeometry())) << "help at " << viewer->x() << "," << viewer->y();
    EXPECT_FALSE(viewer->frameGeometry().intersects(mainWindow().frameGeometry()));
}

} // namespace
