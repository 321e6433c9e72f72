// The user's own lexicons and the installed ones: where each is looked for,
// and which file the catalogue reads when both folders hold one.
#include "Fixtures.h"

#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/WordGraph.h"

#include <cstdlib>
#include <optional>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Sets an environment variable for one scope, then puts back what was there.
class ScopedVariable {
public:
    // The old value is saved only when the variable is set, so a variable that was unset is unset
    // again afterwards rather than left empty. A null value unsets it for the scope. name_ keeps
    // the pointer, so the name must outlive the object.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copying is refused so that two destructors cannot both restore the same variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME is used only when it is absolute and non-empty; otherwise HOME with .local/share
// stands in. Either way tessaro/Lexicons is appended. With neither usable the folder is empty:
// {nullptr, "", ""} gives "".
TEST(LexiconFolders, UserFolderFollowsTheEnvironment)
{
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/ann", "/data/tessaro/Lexicons"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tessaro/Lexicons"},
        {"", "/home/ann", "/home/ann/.local/share/tessaro/Lexicons"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tessaro/Lexicons"},
        {"/data", nullptr, "/data/tessaro/Lexicons"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // dataHome is set before home and put back after it, because destruction runs in reverse
        // order.
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(userLexiconFolder(), c.folder)
            << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// A user's data folder and an installed folder, each with its own lexicons.
struct TwoFolders {
    TempFolder dataHome;
    TempFolder installed;
    // Declared after dataHome so that the folder exists when its path is read. The constructor
    // then reads userLexiconFolder() from this value.
    ScopedVariable variable{"XDG_DATA_HOME", dataHome.path().c_str()};
    LexiconCatalogue catalogue;
    Lexicon lexicon;

    TwoFolders()
    {
        catalogue.folder = installed.path().string();
        catalogue.userFolder = userLexiconFolder();
        std::filesystem::create_directories(catalogue.userFolder);
    }
    std::string userFile(const char* name) const { return catalogue.userFolder + "/" + name; }
    std::string installedFile(const char* name) const { return installed.file(name); }
};

// None writes nothing, Good writes a one-word lexicon, and Damaged writes ten zero bytes, too
// short for a header.
enum class File { None, Good, Damaged };

void put(const std::string& path, File file, const std::string& word, const std::string& title)
{
    if (file == File::Good)
        writeBytes(path, compileWords({word}, title, "Fixture"));
    else if (file == File::Damaged)
        writeBytes(path, std::vector<unsigned char>(10, 0));
}

// For each file name the user's copy replaces the installed one, even when it is damaged. Start-up
// reports that failure for the dictionary, but it does move on to another kind whose file is good,
// so dictionary 2 is loaded.
TEST(LexiconFolders, UsersFileWinsFileByFile)
{
    struct Case {
        const char* name;
        File userNa;
        File installedNa;
        File installedUk;
        bool loaded;
        std::int32_t dictionary; // after the start-up with Dictionary 1
        const char* word;        // a word only the loaded file holds
        const char* message;     // left after a failed start-up
    } cases[] = {
        {"only the user's file", File::Good, File::None, File::None, true, 1, "MINE", ""},
        {"only the installed file", File::None, File::Good, File::None, true, 1, "SHIPPED", ""},
        {"both: the user's", File::Good, File::Good, File::None, true, 1, "MINE", ""},
        // The user's damaged file is what is read, and its failure is what is
        // reported: quietly loading the shipped list in its place would hide it.
        {"user's damaged, installed good", File::Damaged, File::Good, File::None, false, 1, "", MsgDamaged},
        {"user's damaged, another kind installed", File::Damaged, File::Good, File::Good, true, 2, "BRITISH", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoFolders folders;
        put(folders.userFile("NA.wgd"), c.userNa, "MINE", "Mine");
        put(folders.installedFile("NA.wgd"), c.installedNa, "SHIPPED", "Shipped");
        put(folders.installedFile("UK.wgd"), c.installedUk, "BRITISH", "British");

        // The catalogue must be filled by discovery before start-up looks up a dictionary.
        discoverLexicons(folders.catalogue);
        std::int32_t dictionary = 1;
        Message message;
        bool loaded = loadAtStartup(folders.catalogue, folders.lexicon, dictionary, message);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(dictionary, c.dictionary);
        if (loaded)
            EXPECT_TRUE(lookupWord(folders.lexicon, c.word));
        else
            EXPECT_STREQ(message.text, c.message);
    }
}

// Each dictionary number is resolved on its own: 1 is the installed NA, 2 is the user's UK, and 3
// falls to the installed path even though no file is there. present and headers are indexed from 0
// for dictionary 1.
TEST(LexiconFolders, EachKindIsLookedForOnItsOwn)
{
    TwoFolders folders;
    writeBytes(folders.userFile("UK.wgd"), compileWords({"MINE"}, "My UK", "Mine"));
    writeBytes(folders.installedFile("NA.wgd"), compileWords({"SHIPPED"}, "Shipped USA", "Shipped"));
    writeBytes(folders.installedFile("UK.wgd"), compileWords({"SHIPPED"}, "Shipped UK", "Shipped"));
    discoverLexicons(folders.catalogue);

    EXPECT_EQ(lexiconPath(folders.catalogue, 1), folders.installedFile("NA.wgd"));
    EXPECT_EQ(lexiconPath(folders.catalogue, 2), folders.userFile("UK.wgd"));
    EXPECT_EQ(lexiconPath(folders.catalogue, 3), folders.installedFile("UKNA.wgd"));
    EXPECT_TRUE(folders.catalogue.present[0]);
    EXPECT_TRUE(folders.catalogue.present[1]);
    EXPECT_FALSE(folders.catalogue.present[2]);
    EXPECT_STREQ(folders.catalogue.headers[1].title, "My UK");

    Message message;
    ASSERT_TRUE(loadDictionary(folders.catalogue, folders.lexicon, 2, message));
    EXPECT_TRUE(lookupWord(folders.lexicon, "MINE"));
    ASSERT_TRUE(loadDictionary(folders.catalogue, folders.lexicon, 1, message));
    EXPECT_TRUE(lookupWord(folders.lexicon, "SHIPPED"));
}

// A user folder that is missing on disk, or an empty folder name, leaves the installed file as the
// path.
TEST(LexiconFolders, NoUserFolderOnDiskMeansTheInstalledFiles)
{
    TwoFolders folders;
    std::filesystem::remove_all(folders.catalogue.userFolder);
    writeBytes(folders.installedFile("NA.wgd"), compileWords({"SHIPPED"}));
    EXPECT_EQ(lexiconPath(folders.catalogue, 1), folders.installedFile("NA.wgd"));

    folders.catalogue.userFolder.clear();
    EXPECT_EQ(lexiconPath(folders.catalogue, 1), folders.installedFile("NA.wgd"));
}

} // namespace
