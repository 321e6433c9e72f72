// The command-line tool at the edges: files that are not what they seem,
// endless input, failed writes, hostile text and mistyped choices.
#include "CliFixture.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// "C?T" matches CAT and COT in this list, so "C[AO]T" prints both, while a malformed pattern must
// print nothing at all.
const std::vector<std::string> Words = {"CAT", "CATS", "COT", "DOG", "EAT", "TEA"};

// A device to write over. The superuser gets a null device of the test's own,
// since a fault here would replace the system's; anyone else may aim at the
// system's, which a fault could not replace.
std::string deviceIn(const TempFolder& folder)
{
    // Only the superuser can make a device node, so mknod is reached only with an effective user
    // id of 0; everyone else gets the system path back as it stands.
    if (geteuid() != 0)
        return "/dev/null";
    std::string path = folder.file("null");
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot return from a function that returns a
    // string; a failed mknod is recorded and the path is still handed to the refusal test.
    EXPECT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return path;
}

// Counts newline bytes only, so "CAB\n\n" gives 2 and a last line without its newline adds
// nothing.
std::size_t lineCount(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

// Repeats a whole character, which may be several bytes, so utf8Repeat("\xC3\xA9", 127) is 127
// characters but 254 bytes; the length tests lean on that difference.
std::string utf8Repeat(const char* character, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += character;
    return text;
}

// A header as a hostile or careless file may hold it: bytes put straight in.
std::vector<unsigned char> withHeaderText(std::vector<unsigned char> bytes, const std::string& title,
                                          const std::string& description)
{
    // Clears bytes 8 to 59, the title and description fields together, so text shorter than its
    // field is followed by NUL bytes while text that fills its field has none.
    std::fill(bytes.begin() + 8, bytes.begin() + 60, 0);
    // The title gets at most 32 bytes from offset 8: a 40-byte title keeps its first 32, and one
    // of exactly 32 leaves no NUL before the description at offset 40.
    std::copy(title.begin(), title.begin() + std::min<std::size_t>(title.size(), 32), bytes.begin() + 8);
    // The description gets at most 20 bytes from offset 40, ending at byte 59, the last one
    // cleared above.
    std::copy(description.begin(), description.begin() + std::min<std::size_t>(description.size(), 20),
              bytes.begin() + 40);
    return bytes;
}

} // namespace

