// The lexicon cache: a later run that finds its lexicon's entry skips the check
// and reads the tables, and must answer exactly as a run that worked them out;
// anything amiss with the cache (another file's entry, a damaged, cut or
// foreign entry, a folder that is a file, a link, read-only or full, a
// lexicon changed in place) falls back to the plain path and answers the same,
// writing nothing outside the cache folder.
#include "Fixtures.h"

#include "lexicon/LexiconCacheFolder.h"
#include "search/Searches.h"
#include "study/StudyTable.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> Words = {
    "AT",       "ATE",     "ATES",   "BAT",     "BATE",    "BATING",  "BATS",   "BEATING", "BIT",
    "BITING",   "CAT",     "CATE",   "CATER",   "CATERING", "CATS",   "COT",    "CUT",     "CUTE",
    "CUTER",    "CUTS",    "DATING", "EATING",  "GATE",    "GATES",   "IRATE",  "RATE",    "RATES",
    "RATING",   "RETAIN",  "RETAINS", "RETINA", "RETINAS", "SATE",    "SATING", "STAIR",   "STARE",
    "TEA",      "TEAS",    "TRAIN",  "TRAINING", "TRAINS", "ZA",
};

struct Question {
    SearchType type;
    const char* text;
    const char* board;
};

// Every kind of search, and walks that lean on each table: summaries for
// racks with blanks, branch counts past a full list, the ways down for a
// fixed ending.
const Question Questions[] = {
    {PatternSearch, "*", ""},      {PatternSearch, "*ING", ""},   {PatternSearch, "C?T", ""},
    {PatternSearch, "?????", ""},  {AnagramSearch, "AEINRST", ""}, {AnagramSearch, "AT??", ""},
    {AnagramSearch, "RETAINS*", ""}, {BuildSearch, "RETAIN??", ""}, {FitSearch, "ING??", "*ING"},
    {FitSearch, "RETAIN?", "*"},
};

// What a run answers: each question's words and count at a small limit and
// without one, and the study table's ranks.
std::vector<std::string> answers(const Lexicon& lexicon)
{
    std::vector<std::string> out;
    for (const Question& q : Questions) {
        for (std::int32_t limit : {2, NoWordLimit}) {
            ResultList list;
            list.limit = limit;
            runSearch(lexicon, q.type, SortByGraph, 0, q.text, list, {}, q.board);
            std::string line = std::string(q.text) + " " + std::to_string(wordsOffered(list)) + ":";
            for (const std::string& word : collect(list))
                line += " " + word;
            out.push_back(line);
        }
    }
    StudyConditions band;
    band.minRank = 1;
    band.maxRank = 2;
    StudyWordTest test(lexicon, band);
    SearchConditions conditions;
    conditions.wordTest = &test;
    ResultList ranked;
    ranked.limit = NoWordLimit;
    runSearch(lexicon, PatternSearch, SortByGraph, 0, "*", ranked, conditions);
    std::string line = "ranks 1-2:";
    for (const std::string& word : collect(ranked))
        line += " " + word + "#" + std::to_string(probabilityRank(lexicon, word.c_str()));
    out.push_back(line);
    return out;
}

// The folder cache, counting what it answered.
class WatchedCache : public LexiconCache {
public:
    explicit WatchedCache(const std::string& folder, std::uint64_t limit = DefaultCacheLimitBytes)
        : folder_(folder, limit)
    {
    }
    bool passedBefore(const Lexicon& lexicon) override
    {
        bool known = folder_.passedBefore(lexicon);
        knownLoads += known ? 1 : 0;
        return known;
    }
    void passedNow(const Lexicon& lexicon) override { folder_.passedNow(lexicon); }
    std::size_t keptTableSize(const Lexicon& lexicon, CachedTable table) override
    {
        return folder_.keptTableSize(lexicon, table);
    }
    bool readKeptTable(const Lexicon& lexicon, CachedTable table, void* destination, std::size_t size) override
    {
        bool read = folder_.readKeptTable(lexicon, table, destination, size);
        (read ? tablesRead : tablesRefused) += 1;
        return read;
    }
    void workedOut(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size) override
    {
        ++tablesWorkedOut;
        folder_.workedOut(lexicon, table, bytes, size);
    }
    LexiconCacheFolder& folder() { return folder_; }

