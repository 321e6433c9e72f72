#include "AppTestSupport.h"

#include "app/AboutWindow.h"
#include "app/DictionaryEntries.h"
#include "app/MainWindow.h"
#include "app/OwnLexicons.h"
#include "app/TextConversion.h"
#include "app/WordJudgeWindow.h"
#include "lexicon/EightBitText.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QProcess>

#include <atomic>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;
namespace ids = tessaro::app::main_window;
namespace about = tessaro::app::about_window;
namespace fs = std::filesystem;

namespace {

// What a user does in each window that opens modal, in order: each step waits
// until a new modal window is shown and active, as a user sees it before
// acting, and acts on it; the step must end that window. A window its step
// leaves open fails the test and is closed, so that a fault cannot hang it.
class ModalScript {
public:
    using Step = std::function<void(QWidget* window)>;
    explicit ModalScript(std::vector<Step> steps) : steps_(steps.begin(), steps.end())
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(TickMs);
    }
    ~ModalScript() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " window(s) never opened"; }
    bool done() const { return steps_.empty(); }

private:
    static constexpr int TickMs = 10;
    static constexpr int StepMs = 5000; // how long a window may stay open after its step

    void tick()
    {
        if (last_ && last_->isVisible()) {
            if (stepDeadline_.hasExpired()) {
                ADD_FAILURE() << "the window stayed open after its step";
                if (auto* dialog = qobject_cast<QDialog*>(last_.data()))
                    dialog->reject();
                else
                    last_->close();
            }
            return;
        }
        QWidget* window = QApplication::activeModalWidget();
        if (steps_.empty() || window == nullptr || window == last_ || !window->isVisible())
            return;
        // Until the window is active its focus is not where the user will
        // type, and a step could act on a state that then changes under it.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            return;
        }
        last_ = window;
        stepDeadline_.setRemainingTime(StepMs);
        Step step = steps_.front();
        steps_.pop_front();
        step(window);
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QDeadlineTimer stepDeadline_;
};

// The user types the file's path where the dialog put the focus, its file
// name field, and presses Open.
ModalScript::Step pickFile(const std::string& path)
{
    return [path](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "a file dialog";
        auto* name = qobject_cast<QLineEdit*>(dialog->focusWidget());
        ASSERT_NE(name, nullptr) << "the focus in the file name field";
        name->setText(QString::fromStdString(path));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QAbstractButton* open = buttons->button(QDialogButtonBox::Open);
        ASSERT_NE(open, nullptr);
        open->click();
    };
}

