#include "platform/settings_store.h"

#include "platform/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <atomic>

namespace platform
{

namespace
{
std::atomic<bool> g_rootFolderSet{false};

// Under the test runner (which sets KAVEL45_TESTING) a store must never reach the user's own
// settings, even when a test forgot to point it elsewhere: it then uses a folder of the process
// in the temporary folder.
void keepTestsAwayFromTheUsersSettings()
{
    if (g_rootFolderSet.load() || !qEnvironmentVariableIsSet("KAVEL45_TESTING"))
        return;
    SettingsStore::setRootFolder(QDir::tempPath() + QStringLiteral("/kavel45-test-settings-") +
                                 QString::number(QCoreApplication::applicationPid()));
}
} // namespace

SettingsStore::SettingsStore(const QString &key)
    : m_settings((keepTestsAwayFromTheUsersSettings(),
                  std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("MIRTA"), key)))
{
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::setRootFolder(const QString &folder)
{
    g_rootFolderSet.store(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

const QStringList &SettingsStore::groups() const
{
    // Listing the sections walks every key of the file: a start writing a few hundred values
    // spent a fifth of its time listing them again for each. The list serves a burst of calls
    // and is made again after a change that may alter it, and after a short while, since the
    // store reads in other programs' changes whenever the event loop lets it.
    if (!m_groups || m_groupsAge.hasExpired(50)) {
        m_groups = m_settings->childGroups();
        m_groupsAge.start();
    }
    return *m_groups;
}

QString SettingsStore::actualSection(const QString &section) const
{
    const QStringList &groups = this->groups();
    for (const QString &g : groups)
        if (g == section)
            return g;
    for (const QString &g : groups)
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    return section;
}

QString SettingsStore::actualName(const QString &section, const QString &name) const
{
    m_settings->beginGroup(section);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    for (const QString &k : keys)
        if (k == name)
            return k;
    for (const QString &k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return name;
}

bool SettingsStore::contains(const QString &section, const QString &name) const
{
    const QString s = actualSection(section);
    return m_settings->contains(s + QLatin1Char('/') + actualName(s, name));
}

QString SettingsStore::readString(const QString &section, const QString &name,
                                  const QString &defaultValue) const
{
    const QString s = actualSection(section);
    const QVariant v = m_settings->value(s + QLatin1Char('/') + actualName(s, name));
    return v.isValid() ? v.toString() : defaultValue;
}

int SettingsStore::readInteger(const QString &section, const QString &name, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::readBool(const QString &section, const QString &name, bool defaultValue) const
{
    const QString text = readString(section, name).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

double SettingsStore::readFloat(const QString &section, const QString &name,
                                double defaultValue) const
{
    return platform::parseNumber(readString(section, name)).value_or(defaultValue);
}

void SettingsStore::writeString(const QString &section, const QString &name, const QString &value)
{
    const QString s = actualSection(section);
    m_settings->setValue(s + QLatin1Char('/') + actualName(s, name), value);
    if (m_groups && !m_groups->contains(s))
        m_groups.reset(); // a new section: listed again, in the store's own order
}

void SettingsStore::writeInteger(const QString &section, const QString &name, int value)
{
    writeString(section, name, QString::number(value));
}

void SettingsStore::writeBool(const QString &section, const QString &name, bool value)
{
    writeString(section, name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void SettingsStore::writeFloat(const QString &section, const QString &name, double value)
{
    writeString(section, name, QLocale::c().toString(value, 'g', 15));
}

bool SettingsStore::sectionExists(const QString &section) const
{
    const QString s = actualSection(section);
    return groups().contains(s);
}

QStringList SettingsStore::sections() const
{
    return groups();
}

QStringList SettingsStore::valueNames(const QString &section) const
{
    m_settings->beginGroup(actualSection(section));
    QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

void SettingsStore::deleteValue(const QString &section, const QString &name)
{
    const QString s = actualSection(section);
    m_settings->remove(s + QLatin1Char('/') + actualName(s, name));
    m_groups.reset(); // the section may have gone with its last value
}

void SettingsStore::eraseSection(const QString &section)
{
    m_settings->remove(actualSection(section));
    m_groups.reset();
}

void SettingsStore::eraseAll()
{
    m_settings->clear();
    m_groups.reset();
}

bool SettingsStore::sync()
{
    m_settings->sync();
    m_groups.reset(); // another program's sections are read in by the sync
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

} // namespace platform
