#pragma once
// The editor's settings: the tools' common block (section "Fentro", "Profile", "Editors") and
// the list of recent files (MRUCount and "1" to "8", the most recent first).
#include "tool_common/core/program_settings.h"

#include "platform/settings_store.h"

#include <QStringList>

namespace fentro::settings
{

inline constexpr auto Section = "Fentro";
inline constexpr int MaxRecentFiles = 8;

struct Settings {
    toolcommon::ProgramSettings program;
    QStringList recentFiles;
};

void readSettings(platform::SettingsStore &store, Settings &settings);
void writeSettings(platform::SettingsStore &store, const Settings &settings);

// Puts a name at the top of the list: a listed name moves there, a ninth drops the last, a blank
// name is not added.
void addRecentFile(QStringList &list, const QString &name);

} // namespace fentro::settings
