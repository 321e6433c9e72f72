#pragma once
// Writing a whole file so that readers never see it half-written, and so that
// a careless path cannot destroy what it names.
#include <string>
#include <vector>

namespace tessaro {

// Writes bytes to path through a temporary file beside it and a rename. A
// symbolic link is followed and its target replaced, leaving the link; an
// existing entry that is not a regular file, or a file the user may not
// write, is refused and left alone. A replaced file keeps its permission
// bits; a new one gets those that the umask allows. False, with a reason in
// error, when nothing was written.
bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

} // namespace tessaro
