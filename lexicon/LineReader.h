#pragma once
// Reads a text stream a line at a time in bounded memory: a line longer than
// the reader's limit is passed over without being held whole.
#include <cstddef>
#include <istream>
#include <string>

namespace tessaro {

enum class LineStatus { Line, TooLong, End };

struct LineReader {
    std::istream& input;
    std::size_t limit;          // bytes a line may hold, its CR LF not counted
    std::size_t lineNumber = 0; // of the line last read, from 1
    // The line last read ended in a CR that nextLine took off: a reader that
    // prints lines as they stand puts it back.
    bool carriageReturn = false;
};

// The next line, without its LF and a CR before it. TooLong: the line held
// more than limit bytes; line holds its first limit bytes and the rest was
// read and dropped. End: nothing is left, and line is empty.
LineStatus nextLine(LineReader& reader, std::string& line);

} // namespace tessaro
