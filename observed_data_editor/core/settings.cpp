/*
 * Moves the settings between memory and the settings store, and keeps the recent files list free
 * of blanks and repeats as names are added. Reading and writing mirror each other: the common
 * block first, then a count and that many numbered names.
 */
#include "observed_data_editor/core/settings.h"

namespace fentro::settings
{

void readSettings(platform::SettingsStore &store, Settings &settings)
{
    const QString section = QString::fromLatin1(Section);
    toolcommon::Read_Registry(section, settings.program, store);
    settings.recentFiles.clear();
    // The stored count is not relied on: -3 reads as 0 and 50 as 8.
    const int count =
        std::clamp(store.readInteger(section, QStringLiteral("MRUCount"), 0), 0, MaxRecentFiles);
    for (int n = 1; n <= count; ++n) {
        const QString name = store.readString(section, QString::number(n), QStringLiteral(" "));
        // A missing entry reads as a blank and is skipped like a repeat, so the list can end up
        // shorter than the count.
        if (!name.trimmed().isEmpty() && !settings.recentFiles.contains(name))
            settings.recentFiles << name;
    }
}

void writeSettings(platform::SettingsStore &store, const Settings &settings)
{
    const QString section = QString::fromLatin1(Section);
    toolcommon::Write_Registry(section, settings.program, store);
    // Names numbered above the count may remain in the store from a longer list; reading stops at
    // the count.
    const int count =
        static_cast<int>(std::min<qsizetype>(settings.recentFiles.size(), MaxRecentFiles));
    store.writeInteger(section, QStringLiteral("MRUCount"), count);
    for (int n = 1; n <= count; ++n)
        store.writeString(section, QString::number(n), settings.recentFiles[n - 1]);
    store.sync();
}

void addRecentFile(QStringList &list, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // Removing before prepending keeps a name from appearing twice: adding B to A, B, C gives B,
    // A, C.
    list.removeAll(trimmed);
    list.prepend(trimmed);
    while (list.size() > MaxRecentFiles)
        list.removeLast();
}

} // namespace fentro::settings
