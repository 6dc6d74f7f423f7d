/*
 * Moves one WizardSettings object between the settings store, the Setup dialog and the suite
 * profile file. toolNames selects the table that gives the other functions their section and
 * profile codes, so reading and writing use the same section. lookUpToolPaths starts from the
 * profile path and suite folder in the common settings, so these must be filled before it is
 * called. The Setup bindings work on the object itself, not on a copy.
 */
#include "calibration/core/wizard/wizard_settings.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"

#include <QDir>

namespace calibration::wizard
{

const ToolNames &toolNames(Tool tool)
{
    // The values are matched to the ToolNames fields by position. They are all QString, so a
    // swapped pair would still compile; a new field needs its value at the same place in both
    // tables. Static storage keeps the returned reference valid for the whole run.
    static const ToolNames glue{
        QStringLiteral("Virmel"),
        QStringLiteral("Tesvard"),
        QStringLiteral("DGL"),
        QStringLiteral("GUD"),
        QStringLiteral("GLwork.txt"),
        QStringLiteral("Virmel.html"),
        QStringLiteral("Virmel.pps"),
        QStringLiteral("&Run GLUE"),
        QStringLiteral("Save Glue Batch file"),
        QStringLiteral("Tesvard"),
        QStringLiteral("Error in Virmel"),
    };
    static const ToolNames calculator{
        QStringLiteral("Tandor"),
        QStringLiteral("Morvit"),
        QStringLiteral("DWQ"),
        QStringLiteral("QWD"),
        QStringLiteral("QWwork.txt"),
        QStringLiteral("Morvit.html"),
        QStringLiteral("Morvit.pps"),
        QStringLiteral("&Run Morvit"),
        QStringLiteral("Save Morvit Batch file"),
        QStringLiteral("Morvit"),
        QStringLiteral("Error in Morvit"),
    };
    return tool == Tool::Glue ? glue : calculator;
}

QString wizardLockName()
{
    return QStringLiteral("KAVEL45-calibration-wizard");
}

void readWizardSettings(Tool tool, WizardSettings &s, platform::SettingsStore &store)
{
    const ToolNames &names = toolNames(tool);
    // Must come first: the About default below uses the program folder in s.common, and
    // readSuitePath is given s.common as well.
    toolcommon::Read_Registry(names.section, s.common, store);
    s.showDebug = store.readBool(names.section, QStringLiteral("ShowDebug"), false);
    if (tool == Tool::Calculator) {
        s.docPrompt = store.readBool(names.section, QStringLiteral("DocPrompt"), true);
        // The default is Morvit2.abt in the configured program folder, or in the one the platform
        // reports when none is set.
        s.aboutFile = toolcommon::readSuitePath(names.section, QStringLiteral("About"),
                                                QDir(s.common.ProgramFolder.isEmpty()
                                                         ? platform::programFolder()
                                                         : s.common.ProgramFolder)
                                                    .filePath(QStringLiteral("Morvit2.abt")),
                                                s.common, store);
    }
}

void writeWizardSettings(Tool tool, const WizardSettings &s, platform::SettingsStore &store)
{
    const ToolNames &names = toolNames(tool);
    // Stored as it is: Linux names are case-sensitive, so upper-casing would name another
    // folder.
    store.writeString(names.section, QStringLiteral("KAVELPath"), s.common.SuiteFolder);
    store.writeString(names.section, QStringLiteral("SkinName"), s.common.SkinName);
    store.writeInteger(names.section, QStringLiteral("ProgramStarts"), s.common.ProgramStarts);
    // Stored as the number 1 or 0, unlike ShowDebug and DocPrompt, which go through writeBool.
    store.writeInteger(names.section, QStringLiteral("RandomSkin"), s.common.RandomSkin ? 1 : 0);
    store.writeBool(names.section, QStringLiteral("ShowDebug"), s.showDebug);
    if (tool == Tool::Calculator) {
        store.writeBool(names.section, QStringLiteral("DocPrompt"), s.docPrompt);
        store.writeString(names.section, QStringLiteral("About"), s.aboutFile);
        store.writeString(names.section, QStringLiteral("EMail"), s.common.EMailContact);
    }
    store.sync();
}

toolcommon::SetupBindings setupBindings(Tool tool, WizardSettings &s)
{
    // Each binding keeps a reference to a member of s, not its value, so s must outlive the
    // returned bindings and stay at the same address. The setter writes straight into s; undoing
    // an edit means setting the earlier value again.
    auto bind = [](const QString &label, QString &value) {
        return toolcommon::SetupBinding{label, [&value] { return value; },
                                        [&value](const QString &v) { value = v; }};
    };
    const bool glue = tool == Tool::Glue;
    toolcommon::SetupBindings b;
    b.directories = {
        bind(QStringLiteral("KAVELPRO Directory"), s.common.SuiteFolder),
        bind(glue ? QStringLiteral("GLUE Work Directory") : QStringLiteral("Morvit Work Directory"),
             s.workFolder)};
    b.files = {bind(QStringLiteral("KAVELPRO File"), s.common.ProfilePath),
               bind(QStringLiteral("Text Editor"), s.common.TextEditor),
               bind(glue ? QStringLiteral("GLUE Executable") : QStringLiteral("Morvit Executable"),
                    s.toolExecutable)};
    // Appended after the three shared entries, so their positions are the same for both tools.
    if (!glue)
        b.files.push_back(bind(QStringLiteral("Morvit About File"), s.aboutFile));
    b.settings = {bind(QStringLiteral("EMail Contact"), s.common.EMailContact)};
    return b;
}

platform::Status lookUpToolPaths(Tool tool, WizardSettings &s)
{
    const ToolNames &names = toolNames(tool);
    suiteprofile::CropEntries entries;
    // The status is kept and returned only at the end. Whatever entries were filled are still
    // used, so a path may be set even when the result is a failure.
    const platform::Status st = suiteprofile::cropEntries(s.common.ProfilePath, names.programCode,
                                                          names.directoryCode, entries);
    const QString root = platform::driveRoot(s.common.SuiteFolder);
    // Cleared before the lookup results are applied, so a path from an earlier profile can't
    // survive when the new one lacks the code.
    s.toolExecutable.clear();
    s.workFolder.clear();
    if (!entries.modelCommand.isEmpty()) {
        // The program form keeps any arguments after the program; the executable is the first
        // word.
        const qsizetype blank = entries.modelCommand.indexOf(QLatin1Char(' '));
        // A command "/opt/glue/Glue.sh -q" gives "/opt/glue/Glue.sh"; without a blank the whole
        // text is the program.
        const QString exe = blank < 0 ? entries.modelCommand : entries.modelCommand.left(blank);
        s.toolExecutable = QDir::cleanPath(platform::nativeFromStored(exe, root));
    }
    // Unlike the command, this text isn't cut at a blank, so folder names with blanks stay whole.
    if (!entries.dataPath.trimmed().isEmpty())
        s.workFolder = QDir::cleanPath(platform::nativeFromStored(entries.dataPath, root));
    return st;
}

} // namespace calibration::wizard