// A fifo, a folder and /dev/zero must each be refused at once with status 2 and the same message,
// both when searched and when dumped; a fifo with no writer would block an open for reading and
// /dev/zero never ends.
TEST_F(Cli, NonRegularLexiconFilesAreRefusedWithoutHanging)
{
    ASSERT_EQ(mkfifo(folder.file("fifo.wgd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.wgd"));
    for (const std::string& path : {folder.file("fifo.wgd"), folder.file("folder.wgd"), std::string("/dev/zero")}) {
        CliRun search = run({"pattern", "--lexicon", path, "C?T"});
        EXPECT_EQ(search.status, 2) << path;
        EXPECT_EQ(search.err, "Unable to open the lexicon file\n") << path;
        CliRun dump = run({"dump", path});
        EXPECT_EQ(dump.status, 2) << path;
        EXPECT_EQ(dump.err, "Unable to open the lexicon file\n") << path;
    }
}

// NA.wgd answers to USA and UK.wgd to UK, as the first cases show; with only those two installed,
// a combined name passes the name check in any case but finds no file, so it fails with status 2
// and the open failure.
TEST_F(InstalledCli, DefaultAndDictionaryLoading)
{
    install("NA.wgd", {"COLOR"});
    install("UK.wgd", {"COLOUR"});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"pattern", "COLO*"}, 0, "COLOR\n", ""},
        {{"pattern", "--dictionary", "USA", "COLO*"}, 0, "COLOR\n", ""},
        {{"pattern", "--dictionary", "UK", "COLO*"}, 0, "COLOUR\n", ""},
        {{"judge", "--dictionary", "UK", "colour"}, 0, "Play is Acceptable\n", ""},
        // A name typed on a command line is taken in any letter case.
        {{"pattern", "--dictionary", "usa", "COLO*"}, 0, "COLOR\n", ""},
        {{"pattern", "--dictionary", "Uk", "COLO*"}, 0, "COLOUR\n", ""},
        {{"pattern", "--dictionary", "usa AND uk", "COLO*"}, 2, "", "Unable to open the lexicon file\n"},
        {{"pattern", "--dictionary", "USA and UK", "COLO*"}, 2, "", "Unable to open the lexicon file\n"},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2];
        EXPECT_EQ(r.out, c.out) << c.args[2];
        EXPECT_EQ(r.err, c.err) << c.args[2];
    }

    // The default falls back in kind order, and says so: a missing or damaged
    // USA must not have plays judged by UK unseen.
    installRaw("NA.wgd", {1, 2, 3});
    // With NA.wgd damaged the default falls back to UK, so "colour" is accepted with status 0, yet
    // standard error names the lexicon that failed and the reason.
    CliRun damaged = run({"judge", "colour"});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.out, "Play is Acceptable\n");
    EXPECT_EQ(damaged.err, "tessaro-cli: the \"USA\" lexicon did not load (Lexicon file damaged.); using \"UK\"\n");
    // With the file gone the same fallback holds, and the reason given becomes the failure to
    // open.
    std::filesystem::remove(lexiconFolder + "/NA.wgd");
    CliRun fallback = run({"pattern", "COLO*"});
    EXPECT_EQ(fallback.out, "COLOUR\n");
    EXPECT_EQ(fallback.err, "tessaro-cli: the \"USA\" lexicon did not load (Unable to open the lexicon file); using \"UK\"\n");
}

TEST_F(InstalledCli, FifosAndFoldersInTheLexiconFolderHangNothing)
{
    // A fifo where USA belongs and a folder where the combined lexicon belongs; only UK is a real
    // lexicon, titled British with the description Small.
    ASSERT_EQ(mkfifo((lexiconFolder + "/NA.wgd").c_str(), 0600), 0);
    std::filesystem::create_directory(lexiconFolder + "/UKNA.wgd");
    install("UK.wgd", {"COLOUR"}, "British", "Small");
    struct Case {
        std::vector<std::string> args;
        int status;
        // The listing still shows an entry for each kind, the two unreadable ones with an empty
        // title and 0 words, and neither open blocks; the default falls back to UK, while asking
        // for USA by name fails with status 2.
        std::string out;
    } cases[] = {
        {{"lexicons"}, 0, "Lexicons:\n\n  , 0 words\nBritish\n  Small, 1 words\n\n  , 0 words\n"},
        {{"pattern", "COLO*"}, 0, "COLOUR\n"},
        {{"pattern", "--dictionary", "UK", "COLO*"}, 0, "COLOUR\n"},
        {{"pattern", "--dictionary", "USA", "COLO*"}, 2, ""},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

// Header bytes are printed as UTF-8: a stored é comes out as two bytes, and each control byte, the
// newline and 0x9b included, as U+FFFD, so no raw control byte reaches the terminal; 31 bytes
// print whole, and 32 with no NUL print as their 32 without running into the description.
TEST_F(InstalledCli, LexiconsPrintsHeaderTextAsUtf8AndNeverRawControls)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string entry;
    } cases[] = {
        {"compiled from UTF-8", compileWords({"A"}, "Caf\xC3\xA9 \xE2\x98\x83", "\xC3\x80 la carte"),
         "Caf\xC3\xA9 ?\n  \xC3\x80 la carte, 1 words"},
        {"longest legal text", withHeaderText(compileWords({"A"}), std::string(31, 'T'), std::string(19, 'D')),
         std::string(31, 'T') + "\n  " + std::string(19, 'D') + ", 1 words"},
        {"no NUL in either field", withHeaderText(compileWords({"A"}), std::string(32, 'T'), std::string(20, 'D')),
         std::string(32, 'T') + "\n  " + std::string(20, 'D') + ", 1 words"},
        {"escape sequences", withHeaderText(compileWords({"A"}), "\x1b]0;owned\x07\x1b[2J", "a\nb\x9b" "c"),
         "\xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J\n  a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c, 1 words"},
    };
    for (const Case& c : cases) {
        // Each case replaces the one installed file, so the listing holds just that entry after
        // "Lexicons:".
        installRaw("UKNA.wgd", c.bytes);
        CliRun r = run({"lexicons"});
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(r.out, "Lexicons:\n" + c.entry + "\n") << c.name;
    }
}

