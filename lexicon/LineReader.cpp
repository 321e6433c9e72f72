/*
 * Splits a stream into lines, reading the stream buffer a byte at a time and keeping at most limit
 * + 1 bytes of any line. Between calls the reader carries the line number and whether a CR was
 * taken off.
 */
#include "lexicon/LineReader.h"

namespace tessaro {

LineStatus nextLine(LineReader& reader, std::string& line)
{
    line.clear();
    reader.carriageReturn = false;
    std::streambuf* source = reader.input.rdbuf();
    using Traits = std::streambuf::traits_type;
    Traits::int_type c = source != nullptr ? source->sbumpc() : Traits::eof();
    if (Traits::eq_int_type(c, Traits::eof())) {
        reader.input.setstate(std::ios::eofbit);
        return LineStatus::End;
    }
    ++reader.lineNumber;
    // One byte over the limit is kept for a CR that ends the line.
    std::size_t held = 0;
    bool over = false;
    for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = source->sbumpc()) {
        // held may reach limit + 1, so a line of exactly limit bytes plus CR is still whole. With
        // limit 4, "ABCD\r" keeps five bytes, drops the CR and returns Line; "ABCDE" keeps five,
        // is cut to four, and returns TooLong.
        if (held <= reader.limit) {
            line += Traits::to_char_type(c);
            ++held;
        } else {
            over = true;
        }
    }
    if (!over && !line.empty() && line.back() == '\r') {
        line.pop_back();
        reader.carriageReturn = true;
    }
    if (over || line.size() > reader.limit) {
        line.resize(reader.limit);
        return LineStatus::TooLong;
    }
    return LineStatus::Line;
}

} // namespace tessaro
