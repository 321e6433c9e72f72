#include "app/Settings.h"

#include <QSettings>

#include <limits>

namespace tessaro::app {
namespace {

// The organisation alone names the store: <config>/Tessaro.conf.
QSettings openStore() { return QSettings(QSettings::UserScope, QStringLiteral("Tessaro")); }

const QString WindowGeometryKey = QStringLiteral("MainWindowGeometry");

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
    QSettings store = openStore();
    readValue(store, "Dictionary", settings.dictionary);
    readValue(store, "SearchType", settings.searchType);
    readValue(store, "SortType", settings.sortType);
    readValue(store, "UseSmallCaps", settings.useSmallCaps);
}

void writeSettings(const Settings& settings)
{
    QSettings store = openStore();
    store.setValue(QStringLiteral("Dictionary"), settings.dictionary);
    store.setValue(QStringLiteral("SearchType"), settings.searchType);
    store.setValue(QStringLiteral("SortType"), settings.sortType);
    store.setValue(QStringLiteral("UseSmallCaps"), settings.useSmallCaps);
    store.sync();
}

QByteArray readWindowGeometry()
{
    QVariant value = openStore().value(WindowGeometryKey);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void writeWindowGeometry(const QByteArray& geometry)
{
    QSettings store = openStore();
    store.setValue(WindowGeometryKey, geometry);
    store.sync();
}

} // namespace tessaro::app
