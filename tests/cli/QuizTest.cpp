// tessaro-cli quiz and cardbox: the quiz typed at a terminal, the card box
// driven by scripts, and what a killed quiz leaves in the file.
#include "CliFixture.h"

#include "study/CardBoxFile.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"ACT", "CAT", "TAC", "ACTS", "CAST", "CATS", "SCAT", "CARE", "CARED",
                                        "CARES", "SCARE", "QI", "QIS", "ZA", "ZAS"};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// SQLite's own verdict on the file, and how many answers it keeps.
void checkFile(const std::string& path, std::int64_t answers)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto single = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW) << sql;
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(single("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(single("SELECT count(*) FROM answer"), std::to_string(answers));
    EXPECT_EQ(single("SELECT sum(right_count + wrong_count) FROM question"), answers == 0 ? "" : std::to_string(answers));
    sqlite3_close(db);
}

} // namespace

// A quiz from a search: right, repeated and wrong words each told, giving up
// shows what was missed, and each verdict moves its card.
TEST_F(Cli, QuizTellsEachAnswerAndRecordsEachQuestion)
{
    std::string lex = lexicon(Words);
    std::string box = folder.file("box.sqlite");
    // ACST first (four words, all found), then ACT (one found, then given up).
    CliRun quiz = run({"quiz", "--lexicon", lex, "--cardbox", box, "--pattern", "???*", "--include", "T",
                       "--sort", "length"},
                      "cats\nscat\ncats\ntacs\nacts\ncast\ncat\n\n");
    EXPECT_EQ(quiz.status, 0) << quiz.err;
    std::vector<std::string> expected = {
        "Anagrams of fixture.wgd: 2 questions. Type each answer and Enter; an empty line gives up.",
        "",
        "Question 1 of 2, 0 right",
        "  ACST  (4 words)",
        "  + CATS (1 of 4)",
        "  + SCAT (2 of 4)",
        "  = CATS is given already",
        "  - tacs is not an answer",
        "  + ACTS (3 of 4)",
        "  + CAST (4 of 4)",
        "  all found",
        "  right: box 1, due again in 2 days",
        "",
        "Question 2 of 2, 1 right",
        "  ACT  (3 words)",
        "  + CAT (1 of 3)",
        "  missed: ACT  (noun) ", // and the rest of its first sense
        "  missed: TAC",
        "  wrong: box 0, due again in 1 day",
        "",
        "1 of 2 right.",
    };
    std::vector<std::string> lines = linesOf(quiz.out);
    ASSERT_EQ(lines.size(), expected.size()) << quiz.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << i;
    EXPECT_EQ(lines[16].size() > expected[16].size(), true) << "the missed word's definition: " << lines[16];
    EXPECT_EQ(lines[17], "  missed: TAC") << "a word without a definition stands alone";

    CliRun stats = run({"cardbox", "stats", "--cardbox", box});
    EXPECT_EQ(stats.status, 0) << stats.err;
    for (const char* line : {"questions: 2\n", "box 0 (1 day): 1\n", "box 1 (2 days): 1\n", "due now: 0\n",
                             "answered today: 2 (1 right)\n", "right: 50% of 2 answers\n"})
        EXPECT_TRUE(holds(stats.out, line)) << line << stats.out;
}

// Hook questions from a file: the answers are the hooked words; a word with
// none is answered by giving up at once, which is right.
TEST_F(Cli, HookQuizFromAFile)
{
    std::string lex = lexicon(Words);
    std::string box = folder.file("box.sqlite");
    writeText("words.txt", "care\n\nzas\nnot-a-word!\n");
    CliRun quiz = run({"quiz", "--quiz", "hooks", "--lexicon", lex, "--cardbox", box, "--file", folder.file("words.txt")},
                      "cares\nscare\ncared\n");
    EXPECT_EQ(quiz.status, 0) << quiz.err;
    EXPECT_TRUE(holds(quiz.out, "  CARE  (3 hooks)\n")) << quiz.out;
    EXPECT_TRUE(holds(quiz.out, "  + CARED (3 of 3)\n  all found\n  right: box 1")) << quiz.out;
    EXPECT_TRUE(holds(quiz.out, "  ZAS  (0 hooks)\n  all found\n  right: box 1")) << quiz.out;
    EXPECT_TRUE(holds(quiz.out, "2 of 2 right.")) << quiz.out;
}

