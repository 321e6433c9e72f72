#pragma once
// A failed check must stop the run the way libFuzzer notices: it prints what
// failed and aborts, so the input is saved as a crash like any sanitizer report.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tessaro::fuzz {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line, const std::string& detail)
{
    std::fprintf(stderr, "\n==== check failed at %s:%d: %s\n==== %s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// The text with every byte outside printable ASCII (and the backslash) escaped,
// so that a report shows exactly what the input held.
inline std::string printable(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out + "\"";
}

} // namespace tessaro::fuzz

// detail is an expression giving a std::string; it is only evaluated on failure.
#define FUZZ_CHECK(condition, detail)                                                                   \
    do {                                                                                                \
        if (!(condition))                                                                               \
            ::tessaro::fuzz::checkFailed(#condition, __FILE__, __LINE__, std::string(detail));          \
    } while (0)
