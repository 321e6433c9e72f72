#pragma once
// What the window tests share: an installed program in a temporary folder
// (share folder, lexicons, settings, socket), the message boxes it showed, and
// ways to act on its windows as a user would.
#include "app/DialogBuilder.h"
#include "app/MessageBox.h"
#include "app/MessageLoop.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/WaitCursor.h"
#include "study/DefinitionWriter.h"
#include "tests/core/Fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessaro::test {

// The fixture dictionaries: each file's words.
inline const std::vector<std::string> UsaWords = {"A",   "ACT",  "ACTS", "AT",  "CAT", "CATS", "COLOR",
                                                  "COT", "CUT",  "SCAT", "TA",  "TACT", "TAT"};
inline const std::vector<std::string> UkWords = {"A", "AT", "CAT", "COLOUR", "TA"};
inline const std::vector<std::string> BothWords = {"A", "AT", "CAT", "COLOR", "COLOUR", "TA"};

struct ShownBox {
    QString text;
    QMessageBox::Icon icon;
    QString caption;
    QWidget* owner;
    QString detail;
};

// Every three-letter word of the letters A to P: 4096 words, more than a list holds.
inline std::vector<std::string> threeLetterWords()
{
    std::vector<std::string> words;
    for (char a = 'A'; a <= 'P'; ++a)
        for (char b = 'A'; b <= 'P'; ++b)
            for (char c = 'A'; c <= 'P'; ++c)
                words.push_back({a, b, c});
    return words;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir root(QString::fromStdString(folder_.path().string()));
        root.mkpath(QStringLiteral("share/Lexicons"));
        root.mkpath(QStringLiteral("config"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(QStringLiteral("config")));
        app::setMessageBoxObserver([this](QMessageBox& box) {
            boxes_.push_back({box.text(), box.icon(), box.windowTitle(), box.parentWidget(), box.detailedText()});
            if (onBox_)
                onBox_(box);
        });
        app::theSettings() = app::Settings{};
        theCatalogue() = LexiconCatalogue{};
        unload(theLexicon());
        app::discardQuitMessage();
        // A quit asked for while no loop ran (a test that ended the program)
        // would end every modal window's loop at once until the application's
        // loop has run: it is run here, and ends at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    void TearDown() override
    {
        program_.reset();
        app::setMessageBoxObserver(nullptr);
        setWaitCursorHook(nullptr);
    }

    std::string share() const { return (folder_.path() / "share").string(); }
    std::string lexicons() const { return (folder_.path() / "share" / "Lexicons").string(); }
    QString settingsFile() const
    {
        return QString::fromStdString((folder_.path() / "config" / "Tessaro.conf").string());
    }
    QString instanceName() const { return QString::fromStdString((folder_.path() / "tessaro.socket").string()); }

    void install(const char* file, const std::vector<std::string>& words, const std::string& title = "Test",
                 const std::string& description = "Fixture")
    {
        writeBytes(lexicons() + "/" + file, compileWords(words, title, description));
    }
    void installAll()
    {
        install("NA.wgd", UsaWords, "USA words", "American");
        install("UK.wgd", UkWords, "UK words", "British");
        install("UKNA.wgd", BothWords, "All words", "Both");
    }

    // A definition index of these words in the share folder, where the
    // program reads it, in pieces of about shardTarget bytes.
    void installDefinitions(const std::map<std::string, WordDefinitions>& words,
                            std::size_t shardTarget = ShardTargetBytes)
    {
        DefinitionFiles files;
        std::string error;
        ASSERT_TRUE(writeDefinitionFiles(words, files, error, shardTarget)) << error;
        std::string folder = share() + "/Definitions";
        std::filesystem::create_directory(folder);
        writeBytes(folder + "/" + DirectoryFileName, files.directory);
        for (std::size_t i = 0; i < files.shards.size(); ++i)
            writeBytes(folder + "/" + shardFileName(std::uint32_t(i)), files.shards[i]);
    }

    void writeSettingsFile(const QByteArray& contents)
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    QByteArray settingsFileContents() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The stored values, as a fresh read into all-zero fields sees them.
    app::Settings storedSettings() const
    {
        app::Settings stored{0, 0, 0, 0};
        app::readSettings(stored);
        return stored;
    }

    app::ProgramFolders folders() const { return {share(), lexicons(), instanceName()}; }
    app::Program::Start start()
    {
        program_ = std::make_unique<app::Program>(folders());
        return program_->start();
    }
    // Starts over the three fixture dictionaries and expects the main window.
    app::Dialog& startRunning()
    {
        installAll();
        EXPECT_EQ(start(), app::Program::Start::Running);
        return mainWindow();
    }
    app::Dialog& mainWindow() { return program_->mainWindow()->dialog(); }
    // Starts over one dictionary of these words and waits until the main
    // window is shown and active, as a user's first look finds it.
    app::Dialog& startShown(const std::vector<std::string>& words)
    {
        install("NA.wgd", words);
        EXPECT_EQ(start(), app::Program::Start::Running);
        app::Dialog& main = mainWindow();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }

    // A user's choice in a drop-down list: the entry is selected and the list
    // says so, as when it is picked from the dropped list.
    static void choose(app::Dialog& dialog, int id, int index)
    {
        auto* list = dialog.control<QComboBox>(id);
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static void press(app::Dialog& dialog, int id)
    {
        auto* button = dialog.control<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void typeInto(app::Dialog& dialog, int id, const QString& text)
    {
        QWidget* edit = dialog.control(id);
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text);
    }
    static QString labelText(app::Dialog& dialog, int id) { return dialog.control<QLabel>(id)->text(); }
    static QStringList listed(app::Dialog& dialog, int id)
    {
        QStringList words;
        auto* list = dialog.control<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            words << list->item(i)->text();
        return words;
    }

    // Runs `act` on the next window that opens modal, from inside its loop.
    // `act` must end that window. Fails the test if none opens in time.
    void whenModalOpens(std::function<void(QWidget* window)> act)
    {
        auto* timer = new QTimer;
        auto deadline = std::make_shared<QDeadlineTimer>(5000);
        QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                act(window);
            } else if (deadline->hasExpired()) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no modal window opened";
            }
        });
        timer->start(10);
    }

    TempFolder folder_;
    std::unique_ptr<app::Program> program_;
    std::vector<ShownBox> boxes_;
    std::function<void(QMessageBox&)> onBox_;
};

} // namespace tessaro::test
