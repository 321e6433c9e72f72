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