// The output is opened as a shell's ">" would open it: written through a symlink to its target,
// "-" taken as standard output, and an existing file keeping its mode.
TEST_F(Cli, CompileWritesWhereAShellWould)
{
    writeText("list.txt", "cat\ndog\n");
    std::string list = folder.file("list.txt");
    std::vector<unsigned char> expected = compileWords({"CAT", "DOG"}, "", "");
    std::string expectedText(expected.begin(), expected.end());

    std::filesystem::create_directory(folder.file("real"));
    writeText("real/target.wgd", "old");
    std::filesystem::create_symlink(folder.file("real/target.wgd"), folder.file("link.wgd"));
    CliRun viaLink = run({"compile", list, "-o", folder.file("link.wgd")});
    EXPECT_EQ(viaLink.status, 0) << viaLink.err;
    // The link stays a link and only its target receives the lexicon bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.wgd")));
    EXPECT_EQ(slurp(folder.file("real/target.wgd")), expectedText);

    CliRun toStandardOutput = run({"compile", list, "-o", "-"});
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, expectedText);
    // "-" never becomes a file name in the working folder.
    EXPECT_FALSE(std::filesystem::exists(folder.file("-")));

    writeText("private.wgd", "old");
    chmod(folder.file("private.wgd").c_str(), 0600);
    EXPECT_EQ(run({"compile", list, "-o", folder.file("private.wgd")}).status, 0);
    struct stat info;
    ASSERT_EQ(stat(folder.file("private.wgd").c_str(), &info), 0);
    // A file that was 0600 is still 0600 after being overwritten, as with ">", so compiled output
    // does not become readable by others.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ASSERT_EQ(mkfifo(folder.file("fifo.wgd").c_str(), 0600), 0);
    writeText("locked.wgd", "old");
    chmod(folder.file("locked.wgd").c_str(), 0400);
    struct Refusal {
        std::string output;
        std::string err;
    } refusals[] = {
        {folder.file("fifo.wgd"), "not a regular file"},
        {deviceIn(folder), "not a regular file"},
        {folder.file("real"), "not a regular file"},
        {folder.file("locked.wgd"), "Permission denied"},
    };
    for (const Refusal& r : refusals) {
        if (r.err == "Permission denied" && geteuid() == 0)
            continue; // the superuser may write it, as with the shell's ">"
        CliRun refused = run({"compile", list, "-o", r.output});
        EXPECT_EQ(refused.status, 2) << r.output;
        EXPECT_NE(refused.err.find(r.err), std::string::npos) << r.output << ": " << refused.err;
    }
    // After the refusals nothing was replaced: the read-only file keeps its bytes and the fifo,
    // the folder and the test's own device keep their kinds.
    EXPECT_EQ(slurp(folder.file("locked.wgd")), "old");
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo.wgd")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("real")));
    if (geteuid() == 0) {
        EXPECT_TRUE(std::filesystem::is_character_file(folder.file("null")));
    }
}

