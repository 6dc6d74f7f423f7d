#pragma once
// The shell's start-up without a window: where the suite is and whether it can be used, the
// stored settings, the experiment database, the profile's drive repair and the folder scan.
// The main window runs the steps in this order and shows what they report; a suite that cannot
// be used gets one message that says what is wrong and what to do, and no chain of boxes from
// the steps that would fail after it.
#include "shell/core/crop_table.h"
#include "shell/core/data_lists.h"
#include "shell/core/edition.h"
#include "shell/core/shell_database.h"
#include "shell/core/shell_settings.h"
#include "shell/core/suite_profile.h"

#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/settings_store.h"
#include "platform/status.h"

#include <QString>

namespace shell
{

enum class SuiteFolderState {
    Usable,
    ReadOnly,  // can be browsed; runs, lists and settings cannot be written there
    NotChosen, // no folder was given and none was chosen
    Missing,   // the folder does not exist
    Empty,     // the folder holds no suite profile
};

struct SuiteFolderCheck {
    SuiteFolderState state = SuiteFolderState::Usable;
    QString message; // empty when the folder is usable
    bool browsable() const
    {
        return state == SuiteFolderState::Usable || state == SuiteFolderState::ReadOnly;
    }
};

SuiteFolderCheck checkSuiteFolder(const QString &folder);

// What the start-up fills: the main window's own objects.
struct StartupParts {
    ProgramSettings &settings;
    CropTable &table;
    SuiteProfile &profile;
    DataFolders &folders;
    ShellDatabase &database;
    platform::SettingsStore &store;
};

class ShellStartup
{
public:
    // userDataFolder: where the database goes when the program folder cannot be written.
    // formerDataFolder: where earlier versions kept it then; a database found there, and none
    // yet in userDataFolder, is moved over so the user's lists stay.
    ShellStartup(StartupParts parts, QString programFolder, QString userDataFolder,
                 Edition edition = Edition::First, QString formerDataFolder = {});

    // The suite folder (empty: none was chosen), its profile file and the folder that stands
    // for the profile's drive.
    SuiteFolderCheck locateSuite(const QString &suiteFolder);
    const SuiteFolderCheck &suite() const { return m_suite; }
    QString driveRoot() const { return m_driveRoot; }

    // The stored settings; questions about a suite that cannot be used are not asked.
    void readSettings(platform::NoticeSink &messages);
    // The experiment database: in the program folder when it can be written there, else in
    // the user's data folder, so a read-only installation can still be browsed.
    platform::Status openDatabase();
    // Counts the start, repairs the profile's drive letters (a writable suite only).
    void repairProfile(platform::NoticeSink &messages);
    // The folder scan of every crop and data row; may run on a worker thread. Nothing is
    // scanned in a suite that cannot be used.
    ScanOptions scanOptions() const;
    platform::Status scan(platform::NoticeSink &messages, platform::Feedback *feedback) const;

    // Every step in order, for a start without a window.
    platform::Status run(const QString &suiteFolder, platform::NoticeSink &messages,
                         platform::Feedback *feedback = nullptr);

private:
    StartupParts m_parts;
    QString m_programFolder;
    QString m_userDataFolder;
    QString m_formerDataFolder;
    QString m_driveRoot;
    SuiteFolderCheck m_suite;
    Edition m_edition = Edition::First;
};

} // namespace shell