ModalScript::Step pickDictionary(const char* name)
{
    return [name](QWidget* window) {
        auto* dialog = qobject_cast<QInputDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "the question of which dictionary";
        ASSERT_TRUE(dialog->comboBoxItems().contains(QLatin1String(name)));
        dialog->setTextValue(QLatin1String(name));
        dialog->accept();
    };
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A lexicon's header and node array, from a compiled lexicon, with the array
// at nodeOffset and the file padded to `size` bytes. Sparse: the padding takes
// no room on the disk, however large.
void writePadded(const std::string& path, const std::vector<unsigned char>& compiled, std::uint32_t nodeOffset,
                 std::uint64_t size)
{
    std::vector<unsigned char> header(compiled.begin(), compiled.begin() + sizeof(LexiconHeader));
    for (int i = 0; i < 4; ++i)
        header[std::size_t(i)] = static_cast<unsigned char>(nodeOffset >> (8 * i));
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::size_t nodeBytes = compiled.size() - sizeof(LexiconHeader);
    EXPECT_EQ(pwrite(fd, header.data(), header.size(), 0), ssize_t(header.size()));
    EXPECT_EQ(pwrite(fd, compiled.data() + sizeof(LexiconHeader), nodeBytes, off_t(nodeOffset)), ssize_t(nodeBytes));
    EXPECT_EQ(ftruncate(fd, off_t(size)), 0);
    close(fd);
}

// Makes a file look long unchanged, as a real one is: a write made during a
// test then shows in its modification time, however coarse the clock.
void makeOld(const std::string& path)
{
    timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Runs `change` once, at the first point where a file read in parts has
// read a part; no longer after the test.
class ChangeWhileRead {
public:
    explicit ChangeWhileRead(std::function<void()> change)
    {
        setReadPartHook([this, change = std::move(change)] {
            if (!changed_.exchange(true))
                change();
        });
    }
    ~ChangeWhileRead() { setReadPartHook(nullptr); }
    bool changed() const { return changed_; }

private:
    std::atomic<bool> changed_ = false;
};

class OwnLexicon : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        theCatalogue().userFolder = userFolder();
    }

    std::string userFolder() const { return (folder_.path() / "data" / "Lexicons").string(); }
    std::string ownFolder() const { return (folder_.path() / "data" / "OwnLists").string(); }
    std::string own(const char* file) const { return userFolder() + "/" + file; }
    std::string ownList(const char* file) const { return ownFolder() + "/" + file; }
    std::string writeList(const char* name, const std::string& text) const
    {
        std::string path = folder_.file(name);
        std::ofstream(path) << text;
        return path;
    }

    // Through the About window's button, as a user adds a list.
    void addThroughAbout(const std::string& file) { runAbout(about::AddWordList, {pickFile(file)}); }
    // An About window over the main window, as its About button opens it; the
    // button's work has ended when the click returns.
    void runAbout(int button, std::vector<ModalScript::Step> steps)
    {
        app::AboutWindow window(theCatalogue(), &mainWindow(), [this](const app::DictionaryChoice& load) {
            return program_->mainWindow()->dictionariesChanged(load);
        });
        window.dialog().show();
        {
            ModalScript script(std::move(steps));
            window.dialog().control<QAbstractButton>(button)->click();
        }
        aboutSummary_ = labelText(window.dialog(), about::Summary);
        aboutSources_ = labelText(window.dialog(), about::Sources);
        removeEnabled_ = window.dialog().control(about::RemoveWordList)->isEnabled();
    }

    void search(const QString& typed)
    {
        mainWindow().control<QLineEdit>(ids::Input)->setText(typed);
        press(mainWindow(), ids::Search);
    }
    QStringList shown() { return listed(mainWindow(), ids::WordList); }
    QComboBox* dictionaryList() { return mainWindow().control<QComboBox>(ids::Dictionary); }
    QString dictionaryShown() { return dictionaryList()->currentText(); }
    static QStringList entries(const QComboBox& list)
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.itemText(i);
        return names;
    }

    QString aboutSummary_;
    QString aboutSources_;
    bool removeEnabled_ = false;
};

TEST_F(OwnLexicon, AboutFromTheMainWindowOffersTheThreeActions)
{
    startRunning();
    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        auto* dialog = qobject_cast<app::Dialog*>(window);
        ASSERT_NE(dialog, nullptr);
        for (int id : {about::AddWordList, about::RemoveWordList, about::BackToShipped}) {
            auto* button = dialog->control<QAbstractButton>(id);
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(dialog->rect().contains(button->geometry())) << "inside the window";
        }
        EXPECT_TRUE(dialog->control(about::AddWordList)->isEnabled());
        EXPECT_TRUE(dialog->control(about::BackToShipped)->isEnabled());
        EXPECT_FALSE(dialog->control(about::RemoveWordList)->isEnabled()) << "no list of one's own to remove";
        EXPECT_EQ(dialog->control<QAbstractButton>(about::AddWordList)->text(), "&Add word list...");
        EXPECT_EQ(dialog->control<QAbstractButton>(about::RemoveWordList)->text(), "&Remove word list...");
        EXPECT_EQ(dialog->control<QAbstractButton>(about::BackToShipped)->text(), "&Back to the shipped list");
        dialog->close();
    });
    press(mainWindow(), ids::About);
    EXPECT_TRUE(opened);
}