// The card box for scripts: add, due in order, answer, and the errors a script
// must be able to tell from success.
TEST_F(Cli, CardBoxCommandsForScripts)
{
    std::string lex = lexicon(Words);
    std::string box = folder.file("box.sqlite");
    auto cardbox = [&](std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), "cardbox");
        args.insert(args.end(), {"--cardbox", box});
        return run(args, input);
    };
    auto withLexicon = [&](std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.end(), {"--lexicon", lex});
        return cardbox(args, input);
    };
    CliRun added = withLexicon({"add", "cat", "cats", "TAC", "QI"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "3 added\n");
    CliRun fromInput = withLexicon({"add", "--quiz", "hooks", "-"}, "care\nzzz\nqi\n");
    EXPECT_EQ(fromInput.status, 2) << "a word the lexicon lacks is an error";
    EXPECT_EQ(fromInput.out, "2 added\n");
    EXPECT_EQ(fromInput.err, "ZZZ is not a word of fixture.wgd\n");

    EXPECT_EQ(withLexicon({"due"}).out, "ACST\nACT\nIQ\n") << "added together: by their letters";
    EXPECT_EQ(withLexicon({"due", "--limit", "1"}).out, "ACST\n");
    EXPECT_EQ(withLexicon({"due", "--quiz", "hooks"}).out, "CARE\nQI\n");

    CliRun answered = withLexicon({"answer", "cats", "right"});
    EXPECT_EQ(answered.status, 0) << answered.err;
    EXPECT_EQ(answered.out, "ACST: box 1, due again in 2 days\n") << "a word stands for its letters";
    EXPECT_EQ(withLexicon({"due"}).out, "ACT\nIQ\n") << "ACST is due in two days";

    struct Refused {
        std::vector<std::string> args;
        const char* says;
    } refused[] = {
        {{"answer", "ACT", "maybe"}, "cardbox answer needs a question and right or wrong"},
        {{"answer", "A-T", "right"}, "is not a question of letters A to Z"},
        {{"import", folder.file("missing.sqlite")}, "cannot be read"},
        {{"export", box}, "cannot be exported onto itself"},
    };
    for (const Refused& r : refused) {
        CliRun result = r.args[0] == "answer" ? withLexicon(r.args) : cardbox(r.args);
        EXPECT_EQ(result.status, 2) << r.says;
        EXPECT_TRUE(holds(result.err, r.says)) << result.err;
        EXPECT_EQ(result.out, "");
    }
    CliRun badKind = run({"cardbox", "due", "--quiz", "spelling", "--cardbox", box, "--lexicon", lex});
    EXPECT_EQ(badKind.status, 2);
}

// An exported card box is the same file: it merges into another, each question
// as it was answered last, and the figures follow.
TEST_F(Cli, ExportAndImportBetweenCardBoxes)
{
    std::string lex = lexicon(Words);
    std::string phone = folder.file("phone.sqlite"), desk = folder.file("desk.sqlite");
    run({"cardbox", "answer", "QI", "right", "--cardbox", phone, "--lexicon", lex});
    run({"cardbox", "answer", "CAT", "wrong", "--cardbox", phone, "--lexicon", lex});
    run({"cardbox", "answer", "ZA", "right", "--cardbox", desk, "--lexicon", lex});
    CliRun exported = run({"cardbox", "export", folder.file("moved.sqlite"), "--cardbox", phone});
    EXPECT_EQ(exported.status, 0) << exported.err;
    CliRun imported = run({"cardbox", "import", folder.file("moved.sqlite"), "--cardbox", desk});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "2 questions taken from " + folder.file("moved.sqlite") + "\n");
    CliRun stats = run({"cardbox", "stats", "--cardbox", desk});
    EXPECT_TRUE(holds(stats.out, "questions: 3\nbox 0 (1 day): 1\nbox 1 (2 days): 2\n")) << stats.out;
    EXPECT_TRUE(holds(stats.out, "right: 67% of 3 answers")) << stats.out;
}

