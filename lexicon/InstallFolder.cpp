#include "lexicon/InstallFolder.h"

#include <filesystem>
#include <system_error>

namespace tessaro {

std::string installedShareFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "share/tessaro";
    return (program.parent_path().parent_path() / "share" / "tessaro").string();
}

std::string installedLexiconFolder() { return installedShareFolder() + "/Lexicons"; }

} // namespace tessaro