TEST_F(OwnLexicon, WordListIsCompiledIntoAListOfItsOwnAndLoaded)
{
    startRunning(); // on the fixture USA words
    std::string list = writeList("club words.txt", "# our club\nzebra\nQUIZ\n\nquiz\nx-ray\ncafé\n");
    addThroughAbout(list);

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "\"club words\" is now your own list of 2 words.");
    EXPECT_EQ(boxes_[0].icon, QMessageBox::Information);
    EXPECT_TRUE(boxes_[0].detail.startsWith("Skipped 2 line(s)")) << boxes_[0].detail.toStdString();
    EXPECT_TRUE(boxes_[0].detail.contains("line 6: x-ray")) << boxes_[0].detail.toStdString();
    EXPECT_EQ(folderEntries(ownFolder()), std::vector<std::string>{"list-1.wgd"});
    EXPECT_TRUE(folderEntries(userFolder()).empty()) << "no shipped dictionary is replaced";

    EXPECT_EQ(theCatalogue().loadedKind, NoKind);
    EXPECT_EQ(app::theSettings().ownList, "list-1.wgd");
    EXPECT_EQ(app::theSettings().dictionary, 1) << "the stored kind stays, to fall back on";
    EXPECT_EQ(entries(*dictionaryList()), (QStringList{"USA", "UK", "USA and UK", "club words"}));
    EXPECT_EQ(dictionaryShown(), "club words");
    EXPECT_TRUE(aboutSummary_.contains("club words\n  Your word list, 2 words")) << aboutSummary_.toStdString();
    EXPECT_TRUE(removeEnabled_);
    search(QStringLiteral("*"));
    EXPECT_EQ(shown(), (QStringList{"QUIZ", "ZEBRA"}));
}

TEST_F(OwnLexicon, LexiconFileIsCheckedAndCopied)
{
    startRunning();
    std::string file = folder_.file("mine.WGD");
    writeBytes(file, compileWords({"QI", "ZA"}, "Mine", "Two words"));
    addThroughAbout(file);

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "\"Mine\" is now your own list of 2 words.");
    EXPECT_EQ(fileBytes(ownList("list-1.wgd")), fileBytes(file));
    EXPECT_EQ(dictionaryShown(), "Mine");
    search(QStringLiteral("??"));
    EXPECT_EQ(shown(), (QStringList{"QI", "ZA"}));
}

// Two lists are two entries after the shipped three, in both Dictionary
// lists and in About, one title made distinct; choosing either loads it,
// and the shipped three stay as they were.
TEST_F(OwnLexicon, TwoListsAreEntriesOfTheirOwnAfterTheShippedThree)
{
    startRunning();
    std::vector<std::vector<unsigned char>> shipped;
    for (const char* file : {"NA.wgd", "UK.wgd", "UKNA.wgd"})
        shipped.push_back(fileBytes(lexicons() + "/" + file));
    std::string first = folder_.file("first.wgd");
    std::string second = folder_.file("second.wgd");
    writeBytes(first, compileWords({"QI", "ZA"}, "my-words", "First"));
    writeBytes(second, compileWords({"XU", "ZO"}, "my-words", "Second"));
    addThroughAbout(first);
    addThroughAbout(second);

    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "\"my-words (2)\" is now your own list of 2 words.");
    EXPECT_EQ(folderEntries(ownFolder()), (std::vector<std::string>{"list-1.wgd", "list-2.wgd"}));
    const QStringList expected{"USA", "UK", "USA and UK", "my-words", "my-words (2)"};
    EXPECT_EQ(entries(*dictionaryList()), expected);
    EXPECT_EQ(dictionaryShown(), "my-words (2)") << "the list just added is loaded";
    EXPECT_TRUE(aboutSummary_.endsWith("my-words\n  First, 2 words\nmy-words (2)\n  Second, 2 words"))
        << aboutSummary_.toStdString();
    EXPECT_TRUE(aboutSources_.contains("my-words \u2014 your own word list\nmy-words (2) \u2014 your own word list"))
        << aboutSources_.toStdString();

    // Chosen in the main window, then in the Word Judge.
    choose(mainWindow(), ids::Dictionary, 3);
    search(QStringLiteral("??"));
    EXPECT_EQ(shown(), (QStringList{"QI", "ZA"}));
    bool judged = false;
    whenModalOpens([&](QWidget* window) {
        auto* judge = qobject_cast<app::Dialog*>(window);
        auto* list = judge->findChild<QComboBox*>(QStringLiteral("dictionary"));
        EXPECT_EQ(entries(*list), expected);
        EXPECT_EQ(list->currentText(), "my-words");
        list->setCurrentIndex(4);
        emit list->activated(4);
        EXPECT_EQ(labelText(*judge, app::judge_window::JudgedBy), "Dictionary: my-words (2)");
        judged = true;
        window->close();
    });
    press(mainWindow(), ids::Judge);
    EXPECT_TRUE(judged);
    EXPECT_EQ(dictionaryShown(), "my-words (2)");
    EXPECT_EQ(app::theSettings().ownList, "list-2.wgd");
    search(QStringLiteral("??"));
    EXPECT_EQ(shown(), (QStringList{"XU", "ZO"}));

    // A shipped one chosen again is the shipped one, unchanged.
    choose(mainWindow(), ids::Dictionary, 0);
    EXPECT_EQ(theCatalogue().loadedKind, 1);
    EXPECT_TRUE(app::theSettings().ownList.empty());
    search(QStringLiteral("C?T"));
    EXPECT_EQ(shown(), (QStringList{"CAT", "COT", "CUT"}));
    std::size_t i = 0;
    for (const char* file : {"NA.wgd", "UK.wgd", "UKNA.wgd"})
        EXPECT_EQ(fileBytes(lexicons() + "/" + file), shipped[i++]) << file;
    EXPECT_TRUE(folderEntries(userFolder()).empty());
}

