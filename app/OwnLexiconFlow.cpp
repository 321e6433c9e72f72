#include "app/OwnLexiconFlow.h"

#include "app/DialogBuilder.h"
#include "app/DictionaryEntries.h"
#include "app/MessageBox.h"
#include "app/OwnLexicons.h"
#include "app/WaitCursor.h"
#include "lexicon/EightBitText.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressDialog>
#include <QTimer>

#include <functional>
#include <thread>

namespace tessaro::app {
namespace {

// A compile that ends sooner than this shows no progress window, only the
// wait cursor: a window that flashes up and away reads as a fault.
constexpr int ProgressDelayMs = 300;
// A skipped line is quoted this many characters long, then "…".
constexpr std::size_t QuotedLineLength = 40;

const QString FileFilters = QStringLiteral("Word lists and lexicons (*);;Lexicons (*.wgd)");

QString kindName(DictionaryKind kind) { return QString::fromLatin1(dictionaryName(kind)); }

// One of the names, `current` chosen first; -1 when the user cancels.
int askOneOf(QWidget* owner, const QString& question, const QStringList& names, int current)
{
    QInputDialog ask(owner);
    ask.setWindowTitle(QStringLiteral("Pocket Tessaro"));
    ask.setLabelText(question);
    ask.setComboBoxItems(names);
    ask.setComboBoxEditable(false);
    ask.setTextValue(names.value(current));
    // Wide enough for the window manager to show the caption whole.
    ask.setMinimumWidth(captionRoom(ask.windowTitle()));
    if (ask.exec() != QDialog::Accepted)
        return -1;
    return int(names.indexOf(ask.textValue()));
}

// The own lists' entries, named as the Dictionary lists name them.
std::vector<DictionaryEntry> ownEntries(const LexiconCatalogue& catalogue)
{
    std::vector<DictionaryEntry> entries = dictionaryEntries(catalogue, findOwnLists(catalogue));
    std::erase_if(entries, [](const DictionaryEntry& entry) { return !entry.choice.isOwnList(); });
    return entries;
}

QString chooseFile(QWidget* owner)
{
    QFileDialog dialog(owner, QString::fromLatin1(AddWordListText).chopped(3), QDir::homePath(), FileFilters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Runs work on a thread of its own while the window goes on painting, with a
// progress window once it takes longer than a blink. What the user types or
// clicks meanwhile waits until the work is done.
void runWithProgress(QWidget* owner, const QString& label, const std::function<void()>& work)
{
    setWaitCursor(true);
    QProgressDialog progress(label, QString(), 0, 0, owner);
    progress.setWindowTitle(QStringLiteral("Pocket Tessaro"));
    progress.setMinimumWidth(captionRoom(progress.windowTitle()));
    progress.setWindowModality(Qt::WindowModal);
    progress.reset(); // shown by the timer below, whatever its own timer would do
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &progress, &QProgressDialog::show);
    delay.start(ProgressDelayMs);

    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    setWaitCursor(false);
}

// The lines the compiler passed over, as the command line reports them.
QString skippedReport(const WordListReading& reading)
{
    if (reading.skipped == 0)
        return QString();
    QString text = QStringLiteral("Skipped %1 line(s) that are not words of 1 to %2 letters a to z, such as:")
                       .arg(reading.skipped)
                       .arg(MaxWordLength);
    for (const SkippedLine& line : reading.skippedExamples) {
        QString quoted = QString::fromStdString(shownText(line.text, QuotedLineLength));
        text += line.tooLong ? QStringLiteral("\nline %1, longer than %2 bytes: %3")
                                   .arg(line.lineNumber)
                                   .arg(WordListLineLimit)
                                   .arg(quoted)
                             : QStringLiteral("\nline %1: %2").arg(line.lineNumber).arg(quoted);
    }
    return text;
}

} // namespace

DictionaryKind askDictionary(QWidget* owner, const QString& question, const std::vector<DictionaryKind>& kinds,
                             DictionaryKind preferred)
{
    QStringList names;
    int current = 0;
    for (DictionaryKind kind : kinds) {
        if (kind == preferred)
            current = int(names.size());
        names << kindName(kind);
    }
    int chosen = askOneOf(owner, question, names, current);
    DictionaryKind kind = NoKind;
    if (chosen < 0 || !dictionaryFromName(names[chosen].toStdString(), kind))
        return NoKind;
    return kind;
}

std::string addWordList(QWidget* owner, const LexiconCatalogue& catalogue)
{
    QString file = chooseFile(owner);
    if (file.isEmpty())
        return "";

    std::string path = file.toStdString();
    bool isLexicon = isLexiconFileName(path);
    OwnLexicon lexicon;
    std::string error;
    bool ready = false;
    runWithProgress(owner, isLexicon ? QStringLiteral("Checking the lexicon...")
                                     : QStringLiteral("Compiling the word list..."),
                    [&] {
                        ready = isLexicon ? checkOwnLexicon(path, lexicon, error)
                                          : compileOwnList(path, lexicon, error);
                    });
    std::string added;
    if (!ready || !addOwnList(catalogue, lexicon.bytes, added, error)) {
        messageBox(owner, QString::fromStdString(error), MessageIcon::Stop);
        return "";
    }
    QString name;
    for (const DictionaryEntry& entry : ownEntries(catalogue))
        if (entry.choice.ownFile == added)
            name = entry.name;
    messageBox(owner, QStringLiteral("\"%1\" is now your own list of %2 words.").arg(name).arg(lexicon.wordCount),
               MessageIcon::Information, skippedReport(lexicon.reading));
    return added;
}

std::string removeWordList(QWidget* owner, const LexiconCatalogue& catalogue)
{
    std::vector<DictionaryEntry> own = ownEntries(catalogue);
    if (own.empty()) {
        messageBox(owner, QStringLiteral("You have no word list of your own."), MessageIcon::Exclamation);
        return "";
    }
    int chosen = 0;
    if (own.size() > 1) {
        QStringList names;
        for (const DictionaryEntry& entry : own)
            names << entry.name;
        chosen = askOneOf(owner, QStringLiteral("Which of your word lists do you remove?"), names, 0);
        if (chosen < 0)
            return "";
    }
    const DictionaryEntry& entry = own[std::size_t(chosen)];
    // The list's words are gone with its file: the player says so first.
    if (!askYesNo(owner, QStringLiteral("Remove your word list \u201c%1\u201d?").arg(entry.name)))
        return "";
    std::string error;
    if (!removeOwnList(catalogue, entry.choice.ownFile, error)) {
        messageBox(owner, QString::fromStdString(error), MessageIcon::Stop);
        return "";
    }
    return entry.choice.ownFile;
}

DictionaryKind backToShippedList(QWidget* owner, const LexiconCatalogue& catalogue)
{
    std::vector<DictionaryKind> own;
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        if (hasOwnLexicon(catalogue, kind))
            own.push_back(kind);
    if (own.empty()) {
        messageBox(owner, QStringLiteral("Every dictionary is the shipped list already."), MessageIcon::Exclamation);
        return NoKind;
    }
    DictionaryKind kind = askDictionary(owner, QStringLiteral("Which dictionary goes back to its shipped list?"),
                                        own, catalogue.loadedKind);
    if (kind == NoKind)
        return NoKind;
    std::string error;
    if (!removeOwnLexicon(catalogue, kind, error)) {
        messageBox(owner, QString::fromStdString(error), MessageIcon::Stop);
        return NoKind;
    }
    return kind;
}

} // namespace tessaro::app
