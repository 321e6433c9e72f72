// The Word Judge's challenge log: the lines it writes, that it is kept only
// while it is on, and that a file it must not write, or a write that fails,
// is refused and said.
#include "AppTestSupport.h"

#include "app/ChallengeLog.h"
#include "app/ClubMode.h"
#include "app/WordJudgeWindow.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTimeZone>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::judge_window;
namespace fs = std::filesystem;

namespace {

std::string fileText(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FieldCase {
    const char* name;
    const char* text;
    const char* field;
};

TEST(ChallengeLogLine, QuotesAFieldOnlyWhenItMustBe)
{
    const FieldCase cases[] = {
        {"plain", "CAT", "CAT"},
        {"empty", "", ""},
        {"comma", "CAT, DOG", "\"CAT, DOG\""},
        {"quote", "SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
        {"line break", "CAT\nDOG", "\"CAT\nDOG\""},
        {"outer space", " CAT", "\" CAT\""},
        // What a spreadsheet runs as a formula starts with an apostrophe, as
        // the web app's export has it; the field is then quoted as any other.
        {"equals", "=CAT", "'=CAT"},
        {"plus", "+CAT", "'+CAT"},
        {"minus", "-CAT", "'-CAT"},
        {"at", "@CAT", "'@CAT"},
        {"tab", "\tCAT", "'\tCAT"},
        {"carriage return", "\rCAT", "\"'\rCAT\""},
        {"formula with a comma", "=A1,B1", "\"'=A1,B1\""},
        {"sign inside", "CAT-ACT=", "CAT-ACT="},
        {"apostrophe already", "'=CAT", "'=CAT"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(app::csvField(QString::fromUtf8(c.text)).toStdString(), c.field) << c.name;
}

TEST(ChallengeLogLine, HoldsTheTimeThePlayAndTheVerdict)
{
    QDateTime when(QDate(2026, 12, 14), QTime(5, 6, 7), QTimeZone::utc());
    struct Case {
        const char* play;
        app::PlayVerdict verdict;
        const char* rest; // the line after the time and its comma
    };
    const Case cases[] = {
        {"CAT", app::PlayVerdict::Acceptable, "CAT,Acceptable\n"},
        {"CAT, DOG", app::PlayVerdict::NotAcceptable, "\"CAT, DOG\",NOT Acceptable\n"},
        {"CAT\nACT   TACT\n", app::PlayVerdict::Acceptable, "CAT ACT TACT,Acceptable\n"},
        {"O\"K", app::PlayVerdict::NotAcceptable, "\"O\"\"K\",NOT Acceptable\n"},
        {"RÉSUMÉ", app::PlayVerdict::NotAcceptable, "RÉSUMÉ,NOT Acceptable\n"},
        // A play that a spreadsheet would run opens as the text typed.
        {"=CAT", app::PlayVerdict::Acceptable, "'=CAT,Acceptable\n"},
        {"+CAT", app::PlayVerdict::Acceptable, "'+CAT,Acceptable\n"},
        {"-CAT", app::PlayVerdict::Acceptable, "'-CAT,Acceptable\n"},
        {"@CAT", app::PlayVerdict::Acceptable, "'@CAT,Acceptable\n"},
        {" =CAT", app::PlayVerdict::Acceptable, "'=CAT,Acceptable\n"},
        {"\t\n=CAT", app::PlayVerdict::Acceptable, "'=CAT,Acceptable\n"},
        {"=HYPERLINK(\"HTTP://127.0.0.1/X\",\"CAT\")", app::PlayVerdict::NotAcceptable,
         "\"'=HYPERLINK(\"\"HTTP://127.0.0.1/X\"\",\"\"CAT\"\")\",NOT Acceptable\n"},
    };
    for (const Case& c : cases) {
        QString line = app::challengeLogLine(when, QString::fromUtf8(c.play), c.verdict);
        qsizetype comma = line.indexOf(u',');
        ASSERT_GT(comma, 0) << c.play;
        QDateTime time = QDateTime::fromString(line.left(comma), Qt::ISODate);
        EXPECT_EQ(time, when) << line.toStdString() << ": the same moment, in local time with its offset";
        EXPECT_EQ(line.mid(comma + 1).toStdString(), c.rest);
    }
}

// Text longer than any play the judge takes is padding or pasted text: the
// log keeps its words, as the web app's log does, so that no word the verdict
// rests on is lost, and cuts only a run of letters longer than any word.
TEST(ChallengeLogLine, KeepsTheWordsOfATextLongerThanAPlay)
{
    QDateTime when(QDate(2026, 12, 14), QTime(5, 6, 7), QTimeZone::utc());
    const qsizetype limit = app::ChallengeLogPlayLimit;
    ASSERT_EQ(limit, 1281);
    const QString ellipsis = QStringLiteral("\u2026");
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case {
        const char* name;
        QString play;
        QString kept;
    };
    QStringList dots(10, QString(254, u'.'));
    const Case cases[] = {
        {"as long as a play can be", QString(limit, u'a'), QString(limit, u'a')},
        {"a megabyte of padding", QStringLiteral("cat ") + QString(1'000'000, u'9') + QStringLiteral(" dog"),
         QStringLiteral("CAT DOG")},
        {"padding on lines of its own", QStringLiteral("CAT\n") + dots.join(u'\n') + QStringLiteral("\nzzzq"),
         QStringLiteral("CAT ZZZQ")},
        {"a formula in padding", QStringLiteral("=CAT(") + QString(limit, u'-') + QStringLiteral(")"),
         QStringLiteral("CAT")},
        {"letters beyond ASCII stay in their word", QString::fromUtf8("résumé, ") + QString(limit, u','),
         QString::fromUtf8("RéSUMé")},
        {"a run longer than any word", QStringLiteral("QI ") + QString(1300, u'Q') + QStringLiteral(" ZA"),
         QStringLiteral("QI ") + QString(1277, u'Q') + ellipsis},
        {"a megabyte run", QString(1'000'000, u'Q'), QString(limit - 1, u'Q') + ellipsis},
        {"cut after a whole character", QString(limit - 2, u'Q') + face + face,
         QString(limit - 2, u'Q') + face + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString line = app::challengeLogLine(when, c.play, app::PlayVerdict::NotAcceptable);
        qsizetype comma = line.indexOf(u',');
        EXPECT_EQ(line.mid(comma + 1).toStdString(), (c.kept + QStringLiteral(",NOT Acceptable\n")).toStdString());
    }
}

class ChallengeLog : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        path_ = app::challengeLogPath();
        fs::remove_all(path_.toStdString());
    }
    void TearDown() override
    {
        fs::remove_all(path_.toStdString());
        AppTest::TearDown();
    }
    QString path_;
};

TEST_F(ChallengeLog, IsKeptInTheUsersDataFolder)
{
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(path_, data + "/tessaro/challenge-log.csv");
}

TEST_F(ChallengeLog, AppendsAfterOneHeaderToAPrivateFile)
{
    QString error;
    ASSERT_TRUE(app::appendToChallengeLog(path_, QStringLiteral("first\n"), error)) << error.toStdString();
    ASSERT_TRUE(app::appendToChallengeLog(path_, QStringLiteral("second\n"), error)) << error.toStdString();
    EXPECT_EQ(fileText(path_), std::string(app::ChallengeLogHeader) + "first\nsecond\n");
    struct stat info{};
    ASSERT_EQ(stat(path_.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// What stands in the log's place is left as it was, and the refusal names it.
TEST_F(ChallengeLog, RefusesWhatIsNoPlainFileOrCannotBeWritten)
{
    std::string log = path_.toStdString();
    std::string folder = fs::path(log).parent_path().string();
    std::string target = folder + "/elsewhere.csv";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"a link to a file", [&] { std::ofstream(target) << "kept\n"; fs::create_symlink(target, log); },
         "it is a link, which is not followed", false},
        {"a dangling link", [&] { fs::create_symlink(folder + "/none.csv", log); },
         "it is a link, which is not followed", false},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, "it is not a plain file", false},
        {"a folder", [&] { fs::create_directories(log); }, "it is not a plain file", false},
        {"a file without write permission",
         [&] {
             std::ofstream(log) << "kept\n";
             fs::permissions(log, fs::perms::owner_read);
         },
         "Permission denied", true},
        {"a file in the folder's place", [&] { fs::remove_all(folder); std::ofstream(folder) << "kept\n"; },
         "its folder cannot be made", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue; // the superuser writes into any file
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.arrange();
        struct stat before{};
        std::string standing = fs::exists(folder) && fs::is_directory(folder) ? log : folder;
        ASSERT_EQ(lstat(standing.c_str(), &before), 0);

        QString error;
        EXPECT_FALSE(app::appendToChallengeLog(path_, QStringLiteral("CAT,Acceptable\n"), error));
        EXPECT_EQ(error.toStdString(), "The challenge log cannot be written: " + log + ": " + c.reason);

        struct stat after{};
        ASSERT_EQ(lstat(standing.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << "the same kind of thing, with its permissions";
        EXPECT_EQ(after.st_size, before.st_size);
        if (fs::exists(target)) {
            EXPECT_EQ(fileText(QString::fromStdString(target)), "kept\n") << "the link's target is untouched";
        }
        fs::permissions(folder, fs::perms::owner_all);
        if (fs::exists(log) && !fs::is_symlink(log))
            fs::permissions(log, fs::perms::owner_all);
        fs::remove_all(folder);
    }
}

// A write that the system refuses halfway, here at the file-size limit,
// is a failure with the system's reason, not a line silently lost.
TEST_F(ChallengeLog, AFailedWriteIsReported)
{
    QString error;
    ASSERT_TRUE(app::appendToChallengeLog(path_, QStringLiteral("first\n"), error));
    std::string before = fileText(path_);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    full.rlim_cur = rlim_t(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    bool written = app::appendToChallengeLog(path_, QStringLiteral("second\n"), error);
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_EQ(error.toStdString(), "The challenge log cannot be written: " + path_.toStdString() + ": " +
                                       std::strerror(EFBIG));
    EXPECT_EQ(fileText(path_), before);
}

// A file-size limit stands in for a full disk: the system writes what fits,
// then refuses the rest with EFBIG, as a full disk does with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit limited = old_;
        limited.rlim_cur = rlim_t(bytes);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// The disk fills part way through a row: what went in of it is taken back,
// so that the log ends on its last whole row, and once there is room again
// the next challenge is a row of its own.
TEST_F(ChallengeLog, ARowTheDiskHasNoRoomForIsTakenBackWhole)
{
    const std::string header = app::ChallengeLogHeader;
    const QString row = QStringLiteral("2026-12-14T05:06:07Z,CAT 93 CATS,Acceptable\n");
    struct Case {
        const char* name;
        std::string before; // the log's bytes; "-" for no file
        std::size_t room;   // bytes that still fit
    };
    const Case cases[] = {
        {"room for nothing", header + "first\n", 0},
        {"room for part of the row", header + "first\n", 20},
        {"room for all but its line break", header + "first\n", std::size_t(row.size()) - 1},
        {"a new log with room for part of its header", "-", 5},
        {"a new log with room for the header alone", "-", header.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.toStdString());
        fs::create_directories(fs::path(path_.toStdString()).parent_path());
        std::string before = c.before == "-" ? "" : c.before;
        if (c.before != "-")
            std::ofstream(path_.toStdString(), std::ios::binary) << before;

        QString error;
        bool written;
        {
            FileSizeLimit full(before.size() + c.room);
            written = app::appendToChallengeLog(path_, row, error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), "The challenge log cannot be written: " + path_.toStdString() + ": " +
                                           std::strerror(EFBIG));
        EXPECT_EQ(fileText(path_), before) << "the log as it was, ending on a whole row";

        ASSERT_TRUE(app::appendToChallengeLog(path_, QStringLiteral("second\n"), error)) << error.toStdString();
        EXPECT_EQ(fileText(path_), (before.empty() ? header : before) + "second\n");
    }
}

// A log that ends inside a row, as a crash or an older version on a full
// disk left it, gets the line break it lacks before the next row.
TEST_F(ChallengeLog, TheNextRowStartsOnALineOfItsOwn)
{
    const std::string header = app::ChallengeLogHeader;
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"a whole row last", header + "first\n", header + "first\nsecond\n"},
        {"part of a row last", header + "first,CAT 93 CA", header + "first,CAT 93 CA\nsecond\n"},
        {"part of the header", "Time,Pl", "Time,Pl\nsecond\n"},
        {"an empty file", "", header + "second\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(fs::path(path_.toStdString()).parent_path());
        std::ofstream(path_.toStdString(), std::ios::binary | std::ios::trunc) << c.before;
        QString error;
        ASSERT_TRUE(app::appendToChallengeLog(path_, QStringLiteral("second\n"), error)) << error.toStdString();
        EXPECT_EQ(fileText(path_), c.after);
    }
}

class JudgeWindowLog : public ChallengeLog {
protected:
    void SetUp() override
    {
        ChallengeLog::SetUp();
        startRunning(); // the USA fixture words
        judge_ = std::make_unique<app::WordJudgeWindow>(theLexicon(), app::judgedByText(theCatalogue()), &mainWindow());
        judge_->dialog().show();
    }
    void TearDown() override
    {
        judge_.reset();
        ChallengeLog::TearDown();
    }
    app::Dialog& window() { return judge_->dialog(); }
    void challenge(const char* play)
    {
        window().control<QPlainTextEdit>(ids::Words)->setPlainText(QString::fromUtf8(play));
        press(window(), ids::Challenge);
    }
    // The lines after the header, each without its time.
    std::vector<std::string> logged()
    {
        std::vector<std::string> lines;
        std::istringstream in(fileText(path_));
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line + "\n", app::ChallengeLogHeader);
        while (std::getline(in, line))
            lines.push_back(line.substr(line.find(',') + 1));
        return lines;
    }
    void switchLog() { window().control<QCheckBox>(ids::KeepLog)->click(); }

    std::unique_ptr<app::WordJudgeWindow> judge_;
};

TEST_F(JudgeWindowLog, IsOffUntilTurnedOnAndKeepsEachChallengeWhileOn)
{
    auto* keep = window().control<QCheckBox>(ids::KeepLog);
    EXPECT_FALSE(keep->isChecked());
    EXPECT_EQ(labelText(window(), ids::LogPlace), "");
    challenge("CAT");
    EXPECT_FALSE(QFile::exists(path_)) << "nothing is kept while the log is off";

    switchLog();
    EXPECT_TRUE(keep->isChecked());
    EXPECT_EQ(app::theSettings().keepChallengeLog, 1);
    EXPECT_EQ(window().control(ids::LogPlace)->toolTip(), "Log: " + path_);
    EXPECT_TRUE(labelText(window(), ids::LogPlace).startsWith("Log: "));
    challenge("CAT, ACT");
    challenge("CAT\nDOG");
    EXPECT_EQ(logged(), (std::vector<std::string>{"\"CAT, ACT\",Acceptable", "CAT DOG,NOT Acceptable"}));
    EXPECT_TRUE(boxes_.empty());

    switchLog();
    EXPECT_EQ(app::theSettings().keepChallengeLog, 0);
    EXPECT_EQ(labelText(window(), ids::LogPlace), "");
    challenge("TACT");
    EXPECT_EQ(logged().size(), 2u) << "nothing more once it is off again";
}

// What the judge window keeps of a play typed to harm the log: a formula
// made text, and a pasted megabyte a row of a play's length.
TEST_F(JudgeWindowLog, KeepsHarmlessRowsOfAPlaysLength)
{
    switchLog();
    challenge("=CAT");
    std::string padded = "CAT\n" + std::string(1'000'000, '9') + "\nACT";
    challenge(padded.c_str());
    std::string run = "CAT " + std::string(1'000'000, 'Q');
    challenge(run.c_str());
    std::vector<std::string> rows = logged();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "'=CAT,Acceptable");
    EXPECT_EQ(rows[1], "CAT ACT,Acceptable");
    EXPECT_EQ(rows[2], "CAT " + std::string(std::size_t(app::ChallengeLogPlayLimit) - 5, 'Q') +
                           "\xE2\x80\xA6,NOT Acceptable");
}

TEST_F(JudgeWindowLog, TheChoiceIsRememberedBesideTheOtherSettings)
{
    app::theSettings().clubClearSeconds = 25;
    switchLog();
    app::writeSettings(app::theSettings());
    app::Settings stored{0, 0, 0, 0, 0, 0};
    app::readSettings(stored);
    EXPECT_EQ(stored.keepChallengeLog, 1);
    EXPECT_EQ(stored.clubClearSeconds, 25);
    EXPECT_EQ(stored.dictionary, app::theSettings().dictionary);

    app::WordJudgeWindow again(theLexicon(), QString(), &mainWindow());
    EXPECT_TRUE(again.dialog().control<QCheckBox>(ids::KeepLog)->isChecked());
}

TEST_F(JudgeWindowLog, AFailureIsShownAndTheVerdictStands)
{
    switchLog();
    fs::create_directories(path_.toStdString()); // a folder in the log's place
    challenge("CAT");
    EXPECT_EQ(labelText(window(), ids::Verdict), "Play is Acceptable");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes_[0].text, "The challenge log cannot be written: " + path_ + ": it is not a plain file");
}

// Club mode is entered from the judge window, as a user does, and its plays
// go to the same log; a failure is said on the club screen, not in a box.
TEST_F(JudgeWindowLog, ClubModeKeepsItsPlaysInTheLogToo)
{
    switchLog();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> logged;
        bool faultShown;
    };
    const Case cases[] = {
        {"kept", [] {}, {"CAT ACT,Acceptable", "CAT DOG,NOT Acceptable"}, false},
        {"cannot be kept", [this] { fs::create_directories(path_.toStdString()); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.toStdString());
        c.arrange();
        bool opened = false;
        whenModalOpens([&](QWidget* screen) {
            auto* club = qobject_cast<app::ClubScreen*>(screen);
            ASSERT_NE(club, nullptr);
            opened = true;
            for (const char* play : {"cat act", "cat dog"}) {
                QTest::keyClicks(club->input(), QString::fromLatin1(play));
                QTest::keyClick(club->input(), Qt::Key_Return);
                QTest::keyClick(club->input(), Qt::Key_Escape);
            }
            EXPECT_EQ(club->logFaultLabel()->isVisibleTo(club), c.faultShown);
            if (c.faultShown) {
                EXPECT_TRUE(club->logFaultLabel()->text().startsWith("The challenge log cannot be written: "));
            }
            QTest::keyClick(club->input(), Qt::Key_F11);
        });
        press(window(), ids::Club);
        EXPECT_TRUE(opened);
        if (!c.faultShown) {
            EXPECT_EQ(logged(), c.logged);
        }
        EXPECT_TRUE(boxes_.empty());
    }
}

} // namespace