// Removing asks first, naming the list: No keeps it; Yes removes it, and a
// removed list that was loaded gives way to the stored kind.
TEST_F(OwnLexicon, RemovingAListAsksFirst)
{
    startRunning();
    std::string first = folder_.file("first.wgd");
    writeBytes(first, compileWords({"QI", "ZA"}, "club", "First"));
    writeBytes(folder_.file("second.wgd"), compileWords({"XU"}, "home", "Second"));
    addThroughAbout(first);
    addThroughAbout(folder_.file("second.wgd"));
    ASSERT_EQ(dictionaryShown(), "home");
    boxes_.clear();

    auto pickList = [](const char* name) {
        return [name](QWidget* window) {
            auto* dialog = qobject_cast<QInputDialog*>(window);
            ASSERT_NE(dialog, nullptr) << "the question of which list";
            EXPECT_EQ(dialog->comboBoxItems(), (QStringList{"club", "home"}));
            dialog->setTextValue(QLatin1String(name));
            dialog->accept();
        };
    };
    // The question is a message box: the observer answers it.
    QString asked;
    bool yes = false;
    onBox_ = [&](QMessageBox& box) {
        asked = box.text();
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    };
    runAbout(about::RemoveWordList, {pickList("home")});
    EXPECT_EQ(asked, "Remove your word list \u201chome\u201d?");
    EXPECT_EQ(folderEntries(ownFolder()), (std::vector<std::string>{"list-1.wgd", "list-2.wgd"})) << "No keeps it";
    EXPECT_EQ(dictionaryShown(), "home");

    yes = true;
    runAbout(about::RemoveWordList, {pickList("home")});
    EXPECT_EQ(folderEntries(ownFolder()), std::vector<std::string>{"list-1.wgd"});
    EXPECT_EQ(entries(*dictionaryList()), (QStringList{"USA", "UK", "USA and UK", "club"}));
    EXPECT_EQ(theCatalogue().loadedKind, 1) << "the stored kind in the removed list's place";
    EXPECT_EQ(dictionaryShown(), "USA");
    EXPECT_TRUE(app::theSettings().ownList.empty());
    EXPECT_FALSE(aboutSources_.contains("home")) << aboutSources_.toStdString();

    // One list left: the question names it without asking which first.
    choose(mainWindow(), ids::Dictionary, 3);
    asked.clear();
    runAbout(about::RemoveWordList, {});
    EXPECT_EQ(asked, "Remove your word list \u201cclub\u201d?");
    EXPECT_TRUE(folderEntries(ownFolder()).empty());
    EXPECT_EQ(theCatalogue().loadedKind, 1);
    EXPECT_FALSE(removeEnabled_) << "nothing left to remove";
}

