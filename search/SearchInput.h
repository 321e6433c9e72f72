#pragma once
// A search input as the searches take it: at most MaxInputLength characters,
// letters a to z upper-cased, every space removed.
#include <string>
#include <string_view>

namespace tessaro {

constexpr int MaxInputLength = 127;

// Upper-cases a to z and removes spaces; the caller keeps the length limit.
std::string normaliseSearchInput(std::string_view typed);

} // namespace tessaro
