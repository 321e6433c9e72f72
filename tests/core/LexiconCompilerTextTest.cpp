// The compiler's reading of text: word lists, header text, and what it keeps
// of either.
#include "Fixtures.h"

#include "lexicon/EightBitText.h"
#include "lexicon/LineReader.h"
#include "lexicon/WordGraph.h"

#include <cstring>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// A stream of one line of size bytes, made as it is read, so that a test of
// a huge line does not hold it either.
class HugeLine : public std::streambuf {
public:
    // The HugeLine constructor stores two sources. left_ counts the 'x' bytes still to be
    // produced, and after_ is served once they run out. So HugeLine(50u << 20, "\ncat\ndog\n")
    // yields 52,428,800 'x' bytes and then the three short lines.
    HugeLine(std::size_t size, std::string after) : left_(size), after_(std::move(after)) {}

protected:
    // Called each time the reader has used up the buffer. It refills the one 4096-byte chunk,
    // first with 'x' bytes while left_ lasts and then with the next piece of after_. It returns
    // eof only when both are spent, so memory stays at one chunk however large the line is.
    int_type underflow() override
    {
        if (left_ > 0) {
            // At most one chunk per call: a 50 MiB line takes 12,800 full refills.
            std::size_t n = std::min(left_, sizeof chunk_);
            std::memset(chunk_, 'x', n);
            left_ -= n;
            // Points the get area at exactly the n bytes just filled. The first of them is
            // returned as a non-eof int_type so that the stream carries on reading.
            setg(chunk_, chunk_, chunk_ + n);
            return traits_type::to_int_type(chunk_[0]);
        }
        if (!after_.empty()) {
            std::size_t n = std::min(after_.size(), sizeof chunk_);
            std::memcpy(chunk_, after_.data(), n);
            // Drops the copied bytes so that the next call continues with the bytes that follow
            // rather than repeating these.
            after_.erase(0, n);
            setg(chunk_, chunk_, chunk_ + n);
            return traits_type::to_int_type(chunk_[0]);
        }
        return traits_type::eof();
    }

private:
    std::size_t left_;
    std::string after_;
    char chunk_[4096];
};

} // namespace

// With a limit of 4, a line of exactly 4 bytes is whole. A longer line reports TooLong with its
// first 4 bytes, and the rest up to the newline is discarded, so the next line still reads
// normally. A CR is taken off only at the end of a line, and NUL is kept as an ordinary byte.
TEST(LineReader, LinesAtAndPastTheLimit)
{
    // Each line as read, and whether a CR that ended it was taken off.
    struct Line {
        LineStatus status;
        std::string text;
        bool carriageReturn = false;
    };
    constexpr LineStatus Whole = LineStatus::Line;
    constexpr bool CR = true;
    struct Case {
        const char* name;
        std::string input;
        std::vector<Line> lines;
    } cases[] = {
        {"at the limit", "abcd\nab\n", {{Whole, "abcd"}, {Whole, "ab"}}},
        {"at the limit with CR", "abcd\r\nab", {{Whole, "abcd", CR}, {Whole, "ab"}}},
        {"one past", "abcde\nab\n", {{LineStatus::TooLong, "abcd"}, {Whole, "ab"}}},
        {"far past, last line", "abcdefghij", {{LineStatus::TooLong, "abcd"}}},
        {"blank lines", "\n\r\n", {{Whole, ""}, {Whole, "", CR}}},
        {"NUL kept", std::string("a\0b\n", 4), {{Whole, std::string("a\0b", 3)}}},
        {"CR ends the last line", "ab\r", {{Whole, "ab", CR}}},
        {"CR inside a line stays", "a\rb\r\n", {{Whole, "a\rb", CR}}},
        {"a CR line after one without", "ab\ncd\r\nef\n", {{Whole, "ab"}, {Whole, "cd", CR}, {Whole, "ef"}}},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.input);
        // The 4 is the number of bytes a line may hold before it counts as too long.
        LineReader reader{input, 4};
        std::string line;
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(nextLine(reader, line), c.lines[k].status) << c.name << " line " << k + 1;
            EXPECT_EQ(line, c.lines[k].text) << c.name << " line " << k + 1;
            // carriageReturn is set afresh for each line. After "cd\r" it must be false again for
            // "ef".
            EXPECT_EQ(reader.carriageReturn, c.lines[k].carriageReturn) << c.name << " line " << k + 1;
            // lineNumber counts every line read, too-long ones included.
            EXPECT_EQ(reader.lineNumber, k + 1) << c.name;
        }
        // Once the expected lines are consumed, the next call must report End, not an empty line.
        EXPECT_EQ(nextLine(reader, line), LineStatus::End) << c.name;
    }
}

