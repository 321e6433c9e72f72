/*
 * Builds a word's study details (its hooks line, anagram list with count, and definitions text)
 * and shows them in a modal dialog. The dialog opens from a word list on Enter, a double click or
 * a context-menu action. Definitions come from an index held in one function-local static state:
 * setDefinitionFolder resets it to a new folder, and the first look-up opens it, trying again on
 * later calls while opening fails. Words from the list are upper-cased and converted to Latin-1
 * before look-up, so wild letters are looked up as the capitals they spell.
 */
#include "app/WordDetails.h"

#include "app/DialogBuilder.h"
#include "app/TextConversion.h"
#include "app/WordHooks.h"
#include "study/DefinitionLookup.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace tessaro::app {
namespace {

using namespace details_window;

const QString NoDefinition = QString::fromLatin1(MsgNoDefinition);

// The index is opened on the first look-up and kept with the pieces it has
// read, so a later word of the same piece reads nothing again.
struct DefinitionState {
    std::string folder;
    DefinitionReader reader;
    bool open = false;
};

DefinitionState& definitionState()
{
    // Built on the first call; every look-up in the program shares this one reader.
    static DefinitionState state;
    return state;
}

// False with the message when the index cannot be opened; tried again next time.
bool openIndex(Message& message)
{
    DefinitionState& state = definitionState();
    // A failed open leaves open false, so the next look-up tries again with the same folder.
    if (!state.open)
        state.open = openDefinitions(state.reader, definitionFolderSource(state.folder), message);
    return state.open;
}

QString sensesText(const DefinedWord& defined, const std::string& asked)
{
    QStringList lines;
    // For a base form other than the word asked, a heading names both, such as "CAT, the base form
    // of CATS:".
    if (defined.how != BaseHow::Itself)
        lines << QStringLiteral("%1, the base form of %2:")
                     .arg(QString::fromLatin1(defined.word.c_str()), QString::fromLatin1(asked.c_str()));
    int number = 0;
    for (const auto& [kind, gloss] : defined.senses)
        lines << QString::fromLatin1(senseLine(++number, kind, gloss).c_str());
    return lines.join(QLatin1Char('\n'));
}

QString definitionsText(const Lexicon& lexicon, const std::string& word)
{
    Message message;
    if (!openIndex(message))
        return QString::fromLatin1(message.text);
    std::vector<DefinedWord> found;
    LookupResult result = lookupDefinitions(definitionState().reader, lexicon, word, found, message);
    // A damaged index gives its message instead of any senses; no match gives the fixed
    // no-definition text.
    if (result == LookupResult::Damaged)
        return QString::fromLatin1(message.text);
    if (result == LookupResult::None)
        return NoDefinition;
    QStringList parts;
    // When onlyNameSenses holds for what was found, its note goes before the senses.
    if (onlyNameSenses(found))
        parts << QString::fromLatin1(MsgOnlyNameSenses);
    for (const DefinedWord& defined : found)
        parts << sensesText(defined, word);
    // A blank line separates the block of each defined word.
    return parts.join(QStringLiteral("\n\n"));
}

QString anagramsText(const Lexicon& lexicon, const std::string& word)
{
    QStringList anagrams;
    // The count shown is forEachAnagram's return value, not the size of the list the callback
    // builds.
    std::int32_t count = forEachAnagram(lexicon, word.c_str(), [&anagrams](const char* anagram) {
        anagrams << QString::fromLatin1(anagram);
    });
    return QStringLiteral("Anagrams (%1): %2").arg(count).arg(anagrams.join(QLatin1Char(' ')));
}

// Enter on a selected word opens its details; otherwise it goes on to the
// window, whose default button searches.
class EnterOpensDetails : public QObject {
public:
    EnterOpensDetails(QListWidget& list, const Lexicon& lexicon) : QObject(&list), list_(list), lexicon_(lexicon) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is masked so that the keypad's Enter counts as plain; any other
        // modifier lets the key through.
        bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        QString word = chosenWord(list_);
        // Without a chosen word, Enter goes on to the window's default button.
        if (!enter || !plain || word.isEmpty())
            return QObject::eventFilter(watched, event);
        showWordDetails(lexicon_, word, list_.window());
        // Returning true consumes the key, so the default button does not also search.
        return true;
    }

private:
    QListWidget& list_;
    const Lexicon& lexicon_;
};

} // namespace

