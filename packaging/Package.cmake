# The Debian package: both programs with everything they read, installed under
# /usr. Its dependencies are worked out by dpkg-shlibdeps from what the
# programs link against, never written by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tessaro Project <tessaro@example.org>")
# "games" is for games themselves, installed in /usr/games; this is a tool.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripped programs, their debugging symbols in a -dbgsym package beside them.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search and judge words for tile-based crossword games")
# CPack writes the summary as the synopsis line and indents the description
# under it, with a "." for each empty line.
set(CPACK_PACKAGE_DESCRIPTION "Pocket Tessaro finds words for players of tile-based crossword word games
and judges plays: patterns with wildcards, anagrams of a rack with blanks,
the words a rack can build, and a Word Judge for challenged plays.

It ships American, British and combined English game word lists and reads
the player's own lists. The package holds the window program tessaro and
the command-line tool tessaro-cli.")
include(CPack)