    int knownLoads = 0;
    int tablesRead = 0;
    int tablesRefused = 0;
    int tablesWorkedOut = 0;

private:
    LexiconCacheFolder folder_;
};

struct RunAnswer {
    bool loaded = false;
    std::string message;
    std::vector<std::string> answers;
    int knownLoads = 0;
    int tablesRead = 0;
    int tablesRefused = 0;
    int tablesWorkedOut = 0;
};

// One run of a program: a cache over the folder, a load of the file, every
// question, and what was learnt written at the end.
RunAnswer runOnce(const std::string& cacheFolder, const std::string& lexiconPath,
            std::uint64_t limit = DefaultCacheLimitBytes)
{
    RunAnswer run;
    WatchedCache cache(cacheFolder, limit);
    setLexiconCache(&cache);
    {
        Lexicon lexicon;
        Message message;
        run.loaded = readLexiconFile(lexicon, lexiconPath, message);
        run.message = message.text;
        if (run.loaded)
            run.answers = answers(lexicon);
    }
    cache.folder().flush();
    setLexiconCache(nullptr);
    run.knownLoads = cache.knownLoads;
    run.tablesRead = cache.tablesRead;
    run.tablesRefused = cache.tablesRefused;
    run.tablesWorkedOut = cache.tablesWorkedOut;
    return run;
}

// Every search's answer with no cache at all.
std::vector<std::string> uncachedAnswers(const std::string& lexiconPath)
{
    Lexicon lexicon;
    Message message;
    EXPECT_TRUE(readLexiconFile(lexicon, lexiconPath, message)) << message.text;
    return answers(lexicon);
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error))
        names.insert(item.path().filename().string());
    return names;
}

std::vector<fs::path> entriesIn(const fs::path& folder)
{
    std::vector<fs::path> entries;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().extension() == CacheEntrySuffix)
            entries.push_back(item.path());
    return entries;
}

std::vector<unsigned char> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user the folder tests run as when the tests run as root.
constexpr uid_t NobodyId = 65534;

struct Fixture {
    TempFolder home;
    std::string lexicon;
    std::string cache;
    std::vector<std::string> truth;

    Fixture()
    {
        lexicon = writeLexicon(home, "words.wgd", Words);
        cache = home.file("cache/tessaro");
        truth = uncachedAnswers(lexicon);
    }
};

