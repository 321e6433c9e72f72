/*
 * Converts between UTF-8 and 8-bit Latin-1 text and renders UTF-8 for display; each walks its
 * input through one decoder that treats an ill-formed byte as a single Malformed step, so a bad
 * sequence never swallows the bytes after it.
 */
#include "lexicon/EightBitText.h"

#include <cstdint>

namespace tessaro {
namespace {

// Above every code point, so it can never be mistaken for a decoded character.
constexpr char32_t Malformed = 0xFFFFFFFF;

// Decodes the character at text[at], moving at past it; a byte that does not
// start a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut
// short) is Malformed and moves at by one.
char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Continuation bytes 0x80 to 0xBF cannot start a sequence and get length 0.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return Malformed;
    }
    // Keeps the lead's payload bits: for a 3-byte lead 0x7F>>3 is 0x0F, its low four bits.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            ++at;
            return Malformed;
        }
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Smallest turns away overlong forms: C0 80 decodes to 0, below 0x80.
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return Malformed;
    }
    at += length;
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void appendEscape(std::string& out, std::uint32_t value)
{
    static const char Hex[] = "0123456789abcdef";
    switch (value) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    out += "\\x";
    out += Hex[(value >> 4) & 0xF];
    out += Hex[value & 0xF];
}

} // namespace

EightBitText latin1FromUtf8(std::string_view utf8, char substitute)
{
    EightBitText result;
    result.text.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t begin = at;
        char32_t c = nextCharacter(utf8, at);
        ++result.characters;
        // Only values up to 0xFF map one to one onto Latin-1 bytes; Malformed lies above this, so
        // it takes the substitute as well.
        if (c <= 0xFF) {
            result.text += char(c);
            continue;
        }
        result.text += substitute;
        // Each distinct dropped sequence is recorded once in unkept, so repeats of the same
        // character do not grow it.
        std::string_view original = utf8.substr(begin, at - begin);
        if (result.unkept.find(original) == std::string::npos)
            result.unkept += original;
    }
    return result;
}

std::string utf8FromLatin1(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    // The cast keeps bytes 0x80 to 0xFF from sign-extending, so each becomes its two-byte form,
    // 0xE9 becoming C3 A9.
    for (char c : latin1)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string shownText(std::string_view utf8, std::size_t maxCharacters)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < utf8.size() && shown < maxCharacters; ++shown) {
        std::size_t begin = at;
        char32_t c = nextCharacter(utf8, at);
        // Escapes the raw byte, since the decoder moved past that one byte only.
        if (c == Malformed)
            appendEscape(out, static_cast<unsigned char>(utf8[begin]));
        else if (isControl(c))
            appendEscape(out, c);
        else
            out.append(utf8.substr(begin, at - begin));
    }
    // An ellipsis marks input left unshown once maxCharacters is reached.
    if (at < utf8.size())
        out += "\u2026";
    return out;
}

std::string upperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace tessaro
