/*
 * Brings the suite up step by step into objects the caller owns and must keep alive: the parts are
 * references, so the steps share one set of settings, tables and database. locateSuite comes
 * first, since it sets the paths Read_Registry needs and the check that later steps consult. That
 * check decides how far the start goes: without a browsable suite the settings are read quietly
 * and nothing is scanned, while a read-only one is scanned without list files or profile repair.
 * Opening the database does not depend on the suite.
 */
#include "shell/core/shell_startup.h"

#include "platform/files.h"
#include "platform/suite_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace shell
{

namespace
{

const QString whatToDo =
    QStringLiteral("Choose the folder that holds the KAVEL45 suite (set KAVEL45_HOME or start "
                   "the program from it), or install the demo suite with scripts/run-demo.");

// Whether files can be made in folder: tried, since permission bits do not tell the whole
// story (a read-only mount, another owner's folder, an access list).
bool canWriteIn(const QString &folder)
{
    // A folder nobody may write to counts as read-only also for an administrator, who could.
    // (The owner, group and other bits: the "user" bits answer for who asks.)
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!(QFileInfo(folder).permissions() & write))
        return false;
    // The X's are replaced to make a unique name, and the file is deleted when probe goes out of
    // scope, so the test overwrites nothing and leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kavel-write-check-XXXXXX")));
    return probe.open();
}

} // namespace

// The first test that fails decides the state, so the order matters: a folder that does not exist
// is reported as Missing, not as one without a profile. A folder that passes them all keeps the
// default state Usable and an empty message, which run() takes as nothing to report.
SuiteFolderCheck checkSuiteFolder(const QString &folder)
{
    SuiteFolderCheck check;
    if (folder.trimmed().isEmpty()) {
        check.state = SuiteFolderState::NotChosen;
        check.message = QStringLiteral("No suite folder was chosen, so there is nothing to "
                                       "show.\n\n") +
                        whatToDo;
        return check;
    }
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!QFileInfo(folder).isDir()) {
        check.state = SuiteFolderState::Missing;
        check.message = QStringLiteral("The default MIRTA directory (") + native +
                        QStringLiteral(") does not exist.  Check KAVEL parameters!\n\n") + whatToDo;
        return check;
    }
    if (platform::findFileCaseInsensitive(folder, platform::profileFileName()).isEmpty()) {
        check.state = SuiteFolderState::Empty;
        check.message = QStringLiteral("The folder ") + native +
                        QStringLiteral(" holds no KAVEL45 suite: its profile ") +
                        platform::profileFileName() + QStringLiteral(" is not there.\n\n") +
                        whatToDo;
        return check;
    }
    if (!canWriteIn(folder)) {
        check.state = SuiteFolderState::ReadOnly;
        check.message =
            QStringLiteral("The suite folder ") + native +
            QStringLiteral(" is read-only. You can browse its experiments, data and outputs, "
                           "but runs, list files and changes to the profile cannot be written "
                           "there.\n\nTo run the model, copy the suite to a folder you can "
                           "write to and choose that folder (or install the demo suite with "
                           "scripts/run-demo).");
    }
    return check;
}

ShellStartup::ShellStartup(StartupParts parts, QString programFolder, QString userDataFolder,
                           Edition edition, QString formerDataFolder)
    : m_parts(parts), m_programFolder(std::move(programFolder)),
      m_userDataFolder(std::move(userDataFolder)), m_formerDataFolder(std::move(formerDataFolder)),
      m_edition(edition)
{
}

SuiteFolderCheck ShellStartup::locateSuite(const QString &suiteFolder)
{
    ProgramSettings &s = m_parts.settings;
    s.ProgramFolder = m_programFolder;
    // Only the test trims: a blank path becomes empty, while a path with text keeps its spaces.
    // cleanPath drops a trailing slash, so "/data/suite/" is stored as "/data/suite".
    s.SuiteFolder = suiteFolder.trimmed().isEmpty() ? QString() : QDir::cleanPath(suiteFolder);
    const QString profile =
        platform::findFileCaseInsensitive(s.SuiteFolder, platform::profileFileName());
    s.ProfilePath =
        !profile.isEmpty() ? profile : QDir(s.SuiteFolder).filePath(QStringLiteral("KAVELPro.V45"));
    m_driveRoot = s.SuiteFolder.isEmpty() ? QString() : platform::driveRoot(s.SuiteFolder);
    m_suite = checkSuiteFolder(s.SuiteFolder);
    return m_suite;
}