TEST(WordList, HugeLineIsSkippedWithItsNumberAndAShortCopy)
{
    HugeLine source(50u << 20, "\ncat\ndog\n");
    std::istream input(&source);
    WordListReading reading = readWordList(input);
    EXPECT_EQ(reading.words, (std::vector<std::string>{"CAT", "DOG"}));
    ASSERT_EQ(reading.skippedExamples.size(), 1u);
    EXPECT_EQ(reading.skippedExamples[0].lineNumber, 1u);
    EXPECT_TRUE(reading.skippedExamples[0].tooLong);
    EXPECT_EQ(reading.skippedExamples[0].text.size(), WordListLineLimit);
}

// The three bytes EF BB BF are dropped only at the very start of the stream, even when a comment
// follows them. On a later line they make that line unreadable, so "dog" is skipped and counted,
// and a file holding only the mark gives no words and no skips.
TEST(WordList, ByteOrderMarkIsDroppedOnlyAtTheStart)
{
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> words;
        std::size_t skipped;
    } cases[] = {
        {"mark before the first word", "\xEF\xBB\xBF" "cat\ndog\n", {"CAT", "DOG"}, 0},
        {"mark before a comment", "\xEF\xBB\xBF# list\ndog\n", {"DOG"}, 0},
        {"mark alone", "\xEF\xBB\xBF", {}, 0},
        {"mark on a later line", "cat\n\xEF\xBB\xBF" "dog\n", {"CAT"}, 1},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.list);
        WordListReading reading = readWordList(input);
        EXPECT_EQ(reading.words, c.words) << c.name;
        EXPECT_EQ(reading.skipped, c.skipped) << c.name;
    }
}

// headerField turns UTF-8 into Latin-1 for a fixed-size field. Each character outside Latin-1,
// each C0 or C1 control character and each malformed byte becomes one '?', and its source bytes
// are collected in unkept. The field size includes a terminator, so 20 holds 19 characters: 19
// 'D's fit, while 20 é are cut to 19 with cut set.
TEST(HeaderText, Utf8BecomesLatin1CutAtACharacter)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::size_t fieldSize;
        std::string stored;
        bool cut;
        std::string unkept;
    } cases[] = {
        {"ASCII", "Tournament", 32, "Tournament", false, ""},
        {"Latin-1 letters", "Caf\xC3\xA9 \xC3\x80", 32, "Caf\xE9 \xC0", false, ""},
        {"outside Latin-1", "Snow \xE2\x98\x83\xE2\x98\x83 \xF0\x9F\x98\x80", 32, "Snow ?? ?", false,
         "\xE2\x98\x83\xF0\x9F\x98\x80"},
        {"control characters", "a\x1b[31mb\tc", 32, "a?[31mb?c", false, "\x1b\t"},
        {"C1 control", "x\xC2\x9By", 32, "x?y", false, "\xC2\x9B"},
        {"malformed byte", "ab\xFF" "c", 32, "ab?c", false, "\xFF"},
        {"cut after 19 two-byte characters", std::string(40, '\xC3').replace(0, 40, [] {
             // The lambda's 20 "é" (40 bytes of UTF-8) replace the whole 40-byte placeholder, so
             // the input is 20 two-byte characters.
             std::string s;
             for (int i = 0; i < 20; ++i)
                 s += "\xC3\xA9";
             return s;
         }()),
         20, std::string(19, '\xE9'), true, ""},
        {"exactly full", std::string(19, 'D'), 20, std::string(19, 'D'), false, ""},
    };
    for (const Case& c : cases) {
        HeaderField field = headerField(c.utf8, c.fieldSize);
        EXPECT_EQ(field.text, c.stored) << c.name;
        EXPECT_EQ(field.cut, c.cut) << c.name;
        EXPECT_EQ(field.unkept, c.unkept) << c.name;
    }

    LexiconImage image;
    std::string error;
    // compileLexicon passes title and description through the same conversion, so the header holds
    // the Latin-1 bytes.
    ASSERT_TRUE(compileLexicon({"A"}, "Caf\xC3\xA9", "\xC3\x80 la carte", image, error)) << error;
    LexiconHeader header;
    std::memcpy(&header, image.bytes.data(), sizeof header);
    EXPECT_STREQ(header.title, "Caf\xE9");
    EXPECT_STREQ(header.description, "\xC0 la carte");
}

