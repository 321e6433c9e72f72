#pragma once
// Plays whose words lie far into the text: long lines, many lines, and runs of
// each kind of separator, with the word that decides the verdict at the end.
// Every face must judge each one as the command line does, every character
// read. CAT and ACT are words of every test lexicon; ZZZQ is a word of none.
#include <ostream>
#include <string>
#include <vector>

namespace tessaro::test {

enum class LongPlayVerdict { Acceptable, NotAcceptable, TooManyWords };

struct LongPlay {
    std::string name; // a test name: letters and digits only
    std::string text; // UTF-8
    LongPlayVerdict expected;
};

// A test's name shows the case, not its many bytes.
inline void PrintTo(const LongPlay& play, std::ostream* out) { *out << play.name; }

inline std::string repeatedText(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

inline std::vector<LongPlay> longPlays()
{
    using V = LongPlayVerdict;
    std::vector<LongPlay> plays = {
        {"DotsThenBadWord", "CAT" + std::string(300, '.') + "ZZZQ", V::NotAcceptable},
        {"SpacesThenBadWord", "CAT" + std::string(300, ' ') + "ZZZQ", V::NotAcceptable},
        {"TenLinesOfDots", "CAT\n" + repeatedText(std::string(254, '.') + "\n", 10) + "ZZZQ", V::NotAcceptable},
        {"ManyBlankLines", "CAT" + std::string(2000, '\n') + "ZZZQ", V::NotAcceptable},
        {"LongLineThenGoodWord", "CAT" + std::string(60000, ' ') + "ACT", V::Acceptable},
        {"BadWordAfterLongLines", repeatedText("CAT" + std::string(400, ',') + "\n", 19) + "ZZZQ", V::NotAcceptable},
        {"TwentyGoodWordsFarApart", repeatedText("ACT" + std::string(500, ' '), 20), V::Acceptable},
        {"TwentyFirstWordFarAway", repeatedText("CAT" + std::string(500, '.'), 20) + "ACT", V::TooManyWords},
        {"LongUnknownWord", repeatedText("CAT", 200), V::NotAcceptable},
    };
    // Every kind of separator as padding: spaces and line breaks, commas and
    // other punctuation, digits, tabs, and a character from outside ASCII
    // (set apart by spaces, since one touching a capital joins its word).
    const std::vector<std::pair<std::string, std::string>> separators = {
        {"Comma", ","}, {"Hyphen", "-"}, {"Digit", "7"},      {"Tab", "\t"},       {"Semicolon", ";"},
        {"Crlf", "\r\n"}, {"Slash", "/"}, {"Apostrophe", "'"}, {"Dash", " \u2014"},
    };
    for (const auto& [name, separator] : separators)
        plays.push_back({name + "Padding", "CAT" + repeatedText(separator, 300) + "ZZZQ", V::NotAcceptable});
    return plays;
}

} // namespace tessaro::test