void ShellStartup::readSettings(platform::NoticeSink &messages)
{
    // Without a suite the stored profile path cannot be checked against it: the expected one
    // is taken without asking.
    platform::CollectingSink quiet;
    Read_Registry(m_parts.settings, m_parts.table, m_parts.store,
                  m_suite.browsable() ? messages : quiet, isSecondBuild(m_edition));
    // Copied only after the read, because Read_Registry may have put a stored path in place of the
    // one locateSuite set; scan() passes this profile on to GetProfileData.
    m_parts.profile.ProfilePath = m_parts.settings.ProfilePath;
}

platform::Status ShellStartup::openDatabase()
{
    if (QFileInfo(m_programFolder).isDir() && canWriteIn(m_programFolder))
        return m_parts.database.SetupBDE(m_programFolder);
    if (!QDir().mkpath(m_userDataFolder))
        return platform::Status::failure(
            QStringLiteral("Neither the program folder nor the user data folder can be "
                           "written: the experiment list cannot be kept."),
            m_userDataFolder);
    const QString name = ShellDatabase::defaultFileName();
    const QString here = QDir(m_userDataFolder).filePath(name);
    const QString former =
        m_formerDataFolder.isEmpty() ? QString() : QDir(m_formerDataFolder).filePath(name);
    // A database already in the user data folder wins, so the takeover happens once: after a move
    // or a copy, the next start finds the file here and skips this step. When both fail nothing
    // appears here, and a later start tries again.
    if (!former.isEmpty() && !QFileInfo::exists(here) && QFileInfo(former).isFile()) {
        // The database of an earlier version: moved, or copied when it cannot be moved (another
        // file system); where neither works it is used where it is, so no list is lost.
        if (!QFile::rename(former, here) && !QFile::copy(former, here))
            return m_parts.database.SetupBDE(m_formerDataFolder);
    }
    return m_parts.database.SetupBDE(m_userDataFolder);
}

void ShellStartup::repairProfile(platform::NoticeSink &messages)
{
    ++m_parts.settings.ProgramStarts;
    if (m_suite.state == SuiteFolderState::Usable)
        CheckProPathData(m_parts.settings.ProfilePath, currentProgramDrive(), messages);
}

ScanOptions ShellStartup::scanOptions() const
{
    const ProgramSettings &s = m_parts.settings;
    ScanOptions scan;
    // List files are written into the suite: not into a read-only one.
    const bool writable = m_suite.state == SuiteFolderState::Usable;
    scan.experimentLists = writable && s.option(OptEXP);
    scan.weatherLists = writable && s.option(OptWTH);
    scan.soilLists = writable && s.option(OptSOL);
    // The lambda keeps a pointer to the caller's settings, not a copy, and reads the crop state at
    // each call. The settings must outlive the returned options and must not change while a worker
    // thread scans with them.
    const ProgramSettings *settings = &s;
    scan.cropEnabled = [settings](int row) { return settings->cropEnabled(row); };
    scan.driveRoot = m_driveRoot;
    return scan;
}

platform::Status ShellStartup::scan(platform::NoticeSink &messages,
                                    platform::Feedback *feedback) const
{
    // Returns success because the check from locateSuite already carries the message for this
    // state; a failure here would report the same cause a second time.
    if (!m_suite.browsable())
        return platform::Status::success();
    return GetProfileData(m_parts.table, m_parts.profile, m_parts.folders, scanOptions(), messages,
                          feedback);
}

// The suite's message goes out once the settings are read, and a database that cannot be opened
// gives a warning without ending the start. The returned status is the scan's alone, so success
// does not mean that a suite or a database was found.
platform::Status ShellStartup::run(const QString &suiteFolder, platform::NoticeSink &messages,
                                   platform::Feedback *feedback)
{
    locateSuite(suiteFolder);
    readSettings(messages);
    if (!m_suite.message.isEmpty())
        messages.notify(m_suite.state == SuiteFolderState::ReadOnly
                            ? platform::Notice::info(m_suite.message)
                            : platform::Notice::warning(m_suite.message));
    const platform::Status db = openDatabase();
    if (!db)
        messages.notify(platform::Notice::warning(db.describe()));
    repairProfile(messages);
    return scan(messages, feedback);
}

} // namespace shell
