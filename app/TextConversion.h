#pragma once
// Between the windows' wide text and the 8-bit text of words and search inputs.
#include <QString>

#include <string>

namespace tessaro::app {

// Latin-1, one byte for one character, by the core's one conversion that the
// command line and the web app use too. A character with no Latin-1 byte
// becomes the substitute control character 0x1A rather than "?", which the
// searches would take for a wildcard.
std::string toEightBit(const QString& text);
// At most maxCharacters characters of the NUL-terminated 8-bit text.
QString fromEightBit(const char* text, std::size_t maxCharacters);

} // namespace tessaro::app
