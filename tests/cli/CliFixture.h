#pragma once
// Drives the built tessaro-cli as a user would: arguments, standard input,
// outputs and exit codes.
#include "../core/Fixtures.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace tessaro::test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string shellQuoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Seconds a run may take before it counts as hung; exit status 124 then. The
// sanitized debug build runs the compiler many times slower, so a large list
// gets longer there before it counts as hung.
#if defined(__SANITIZE_ADDRESS__)
constexpr int RunTimeLimit = 300;
#else
constexpr int RunTimeLimit = 60;
#endif

class Cli : public ::testing::Test {
protected:
    TempFolder folder;
    std::string program = TESSARO_CLI;

    // output: where standard output goes, as a shell redirection; by default
    // a file whose text the result holds.
    CliRun run(const std::vector<std::string>& args, const std::string& input = "", const std::string& output = "")
    {
        // No per-user settings or data of whoever runs the tests; and a run
        // that hangs (on a FIFO, say) ends as a failure instead of staying.
        std::string command = "HOME=" + shellQuoted(folder.path().string()) + " XDG_DATA_HOME="
                              + shellQuoted(folder.file("xdg-data")) + " XDG_CACHE_HOME="
                              + shellQuoted(folder.file("xdg-cache")) + " timeout " + std::to_string(RunTimeLimit)
                              + " " + shellQuoted(program);
        for (const auto& a : args)
            command += " " + shellQuoted(a);
        writeText("stdin.txt", input);
        std::remove(folder.file("out.txt").c_str());
        command += " <" + shellQuoted(folder.file("stdin.txt"))
                   + (output.empty() ? " >" + shellQuoted(folder.file("out.txt")) : " " + output) + " 2>"
                   + shellQuoted(folder.file("err.txt"));
        int status = std::system(command.c_str());
        return {WEXITSTATUS(status), slurp(folder.file("out.txt")), slurp(folder.file("err.txt"))};
    }

    void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(folder.file(name), std::ios::binary) << text;
    }

    std::string lexicon(const std::vector<std::string>& words)
    {
        return writeLexicon(folder, "fixture.wgd", words);
    }
};

// A copy of the program beside a lexicon folder of its own, as an install is.
class InstalledCli : public Cli {
protected:
    std::string lexiconFolder;

    void SetUp() override
    {
        std::filesystem::create_directories(folder.file("bin"));
        lexiconFolder = folder.file("share/tessaro/Lexicons");
        std::filesystem::create_directories(lexiconFolder);
        program = folder.file("bin/tessaro-cli");
        std::filesystem::copy_file(TESSARO_CLI, program);
    }

    void install(const char* file, const std::vector<std::string>& words, const std::string& title = "Test",
                 const std::string& description = "Fixture")
    {
        writeBytes(lexiconFolder + "/" + file, compileWords(words, title, description));
    }
    void installRaw(const char* file, const std::vector<unsigned char>& bytes)
    {
        writeBytes(lexiconFolder + "/" + file, bytes);
    }
};

} // namespace tessaro::test
