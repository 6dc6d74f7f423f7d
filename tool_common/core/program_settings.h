#pragma once
// The settings block every second-family tool keeps for its whole run, stored in the suite's
// settings key: the tool's own section (named after the tool) plus the shared sections
// "Profile" and "Editors". Paths are native; a value stored in Windows form on another system
// ("C:\KAVEL45") is mapped when read.
#include "platform/settings_store.h"
#include "platform/status.h"
#include <QRandomGenerator>
#include <QString>

namespace toolcommon
{

// Defaults that are settings of the implementer.
QString defaultSupportEmail();
QString defaultSupportFirstName();
// The program that opens text files when none is set: the desktop's opener, which starts the
// user's text editor for a text file.
QString defaultTextEditor();
// Skins are style sheets; the random draw picks among these in the current skin's folder.
inline QString skinMask()
{
    return QStringLiteral("*.qss");
}
// Asked each time a skin is chosen by hand.
inline QString randomSkinQuestion()
{
    return QStringLiteral("Do you want to load a random skin at startup?");
}

struct ProgramSettings {
    QString ProgramFolder;   // folder of the running executable, native, no trailing separator
    QString SuiteFolder;     // the suite folder, native, no trailing separator
    QString ProfilePath;     // the suite profile file
    QString EMailContact;    // recipient of the problem report
    QString TextEditor;      // program that opens text files
    QString SkinName;        // full name of the skin file in use (may name a missing file)
    bool RandomSkin = false; // start with a random skin from the current skin's folder
    qint32 ProgramStarts = 0;
    // Seasonal analysis only: the economic data folder (profile code ECD) and its default
    // price file when it exists; both empty otherwise.
    QString EconomicFolder;
    QString DefaultPriceFile;
};

// Loads the settings of tool toolName (its section name, e.g. "Lomeda"). SuiteFolder is always
// the folder the program started in (platform::suiteFolder): a stored KAVELPath never overrides
// it, and a stored profile path inside the suite folder it was kept for is taken to the same
// place in this one. Missing or non-numeric values take their defaults. When RandomSkin is set and
// SkinName names an existing file, another skin of the same folder may be drawn (FileSearch with
// skinMask()). Applying the skin is the window's job.
void Read_Registry(const QString &toolName, ProgramSettings &settings,
                   platform::SettingsStore &store,
                   QRandomGenerator *random = QRandomGenerator::global());

// A path of the tool's own section (its work folder, a program it starts), read after
// Read_Registry: one inside the suite folder kept beside it (KAVELPath) names the same place in
// settings.SuiteFolder, the folder the program started in; any other stays as kept.
QString readSuitePath(const QString &toolName, const QString &name, const QString &defaultValue,
                      const ProgramSettings &settings, platform::SettingsStore &store);

// Writes the tool's own section only: KAVELPath, EMail, ProgramStarts, SkinName and RandomSkin
// ("0"/"1"). Nothing goes to "Profile" or "Editors": changes made there in the Setup dialog last
// until the program ends.
void Write_Registry(const QString &toolName, const ProgramSettings &settings,
                    platform::SettingsStore &store);

// The analysis programs: EconomicFolder from the profile's ECD entry and DefaultPriceFile when
// the default price file (the seasonal "Default.PRI", the sequence "Default.PRQ") lies there. A
// missing profile leaves both empty and is reported in the status.
platform::Status
readEconomicDefaults(ProgramSettings &settings, const QString &driveRoot,
                     const QString &defaultFileName = QStringLiteral("Default.PRI"));

} // namespace toolcommon
