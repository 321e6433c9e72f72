#pragma once
// Where the installed data lives: ../share/tessaro beside the running program.
#include <string>

namespace tessaro {

std::string installedShareFolder();   // ends without a slash
std::string installedLexiconFolder(); // installedShareFolder() + "/Lexicons"

} // namespace tessaro
