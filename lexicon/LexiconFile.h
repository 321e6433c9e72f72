#pragma once
// The lexicon file format and the single store that holds the loaded word graph.
#include "lexicon/Message.h"
#include "lexicon/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessaro {

struct LexiconHeader {
    std::uint32_t nodeOffset;
    std::uint32_t nodeCount;
    char title[32];
    char description[20];
    std::int32_t wordCount;
};
static_assert(sizeof(LexiconHeader) == 64, "the header is 64 bytes on disk");

constexpr std::uint32_t MaxNodeCount = 196000;
constexpr std::size_t LexiconCapacity = MaxNodeCount * sizeof(Node); // 784,000 bytes

inline constexpr const char* MsgUnableToOpen = "Unable to open the lexicon file";
inline constexpr const char* MsgDamaged = "Lexicon file damaged.";
inline constexpr const char* MsgSeekError = "Lexicon file damaged (seek error).";
inline constexpr const char* MsgNoMemory = "There is not enough memory.\nClose all other programs and retry";
// After "cannot read <path>: ", when a file read in parts was written to
// meanwhile: what was read may be half of one version and half of another.
inline constexpr const char* MsgChangedWhileRead = "it changed while it was read";

// The store. Its address space is reserved once at construction; a load commits
// it for the node array and the check's scratch, reads the array in, and makes it
// read-only.
struct Lexicon {
    const Node* nodes = nullptr;
    std::uint32_t nodeCount = 0;
    LexiconHeader header{};
    // Which load of the program put the present array here, never the same
    // twice: what a search works out about one array is known by it.
    std::uint64_t loadNumber = 0;

    Lexicon();
    ~Lexicon();
    Lexicon(const Lexicon&) = delete;
    Lexicon& operator=(const Lexicon&) = delete;
};

// The program's one store, constructed before main and released at exit.
Lexicon& theLexicon();

bool readLexiconFile(Lexicon& lexicon, const std::string& path, Message& message);
void unload(Lexicon& lexicon);
bool readLexiconHeader(const std::string& path, LexiconHeader& destination);

// What tells a version of an open file from the next: a write changes its
// size or its modification time. Taken before the first read and after the
// last, on the same descriptor.
struct FileVersion {
    std::int64_t size = -1;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};
// False when the descriptor cannot be asked.
bool fileVersion(int fd, FileVersion& version);

// Called after each part of a file that is read in parts and checked for
// change, before the check: a test changes the file here, at a known point
// of the read. Unset (the program) it does nothing.
void setReadPartHook(std::function<void()> hook);
void readPartDone();

// Sharing lets a file of a few hundred bytes spell 2^63 words, whose listing
// would never end. A real lexicon's full walk meets a few times its node
// count; this many keeps the longest listing to a fraction of a second.
constexpr std::uint32_t MaxWalkNodes = 1u << 24;

// The walk-safety check run on every load: true when every node reachable from
// the root stays inside the array, holds a letter A to Z above the one before
// it in its run, ends its run inside the array, no chain of child runs loops
// or exceeds MaxWordLength levels, and a walk over every word meets at most
// MaxWalkNodes nodes.
bool checkWordGraph(const Node* nodes, std::uint32_t nodeCount);

} // namespace tessaro
