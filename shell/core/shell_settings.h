#pragma once
// The shell's settings block and the suite settings key it reads and writes: the shared
// sections "Profile", "Profile/MRU", "Codes", "Editors", "MyProgs" and one section per crop of
// the crop table. Values are text (integers as digits, flags as "0"/"1"); a missing or
// unreadable value takes its default. Paths are kept native; values written in Windows form
// ("C:\KAVEL45\...") by another system are mapped when read.
#include "platform/notice.h"
#include "platform/settings_store.h"
#include "shell/core/crop_table.h"
#include "shell/core/suite_profile.h"
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <array>

namespace shell
{

// The settings dialog's option list, in order.
enum ShellOption : int {
    OptDebug,      // "Debug mode"
    OptPrompt,     // "Prompt before overwrite of batch file"
    OptRandomIm,   // "Display random image at startup"
    OptEXP,        // "Generate experiment list at startup"
    OptWTH,        // "Generate weather list at startup"
    OptSOL,        // "Generate soil list at startup"
    OptShowHints,  // "Show hints"
    OptPreview,    // "Show preview pane"
    OptShowWarn,   // "Show warnings"
    OptWriteLog,   // "Write log file"
    OptFullExpand, // "Full expand on click"
    OptLongFile,   // "Long File Date Time"
    OptUseVISTA,   // "Use VISTA effects"
    OptStoreData,  // "Store crop experiments in DataBase"
    ShellOptionCount
};
QString shellOptionValueName(int option); // "Debug", "Prompt", "RandomIm", ...
QString shellOptionText(int option);      // the option list's text
bool shellOptionDefault(int option);

enum CodeFile : int {
    CodeData,
    CodePhenology,
    CodeSoil,
    CodeWeather,
    CodeDetails,
    CodeCoefficients,
    CodeJulian,
    CodePest,
    CodeSimulation,
    CodeOutputs,
    CodeEconomic,
    CodeFileCount
};
enum DocumentFile : int { DocCite, DocLicense, DocReadMe, DocWhatIs, DocumentFileCount };
enum EditorProgram : int {
    EditorExperiment,
    EditorSoil,
    EditorWeather,
    EditorEconomics,
    EditorText,
    EditorObservedData,
    EditorProgramCount
};
enum AnalysisProgram : int {
    AnalysisGraphics,
    AnalysisSeasonal,
    AnalysisSequence,
    AnalysisSensitivity,
    AnalysisProgramCount
};

// Crop states kept per crop-table position 0 to 60.
inline constexpr int CropStateCount = LastCropSettingsPosition + 1;
inline constexpr int CropEnabled = 0;
inline constexpr int CropDisabled = -1;

struct UpdateServerSettings {
    QString host;
    qint32 port = 21;
    qint32 timeout = 10000;
    QString user = QStringLiteral("KAVEL4");
    QString folder = QStringLiteral("KAVEL4");
    QString listFile = QStringLiteral("KAVELUpdates.txt");
};

// The recent batch files: newest on top, at most four, no blank entries, no duplicates.
class RecentBatchFiles
{
public:
    static constexpr int MaxEntries = 4;
    void add(const QString &fileName);
    void remove(const QString &fileName);
    const QStringList &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};

struct ProgramSettings {
    QString ProgramFolder; // native, no trailing separator
    QString SuiteFolder;   // native, no trailing separator; empty when none was found
    QString ProfilePath;
    QString DataPath;
    std::array<bool, ShellOptionCount> ShellOptions{};
    qint32 ProgramStarts = 0;
    QString SkinName;
    bool RandomSkin = false;
    bool ResetRegistry = false; // set by "Reset registry": the key is removed at close

    QString DataURL;
    QString MIRTAURL;
    QString EMailContact;
    QString StartImage;
    UpdateServerSettings UpdateServer;
    int TreeWidth = 160;   // the selector tree's width (at least 50 once read)
    int PanelHeight = 120; // the preview panel's height as stored
    std::array<QString, CodeFileCount> CodeFiles;
    std::array<QString, DocumentFileCount> DocumentFiles;
    std::array<QString, EditorProgramCount> EditorPrograms;
    std::array<QString, AnalysisProgramCount> AnalysisPrograms;
    QString DBManager; // second build: the database utility
    std::array<int, CropStateCount> CropStates{};
    RecentBatchFiles RecentBatch;
    // The user's programs of the application list ("MyProgs"); hasMyPrograms is false when the
    // list has no "MyPrograms" group.
    QStringList MyPrograms;
    bool hasMyPrograms = false;

    ProgramSettings() { setDefaultOptions(); }
    void setDefaultOptions();
    bool option(ShellOption o) const { return ShellOptions[o]; }
    // Whether a crop row (1 to 61) is enabled by its stored state.
    bool cropEnabled(int rowNumber) const;
};

// Default addresses, settings of the implementer.
QString defaultDataURL();
QString defaultMIRTAURL();
QString defaultUpdateHost();

// Loads the settings. ProfilePath and SuiteFolder must be set; when the stored profile path
// names no file the user is asked whether to go back to ProfilePath as it was. With
// RandomSkin, a skin of ProgramFolder/Skins may replace SkinName (loading it is the window's
// job, as are the tree width, panel height and menus). Crop rows 0 to 60 take their stored
// state, name (cut to the display width) and mask (cut to 5 characters) into table.
void Read_Registry(ProgramSettings &settings, CropTable &table, platform::SettingsStore &store,
                   platform::NoticeSink &messages, bool secondBuild = false,
                   QRandomGenerator *random = QRandomGenerator::global());

// Writes the settings back. The caller first copies into settings what the windows hold (the
// option list's check states, crop states, start picture, tree width, panel height, the
// user's programs). RowModelCommand and RowDataPath of profile go to the crop sections.
void Write_Registry(const ProgramSettings &settings, const CropTable &table,
                    const SuiteProfile &profile, platform::SettingsStore &store);

// Removes the suite key with all its sections; other programs' keys stay.
void Clear_Registry(platform::SettingsStore &store);

} // namespace shell