// 26 × 26 × 26 × 17 = 298,792 words of 62 letters, all ending in the same 58 z's, so the shared
// tail keeps the nodes few while the words are many; compile must refuse with "would not load" and
// leave no output file.
TEST_F(Cli, CompileRefusesAListWhoseLexiconWouldNotLoad)
{
    // Few nodes but a walk over all the words that meets more than the load allows.
    std::ofstream list(folder.file("wide.txt"));
    std::string tail(58, 'z');
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (char c = 'a'; c <= 'z'; ++c)
                for (char k = 'a'; k < 'a' + 17; ++k)
                    list << a << b << c << k << tail << '\n';
    list.close();
    CliRun refused = run({"compile", folder.file("wide.txt"), "-o", folder.file("wide.wgd")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("would not load"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("wide.wgd")));
}

// A UTF-8 title is stored one byte per character: é fits and is kept as 0xE9, a snowman or an
// escape becomes "?" with a warning naming it (the escape written as \x1b), and 40 é are cut to 31
// bytes with a warning.
TEST_F(Cli, CompileHeaderTextFromUtf8)
{
    writeText("list.txt", "cat\n");
    struct Case {
        std::string title;
        std::string storedTitle;
        std::string warning; // "" when none
    } cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9", ""},
        {"Snow \xE2\x98\x83", "Snow ?", "cannot hold \xE2\x98\x83"},
        {"Red \x1b[31m", "Red ?[31m", "cannot hold \\x1b"},
        {utf8Repeat("\xC3\xA9", 40), std::string(31, '\xE9'), "cut to 31 characters"},
    };
    for (const Case& c : cases) {
        CliRun r = run({"compile", folder.file("list.txt"), "-o", folder.file("out.wgd"), "--title", c.title});
        EXPECT_EQ(r.status, 0) << r.err;
        if (c.warning.empty()) {
            EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
        } else {
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        }
        // Even a warning that quotes the title carries no raw escape byte.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
        LexiconHeader header;
        // The header is read back from the written file, so the check is on what was stored, not
        // on what was printed.
        ASSERT_TRUE(readLexiconHeader(folder.file("out.wgd"), header));
        EXPECT_EQ(std::string(header.title), c.storedTitle);
    }
}