// The first run notes the verdict alone; the second skips the check and adds
// the tables; from the third on, nothing is worked out again.
TEST(LexiconCache, ALaterRunSkipsTheCheckAndTheTablesAndAnswersTheSame)
{
    Fixture f;
    RunAnswer first = runOnce(f.cache, f.lexicon);
    ASSERT_TRUE(first.loaded);
    EXPECT_EQ(first.answers, f.truth);
    EXPECT_EQ(first.knownLoads, 0);
    ASSERT_EQ(entriesIn(f.cache).size(), 1u);
    const std::uintmax_t verdictOnly = fs::file_size(entriesIn(f.cache).at(0));

    RunAnswer second = runOnce(f.cache, f.lexicon);
    EXPECT_EQ(second.answers, f.truth);
    EXPECT_EQ(second.knownLoads, 1);
    EXPECT_EQ(second.tablesRead, 0);
    // Branch summaries, branch counts, the ways down and the study table.
    EXPECT_EQ(second.tablesWorkedOut, 4);
    ASSERT_EQ(entriesIn(f.cache).size(), 1u);
    EXPECT_GT(fs::file_size(entriesIn(f.cache).at(0)), verdictOnly);

    RunAnswer later = runOnce(f.cache, f.lexicon);
    EXPECT_EQ(later.answers, f.truth);
    EXPECT_EQ(later.knownLoads, 1);
    EXPECT_EQ(later.tablesRead, 4);
    EXPECT_EQ(later.tablesWorkedOut, 0);
    EXPECT_EQ(later.tablesRefused, 0);

    // The folder and every file in it are the user's alone.
    struct stat info{};
    ASSERT_EQ(stat(f.cache.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    for (const auto& name : namesIn(f.cache)) {
        ASSERT_EQ(stat((fs::path(f.cache) / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << name;
    }
}

// Tables added by different runs are kept together: a run that needs only
// some tables keeps those it found and adds those it worked out.
TEST(LexiconCache, ARunKeepsTheTablesOfEarlierRuns)
{
    Fixture f;
    runOnce(f.cache, f.lexicon);
    {
        WatchedCache cache(f.cache);
        setLexiconCache(&cache);
        Lexicon lexicon;
        Message message;
        ASSERT_TRUE(readLexiconFile(lexicon, f.lexicon, message));
        ResultList list;
        runSearch(lexicon, PatternSearch, SortByGraph, 0, "*ING", list);
        EXPECT_GE(cache.tablesWorkedOut, 1);
        cache.folder().flush();
        setLexiconCache(nullptr);
    }
    RunAnswer third = runOnce(f.cache, f.lexicon);
    EXPECT_EQ(third.answers, f.truth);
    EXPECT_GE(third.tablesRead, 1);
    RunAnswer fourth = runOnce(f.cache, f.lexicon);
    EXPECT_EQ(fourth.answers, f.truth);
    EXPECT_EQ(fourth.tablesRead, 4);
    EXPECT_EQ(fourth.tablesWorkedOut, 0);
}

// Each way an entry can be wrong, made once two runs have written it whole.
struct Damage {
    const char* name;
    std::function<void(const fs::path& entry, const Fixture&)> make;
    bool checkedAgain; // the entry as a whole is refused, not only a table
};

void flipByte(const fs::path& file, std::uint64_t at)
{
    std::vector<unsigned char> bytes = bytesOf(file);
    ASSERT_LT(at, bytes.size());
    bytes[at] ^= 0x40;
    writeBytes(file.string(), bytes);
}

TEST(LexiconCache, AnEntryThatIsNotWholeOrNotThisLexiconsFallsBack)
{
    const Damage damages[] = {
        {"cut to its header", [](const fs::path& e, const Fixture&) { fs::resize_file(e, 40); }, true},
        {"cut inside a table", [](const fs::path& e, const Fixture&) { fs::resize_file(e, fs::file_size(e) - 9); },
         true},
        {"empty", [](const fs::path& e, const Fixture&) { fs::resize_file(e, 0); }, true},
        {"a byte of its header", [](const fs::path& e, const Fixture&) { flipByte(e, 20); }, true},
        {"a byte of a record", [](const fs::path& e, const Fixture&) { flipByte(e, 64 + 9); }, true},
        {"a byte of the last table",
         [](const fs::path& e, const Fixture&) { flipByte(e, fs::file_size(e) - 5); }, false},
        {"another format version", [](const fs::path& e, const Fixture&) { flipByte(e, 8); }, true},
        {"another lexicon's entry under this name",
         [](const fs::path& e, const Fixture& f) {
             std::string other = writeLexicon(f.home, "other.wgd", {"QI", "ZA", "XU"});
             fs::path otherCache = f.home.file("other-cache");
             fs::create_directories(otherCache);
             fs::permissions(otherCache, fs::perms::owner_all);
             // The same secret, so that only the lexicon differs.
             fs::copy_file(e.parent_path() / CacheSecretName, otherCache / CacheSecretName);
             runOnce(otherCache.string(), other);
             fs::copy_file(entriesIn(otherCache).at(0), e, fs::copy_options::overwrite_existing);
         },
         true},
        {"a link to the entry elsewhere",
         [](const fs::path& e, const Fixture& f) {
             fs::path moved = f.home.file("moved.lexcache");
             fs::rename(e, moved);
             fs::create_symlink(moved, e);
         },
         true},
        {"a new secret",
         [](const fs::path& e, const Fixture&) {
             fs::path secret = e.parent_path() / CacheSecretName;
             fs::remove(secret);
         },
         true},
        {"a secret others may read",
         [](const fs::path& e, const Fixture&) {
             fs::permissions(e.parent_path() / CacheSecretName, fs::perms::group_read, fs::perm_options::add);
         },
         true},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Fixture f;
        runOnce(f.cache, f.lexicon);
        runOnce(f.cache, f.lexicon); // the tables too
        std::vector<fs::path> entries = entriesIn(f.cache);
        ASSERT_EQ(entries.size(), 1u);
        damage.make(entries[0], f);
        RunAnswer run = runOnce(f.cache, f.lexicon);
        ASSERT_TRUE(run.loaded) << run.message;
        EXPECT_EQ(run.answers, f.truth);
        if (damage.checkedAgain) {
            EXPECT_EQ(run.knownLoads, 0);
        } else {
            EXPECT_EQ(run.knownLoads, 1);
            EXPECT_GE(run.tablesRefused, 1);
        }
        // The run wrote its lexicon's entry afresh: the next one trusts its
        // verdict, and the one after reads every table again.
        RunAnswer mended = runOnce(f.cache, f.lexicon);
        EXPECT_EQ(mended.answers, f.truth);
        EXPECT_EQ(mended.knownLoads, 1);
        RunAnswer whole = runOnce(f.cache, f.lexicon);
        EXPECT_EQ(whole.answers, f.truth);
        EXPECT_EQ(whole.tablesRead, 4);
    }
}

// A file rewritten in place to the same size, its times set back: a cache
// keyed by path, size or time would vouch for the new bytes.
TEST(LexiconCache, ALexiconChangedInPlaceIsCheckedAgain)
{
    Fixture f;
    runOnce(f.cache, f.lexicon);
    struct stat before{};
    ASSERT_EQ(stat(f.lexicon.c_str(), &before), 0);

    // A node pointing past the array's end: only the check stops a walk there.
    std::vector<unsigned char> bytes = bytesOf(f.lexicon);
    LexiconHeader header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::size_t last = header.nodeOffset + (header.nodeCount - 1) * 4;
    std::uint32_t node = 0;
    std::memcpy(&node, bytes.data() + last, 4);
    node = Node::make(Node{node}.letter(), header.nodeCount + 50, Node{node}.endsWord(), Node{node}.lastInRun()).word;
    std::memcpy(bytes.data() + last, &node, 4);
    int fd = open(f.lexicon.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
    struct stat after{};
    ASSERT_EQ(stat(f.lexicon.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    RunAnswer run = runOnce(f.cache, f.lexicon);
    EXPECT_FALSE(run.loaded);
    EXPECT_EQ(run.message, MsgDamaged);
    EXPECT_EQ(run.knownLoads, 0);
    // A file that fails the check gets no entry.
    EXPECT_EQ(entriesIn(f.cache).size(), 1u);
}

// The cache folder as something other than the user's own folder: each run
// answers right with no cache, and nothing is written where the folder leads.
TEST(LexiconCache, AFolderThatCannotBeUsedOnlyCostsTheCache)
{
    struct Case {
        const char* name;
        std::function<void(const Fixture&, const fs::path& elsewhere)> make;
    };
    const Case cases[] = {
        {"a file", [](const Fixture& f, const fs::path&) {
             fs::create_directories(fs::path(f.cache).parent_path());
             writeBytes(f.cache, {'x'});
         }},
        {"a link to another folder", [](const Fixture& f, const fs::path& elsewhere) {
             fs::create_directories(fs::path(f.cache).parent_path());
             fs::create_symlink(elsewhere, f.cache);
         }},
        {"a folder others may write to", [](const Fixture& f, const fs::path&) {
             fs::create_directories(f.cache);
             fs::permissions(f.cache, fs::perms::others_write, fs::perm_options::add);
         }},
        {"under a read-only parent", [](const Fixture& f, const fs::path&) {
             fs::create_directories(fs::path(f.cache).parent_path());
             fs::permissions(fs::path(f.cache).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"read-only", [](const Fixture& f, const fs::path&) {
             fs::create_directories(f.cache);
             fs::permissions(f.cache, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        fs::path elsewhere = f.home.file("elsewhere");
        fs::create_directories(elsewhere);
        c.make(f, elsewhere);
        // Root writes through read-only folders: the runs are made by an
        // ordinary user, in a child process of their own.
        const bool asRoot = geteuid() == 0;
        if (asRoot) {
            for (const auto& item : fs::recursive_directory_iterator(f.home.path()))
                ASSERT_EQ(lchown(item.path().c_str(), NobodyId, NobodyId), 0) << item.path();
            ASSERT_EQ(chown(f.home.path().c_str(), NobodyId, NobodyId), 0);
        }
        EXPECT_EXIT(
            {
                if (asRoot && (setgid(NobodyId) != 0 || setuid(NobodyId) != 0))
                    std::_Exit(3);
                bool right = true;
                for (int round = 0; round < 2; ++round) {
                    RunAnswer run = runOnce(f.cache, f.lexicon);
                    right = right && run.loaded && run.answers == f.truth && run.knownLoads == 0;
                }
                std::_Exit(right && namesIn(elsewhere).empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        if (asRoot) {
            ASSERT_EQ(chown(f.home.path().c_str(), 0, 0), 0);
        }
        fs::permissions(fs::path(f.cache).parent_path(), fs::perms::owner_all);
        std::error_code ignored;
        fs::permissions(f.cache, fs::perms::owner_all, fs::perm_options::replace | fs::perm_options::nofollow,
                        ignored);
    }
}

// A disk too full for the entry: the write fails, nothing half-written stays,
// the entry already there is left whole, and the run answered right all the
// same.
TEST(LexiconCache, AFullDiskLeavesNoPartOfAnEntry)
{
    Fixture f;
    runOnce(f.cache, f.lexicon); // the verdict's small entry
    ASSERT_EQ(entriesIn(f.cache).size(), 1u);
    const fs::path entry = entriesIn(f.cache).at(0);
    const std::vector<unsigned char> before = bytesOf(entry);

    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 1024; // more than the verdict's entry, less than the tables
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    RunAnswer run = runOnce(f.cache, f.lexicon);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.answers, f.truth);
    EXPECT_EQ(run.tablesWorkedOut, 4);
    EXPECT_EQ(namesIn(f.cache), (std::set<std::string>{CacheSecretName, entry.filename().string()}));
    EXPECT_EQ(bytesOf(entry), before);

    RunAnswer next = runOnce(f.cache, f.lexicon);
    EXPECT_EQ(next.answers, f.truth);
    EXPECT_EQ(next.knownLoads, 1);
}

// Over the limit, the least recently used entries go; the one just used stays.
TEST(LexiconCache, TheOldestEntriesGoFirstPastTheLimit)
{
    Fixture f;
    std::vector<std::string> lexicons;
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> words = Words;
        words.push_back("QI" + std::string(std::size_t(i + 1), 'S'));
        lexicons.push_back(writeLexicon(f.home, "list" + std::to_string(i) + ".wgd", words));
    }
    // An entry with its tables, from a lexicon's second run.
    runOnce(f.cache, lexicons[0]);
    runOnce(f.cache, lexicons[0]);
    const std::uint64_t one = fs::file_size(entriesIn(f.cache).at(0));
    // Room for two entries and a little.
    const std::uint64_t limit = 2 * one + one / 2;
    for (const std::string& lexicon : lexicons) {
        runOnce(f.cache, lexicon, limit);
        runOnce(f.cache, lexicon, limit);
        usleep(20000); // distinct times of use
    }
    std::vector<fs::path> left = entriesIn(f.cache);
    ASSERT_EQ(left.size(), 2u);
    std::uint64_t total = 0;
    for (const fs::path& entry : left)
        total += fs::file_size(entry);
    EXPECT_LE(total, limit);
    // The last two lexicons are the ones still known.
    EXPECT_EQ(runOnce(f.cache, lexicons[3], limit).knownLoads, 1);
    EXPECT_EQ(runOnce(f.cache, lexicons[2], limit).knownLoads, 1);
    EXPECT_EQ(runOnce(f.cache, lexicons[0], limit).knownLoads, 0);
}

TEST(LexiconCache, TheFolderFollowsTheBaseDirectoryRules)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/cache", "/home/a", "/x/cache/tessaro"},
        {"", "/home/a", "/home/a/.cache/tessaro"},
        {"relative/cache", "/home/a", "/home/a/.cache/tessaro"},
        {"", "", ""},
        {"", "relative", ""},
    };
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        setenv("XDG_CACHE_HOME", c.xdg, 1);
        setenv("HOME", c.home, 1);
        EXPECT_EQ(userCacheFolder(), c.folder) << c.xdg << " " << c.home;
    }
    savedXdg ? setenv("XDG_CACHE_HOME", xdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

} // namespace
