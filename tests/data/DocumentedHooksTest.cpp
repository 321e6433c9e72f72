// The hooked lines the guides and help pages show ("s CARE drstx") are what
// the tools print on the default dictionary, USA: a reader who tries one sees
// the same letters.
#include "lexicon/LexiconFile.h"
#include "study/Hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shown {
    std::string file;
    std::string line; // "s CARE drstx"
    std::string word; // "CARE"
};

// A hooked line where a guide shows one: a whole code span (`...` in
// Markdown, <code>...</code> in HTML), or what follows "hooks: " (a command's
// comment, a sample of define's output).
std::vector<Shown> hookedLinesIn(const std::filesystem::path& path)
{
    static const std::regex spans(R"(`([^`\n]+)`|<code>([^<]+)</code>|hooks: ([a-z-]+ [A-Z]+ [a-z-]+))");
    static const std::regex hooked(R"(([a-z]+|-) ([A-Z]+) ([a-z]+|-))");
    std::vector<Shown> found;
    const std::string text = slurp(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), spans); it != std::sregex_iterator(); ++it) {
        std::string span = (*it)[1].matched ? (*it)[1].str() : (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        std::smatch line;
        if (std::regex_match(span, line, hooked))
            found.push_back({path.filename().string(), span, line[2].str()});
    }
    return found;
}

TEST(DocumentedHooks, AreTheDefaultDictionarys)
{
    Lexicon usa;
    Message message{};
    ASSERT_TRUE(readLexiconFile(usa, std::string(TESSARO_LEXICON_FOLDER) + "/NA.wgd", message)) << message.text;
    const std::filesystem::path source = TESSARO_SOURCE_FOLDER;
    std::vector<std::filesystem::path> guides = {source / "README.md"};
    for (const char* folder : {"docs", "data/help", "web/site/help"})
        for (const auto& entry : std::filesystem::directory_iterator(source / folder))
            if (entry.path().extension() == ".md" || entry.path().extension() == ".htp"
                || entry.path().extension() == ".html")
                guides.push_back(entry.path());

    std::vector<Shown> shown;
    for (const auto& guide : guides)
        for (Shown& line : hookedLinesIn(guide))
            shown.push_back(std::move(line));
    // The README's own example at least, or the scan above has gone blind.
    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.file == "README.md"; }));
    for (const Shown& s : shown)
        EXPECT_EQ(s.line, hookedLine(usa, s.word.c_str())) << s.file;
}

} // namespace