// The list chosen last is loaded at the next start; one that is gone, or a
// stored name that is no list's (a hand-edited store naming a path), gives
// way to the stored kind.
TEST_F(OwnLexicon, TheChosenListIsRememberedUntilItIsGone)
{
    installAll();
    std::filesystem::create_directories(ownFolder());
    writeBytes(ownList("list-4.wgd"), compileWords({"QI"}, "club", "Own"));
    writeBytes(folder_.file("outside.wgd"), compileWords({"ZA"}, "outside", "Own"));
    struct Case {
        const char* name;
        QByteArray store;
        DictionaryKind loaded;
        const char* shown;
    };
    QByteArray outside = QByteArray::fromStdString(folder_.file("outside.wgd"));
    const Case cases[] = {
        {"the list", "[General]\nDictionary=2\nOwnList=list-4.wgd\n", NoKind, "club"},
        {"a list that is gone", "[General]\nDictionary=2\nOwnList=list-9.wgd\n", 2, "UK"},
        {"a path", "[General]\nDictionary=2\nOwnList=" + outside + "\n", 2, "UK"},
        {"a path into the folder", "[General]\nDictionary=3\nOwnList=../OwnLists/list-4.wgd\n", 3, "USA and UK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::theSettings() = app::Settings{};
        writeSettingsFile(c.store);
        ASSERT_EQ(start(), app::Program::Start::Running);
        EXPECT_EQ(theCatalogue().loadedKind, c.loaded);
        EXPECT_EQ(dictionaryShown(), c.shown);
        QTimer::singleShot(0, [this] { mainWindow().close(); });
        EXPECT_EQ(program_->run(), 0);
        app::Settings stored = storedSettings();
        EXPECT_EQ(stored.ownList, c.loaded == NoKind ? "list-4.wgd" : "") << "what was loaded is what is stored";
        program_.reset();
    }
}

// A lexicon file may hold anything around its header and node array; only
// those two are read, and only they are written into the user's folder, laid
// out as a compiled lexicon is, however large the file around them.
TEST_F(OwnLexicon, PaddedLexiconFileIsTakenAsItsHeaderAndNodes)
{
    startRunning();
    std::vector<unsigned char> compiled = compileWords({"CAT", "DOG", "EMU"}, "Padded", "Three words");
    const std::uint64_t GiB = std::uint64_t(1) << 30;
    std::uint32_t nodeBytes = std::uint32_t(compiled.size() - sizeof(LexiconHeader));
    struct Case {
        const char* name;
        std::uint32_t nodeOffset;
        std::uint64_t size;
    };
    const Case cases[] = {
        {"padded after its nodes to 1 GiB", 64, GiB},
        {"its nodes at the end of 1 GiB", std::uint32_t(GiB - nodeBytes), GiB},
        {"its nodes right after the header, padded to 4 GiB", 64, 4 * GiB},
        {"its nodes 4 GiB in", std::uint32_t(4 * GiB - 64), 4 * GiB + nodeBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ownFolder());
        boxes_.clear();
        std::string file = folder_.file("padded.wgd");
        writePadded(file, compiled, c.nodeOffset, c.size);
        ASSERT_EQ(fs::file_size(file), c.size);
        addThroughAbout(file);

        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "\"Padded\" is now your own list of 3 words.");
        EXPECT_EQ(fs::file_size(ownList("list-1.wgd")), sizeof(LexiconHeader) + nodeBytes)
            << "the header and the nodes";
        EXPECT_EQ(fileBytes(ownList("list-1.wgd")), compiled);
        search(QStringLiteral("???"));
        EXPECT_EQ(shown(), (QStringList{"CAT", "DOG", "EMU"}));
        fs::remove(file);
    }
}

