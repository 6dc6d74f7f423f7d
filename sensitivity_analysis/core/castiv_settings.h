#pragma once
// Castiv's settings (section "Castiv" of the suite's settings key, with the shared "Profile"
// and "Editors" sections), its crop list and the crop's entries in the suite profile file.
#include "platform/settings_store.h"
#include "platform/status.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/core/setup_values.h"

#include <QString>
#include <functional>
#include <vector>

namespace castiv
{

inline QString toolName()
{
    return QStringLiteral("Castiv");
}

struct Settings {
    toolcommon::ProgramSettings common;
    QString workFolder;   // "WorkDir": the varied experiments, the batch file, the model run
    QString graphProgram; // "Penvik": the program that plots output files
};

// Reads the settings (defaults: <suite>/SensWork and <suite>/Tools/Penvik/Penvik, stored as
// they are) and makes the work folder when it is missing. A folder that cannot be made gives
// "Cannot create <folder>". When the profile file does not exist, `ask` is asked whether to
// reset it to the suite folder's own; Yes takes that path.
platform::Status readSettings(Settings &settings, platform::SettingsStore &store,
                              const std::function<bool(const QString &)> &ask = {});
void writeSettings(const Settings &settings, platform::SettingsStore &store);

// The Setup dialog's entries: "KAVELPRO Directory", "Working Directory"; "KAVELPRO File",
// "Text Editor", "Penvik"; "EMail Contact".
toolcommon::SetupBindings setupBindings(Settings &settings);

// One crop of the "Select A Crop" list: DETAIL.CDE's crops whose settings section (the name
// without blanks) holds "State" 0.
struct Crop {
    QString code;     // "MZ"
    QString listName; // columns 10-25 as written (16 characters)
    QString name;     // the shown name, cut to 13 characters
    QString mask() const { return QStringLiteral("*.") + code.toUpper() + QLatin1Char('X'); }
    QString programCode() const { return QLatin1Char('M') + code.toUpper(); }
    QString directoryCode() const { return code.toUpper() + QLatin1Char('D'); }
};
platform::Status loadCrops(const QString &suiteFolder, const platform::SettingsStore &store,
                           std::vector<Crop> &crops);

// The crop's model command (program form) and data folder (directory form) from the profile,
// mapped to native paths; a code that no line carries leaves its value empty.
struct CropPaths {
    QString modelCommand;
    QString dataFolder;
    QString genotypeFolder; // CRD
    QString soilFolder;     // SLD
    QString weatherFolder;  // WED
};
platform::Status cropPaths(const QString &profilePath, const Crop &crop, const QString &driveRoot,
                           CropPaths &paths);

} // namespace castiv
