/*
 * Tests how readLexiconFile fills a Lexicon store from a compiled file and what it leaves behind.
 * A failure must give its own message and leave nodeCount at 0, while a success leaves the message
 * untouched and holds the node words exactly as stored. The helpers build files from raw node
 * words with rawLexicon and Node::make, write them into a TempFolder and load them, recording the
 * result, the message and the node count. Many cases first load a good file so that a later
 * failure is seen to clear it. readLexiconHeader is also checked on short, missing and non-regular
 * files.
 */
#include "Fixtures.h"

#include "lexicon/WordGraph.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

struct LoadResult {
    bool loaded;
    std::string message;
    std::uint32_t nodeCount;
};

// Seeds the message with "untouched", so that a load that leaves the message alone can be told
// apart from one that writes it.
LoadResult load(Lexicon& lexicon, const std::string& path)
{
    Message message;
    setMessage(message, "untouched");
    bool loaded = readLexiconFile(lexicon, path, message);
    return {loaded, message.text, lexicon.nodeCount};
}

// Writes the bytes as x.wgd in a fresh folder and loads that file. The loaded nodes do not depend
// on the file afterwards, as the changed-or-removed test checks.
LoadResult loadBytes(Lexicon& lexicon, const std::vector<unsigned char>& bytes)
{
    TempFolder folder;
    writeBytes(folder.file("x.wgd"), bytes);
    return load(lexicon, folder.file("x.wgd"));
}

// Root at node 1 pointing at node 2; node 2 is "A", a word, last in its run.
const std::uint32_t WordA = Node::make('A', 0, true, true).word;

// Node 0 is blank and the root at node 1 points at node 2. Each node from 2 names 'A' and points
// at the next, and the last has child 0. chainOf(5) is {0, root→2, A→3, A→4, A} and spells "AAA":
// count − 2 letters.
std::vector<std::uint32_t> chainOf(std::uint32_t count)
{
    // node 0, root, then one node per level, each the only child of the one before
    std::vector<std::uint32_t> nodes{0, Node::make(0, 2, false, false).word};
    for (std::uint32_t i = 2; i < count; ++i)
        nodes.push_back(Node::make('A', i + 1 < count ? i + 1 : 0, i + 1 == count, true).word);
    return nodes;
}

} // namespace

// Each bad file is loaded into a store that has just held a good one. The failure must empty it:
// nodeCount 0 and "A" no longer found. A header claiming MaxNodeCount + 1 nodes gives MsgNoMemory
// even though the file holds no array, so the count is refused before the size is checked.
TEST(LexiconFile, FailuresGiveTheirMessagesAndLeaveTheStoreEmpty)
{
    std::vector<unsigned char> good = rawLexicon({0, Node::make(0, 2, false, false).word, WordA}, 3);
    std::vector<unsigned char> shortArray = good;
    shortArray.pop_back();
    // The header claims 3 nodes at offset 64, but the file has no node bytes.
    std::vector<unsigned char> farOffset = rawLexicon({}, 3, 64);
    farOffset[0] = 0x00;
    farOffset[1] = 0x10; // nodeOffset 4096, past the end of the file
    std::vector<unsigned char> tooMany = rawLexicon({}, MaxNodeCount + 1);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    } cases[] = {
        {"fewer than 64 bytes", std::vector<unsigned char>(good.begin(), good.begin() + 63), MsgDamaged},
        {"empty file", {}, MsgDamaged},
        {"nodeCount 0", rawLexicon({}, 0), MsgDamaged},
        {"one byte short", shortArray, MsgDamaged},
        {"offset past the end", farOffset, MsgDamaged},
        {"196,001 nodes without an array", tooMany, MsgNoMemory},
    };
    for (const Case& c : cases) {
        Lexicon lexicon;
        ASSERT_TRUE(loadBytes(lexicon, good).loaded);
        LoadResult result = loadBytes(lexicon, c.bytes);
        EXPECT_FALSE(result.loaded) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(lexicon.nodeCount, 0u) << c.name;
        EXPECT_FALSE(lookupWord(lexicon, "A")) << c.name;
    }
}

TEST(LexiconFile, MissingFileCannotBeOpened)
{
    Lexicon lexicon;
    LoadResult result = load(lexicon, "/nonexistent/NA.wgd");
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.message, MsgUnableToOpen);
}

