#pragma once
// Where the lexicons live: the user's own folder, then the installed data
// folder ../share/tessaro beside the running program.
#include <string>

namespace tessaro {

std::string installedShareFolder();   // ends without a slash
std::string installedLexiconFolder(); // installedShareFolder() + "/Lexicons"
// $XDG_DATA_HOME/tessaro/Lexicons, by default ~/.local/share/tessaro/Lexicons;
// empty when the environment names no home folder.
std::string userLexiconFolder();

} // namespace tessaro
