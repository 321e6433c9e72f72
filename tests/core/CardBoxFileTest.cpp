// The card box file: what it keeps, what it refuses, and how two files merge.
#include "Fixtures.h"

#include "study/CardBoxFile.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

using namespace tessaro;
using namespace tessaro::test;

namespace {

constexpr std::int64_t Now = 1'800'000'000;
constexpr std::int64_t Day = SecondsPerDay;

Question anagram(const char* prompt, const char* lexicon = "USA")
{
    return Question{QuizKind::Anagram, prompt, lexicon};
}

std::unique_ptr<CardBoxFile> openBox(const std::string& path)
{
    std::string error;
    std::unique_ptr<CardBoxFile> box = CardBoxFile::open(path, error);
    EXPECT_TRUE(box) << error;
    return box;
}

std::vector<unsigned char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CardBoxStats statsOf(CardBoxFile& box, std::int64_t now = Now)
{
    CardBoxStats stats;
    std::string error;
    EXPECT_TRUE(box.stats(now, now - now % Day, stats, error)) << error;
    return stats;
}

// A SQLite database of another program, made with SQLite itself.
void writeForeignDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

// Questions added once each; every answer moves its card and is kept, across
// a close and an open again.
TEST(CardBoxFile, KeepsQuestionsAndAnswersAcrossOpens)
{
    TempFolder folder;
    std::string path = folder.file("deep/folder/cardbox.sqlite");
    {
        std::unique_ptr<CardBoxFile> box = openBox(path);
        ASSERT_TRUE(box);
        std::int32_t added = 0;
        std::string error;
        ASSERT_TRUE(box->add({anagram("ACT"), anagram("ACST"), anagram("ACT")}, Now, added, error)) << error;
        EXPECT_EQ(added, 2);
        ASSERT_TRUE(box->add({anagram("ACT"), anagram("ACT", "UK")}, Now, added, error)) << error;
        EXPECT_EQ(added, 1) << "the same letters of another dictionary are another question";
        Card after;
        ASSERT_TRUE(box->answer(anagram("ACT"), true, Now + 10, after, error)) << error;
        EXPECT_EQ(after.box, 1);
        ASSERT_TRUE(box->answer(anagram("ACST"), false, Now + 20, after, error)) << error;
        // A question answered before it was added comes in with its answer.
        ASSERT_TRUE(box->answer(anagram("EIQSU"), true, Now + 30, after, error)) << error;
        EXPECT_EQ(after.added, Now + 30);
    }
    std::unique_ptr<CardBoxFile> box = openBox(path);
    ASSERT_TRUE(box);
    std::vector<Card> cards;
    std::string error;
    ASSERT_TRUE(box->cards(cards, error)) << error;
    EXPECT_EQ(cards.size(), 4u);
    Card act;
    ASSERT_TRUE(box->card(anagram("ACT"), act, error));
    EXPECT_EQ(act.box, 1);
    EXPECT_EQ(act.lastSeen, Now + 10);
    EXPECT_EQ(act.rightCount, 1);
    EXPECT_FALSE(box->card(anagram("DOG"), act, error));
    EXPECT_TRUE(error.empty());
    CardBoxStats stats = statsOf(*box, Now + 40);
    EXPECT_EQ(stats.questions, 4);
    EXPECT_EQ(stats.perBox[0], 2);
    EXPECT_EQ(stats.perBox[1], 2);
    EXPECT_EQ(stats.dueNow, 1) << "only the UK question, never answered; the one answered wrong is due tomorrow";
    EXPECT_EQ(stats.answered, 3);
    EXPECT_EQ(stats.right, 2);
}

// A file that is not a card box, one damaged, one of a newer version: each is
// refused with its reason, byte for byte as it was.
TEST(CardBoxFile, RefusesWhatIsNotACardBoxAndLeavesItAlone)
{
    TempFolder folder;
    std::string good = folder.file("good.sqlite");
    {
        std::unique_ptr<CardBoxFile> box = openBox(good);
        std::int32_t added = 0;
        std::string error;
        std::vector<Question> many;
        for (int i = 0; i < 400; ++i)
            many.push_back(anagram(("A" + std::string(std::size_t(i % 60 + 1), 'B') + char('A' + i % 26)).c_str()));
        ASSERT_TRUE(box->add(many, Now, added, error)) << error;
    }
    std::vector<unsigned char> goodBytes = bytesOf(good);
    ASSERT_GT(goodBytes.size(), 8192u);

    std::string text = folder.file("text.sqlite");
    writeBytes(text, std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', '\n'});
    std::string foreign = folder.file("foreign.sqlite");
    writeForeignDatabase(foreign);
    std::string damaged = folder.file("damaged.sqlite");
    std::vector<unsigned char> ruined = goodBytes;
    for (std::size_t i = 4096; i < ruined.size(); i += 7)
        ruined[i] = static_cast<unsigned char>(ruined[i] ^ 0x5a);
    writeBytes(damaged, ruined);
    std::string newer = folder.file("newer.sqlite");
    writeBytes(newer, goodBytes);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    struct Case {
        std::string path;
        const char* says;
    } cases[] = {
        {text, "is not a card box"},
        {foreign, "is not a card box"},
        {damaged, "is damaged"},
        {newer, "newer version"},
    };
    std::unique_ptr<CardBoxFile> target = openBox(folder.file("target.sqlite"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<unsigned char> before = bytesOf(c.path);
        std::string error;
        EXPECT_FALSE(CardBoxFile::open(c.path, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_EQ(bytesOf(c.path), before);
        // Nor is any of them merged into a card box.
        std::int32_t merged = -1;
        std::string importError;
        EXPECT_FALSE(target->importFrom(c.path, merged, importError));
        EXPECT_NE(importError.find(c.says), std::string::npos) << importError;
        EXPECT_EQ(bytesOf(c.path), before);
    }
    EXPECT_EQ(statsOf(*target).questions, 0);
}

// A folder the user may not write, and a disk that fills: each failure is
// reported, and what was kept before stays whole.
TEST(CardBoxFile, AFullDiskIsReportedAndLosesNothing)
{
    TempFolder folder;
    std::string path = folder.file("cardbox.sqlite");
    std::unique_ptr<CardBoxFile> box = openBox(path);
    std::string error;
    std::int32_t added = 0;
    ASSERT_TRUE(box->add({anagram("ACT")}, Now, added, error)) << error;
    std::vector<Question> many;
    for (int i = 0; i < 3000; ++i) {
        std::string prompt;
        for (int rest = 100000 + i; rest > 0; rest /= 10)
            prompt += char('A' + rest % 10);
        many.push_back(anagram(prompt.c_str()));
    }
    // The file may grow by a page or so, far less than the addition needs.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = std::filesystem::file_size(path) + 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool addedAll = box->add(many, Now, added, error);
    std::string addError = error;
    Card after;
    bool answered = box->answer(anagram("ACT"), true, Now + 1, after, error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(addedAll);
    EXPECT_NE(addError.find("cannot be written"), std::string::npos) << addError;
    EXPECT_EQ(added, 0);
    CardBoxStats stats = statsOf(*box);
    EXPECT_EQ(stats.questions, 1) << "the addition failed as one";
    // The small answer may have fitted; if it did not, it left no trace.
    EXPECT_EQ(stats.answered, answered ? 1 : 0);
}

TEST(CardBoxFile, AReadOnlyFolderIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "locked");
    chmod(folder.file("locked").c_str(), 0555);
    std::string error;
    EXPECT_FALSE(CardBoxFile::open(folder.file("locked/cardbox.sqlite"), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.file("locked/cardbox.sqlite")));

    // The file's own folder locked after it was made: no journal can be
    // written beside it, so no change can be made safely.
    std::filesystem::create_directory(folder.path() / "later");
    std::string path = folder.file("later/cardbox.sqlite");
    std::unique_ptr<CardBoxFile> box = openBox(path);
    std::int32_t added = 0;
    ASSERT_TRUE(box->add({anagram("ACT")}, Now, added, error)) << error;
    chmod(folder.file("later").c_str(), 0555);
    Card after;
    EXPECT_FALSE(box->answer(anagram("ACT"), true, Now + 1, after, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    chmod(folder.file("later").c_str(), 0755);
    chmod(folder.file("locked").c_str(), 0755);
    Card kept;
    ASSERT_TRUE(box->card(anagram("ACT"), kept, error)) << error;
    EXPECT_EQ(kept.lastSeen, 0) << "the failed answer left no trace";
}

// An export is the same card box; an import merges by question, the card
// answered later winning, every answer kept once however often it is merged.
TEST(CardBoxFile, ExportAndImportMergeByQuestion)
{
    TempFolder folder;
    std::unique_ptr<CardBoxFile> desk = openBox(folder.file("desk.sqlite"));
    std::unique_ptr<CardBoxFile> phone = openBox(folder.file("phone.sqlite"));
    std::string error;
    std::int32_t added = 0;
    Card after;
    ASSERT_TRUE(desk->add({anagram("ACT"), anagram("ACST"), anagram("EIQSU")}, Now, added, error));
    ASSERT_TRUE(phone->add({anagram("ACT"), anagram("ACST"), anagram("AEINRST")}, Now, added, error));
    ASSERT_TRUE(desk->answer(anagram("ACT"), true, Now + Day, after, error));      // desk's later
    ASSERT_TRUE(phone->answer(anagram("ACT"), false, Now + 10, after, error));
    ASSERT_TRUE(phone->answer(anagram("ACST"), true, Now + 2 * Day, after, error)); // phone's only
    ASSERT_TRUE(phone->answer(anagram("ACST"), true, Now + 2 * Day, after, error)); // twice, the same second

    std::string exported = folder.file("exported.sqlite");
    ASSERT_TRUE(phone->exportTo(exported, error)) << error;
    std::int32_t merged = 0;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(desk->importFrom(exported, merged, error)) << error;
        EXPECT_EQ(merged, round == 0 ? 2 : 0) << "ACST and AEINRST, then nothing new";
    }
    Card card;
    ASSERT_TRUE(desk->card(anagram("ACT"), card, error));
    EXPECT_EQ(card.box, 1) << "the desk's later right answer stands";
    ASSERT_TRUE(desk->card(anagram("ACST"), card, error));
    EXPECT_EQ(card.box, 2);
    EXPECT_EQ(card.rightCount, 2);
    CardBoxStats stats = statsOf(*desk, Now + 3 * Day);
    EXPECT_EQ(stats.questions, 4);
    EXPECT_EQ(stats.answered, 4) << "one of the desk's, three of the phone's, each once";
    EXPECT_FALSE(desk->exportTo(desk->path(), error));
}