// latin1FromUtf8 turns a character outside Latin-1 into 0x1A and counts characters, not bytes: C,
// A, 0x1A, T, é makes 5. shownText keeps at most max characters and adds an ellipsis only when
// something was dropped, so 41 'a' gain one and 40 do not. It writes control bytes, DEL, C1
// controls and malformed bytes as lowercase \xNN, and CR and LF as \r and \n.
TEST(EightBitText, ConversionsAndTerminalText)
{
    EightBitText input = latin1FromUtf8("CA\xE2\x98\x83T\xC3\xA9");
    EXPECT_EQ(input.text, "CA\x1aT\xE9");
    EXPECT_EQ(input.characters, 5u);
    EXPECT_EQ(utf8FromLatin1("Caf\xE9"), "Caf\xC3\xA9");

    struct Case {
        std::string utf8;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"short", 40, "short"},
        {std::string(41, 'a'), 40, std::string(40, 'a') + "\u2026"},
        {std::string(40, 'a'), 40, std::string(40, 'a')},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\u2026"},
        {"a\x1b[2Jb\r\n\x7f", 40, "a\\x1b[2Jb\\r\\n\\x7f"},
        {"bad\xFF\xC3", 40, "bad\\xff\\xc3"},
        {"\xC2\x9B" "c1", 40, "\\x9bc1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownText(c.utf8, c.max), c.shown) << c.utf8;
}

namespace {

// Every word of three letters or fewer from the first few letters, then a run
// of the letters A to count-th letter, each followed by the same long tail:
// few nodes, since every level is shared, but a walk over every word meets
// prefixes × (count + count × tail) nodes.
std::vector<std::string> wideShallowList(int tails, int tailLength)
{
    // Builds 26³ = 17,576 three-letter prefixes, each followed by one of tails letters from 'A'
    // and then tailLength Z's. Every prefix shares the same continuation, so the graph stays small
    // while each word is 4 + tailLength letters long.
    std::vector<std::string> words;
    std::string tail(std::size_t(tailLength), 'Z');
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c)
                for (int k = 0; k < tails; ++k)
                    words.push_back(std::string{a, b, c, char('A' + k)} + tail);
    return words;
}

} // namespace

// Anything compileLexicon accepts must also pass imageLoads and load from a real file through
// readLexiconFile. Anything it refuses must carry its message: "would not load" by default, and
// MsgNoWords for an empty list. The two wide lists differ by one tail, so they bracket the walk
// limit.
TEST(Compiler, WhatItCompilesAlwaysLoads)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        bool compiles;
        const char* refusal = "would not load";
    } cases[] = {
        {"walk just within the limit", wideShallowList(16, 58), true},
        {"walk past the limit", wideShallowList(17, 58), false},
        {"one word", {"A"}, true},
        {"no words", {}, false, MsgNoWords},
        {"longest words", {std::string(63, 'Q'), std::string(62, 'Q') + "R"}, true},
    };
    for (const Case& c : cases) {
        LexiconImage image;
        std::string error;
        bool compiled = compileLexicon(c.words, "T", "D", image, error);
        EXPECT_EQ(compiled, c.compiles) << c.name << ": " << error;
        if (!compiled) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
            continue;
        }
        EXPECT_TRUE(imageLoads(image)) << c.name;
        TempFolder folder;
        writeBytes(folder.file("x.wgd"), image.bytes);
        Lexicon lexicon;
        Message message;
        EXPECT_TRUE(readLexiconFile(lexicon, folder.file("x.wgd"), message)) << c.name << ": " << message.text;
    }
}

TEST(Compiler, ImageCheckRefusesWhatALoadRefuses)
{
    std::vector<unsigned char> good = compileWords({"CAT", "DOG"});
    // Copies the good image, applies one change and reports imageLoads, so each line tests one
    // kind of damage. The unchanged copy checks that the baseline itself loads.
    auto damaged = [&](auto change) {
        LexiconImage image;
        image.bytes = good;
        change(image.bytes);
        return imageLoads(image);
    };
    EXPECT_TRUE(damaged([](auto&) {}));
    EXPECT_FALSE(damaged([](auto& b) { b.resize(40); }));
    EXPECT_FALSE(damaged([](auto& b) { b.pop_back(); }));
    EXPECT_FALSE(damaged([](auto& b) { b[4] = b[5] = b[6] = b[7] = 0; }));       // nodeCount 0
    // Node 2, the first of the top-level run: its child index past the end, then its letter gone.
    EXPECT_FALSE(damaged([](auto& b) { b[64 + 4 * 2 + 2] |= 0x3F; }));
    EXPECT_FALSE(damaged([](auto& b) { b[64 + 4 * 2 + 3] &= 0xC0; b[64 + 4 * 2 + 2] &= 0x3F; }));
}