QString chosenWord(const QListWidget& list)
{
    const QListWidgetItem* current = list.currentItem();
    // The current row wins only while it is selected; otherwise the first of selectedItems is
    // used.
    if (current != nullptr && current->isSelected())
        return rowWord(*current);
    QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : rowWord(*selected.front());
}

void setDefinitionFolder(const std::string& folder)
{
    // Replacing the whole state drops the reader and everything it has read and clears open, so
    // the next look-up opens the index in the new folder.
    definitionState() = DefinitionState{folder, {}, false};
}

WordDetails wordDetails(const Lexicon& lexicon, const std::string& word)
{
    return {QString::fromLatin1(word.c_str()),
            QStringLiteral("Hooks: ") + QString::fromLatin1(hookedLine(lexicon, word.c_str()).c_str()),
            anagramsText(lexicon, word), definitionsText(lexicon, word)};
}

QString firstDefinitionLine(const Lexicon& lexicon, const std::string& word)
{
    Message message;
    if (!openIndex(message))
        return QString::fromLatin1(message.text);
    std::string line = tessaro::firstDefinitionLine(definitionState().reader, lexicon, word);
    // An empty line from the core means the word has no definition.
    return line.empty() ? NoDefinition : QString::fromLatin1(line.c_str());
}

WordDetails listWordDetails(const Lexicon& lexicon, const QString& word)
{
    // toUpper turns the lower-case wild letters into the capitals they stand for.
    return wordDetails(lexicon, toEightBit(word.toUpper()));
}

void showWordDetails(const Lexicon& lexicon, const QString& word, QWidget* parent)
{
    WordDetails details = listWordDetails(lexicon, word);
    // Close and the cancel command both end the dialog; any other command returns false and is
    // left unhandled here.
    std::unique_ptr<Dialog> dialog = createDialog(Template, parent, [](Dialog& window, int id, Notification) {
        if (id != Close && id != CancelCommand)
            return false;
        window.endDialog(0);
        return true;
    });
    auto* heading = dialog->control<QLabel>(Word);
    QFont large = heading->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.4);
    heading->setFont(large);
    heading->setText(details.word);
    dialog->control<QLabel>(Hooks)->setText(details.hooks);
    dialog->control<QLabel>(Anagrams)->setText(details.anagrams);
    auto* text = dialog->control<QPlainTextEdit>(Definitions);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setPlainText(details.definitions);
    // Focus starts on the Close button rather than on the read-only text.
    dialog->control(Close)->setFocus();
    dialog->runModal();
}

void attachWordDetails(QListWidget& list, const Lexicon& lexicon)
{
    auto* define = new QAction(QStringLiteral("Define"), &list);
    // The list and lexicon are captured by reference, so both must outlive the action, which the
    // list owns.
    QObject::connect(define, &QAction::triggered, &list, [&list, &lexicon] {
        QString word = chosenWord(list);
        if (!word.isEmpty())
            showWordDetails(lexicon, word, list.window());
    });
    // Set as the context menu opens: connected before the menu is, this runs first.
    QObject::connect(&list, &QWidget::customContextMenuRequested, define,
                     [&list, define] { define->setEnabled(!chosenWord(list).isEmpty()); });
    list.addAction(define);
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);

    QObject::connect(&list, &QListWidget::itemDoubleClicked, &list, [&list, &lexicon](QListWidgetItem* item) {
        // A double click opens the clicked row's word, whatever the selection.
        showWordDetails(lexicon, rowWord(*item), list.window());
    });
    // The filter's parent is the list, which deletes it.
    list.installEventFilter(new EnterOpensDetails(list, lexicon));
}

} // namespace tessaro::app