namespace {

// A file system entry of each kind that is not a regular file.
std::string makeEntry(const TempFolder& folder, const std::string& kind)
{
    // The entry is named after its kind inside the folder. The device case points at /dev/zero
    // instead. The directory holds a valid lexicon, so only its kind refuses it.
    std::string path = folder.file(kind + ".wgd");
    if (kind == "fifo") {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (kind == "directory") {
        std::filesystem::create_directory(path);
        writeBytes(path + "/inside", compileWords({"A"}));
    } else if (kind == "socket") {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // strncpy leaves the last byte of sun_path at zero from the value-initialised address, so
        // the path stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        // Closing the descriptor leaves the socket entry that bind created on disk.
        close(fd);
    } else if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "symlink to a fifo") {
        std::string target = makeEntry(folder, "fifo");
        std::filesystem::create_symlink(target, path);
    }
    return path;
}

} // namespace

// Every non-regular entry, including a link to one, must fail with MsgUnableToOpen and empty a
// store that had a good lexicon. readLexiconHeader must also fail on it without writing any byte
// of the header.
TEST(LexiconFile, OnlyARegularFileOpens)
{
    // A FIFO without a writer blocks a plain open for ever: CTest's time
    // limit ends the test with a failure rather than leave it hanging.
    for (const char* kind : {"fifo", "directory", "socket", "device", "symlink to a fifo"}) {
        TempFolder folder;
        std::string path = makeEntry(folder, kind);
        Lexicon lexicon;
        ASSERT_TRUE(loadBytes(lexicon, compileWords({"A"})).loaded);
        LoadResult result = load(lexicon, path);
        EXPECT_FALSE(result.loaded) << kind;
        EXPECT_EQ(result.message, MsgUnableToOpen) << kind;
        EXPECT_EQ(lexicon.nodeCount, 0u) << kind;

        LexiconHeader header;
        // Fills the header with 0xEE so that any byte the read writes would show.
        std::memset(&header, 0xEE, sizeof header);
        EXPECT_FALSE(readLexiconHeader(path, header)) << kind;
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&header)[0], 0xEE) << kind;
    }

    TempFolder folder; // a link to a regular file is that file
    std::string target = writeLexicon(folder, "real.wgd", {"CAT"});
    std::filesystem::create_symlink(target, folder.file("link.wgd"));
    Lexicon lexicon;
    EXPECT_TRUE(load(lexicon, folder.file("link.wgd")).loaded);
}

TEST(LexiconFile, SuccessLeavesTheMessageAndHoldsTheNodesAsStored)
{
    Lexicon lexicon;
    std::vector<std::uint32_t> nodes{0, Node::make(0, 2, false, false).word, WordA};
    LoadResult result = loadBytes(lexicon, rawLexicon(nodes, 3));
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.message, "untouched");
    ASSERT_EQ(lexicon.nodeCount, 3u);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(lexicon.nodes[i].word, nodes[i]);
    EXPECT_TRUE(lookupWord(lexicon, "A"));
}

// The header fills 64 bytes and the array starts at 100, so the 36 bytes between them are ignored.
TEST(LexiconFile, NodeArrayMayLieAwayFromTheHeader)
{
    Lexicon lexicon;
    std::vector<unsigned char> bytes = rawLexicon({0, Node::make(0, 2, false, false).word, WordA}, 3, 100);
    ASSERT_TRUE(loadBytes(lexicon, bytes).loaded);
    EXPECT_TRUE(lookupWord(lexicon, "A"));
}

// A chain of MaxNodeCount nodes fits the capacity but is refused as damaged because of its depth.
// Exactly MaxNodeCount nodes with only nodes 1 and 2 reachable do load, and one node more gives
// MsgNoMemory.
TEST(LexiconFile, CapacityEdge)
{
    Lexicon lexicon;
    LoadResult full = loadBytes(lexicon, rawLexicon(chainOf(MaxNodeCount), MaxNodeCount));
    EXPECT_FALSE(full.loaded) << "a chain this deep is refused by the graph check";
    EXPECT_EQ(full.message, MsgDamaged);

    // 196,000 nodes with a shallow graph: the root's run, the rest unreachable.
    std::vector<std::uint32_t> nodes(MaxNodeCount, 0);
    nodes[1] = Node::make(0, 2, false, false).word;
    nodes[2] = WordA;
    EXPECT_TRUE(loadBytes(lexicon, rawLexicon(nodes, MaxNodeCount)).loaded);
    EXPECT_EQ(lexicon.nodeCount, MaxNodeCount);

    nodes.push_back(0);
    LoadResult over = loadBytes(lexicon, rawLexicon(nodes, MaxNodeCount + 1));
    EXPECT_FALSE(over.loaded);
    EXPECT_EQ(over.message, MsgNoMemory);
}