// The check of a padded file takes the memory of its nodes, not of the file:
// its peak is measured in a child process, where it is the child's own.
TEST_F(OwnLexicon, PaddedLexiconFileIsCheckedInTheMemoryOfItsNodes)
{
    std::string file = folder_.file("padded.wgd");
    writePadded(file, compileWords({"CAT", "DOG", "EMU"}), 64, std::uint64_t(1) << 30);
    rusage self{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &self), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::OwnLexicon lexicon;
        std::string error;
        bool checked = app::checkOwnLexicon(file, lexicon, error);
        _exit(checked && lexicon.bytes.size() < 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    constexpr long Generous = 128 * 1024; // kilobytes; the file is 1,048,576
    EXPECT_LT(children.ru_maxrss, self.ru_maxrss + Generous)
        << "peak " << children.ru_maxrss << " kB against " << self.ru_maxrss << " kB before";
}

// A file written to while it is read gives a lexicon of half of one version
// and half of another, or of part of it: it is refused, whatever the change,
// with the same words for a word list and a lexicon file, and the user's
// folder and the loaded lexicon stay as they were.
TEST_F(OwnLexicon, FileChangedWhileItIsReadIsRefused)
{
    startRunning();
    // Several parts long: 65,536 words of four letters.
    std::string words;
    for (char a = 'a'; a <= 'p'; ++a)
        for (char b = 'a'; b <= 'p'; ++b)
            for (char c = 'a'; c <= 'p'; ++c)
                for (char d = 'a'; d <= 'p'; ++d)
                    words += std::string{a, b, c, d, '\n'};
    std::vector<unsigned char> lexicon = compileWords({"CAT", "DOG", "EMU"});
    auto rewriteAt = [](const std::string& path, off_t at, const std::string& bytes) {
        int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), ssize_t(bytes.size()));
        close(fd);
    };
    struct Case {
        const char* name;
        bool wordList; // otherwise a lexicon file
        std::function<void(const std::string& path)> change;
    };
    const Case cases[] = {
        {"a list cut short", true, [](const std::string& path) { fs::resize_file(path, 100'000); }},
        {"a list cut to nothing", true, [](const std::string& path) { fs::resize_file(path, 0); }},
        {"a list grown", true, [](const std::string& path) { std::ofstream(path, std::ios::app) << "zebra\n"; }},
        {"a list rewritten in place", true, [&](const std::string& path) { rewriteAt(path, 200'000, "zzzz"); }},
        {"a lexicon cut short", false, [](const std::string& path) { fs::resize_file(path, 70); }},
        {"a lexicon's node rewritten", false,
         [&](const std::string& path) { rewriteAt(path, off_t(lexicon.size()) - 4, std::string(4, '\0')); }},
        {"a lexicon's padding rewritten", false, [&](const std::string& path) { rewriteAt(path, 4096, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = folder_.file(c.wordList ? "words.txt" : "words.wgd");
        if (c.wordList)
            std::ofstream(file, std::ios::trunc) << words;
        else
            writePadded(file, lexicon, 64, 8192);
        makeOld(file);
        boxes_.clear();
        {
            ChangeWhileRead change([&] { c.change(file); });
            addThroughAbout(file);
            EXPECT_TRUE(change.changed()) << "the file was read in parts";
        }
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, QString::fromStdString("cannot read " + file + ": it changed while it was read"));
        EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(folderEntries(ownFolder()).empty());
        EXPECT_EQ(theCatalogue().loadedKind, 1);
        search(QStringLiteral("???"));
        EXPECT_EQ(shown(), (QStringList{"ACT", "CAT", "COT", "CUT", "TAT"}));
        fs::remove(file);
    }
}

// Whatever goes wrong, the user's folders keep what they held, byte for
// byte, with nothing half-written beside it, and the loaded lexicon stays:
// here a file the user put in USA's place, and a list of their own.
TEST_F(OwnLexicon, DamagedLexiconIsRefusedWithTheLoadersMessageAndTheFoldersKept)
{
    fs::create_directories(userFolder());
    writeBytes(own("NA.wgd"), compileWords({"CAT", "DOG"}, "Kept", "Before"));
    fs::create_directories(ownFolder());
    writeBytes(ownList("list-1.wgd"), compileWords({"QI"}, "Mine", "Before"));
    startRunning();
    std::vector<unsigned char> before = fileBytes(own("NA.wgd"));
    std::vector<unsigned char> ownBefore = fileBytes(ownList("list-1.wgd"));

    std::string damaged = folder_.file("damaged.wgd");
    std::vector<unsigned char> bytes = compileWords({"QI", "ZA"});
    bytes.resize(bytes.size() - 2); // the node array cut short
    writeBytes(damaged, bytes);
    addThroughAbout(damaged);

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Lexicon file damaged.");
    EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(fileBytes(own("NA.wgd")), before);
    EXPECT_EQ(folderEntries(userFolder()), std::vector<std::string>{"NA.wgd"});
    EXPECT_EQ(fileBytes(ownList("list-1.wgd")), ownBefore);
    EXPECT_EQ(folderEntries(ownFolder()), std::vector<std::string>{"list-1.wgd"});
    search(QStringLiteral("???"));
    EXPECT_EQ(shown(), (QStringList{"CAT", "DOG"}));
}

// Each failure of `tessaro-cli compile` shows in a box with the tool's own
// text. A file dialog offers only files that exist: a folder or a missing
// file can still come from a list removed after it was chosen, so those are
// compiled as the window compiles them, without the dialog.
TEST_F(OwnLexicon, CompileErrorsShowTheCommandLinesText)
{
    startRunning();
    std::string list = writeList("words.txt", "cat\n");
    std::string fifo = folder_.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string list;
        bool throughDialog;
        std::function<void()> arrange;
    };
    std::vector<Case> cases = {
        {"a FIFO", fifo, true, [] {}},
        {"a folder", folder_.path().string(), false, [] {}},
        {"no such file", folder_.file("missing.txt"), false, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ownFolder());
        fs::create_directories(ownFolder());
        c.arrange();
        auto entries = folderEntries(ownFolder());

        QString shown;
        if (c.throughDialog) {
            boxes_.clear();
            addThroughAbout(c.list);
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
            shown = boxes_[0].text;
        } else {
            app::OwnLexicon compiled;
            std::string error;
            ASSERT_FALSE(app::compileOwnList(c.list, compiled, error));
            shown = QString::fromStdString(error);
        }

        QProcess cli;
        cli.start(QStringLiteral(TESSARO_CLI),
                  {QStringLiteral("compile"), QString::fromStdString(c.list), QStringLiteral("-o"),
                   QString::fromStdString(ownList("list-1.wgd"))});
        ASSERT_TRUE(cli.waitForFinished(20000));
        EXPECT_EQ(cli.exitCode(), 2);
        EXPECT_EQ(shown, QString::fromUtf8(cli.readAllStandardError()).trimmed());
        EXPECT_EQ(folderEntries(ownFolder()), entries);
    }
}

TEST_F(OwnLexicon, UnwritableFolderIsReportedAndLeftAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    fs::create_directories(ownFolder());
    writeBytes(ownList("list-1.wgd"), compileWords({"CAT"}));
    fs::permissions(ownFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    startRunning();
    addThroughAbout(writeList("words.txt", "dog\n"));
    fs::permissions(ownFolder(), fs::perms::owner_all);

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromStdString("cannot write " + ownList("list-2.wgd"))))
        << boxes_[0].text.toStdString();
    EXPECT_EQ(folderEntries(ownFolder()), std::vector<std::string>{"list-1.wgd"});
}

TEST_F(OwnLexicon, FolderThatCannotBeMadeIsReported)
{
    startRunning();
    writeBytes((folder_.path() / "data").string(), {}); // a file where the folder's parent should be
    addThroughAbout(writeList("words.txt", "dog\n"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromStdString("cannot make the folder " + ownFolder() + ": ")))
        << boxes_[0].text.toStdString();
    EXPECT_EQ(theCatalogue().loadedKind, 1);
}

TEST_F(OwnLexicon, ListWithNoWordIsRefused)
{
    startRunning();
    addThroughAbout(writeList("empty.txt", "# nothing\n\n1234\n"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, MsgNoWords); // as tessaro-cli compile says it
    EXPECT_TRUE(folderEntries(ownFolder()).empty());
}

// Only names the program gives are lists, and only they become paths.
TEST(OwnListNames, OnlyTheProgramsNamesAreLists)
{
    for (const char* name : {"list-1.wgd", "list-27.wgd", "list-999999999.wgd"})
        EXPECT_TRUE(app::isOwnListFileName(name)) << name;
    for (const char* name : {"list-0.wgd", "list-01.wgd", "list-.wgd", "list-1.WGD", "list-1.wgd.tmp", "NA.wgd",
                             "../list-1.wgd", "list-1/../x.wgd", "list-1000000000.wgd", "list--1.wgd", ""})
        EXPECT_FALSE(app::isOwnListFileName(name)) << name;
}

// Nothing else in the folder is offered, and the numbers go on after the
// highest, so that a removed list's name never comes to stand for another.
TEST_F(OwnLexicon, NewListsAreNumberedAfterTheHighest)
{
    fs::create_directories(ownFolder());
    writeBytes(ownList("list-3.wgd"), compileWords({"CAT"}, "three"));
    fs::create_directories(ownList("list-7.wgd")); // no list, but its number is taken
    writeBytes(ownFolder() + "/notes.wgd", compileWords({"DOG"}, "notes"));
    std::string file;
    std::string error;
    ASSERT_TRUE(app::addOwnList(theCatalogue(), compileWords({"EMU"}, "new"), file, error)) << error;
    EXPECT_EQ(file, "list-8.wgd");
    std::vector<app::OwnList> found = app::findOwnLists(theCatalogue());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].title, "three");
    EXPECT_EQ(found[1].file, "list-8.wgd");
    EXPECT_EQ(found[1].title, "new");
}

TEST_F(OwnLexicon, BackToTheShippedListRemovesTheUsersFileAndReloads)
{
    fs::create_directories(userFolder());
    writeBytes(own("NA.wgd"), compileWords({"DOG", "EMU"}, "Mine", "Own"));
    startRunning();
    search(QStringLiteral("???"));
    ASSERT_EQ(shown(), (QStringList{"DOG", "EMU"}));
    EXPECT_EQ(app::judgedByText(theCatalogue()), "Dictionary: USA (your own list)");

    runAbout(about::BackToShipped, {pickDictionary("USA")});

    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(folderEntries(userFolder()).empty());
    EXPECT_EQ(theCatalogue().loadedKind, 1);
    EXPECT_TRUE(aboutSummary_.startsWith("Lexicons:\nUSA words")) << aboutSummary_.toStdString();
    search(QStringLiteral("???"));
    EXPECT_EQ(shown(), (QStringList{"ACT", "CAT", "COT", "CUT", "TAT"}));
    EXPECT_EQ(app::judgedByText(theCatalogue()), "Dictionary: USA");
}

TEST_F(OwnLexicon, BackToTheShippedListWithNoOwnListSaysSo)
{
    startRunning();
    runAbout(about::BackToShipped, {});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Every dictionary is the shipped list already.");
    EXPECT_EQ(theCatalogue().loadedKind, 1);
}

// With no shipped file of its kind the removed list's dictionary is gone, and
// the first one left is loaded.
TEST_F(OwnLexicon, RemovingAListWithNoShippedFileLoadsAnother)
{
    install("NA.wgd", UsaWords);
    fs::create_directories(userFolder());
    writeBytes(own("UK.wgd"), compileWords({"COLOUR"}));
    app::theSettings().dictionary = 2;
    ASSERT_EQ(start(), app::Program::Start::Running);
    ASSERT_EQ(theCatalogue().loadedKind, 2);

    runAbout(about::BackToShipped, {pickDictionary("UK")});
    EXPECT_EQ(theCatalogue().loadedKind, 1);
    EXPECT_EQ(dictionaryShown(), "USA");
    EXPECT_EQ(mainWindow().control<QComboBox>(ids::Dictionary)->count(), 1);
}

TEST(TextConversion, GoesThroughTheCoresConversion)
{
    for (const QString& typed : {QStringLiteral("CAT"), QStringLiteral("[É]AT"), QStringLiteral("C€T"),
                                 QString::fromUtf8("C\xF0\x9F\x98\x80T"), QStringLiteral("ÿ?")}) {
        QByteArray utf8 = typed.toUtf8();
        EXPECT_EQ(app::toEightBit(typed), latin1FromUtf8(utf8.toStdString()).text) << utf8.toStdString();
    }
    // A character beyond the first 65,536 is one character, not two halves.
    EXPECT_EQ(app::toEightBit(QString::fromUtf8("C\xF0\x9F\x98\x80T")), "C\x1aT");
}

} // namespace
