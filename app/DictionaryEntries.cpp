/*
 * Turns the lexicon catalogue and the user's own word lists into dictionary entries, shows them in
 * a drop-down list and reads a choice back from it. dictionaryEntries makes one entry for each
 * shipped kind that is present, then one for each own list. fillDictionaryList stores each entry's
 * choice in the item's data, and listedChoice reads it back from the same roles. loadedEntry and
 * judgedByText name what is loaded now.
 */
#include "app/DictionaryEntries.h"

#include "lexicon/DictionarySource.h"

#include <QComboBox>
#include <QSet>

namespace tessaro::app {
namespace {

// fillDictionaryList writes these two item-data roles and listedChoice reads them, so both must
// use the same pair.
constexpr int KindRole = Qt::UserRole;
constexpr int OwnFileRole = Qt::UserRole + 1;

// "my-words", else "my-words (2)", "my-words (3)", ...: the first not taken.
QString distinctName(const QString& wanted, QSet<QString>& taken)
{
    // The name returned is added to taken, so a later call skips it. For example, with "my-words"
    // and "my-words (2)" taken, wanting "my-words" gives "my-words (3)".
    QString name = wanted;
    for (int number = 2; taken.contains(name); ++number)
        name = QStringLiteral("%1 (%2)").arg(wanted).arg(number);
    taken.insert(name);
    return name;
}

bool isUsersFileInKindsPlace(const LexiconCatalogue& catalogue, DictionaryKind kind)
{
    // True only when the kind's path is the user's own file, not merely when an own lexicon exists
    // for that kind.
    return hasOwnLexicon(catalogue, kind) && lexiconPath(catalogue, kind) == ownLexiconPath(catalogue, kind);
}

} // namespace

QString judgedByText(const LexiconCatalogue& catalogue)
{
    const char* name = dictionaryName(catalogue.loadedKind);
    // With no name for the loaded kind, the answer is an empty string.
    if (name == nullptr)
        return QString();
    QString text = QStringLiteral("Dictionary: %1").arg(QLatin1String(name));
    if (isUsersFileInKindsPlace(catalogue, catalogue.loadedKind))
        text += QStringLiteral(" (your own list)");
    return text;
}

std::vector<DictionaryEntry> dictionaryEntries(const LexiconCatalogue& catalogue, const std::vector<OwnList>& own,
                                               const std::string& loadedOwnList)
{
    std::vector<DictionaryEntry> entries;
    // A list of one's own named as a shipped one is not taken for it either.
    QSet<QString> taken;
    // Shipped names are taken before any own list is named, so an own list titled like a shipped
    // one gets " (2)".
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        taken.insert(QString::fromLatin1(dictionaryName(kind)));

    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        // present and headers are indexed by kind - 1.
        if (!catalogue.present[kind - 1])
            continue;
        DictionaryEntry entry;
        entry.choice.kind = kind;
        entry.name = QString::fromLatin1(dictionaryName(kind));
        entry.header = catalogue.headers[kind - 1];
        entry.source = QString::fromStdString(dictionarySourceLine(dictionaryName(kind), entry.header));
        entry.judgedBy = QStringLiteral("Dictionary: ") + entry.name;
        if (isUsersFileInKindsPlace(catalogue, kind))
            entry.judgedBy += QStringLiteral(" (your own list)");
        entry.loaded = kind == catalogue.loadedKind;
        entries.push_back(std::move(entry));
    }
    for (const OwnList& list : own) {
        DictionaryEntry entry;
        entry.choice.ownFile = list.file;
        QString title = QString::fromStdString(list.title);
        // An empty title falls back to UntitledOwnList before it is made distinct.
        entry.name = distinctName(title.isEmpty() ? QString::fromLatin1(UntitledOwnList) : title, taken);
        entry.header = list.header;
        // Named as the list shows it, so that two lists of one title are told apart here too.
        entry.source = QString::fromStdString(ownListSourceLine(entry.name.toStdString()));
        entry.judgedBy = QStringLiteral("Dictionary: ") + entry.name;
        // An own list counts as loaded only while the loaded kind is not a shipped one.
        entry.loaded = !isDictionaryKind(catalogue.loadedKind) && list.file == loadedOwnList;
        entries.push_back(std::move(entry));
    }
    return entries;
}

const DictionaryEntry* loadedEntry(const std::vector<DictionaryEntry>& entries)
{
    for (const DictionaryEntry& entry : entries)
        if (entry.loaded)
            return &entry;
    return nullptr;
}

void fillDictionaryList(QComboBox& list, const std::vector<DictionaryEntry>& entries)
{
    list.clear();
    // loaded stays 0 when no entry is loaded, so the first item is chosen. The index is -1 only
    // for an empty list.
    int loaded = 0;
    for (const DictionaryEntry& entry : entries) {
        // The count before addItem is the index this entry is about to get.
        if (entry.loaded)
            loaded = list.count();
        list.addItem(entry.name);
        int index = list.count() - 1;
        list.setItemData(index, entry.choice.kind, KindRole);
        list.setItemData(index, QString::fromStdString(entry.choice.ownFile), OwnFileRole);
        list.setItemData(index, entry.source, Qt::ToolTipRole);
    }
    list.setCurrentIndex(list.count() > 0 ? loaded : -1);
}

DictionaryChoice listedChoice(const QComboBox& list, int index)
{
    DictionaryChoice choice;
    // An index out of range gives a default-constructed choice.
    if (index < 0 || index >= list.count())
        return choice;
    choice.ownFile = list.itemData(index, OwnFileRole).toString().toStdString();
    // The kind is read only for an item without an own file.
    if (!choice.isOwnList())
        choice.kind = list.itemData(index, KindRole).toInt();
    return choice;
}

} // namespace tessaro::app