// After a load the node memory must be read-only, so a write through a cast-away const must end
// the process.
TEST(LexiconFile, LoadedArrayIsReadOnly)
{
    LoadedLexicon fixture({"CAT"});
    Node* writable = const_cast<Node*>(fixture.lexicon.nodes);
    EXPECT_DEATH(writable[1].word = 0, "");
}

TEST(LexiconFile, LoadingTwiceGivesTheSameNodes)
{
    TempFolder folder;
    std::string path = writeLexicon(folder, "x.wgd", {"CAT", "CATS", "DOG"});
    Lexicon lexicon;
    ASSERT_TRUE(load(lexicon, path).loaded);
    // Copies the nodeCount node words, so that the two loads can be compared word for word.
    auto words = [&] {
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < lexicon.nodeCount; ++i)
            out.push_back(lexicon.nodes[i].word);
        return out;
    };
    std::vector<std::uint32_t> first = words();
    ASSERT_TRUE(load(lexicon, path).loaded);
    EXPECT_EQ(words(), first);
}

// The check's scratch lives in the store and must start clean on every load:
// what a good file left there would otherwise vouch for the next one.
TEST(LexiconFile, LoadAfterAGoodOneChecksTheNewFileAfresh)
{
    // loop makes the last of 40 nodes point back to node 2, so a walk down the chain never ends.
    // tall is a 68-letter chain. shortTall has the same 70 nodes but only 38 letters reachable,
    // the padding standing alone, and it must load so that tall's refusal is its own.
    std::vector<std::uint32_t> good = chainOf(40);
    std::vector<std::uint32_t> loop = good;
    loop.back() = Node::make('A', 2, false, true).word; // the last level leads back to the first
    std::vector<std::uint32_t> tall = chainOf(70);
    std::vector<std::uint32_t> shortTall = chainOf(40);
    shortTall.resize(70, Node::make('A', 0, true, true).word);

    Lexicon lexicon;
    for (const auto& [before, damaged] : {std::pair{good, loop}, std::pair{shortTall, tall}}) {
        ASSERT_TRUE(loadBytes(lexicon, rawLexicon(before, std::uint32_t(before.size()))).loaded);
        LoadResult after = loadBytes(lexicon, rawLexicon(damaged, std::uint32_t(damaged.size())));
        EXPECT_FALSE(after.loaded);
        EXPECT_EQ(after.message, MsgDamaged);
        EXPECT_EQ(after.nodeCount, 0u);
    }
}

// A 40-byte file still makes the read return false, but the header keeps the 40 bytes it got (1 to
// 40) and bytes 40 to 63 stay 0xEE.
TEST(LexiconFile, HeaderReadKeepsWhatAShortFileHolds)
{
    TempFolder folder;
    std::vector<unsigned char> bytes(40);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    writeBytes(folder.file("short.wgd"), bytes);

    LexiconHeader header;
    std::memset(&header, 0xEE, sizeof header);
    EXPECT_FALSE(readLexiconHeader(folder.file("short.wgd"), header));
    const auto* raw = reinterpret_cast<const unsigned char*>(&header);
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[39], 40);
    EXPECT_EQ(raw[40], 0xEE);
    EXPECT_EQ(raw[63], 0xEE);
    EXPECT_FALSE(readLexiconHeader(folder.file("missing.wgd"), header));
}

// A null nodes pointer must fail the load with MsgNoMemory. The pointer is put back afterwards, so
// the store ends the test with the one it started with.
TEST(LexiconFile, StoreWithoutReservationFailsEveryLoadWithTheMemoryMessage)
{
    TempFolder folder;
    std::string path = writeLexicon(folder, "x.wgd", {"CAT"});
    Lexicon lexicon;
    const Node* reserved = lexicon.nodes;
    lexicon.nodes = nullptr; // as after a failed reservation
    LoadResult result = load(lexicon, path);
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.message, MsgNoMemory);
    lexicon.nodes = reserved;
}

// Overwriting or removing the file after a load must not change lookups, and "COW" checks that
// lookups still tell words apart.
TEST(LexiconFile, FileChangedOrRemovedAfterTheLoadDoesNotMatter)
{
    TempFolder folder;
    std::string path = writeLexicon(folder, "x.wgd", {"CAT", "DOG"});
    Lexicon lexicon;
    ASSERT_TRUE(load(lexicon, path).loaded);
    writeBytes(path, std::vector<unsigned char>(100, 0xFF));
    EXPECT_TRUE(lookupWord(lexicon, "CAT"));
    std::filesystem::remove(path);
    EXPECT_TRUE(lookupWord(lexicon, "DOG"));
    EXPECT_FALSE(lookupWord(lexicon, "COW"));
}
