#pragma once
// What the two calibration wizards keep for their whole run. Virmel (the GLUE wizard) and
// Tandor (the coefficient-calculator wizard) are one program in two configurations: they differ
// in names, texts, their settings section and the profile codes of their tool and work folder.
#include "platform/settings_store.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/core/setup_values.h"
#include <QString>

namespace calibration::wizard
{

enum class Tool { Glue, Calculator };

// The fixed names of one configuration.
struct ToolNames {
    QString program;       // "Virmel" / "Tandor": title, captions, quit question
    QString section;       // settings section: "Tesvard" / "Morvit"
    QString programCode;   // profile code of the tool executable: "DGL" / "DWQ"
    QString directoryCode; // profile code of the work folder: "GUD" / "QWD"
    QString workNote;      // "GLwork.txt" / "QWwork.txt"
    QString helpFile;      // "Virmel.html" / "Morvit.html" (our help pages)
    QString presentation;  // "Virmel.pps" / "Morvit.pps"
    QString runCaption;    // "&Run GLUE" / "&Run Morvit"
    QString saveTitle;     // "Save Glue Batch file" / "Save Morvit Batch file"
    QString reportWord;    // the program word in the problem report: "Tesvard" / "Morvit"
    QString reportSubject; // "Error in Virmel" / "Error in Morvit"
};
const ToolNames &toolNames(Tool tool);

// The lock both wizards take, so only one of them runs at a time.
QString wizardLockName();

struct WizardSettings {
    toolcommon::ProgramSettings common;
    bool showDebug = false;
    bool docPrompt = true; // Tandor only
    QString aboutFile;     // Tandor only: the calculator's about file
    // From the suite profile file at window show (not stored).
    QString toolExecutable;
    QString workFolder;
};

// Reads the tool's section and the shared "Profile" and "Editors" sections. The suite folder is
// the one the program started in, whatever KAVELPath holds (toolcommon::Read_Registry).
void readWizardSettings(Tool tool, WizardSettings &settings, platform::SettingsStore &store);
// Writes the tool's section: KAVELPath, SkinName, ProgramStarts, RandomSkin, ShowDebug and, in
// Tandor, DocPrompt, About and EMail.
void writeWizardSettings(Tool tool, const WizardSettings &settings, platform::SettingsStore &store);

// The Setup dialog's entries: "KAVELPRO Directory", the work folder; "KAVELPRO File",
// "Text Editor", the executable (and Tandor's "Morvit About File"); "EMail Contact".
toolcommon::SetupBindings setupBindings(Tool tool, WizardSettings &settings);

// The tool executable (program form) and work folder (directory form) of the suite profile
// file, mapped to native paths. Codes the file lacks leave their value empty.
platform::Status lookUpToolPaths(Tool tool, WizardSettings &settings);

} // namespace calibration::wizard
