/*
 * Tests writeFileAtomically, which writes bytes to a path and reports failure through a false
 * return and an error string. The cases check that a file is replaced whole with no temporary left
 * beside it, and that a replaced file keeps its permission bits and, for the superuser, its owner.
 * They also check that links are followed to their targets and that anything not a writable
 * regular file is left as it was. Each case runs in its own TempFolder, and the helpers read the
 * results back through the file system.
 */
#include "Fixtures.h"

#include "lexicon/SafeReplace.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t modeOf(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits together with set-user-id, set-group-id and sticky, and drops the
    // file type, so a lost set-user-id bit shows.
    return info.st_mode & 07777;
}

std::size_t entriesIn(const TempFolder& folder)
{
    // Counts the entries directly inside the folder, so any temporary left beside the target is
    // caught.
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder.path()), {}));
}

const std::vector<unsigned char> NewBytes = {'n', 'e', 'w'};

// A device to write over. The superuser gets a null device of the test's own,
// since a fault here would replace the system's; anyone else may aim at the
// system's, which a fault could not replace.
std::string deviceIn(const TempFolder& folder)
{
    if (geteuid() != 0)
        return "/dev/null";
    std::string path = folder.file("null");
    EXPECT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return path;
}

} // namespace

TEST(SafeReplace, ReplacesWholeFilesAndLeavesNoTemporaries)
{
    TempFolder folder;
    std::string path = folder.file("out.wgd");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, {1, 2, 3}, error)) << error;
    // The second, shorter write must leave only its own 2 bytes, with nothing of the first write's
    // tail.
    ASSERT_TRUE(writeFileAtomically(path, {4, 5}, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    // Writing into a folder that does not exist fails, and the folder still holds only out.wgd.
    EXPECT_FALSE(writeFileAtomically(folder.file("missing/out.wgd"), {1}, error));
    EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(SafeReplace, ModesFollowTheReplacedFileOrTheUmask)
{
    // With umask 027 a new file comes out as 0666 masked by 027, that is 0640; an existing file
    // keeps its mode, except that the set-user-id bit is dropped, as 04755 becoming 0755 shows.
    mode_t saved = umask(027);
    struct Case {
        const char* name;
        mode_t existing; // 0: no file yet
        mode_t expected;
    } cases[] = {
        {"new file", 0, 0640},
        {"private file", 0600, 0600},
        {"shared file", 0664, 0664},
        {"executable file", 0755, 0755},
        {"set-user-id file", 04755, 0755},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string path = folder.file("out.wgd");
        if (c.existing != 0) {
            writeBytes(path, {'o', 'l', 'd'});
            chmod(path.c_str(), c.existing);
        }
        std::string error;
        ASSERT_TRUE(writeFileAtomically(path, NewBytes, error)) << c.name << ": " << error;
        EXPECT_EQ(modeOf(path), c.expected) << c.name;
        EXPECT_EQ(slurp(path), "new") << c.name;
    }
    // Restores the process's earlier umask, so later tests create files as before.
    umask(saved);
}

TEST(SafeReplace, ReplacedFileKeepsItsOwnerWhereTheUserMayGiveIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another user";
    TempFolder folder;
    std::string path = folder.file("out.wgd");
    writeBytes(path, {'o', 'l', 'd'});
    // Gives the old file another owner and group, which the replacement must keep.
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, NewBytes, error)) << error;
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
}

TEST(SafeReplace, LinksAreFollowedAndTheirTargetsReplaced)
{
    struct Case {
        const char* name;
        bool targetExists;
        bool relative;
    } cases[] = {
        {"absolute link", true, false},
        {"relative link", true, true},
        {"dangling link", false, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::create_directory(folder.file("real"));
        std::string target = folder.file("real/target.wgd");
        if (c.targetExists)
            writeBytes(target, {'o', 'l', 'd'});
        std::string link = folder.file("link.wgd");
        // The relative link names its target from the link's own folder, and the dangling link
        // points at a file not yet made, which the write must create.
        std::filesystem::create_symlink(c.relative ? "real/target.wgd" : target, link);
        std::string error;
        ASSERT_TRUE(writeFileAtomically(link, NewBytes, error)) << c.name << ": " << error;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
        EXPECT_EQ(slurp(target), "new") << c.name;
        // The top level holds only real and the link, so no temporary stayed beside the link.
        EXPECT_EQ(entriesIn(folder), 2u) << c.name << ": only the folder and the link";
    }
}

TEST(SafeReplace, WhatIsNotAWritableRegularFileIsLeftAlone)
{
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"fifo", "not a regular file"},
        {"folder", "not a regular file"},
        {"device", "not a regular file"},
        {"link to a fifo", "not a regular file"},
        {"read-only file", "Permission denied"},
    };
    for (const Case& c : cases) {
        std::string kind = c.name;
        if (kind == "read-only file" && geteuid() == 0)
            continue; // the superuser may write any file, as the shell's ">" would
        TempFolder folder;
        std::string path = folder.file("out.wgd");
        if (kind == "fifo" || kind == "link to a fifo") {
            // One fifo serves both the plain case and the link that points at it.
            ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
        }
        if (kind == "fifo")
            path = folder.file("fifo");
        else if (kind == "link to a fifo")
            std::filesystem::create_symlink(folder.file("fifo"), path);
        else if (kind == "folder")
            std::filesystem::create_directory(path);
        else if (kind == "device")
            path = deviceIn(folder);
        else if (kind == "read-only file") {
            writeBytes(path, {'o', 'l', 'd'});
            chmod(path.c_str(), 0400);
        }
        // Entries are counted first, so a failed attempt must leave no temporary behind.
        std::size_t before = entriesIn(folder);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(path, NewBytes, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(entriesIn(folder), before) << c.name;
        if (kind == "read-only file") {
            // A refused read-only file keeps both its bytes and its 0400 mode.
            EXPECT_EQ(slurp(path), "old");
            EXPECT_EQ(modeOf(path), 0400u);
        } else {
            // Each other case must still not be a regular file: the write neither replaced it nor
            // created one in its place.
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << c.name;
        }
    }
}
