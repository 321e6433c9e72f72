#include "lexicon/InstallFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tessaro {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The base folder of the user's data files. A relative XDG_DATA_HOME is
// ignored, as the XDG base directory rules ask: it would depend on where the
// program happened to be started.
std::string userDataFolder()
{
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/')
        return dataHome;
    std::string home = environment("HOME");
    if (home.empty())
        return "";
    return home + "/.local/share";
}

} // namespace

std::string installedShareFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "share/tessaro";
    return (program.parent_path().parent_path() / "share" / "tessaro").string();
}

std::string installedLexiconFolder() { return installedShareFolder() + "/Lexicons"; }

std::string userLexiconFolder()
{
    std::string data = userDataFolder();
    if (data.empty())
        return "";
    return data + "/tessaro/Lexicons";
}

} // namespace tessaro
