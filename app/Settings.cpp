#include "app/Settings.h"

#include <QFile>
#include <QSettings>
#include <QFileInfo>

#include <sys/stat.h>

#include <limits>
#include <memory>

namespace tessaro::app {
namespace {

// The organisation alone names the store: Tessaro.conf in the folder QSettings
// keeps the user's stores in. That folder is asked of a store of another name,
// which no one writes: asking the real store would open its file.
QString storePath()
{
    QSettings probe(QSettings::UserScope, QStringLiteral("Tessaro-folder-probe"));
    return QFileInfo(probe.fileName()).path() + QStringLiteral("/Tessaro.conf");
}

// Opening a FIFO there would wait for a writer for good, and a device or a
// folder is no store either: such an entry is treated as no store at all,
// neither read nor written over. A missing file, or a link to a regular
// file, is a store.
std::unique_ptr<QSettings> openStore()
{
    struct stat info{};
    if (stat(QFile::encodeName(storePath()).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return nullptr;
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Tessaro"));
}

const QString WindowGeometryKey = QStringLiteral("MainWindowGeometry");
const QString OwnListKey = QStringLiteral("OwnList");

void readValue(const QSettings& store, const char* name, std::int32_t& field)
{
    QVariant value = store.value(QLatin1String(name));
    if (!value.isValid())
        return;
    bool isNumber = false;
    qlonglong number = value.toLongLong(&isNumber);
    if (!isNumber || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return;
    field = static_cast<std::int32_t>(number);
}

} // namespace

Settings& theSettings()
{
    static Settings settings;
    return settings;
}

void readSettings(Settings& settings)
{
    std::unique_ptr<QSettings> store = openStore();
    if (!store)
        return;
    readValue(*store, "Dictionary", settings.dictionary);
    readValue(*store, "SearchType", settings.searchType);
    readValue(*store, "SortType", settings.sortType);
    readValue(*store, "UseSmallCaps", settings.useSmallCaps);
    readValue(*store, "ClubClearSeconds", settings.clubClearSeconds);
    readValue(*store, "KeepChallengeLog", settings.keepChallengeLog);
    readValue(*store, "ShowHooks", settings.showHooks);
    readValue(*store, "ShowRanks", settings.showRanks);
    readValue(*store, "Alphagrams", settings.alphagrams);
    readValue(*store, "MarkSides", settings.markSides);
    readValue(*store, "QuizKind", settings.quizKind);
    readValue(*store, "QuizSeconds", settings.quizSeconds);
    readValue(*store, "ListTypeSize", settings.listTypeSteps);
    // Only a name: the window looks it up among the lists it finds, never
    // takes it as a path.
    QVariant own = store->value(OwnListKey);
    if (own.typeId() == QMetaType::QString)
        settings.ownList = own.toString().toStdString();
}

void writeSettings(const Settings& settings)
{
    std::unique_ptr<QSettings> store = openStore();
    if (!store)
        return;
    store->setValue(QStringLiteral("Dictionary"), settings.dictionary);
    store->setValue(QStringLiteral("SearchType"), settings.searchType);
    store->setValue(QStringLiteral("SortType"), settings.sortType);
    store->setValue(QStringLiteral("UseSmallCaps"), settings.useSmallCaps);
    store->setValue(QStringLiteral("ClubClearSeconds"), settings.clubClearSeconds);
    store->setValue(QStringLiteral("KeepChallengeLog"), settings.keepChallengeLog);
    store->setValue(QStringLiteral("ShowHooks"), settings.showHooks);
    store->setValue(QStringLiteral("ShowRanks"), settings.showRanks);
    store->setValue(QStringLiteral("Alphagrams"), settings.alphagrams);
    store->setValue(QStringLiteral("MarkSides"), settings.markSides);
    store->setValue(QStringLiteral("QuizKind"), settings.quizKind);
    store->setValue(QStringLiteral("QuizSeconds"), settings.quizSeconds);
    store->setValue(QStringLiteral("ListTypeSize"), settings.listTypeSteps);
    store->setValue(OwnListKey, QString::fromStdString(settings.ownList));
    store->sync();
}

QByteArray readWindowGeometry()
{
    std::unique_ptr<QSettings> store = openStore();
    QVariant value = store ? store->value(WindowGeometryKey) : QVariant();
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void writeWindowGeometry(const QByteArray& geometry)
{
    std::unique_ptr<QSettings> store = openStore();
    if (!store)
        return;
    store->setValue(WindowGeometryKey, geometry);
    store->sync();
}

} // namespace tessaro::app
