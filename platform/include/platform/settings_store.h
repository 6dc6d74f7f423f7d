#pragma once
// The suite's settings, kept like the registry key \Software\MIRTA\<key>: sections holding
// named text values. Section and value names are matched ignoring case, as the registry does.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace platform
{

class SettingsStore
{
public:
    // key: "KAVEL45" for the suite key, or a program's own key name.
    explicit SettingsStore(const QString &key = QStringLiteral("KAVEL45"));
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Tests (and only tests) point every store at a folder of their own.
    static void setRootFolder(const QString &folder);

    bool contains(const QString &section, const QString &name) const;
    QString readString(const QString &section, const QString &name,
                       const QString &defaultValue = {}) const;
    // Stored text parsed as an integer; the default when absent or not a number.
    int readInteger(const QString &section, const QString &name, int defaultValue) const;
    // "1"/"True"/"-1" style values; the default when absent or unreadable.
    bool readBool(const QString &section, const QString &name, bool defaultValue) const;
    double readFloat(const QString &section, const QString &name, double defaultValue) const;

    void writeString(const QString &section, const QString &name, const QString &value);
    void writeInteger(const QString &section, const QString &name, int value);
    void writeBool(const QString &section, const QString &name, bool value);
    void writeFloat(const QString &section, const QString &name, double value);

    bool sectionExists(const QString &section) const;
    QStringList sections() const;
    QStringList valueNames(const QString &section) const;
    void deleteValue(const QString &section, const QString &name);
    void eraseSection(const QString &section);
    // Removes the whole key (every section).
    void eraseAll();
    // Writes pending changes; false when the backing file cannot be written.
    bool sync();
    QString fileName() const;

private:
    const QStringList &groups() const;
    QString actualSection(const QString &section) const;
    QString actualName(const QString &actualSection, const QString &name) const;
    std::unique_ptr<QSettings> m_settings;
    mutable std::optional<QStringList> m_groups;
    mutable QElapsedTimer m_groupsAge;
};

} // namespace platform
