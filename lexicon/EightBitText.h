#pragma once
// Between UTF-8, the text of the terminal, files and arguments, and the
// program's 8-bit text, which is Latin-1: one byte for each character.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro {

// What a search input gets for a character that has no Latin-1 byte: a control
// character that no letter and no wildcard takes, as the window does too.
constexpr char NoLatin1Byte = '\x1a';

struct EightBitText {
    std::string text;        // Latin-1
    std::size_t characters = 0; // characters read, kept or not
    std::string unkept;      // UTF-8 of each character that had no byte, once each
};

// Each character outside Latin-1, and each byte that is not well-formed
// UTF-8, becomes substitute in the text and is noted in unkept.
EightBitText latin1FromUtf8(std::string_view utf8, char substitute = NoLatin1Byte);
std::string utf8FromLatin1(std::string_view latin1);

// The text with a to z as their capitals and every other byte kept: what a
// typed word or play becomes before the lexicon is asked, in every face.
std::string upperCased(std::string text);

// Text for a terminal: at most maxCharacters characters of UTF-8, then "…";
// control characters and bytes that are not UTF-8 are written as escapes
// (\t, \x1b), so nothing from a file can steer the terminal.
std::string shownText(std::string_view utf8, std::size_t maxCharacters);

} // namespace tessaro