// A damaged file, another program's database and a folder that cannot be
// written: each is said, exit 2, and nothing is changed.
TEST_F(Cli, CardBoxFilesThatCannotBeUsedAreLeftAlone)
{
    std::string lex = lexicon(Words);
    writeText("text.sqlite", "my shopping list\n");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file("foreign.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string good = folder.file("good.sqlite");
    for (const char* word : {"CAT", "QI", "ZA", "CARE"})
        run({"cardbox", "answer", word, "right", "--cardbox", good, "--lexicon", lex});
    std::string ruined = slurp(good);
    ASSERT_GT(ruined.size(), 4096u);
    for (std::size_t i = 100; i < ruined.size(); i += 3)
        ruined[i] = char(ruined[i] ^ 0x33);
    writeText("damaged.sqlite", ruined);

    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"text.sqlite", "is not a card box"},
        {"foreign.sqlite", "is not a card box"},
        {"damaged.sqlite", "is damaged (database disk image is malformed)"},
    };
    for (const Case& c : cases) {
        std::string path = folder.file(c.file);
        std::string before = slurp(path);
        for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
                 {"cardbox", "stats", "--cardbox", path},
                 {"cardbox", "answer", "CAT", "right", "--cardbox", path, "--lexicon", lex},
                 {"cardbox", "import", path, "--cardbox", folder.file("other.sqlite")},
                 {"quiz", "--pattern", "C?T", "--cardbox", path, "--lexicon", lex}}) {
            CliRun result = run(args, "CAT\n");
            EXPECT_EQ(result.status, 2) << c.file << " " << args[1];
            EXPECT_TRUE(holds(result.err, c.says) && holds(result.err, path)) << result.err;
            EXPECT_EQ(result.out, "") << c.file << " " << args[1];
            EXPECT_EQ(slurp(path), before) << c.file;
        }
    }
    if (geteuid() != 0) {
        std::filesystem::create_directory(folder.file("locked"));
        chmod(folder.file("locked").c_str(), 0555);
        CliRun locked = run({"cardbox", "answer", "CAT", "right", "--cardbox", folder.file("locked/box.sqlite"),
                             "--lexicon", lex});
        EXPECT_EQ(locked.status, 2);
        EXPECT_TRUE(holds(locked.err, "cannot be written")) << locked.err;
        chmod(folder.file("locked").c_str(), 0755);
    }
}

// A quiz killed at any moment keeps every answer it said it recorded, and
// the file stays whole: killed while a question is half answered, and killed
// right after an answer was recorded.
TEST_F(Cli, AKilledQuizKeepsEveryRecordedAnswer)
{
    std::string lex = lexicon(Words);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::string box = folder.file("killed-" + std::to_string(round) + ".sqlite");
        int toChild[2], fromChild[2];
        ASSERT_EQ(pipe(toChild), 0);
        ASSERT_EQ(pipe(fromChild), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execl(program.c_str(), program.c_str(), "quiz", "--lexicon", lex.c_str(), "--cardbox", box.c_str(),
                  "--pattern", "*", nullptr);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        // Give up question after question; after `round` verdicts, type half
        // an answer (odd rounds) or nothing more, and kill it.
        std::string seen;
        int recorded = 0;
        auto waitFor = [&](const std::string& marker, int count) {
            char chunk[4096];
            while (true) {
                std::size_t found = 0, at = 0;
                while ((at = seen.find(marker, at)) != std::string::npos) {
                    ++found;
                    at += marker.size();
                }
                if (int(found) >= count)
                    return true;
                pollfd out{fromChild[0], POLLIN, 0};
                if (poll(&out, 1, 10000) <= 0)
                    return false;
                ssize_t got = read(fromChild[0], chunk, sizeof chunk);
                if (got <= 0)
                    return false;
                seen.append(chunk, std::size_t(got));
            }
        };
        for (int answer = 0; answer < round; ++answer) {
            ASSERT_EQ(write(toChild[1], "\n", 1), 1);
            ASSERT_TRUE(waitFor("due again", answer + 1)) << seen;
            recorded = answer + 1;
        }
        if (round % 2 == 1) {
            ASSERT_EQ(write(toChild[1], "CA", 2), 2); // half a word, no Enter
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(toChild[1]);
        close(fromChild[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Killed before its first answer, the quiz may not have finished
        // making the file: the next program to open it makes it afresh.
        std::string error;
        ASSERT_TRUE(CardBoxFile::open(box, error)) << error;
        checkFile(box, recorded);
    }
}