// A folder, a fifo and a device are each refused as the word list, and no out.wgd is left behind.
TEST_F(Cli, WordListsAreRegularFilesReadAsText)
{
    ASSERT_EQ(mkfifo(folder.file("fifo.txt").c_str(), 0600), 0);
    struct Refusal {
        std::string list;
        std::string err;
    } refusals[] = {
        {folder.path().string(), "is a folder"},
        {folder.file("fifo.txt"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const Refusal& r : refusals) {
        CliRun refused = run({"compile", r.list, "-o", folder.file("out.wgd")});
        EXPECT_EQ(refused.status, 2) << r.list;
        EXPECT_NE(refused.err.find(r.err), std::string::npos) << r.list << ": " << refused.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.wgd"))) << r.list;
    }

    // The list's lines: a byte-order mark then "cat", 5000 x's, a line with an escape and 60 '!',
    // and "dog"; only CAT and DOG may come out.
    writeText("list.txt", "\xEF\xBB\xBF" "cat\n" + std::string(5000, 'x') + "\n" + "b\x1b[2Jad" + std::string(60, '!')
                              + "\ndog\n");
    CliRun compiled = run({"compile", folder.file("list.txt"), "-o", folder.file("out.wgd")});
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(run({"dump", folder.file("out.wgd")}).out, "CAT\nDOG\n") << "the byte-order mark is not part of a word";
    // A line over 1024 bytes is reported by number with its first 40 characters and an ellipsis.
    EXPECT_NE(compiled.err.find("line 2, longer than 1024 bytes: " + std::string(40, 'x') + "\u2026\n"),
              std::string::npos)
        << compiled.err;
    EXPECT_NE(compiled.err.find("line 3: b\\x1b[2Jad" + std::string(33, '!') + "\u2026\n"), std::string::npos)
        << compiled.err;
    EXPECT_EQ(compiled.err.find('\x1b'), std::string::npos);
    // Cutting both quotes keeps the whole report under 400 bytes, though those two lines hold over
    // 5000.
    EXPECT_LT(compiled.err.size(), 400u);
}

TEST_F(Cli, CompileNeverReplacesItsOwnListNorWritesAnEmptyLexicon)
{
    const std::string list = "cat\ndog\n";
    writeText("list.txt", list);
    std::filesystem::create_symlink(folder.file("list.txt"), folder.file("link.wgd"));
    std::filesystem::create_hard_link(folder.file("list.txt"), folder.file("hard.wgd"));
    // The list, a symlink to it and a hard link to it all name the same file; each is refused with
    // "into itself" and the list stays byte for byte.
    for (const std::string& output : {folder.file("list.txt"), folder.file("link.wgd"), folder.file("hard.wgd")}) {
        CliRun refused = run({"compile", folder.file("list.txt"), "-o", output});
        EXPECT_EQ(refused.status, 2) << output;
        EXPECT_NE(refused.err.find("into itself"), std::string::npos) << output << ": " << refused.err;
        EXPECT_EQ(slurp(folder.file("list.txt")), list) << output;
    }
    // Appending standard output to the list through the shell's ">>" is refused too, with status 2
    // and the list unchanged.
    CliRun appended = run({"compile", folder.file("list.txt"), "-o", "-"}, "", ">>" + shellQuoted(folder.file("list.txt")));
    EXPECT_EQ(appended.status, 2) << appended.err;
    EXPECT_EQ(slurp(folder.file("list.txt")), list);

    // A lexicon given as the list is named as one, also as its own output.
    std::string lexiconFile = lexicon({"CAT", "DOG"});
    std::string lexiconBytes = slurp(lexiconFile);
    // A lexicon given as both list and output is refused and keeps its bytes.
    CliRun ownOutput = run({"compile", lexiconFile, "-o", lexiconFile});
    EXPECT_EQ(ownOutput.status, 2);
    EXPECT_EQ(slurp(lexiconFile), lexiconBytes);
    CliRun fromLexicon = run({"compile", lexiconFile, "-o", folder.file("out.wgd")});
    EXPECT_EQ(fromLexicon.status, 2);
    EXPECT_NE(fromLexicon.err.find("is a lexicon file, not a word list"), std::string::npos) << fromLexicon.err;

    struct Refusal {
        const char* name;
        std::string text;
        const char* err;
    } refusals[] = {
        {"photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20), "line 3: this is not a word list"},
        {"empty.txt", "", "the word list holds no words\n"},
        {"junk.txt", "# comments\n1234\nit's\n", "the word list holds no words\n"},
    };
    // Each refusal leaves no out.wgd behind, so a failed compile never writes an empty or partial
    // lexicon.
    for (const Refusal& r : refusals) {
        writeText(r.name, r.text);
        CliRun refused = run({"compile", folder.file(r.name), "-o", folder.file("out.wgd")});
        EXPECT_EQ(refused.status, 2) << r.name;
        EXPECT_NE(refused.err.find(r.err), std::string::npos) << r.name << ": " << refused.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.wgd"))) << r.name;
    }
    CliRun picture = run({"compile", folder.file("photo.png"), "-o", folder.file("out.wgd")});
    EXPECT_NE(picture.err.find("skipped 2 line(s)"), std::string::npos) << picture.err;
}

// Millions of short distinct lines: reading stops at the first chunk whose
// words cannot fit a lexicon, so the whole list is never held, and a limit on
// the address space far below its size is no matter.
TEST_F(Cli, CompileOfAHugeListStopsEarlyInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves terabytes of shadow memory at start,
    // which no address-space limit lets it have: the plain build checks this.
    GTEST_SKIP() << "an address-space limit and the address sanitizer cannot meet";
#endif
    // Three million lines of seven letters from a fixed linear congruential generator, so every
    // run builds the same list.
    std::string big;
    std::uint32_t seed = 5;
    for (int i = 0; i < 3'000'000; ++i) {
        for (int k = 0; k < 7; ++k) {
            seed = seed * 1103515245 + 12345;
            big += char('a' + (seed >> 16) % 26);
        }
        big += '\n';
    }
    writeText("huge.txt", big);
    big.clear();
    // ulimit -v caps the address space at 150000 kilobytes inside the child shell only, so the cap
    // binds the tool and not the test; standard error goes to a file for the checks.
    std::string command = "ulimit -v 150000; " + shellQuoted(program) + " compile " + shellQuoted(folder.file("huge.txt"))
                          + " -o " + shellQuoted(folder.file("out.wgd")) + " 2>" + shellQuoted(folder.file("err.txt"));
    int status = std::system(("sh -c " + shellQuoted(command)).c_str());
    std::string err = slurp(folder.file("err.txt"));
    // The shell's exit status is the tool's, since the tool is its last command.
    EXPECT_EQ(WEXITSTATUS(status), 2) << err;
    EXPECT_NE(err.find("already need more than 196000 nodes"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.wgd")));
}

TEST_F(Cli, StandardInputLinesAreBoundedAndReportedByNumber)
{
    std::vector<std::string> many;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'G'; ++c)
                many.push_back({a, b, c});
    std::string file = writeLexicon(folder, "many.wgd", many);
    std::string input = "CAB\n" + std::string(10'000'000, '?') + "\nC[AT\n" + std::string("A\0T\n", 4) + "*\nZZA\n";
    CliRun r = run({"pattern", "--lexicon", file, "-"}, input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "line 2: the input is longer than 127 characters\n"
                     "line 3: Missing ]\n"
                     "line 4: the input holds a NUL character\n"
                     "line 5: Only the first 4000 of 4,732 words are shown.\n");
    // One block of words per input line, each ended by an empty line.
    EXPECT_EQ(r.out.substr(0, 9), "CAB\n\n\n\n\nA");
    EXPECT_EQ(lineCount(r.out), 2 + 3 + 4001 + 2);
    EXPECT_EQ(r.out.substr(r.out.size() - 5), "ZZA\n\n");
}

// Lengths count UTF-8 characters, not bytes, after spaces are dropped; status 1 is a search that
// ran and matched nothing, 2 an input refused.
TEST_F(Cli, InputsAreUtf8Characters)
{
    std::string file = lexicon(Words);
    struct Case {
        const char* name;
        std::string input;
        int status;
    } cases[] = {
        {"127 two-byte characters", utf8Repeat("\xC3\xA9", 127), 1},
        {"128 two-byte characters", utf8Repeat("\xC3\xA9", 128), 2},
        {"127 four-byte characters", utf8Repeat("\xF0\x9F\x98\x80", 127), 1},
        // Spaces are dropped before the search, so they are not counted.
        {"127 characters spaced out", utf8Repeat("? ", 127), 1},
        {"128 characters spaced out", utf8Repeat(" ?", 128), 2},
        {"a word among many spaces", std::string(300, ' ') + "C A T" + std::string(300, ' '), 0},
        {"a letter outside Latin-1 takes no letter", "CA\xE2\x98\x83", 1},
        {"nor does it become a wildcard", "\xE2\x98\x83" "AT", 1},
        {"Latin-1 letters are not folded to A to Z", "CAT\xC3\xA9", 1},
        {"plain letters still match", "c?t", 0},
    };
    for (const Case& c : cases) {
        CliRun r = run({"pattern", "--lexicon", file, c.input});
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    }
    // An anagram holding a letter outside Latin-1 finds no word either.
    EXPECT_EQ(run({"anagram", "--lexicon", file, "TA\xE2\x98\x83"}).status, 1);
    // A line of standard input is counted the same way.
    CliRun lines = run({"pattern", "--lexicon", file, "-"},
                       utf8Repeat("? ", 127) + "\n" + utf8Repeat(" ?", 128) + "\n" + std::string(1000, ' ') + "C A T\n");
    EXPECT_EQ(lines.err, "line 2: the input is longer than 127 characters\n");
    // Traced: 127 wildcards match nothing and give an empty line, the refused second line gives
    // one too, and CAT is found among a thousand spaces.
    EXPECT_EQ(lines.out, "\n\nCAT\n\n");
}

// Each malformed pattern names its own fault, exits with status 2 and prints nothing; the
// well-formed bracket afterwards prints CAT and COT.
TEST_F(Cli, MalformedPatternsNameTheirFault)
{
    std::string file = lexicon(Words);
    struct Case {
        std::string pattern;
        std::string err;
    } cases[] = {
        {"C[AT", "Missing ]\n"},
        {"C\\(AT", "Unmatched \\(\n"},
        {"CA\\)", "Unmatched \\)\n"},
    };
    for (const Case& c : cases) {
        CliRun r = run({"pattern", "--lexicon", file, c.pattern});
        EXPECT_EQ(r.status, 2) << c.pattern;
        EXPECT_EQ(r.err, c.err) << c.pattern;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"pattern", "--lexicon", file, "C[AO]T"}).out, "CAT\nCOT\n");
}

TEST_F(Cli, FailedWritesAreErrors)
{
    std::string file = lexicon(Words);
    writeText("list.txt", "cat\n");
    std::vector<std::vector<std::string>> commands = {
        {"dump", file},
        {"pattern", "--lexicon", file, "C*"},
        {"judge", "--lexicon", file, "CAT"},
        {"pattern", "--lexicon", file, "-"},
        {"compile", folder.file("list.txt"), "-o", "-"},
        {"--version"},
    };
    // "/dev/full" fails every write and ">&-" leaves no standard output at all; in both, every
    // command here, --version included, must end with status 2 and say it cannot write.
    for (const std::string& output : {std::string(">/dev/full"), std::string(">&-")}) {
        for (const auto& args : commands) {
            CliRun r = run(args, "CAT\nDOG\n", output);
            EXPECT_EQ(r.status, 2) << args[0] << " " << output;
            EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << args[0] << " " << output << r.err;
        }
    }
}

// A listing that cannot be written ends with status 2 and a single line on standard error.
TEST_F(InstalledCli, LexiconsReportsAFailedWrite)
{
    install("NA.wgd", {"A"});
    CliRun r = run({"lexicons"}, "", ">/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1u);
}

TEST_F(Cli, ChoicesAndCommandsAreChecked)
{
    std::string file = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of standard error
    } cases[] = {
        {{"pattern", "--lexicon", "", "CAT"}, 2, "--lexicon needs the name of a lexicon file"},
        {{"pattern", "--dictionary", "", "CAT"}, 2, "use USA, UK or \"USA and UK\""},
        {{"judge", "--dictionary", "USA or UK", "CAT"}, 2, "use USA, UK or \"USA and UK\""},
        {{"frobnicate", "CAT"}, 2, "unknown command \"frobnicate\""},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
    }
    CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 is a prefix test: the version line must begin "tessaro-cli ".
    EXPECT_EQ(version.out.rfind("tessaro-cli ", 0), 0u) << version.out;
}

// Twenty words are judged; with a twenty-first the count message wins over the unknown XYZZY, so
// standard output stays empty and the status is 2, not the 1 of a play that is NOT Acceptable.
TEST_F(Cli, PlayOfMoreThanTwentyWordsIsRefused)
{
    std::string file = lexicon(Words);
    std::vector<std::string> twenty(20, "CAT");
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int status;
        std::string out, err;
    } cases[] = {
        {"twenty good words", twenty, 0, "Play is Acceptable\n", ""},
        {"a bad twenty-first", [&] { auto w = twenty; w.push_back("XYZZY"); return w; }(), 2, "",
         "A play holds at most 20 words.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"judge", "--lexicon", file};
        args.insert(args.end(), c.words.begin(), c.words.end());
        CliRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}
