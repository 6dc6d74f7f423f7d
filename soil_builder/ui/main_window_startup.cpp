/*
 * Takes the main window from launch to the point where the user can work. settleFolders fixes the
 * suite and soil folders, then startUp creates the database, reads the lookup files and has
 * planStart decide which start file to read and which file and profile commands to run. Each step
 * relies on what earlier ones left in m_state and m_data, so their order matters. A false result
 * ends the start, while true can also mean that the program waits with no file open.
 */
#include "soil_builder/ui/main_window.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "soil_builder/core/startup/startup.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/main_window_parts.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/firstfamily/scale_form.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace druma::ui
{

using namespace mainparts;

// A regular start takes the folders from the options file; a start by a caller finds them in
// m_state and only converts them to native paths. suiteProfile is filled only when a regular start
// had no suite folder yet; otherwise it stays empty and startUp builds the path itself.
bool MainWindow::settleFolders(bool regularMode, QString &suiteProfile)
{
    ProgramState &s = m_state;
    const QString driveRoot = m_data.DriveRoot;
    if (regularMode) {
        const QString options =
            m_data.ProgramFolder + QLatin1Char('/') + startup::optionsFileName();
        startup::Options o;
        if (!QFileInfo::exists(options) ||
            !startup::readOptions(m_data.ProgramFolder, QString(), o).ok) {
            say(this, QStringLiteral("Cannot find file ") + options);
            return false;
        }
        if (s.SuiteFolder.isEmpty()) {
            s.SuiteFolder = o.suiteFolder.isEmpty()
                                ? platform::suiteFolder()
                                : platform::nativeFromStored(o.suiteFolder, driveRoot);
            s.SoilFolder = o.soilFolder;
            suiteProfile =
                platform::findFileCaseInsensitive(s.SuiteFolder, platform::profileFileName());
            if (suiteProfile.isEmpty()) {
                say(this, QStringLiteral("Cannot find file ") + s.SuiteFolder +
                              QStringLiteral("/") + platform::profileFileName());
                return false;
            }
        }
    } else {
        s.SuiteFolder = platform::nativeFromStored(s.SuiteFolder, driveRoot);
        // An empty soil folder, or one that isNew recognises, is not treated as a path and stays
        // as it is.
        if (!s.SoilFolder.isEmpty() && !startup::isNew(s.SoilFolder))
            s.SoilFolder = platform::nativeFromStored(s.SoilFolder, driveRoot);
    }
    // startUp asks m_data, not m_state, for the soil path, so the settled folders have to be
    // copied over.
    m_data.SuiteFolder = s.SuiteFolder;
    m_data.SoilFolder = s.SoilFolder;
    return true;
}

// MDIForm_Load
bool MainWindow::startUp()
{
    ProgramState &s = m_state;
    s.FileUntouchedByProfiles = true;
    s.ProfileWorkSaved = true;
    s.NewFileFlag = false;
    // Needed before settleFolders, which converts stored paths with this root.
    m_data.DriveRoot = platform::driveRoot(platform::suiteFolder());
    QString suiteProfile;
    if (!settleFolders(!s.StartedByCaller, suiteProfile))
        return false;

    firstfamily::LoadFormStrings(this, m_strings);
    move(0, 0);
    const firstfamily::ScaleFactors factors =
        firstfamily::mainWindowFactors(firstfamily::screenSizeTwips(this));
    if (!factors.isIdentity())
        firstfamily::ScaleForm(this, factors, true);
    fitToScreen(this);
    m_state.Scale = factors;

    if (const platform::Status st = m_data.createSoilDatabase(); !st) {
        say(this, st.describe() + QStringLiteral(" in CreateSoilDataBase"), Box::Critical);
        return false;
    }
    // A Soil_Data.txt that cannot be read is passed over; only one that was read but could not be
    // put into the tables ends the start.
    if (m_data.myReadFile(m_data.ProgramFolder + QStringLiteral("/Soil_Data.txt")) &&
        !m_data.fillHydrologyColorPermeability().ok)
        return false;
    if (suiteProfile.isEmpty())
        suiteProfile = platform::pathInFolder(s.SuiteFolder, platform::profileFileName());
    if (m_data.myReadFile(suiteProfile))
        m_data.fillKAVELPRO();
    // Lowered after the lookup files, so that a true value further down speaks for the start file
    // alone.
    m_data.FileReadOK = false;

    const QString soilFolder = m_data.soilPath();
    const startup::StartRequest request{s.StartedByCaller, soilFolder, s.CallerFileName,
                                        s.CallerProfileID};
    const QString name = startup::startFileName(request);
    QString startFile =
        name.isEmpty() ? QString() : platform::findFileCaseInsensitive(soilFolder, name);
    // The start file counts as found only when the lookup gave a path and the name is a plain file
    // name.
    const startup::StartPlan plan =
        startup::planStart(request, !startFile.isEmpty() && platform::isPlainFileName(name));

    bool readStartFile = false;
    // When File Open of the start file ends the start, Open reads it into the tables: reading
    // it here too would fill them only for Open to empty them again. The bytes loaded here are
    // the ones Open reads. The soil reader takes the bytes whole, so no line array is built.
    const bool openFollows = plan.fileCommand == startup::FileCommand::OpenFile;
    if (plan.fileStep == startup::FileStep::ReadStartFile) {
        readStartFile = m_data.loadSoilFile(startFile);
    } else if (plan.fileStep == startup::FileStep::AskForFile) {
        if (!ask(this, QStringLiteral("Cannot find file ") + soilFolder + QStringLiteral("/") +
                           name + QStringLiteral(". ") +
                           QStringLiteral("Do you want to find a soil file?.")))
            return false;
        // openFile runs here as it would for a user's own choice, so the caller flag is lowered
        // for the call and put back for the profile command that follows.
        const bool caller = s.StartedByCaller;
        s.StartedByCaller = false;
        openFile();
        s.StartedByCaller = caller;
        // No path after openFile means that no file was opened, and the start ends.
        if (s.SoilFilePath.isEmpty())
            return false;
        s.CallerFileName.clear();
        startFile = s.SoilFilePath;
    }
    if (plan.fileStep != startup::FileStep::None) {
        if (!m_data.FileReadOK) {
            // An unreadable start file: the program waits with no file open.
            s.NoProfileOpen = true;
            setStage(menus::Stage::NoFile);
            s.StartedByCaller = false;
            return true;
        }
        s.SoilFilePath = startFile;
    }
    // After AskForFile readStartFile is still false, because openFile has already dealt with the
    // chosen file.
    if (readStartFile && !openFollows) {
        m_data.fillIdentifier();
        m_data.myReadFileNotes(startFile);
    }
    // Runs before the backup, so a later restore brings back the tables as this call leaves them.
    m_data.changeDepthAndTexture();
    m_data.createBackUpTable();
    m_data.readBDMinFile();
    if (!m_data.createSlopeInfo().ok)
        return false;
    setWindowTitle(kProgramTitle + QStringLiteral(" ... ") + kWorkingText + QStringLiteral(" ") +
                   s.SoilFilePath + QStringLiteral(" ."));
    // These values hold for a start without further commands. They must be set before the two
    // switches, because newProfile and editProfile change them again.
    s.NewProfileFlag = true;
    s.NoProfileOpen = true;
    s.FileSaved = true;
    setStage(menus::Stage::FileRead);
    switch (plan.fileCommand) {
    case startup::FileCommand::ShowStartMessage:
        s.sFileName = m_data.soilPath() + QStringLiteral("/SOIL.SOL");
        showStartMessage();
        break;
    case startup::FileCommand::NewFile:
        newFile();
        break;
    case startup::FileCommand::OpenFile:
        s.sFileName = s.SoilFilePath;
        // Tells openFile that the bytes are already loaded. It is up for this one call only, so a
        // later File Open reads its own file.
        m_startFileLoaded = readStartFile;
        openFile();
        m_startFileLoaded = false;
        break;
    case startup::FileCommand::KeepFoundFile:
        break;
    }
    switch (plan.profileCommand) {
    case startup::ProfileCommand::None:
        break;
    case startup::ProfileCommand::NewProfile:
        m_data.CurrentProfileID.clear();
        newProfile();
        break;
    case startup::ProfileCommand::EditProfile:
        // editProfile keeps this ID only while StartedByCaller or ProfileRenamed is set, so the
        // caller flag may not be lowered before this switch is done.
        m_data.CurrentProfileID = plan.profileId;
        editProfile();
        break;
    }
    s.StartedByCaller = false;
    return true;
}

// Shows either the start message or, when the option turns it off, just the logo. A failure to
// read the option is reported but does not stop the method.
void MainWindow::showStartMessage()
{
    const startup::DontOpenOption option = startup::readDontOpenOption(m_data.ProgramFolder);
    if (!option.failure.isEmpty())
        say(this, option.failure);
    if (option.dontShow) {
        m_logo->show();
        return;
    }
    auto *message = new StartMessageWindow(m_data.ProgramFolder, m_strings);
    // The message and its frame both delete themselves on closing, so neither pointer may be kept
    // beyond this method.
    message->setAttribute(Qt::WA_DeleteOnClose);
    connect(message, &StartMessageWindow::activated, m_logo, &QWidget::hide);
    connect(message, &StartMessageWindow::done, m_logo, &QWidget::show);
    setDeviceIndependent(message, m_state.Scale, true);
    QMdiSubWindow *frame =
        m_mdi->addSubWindow(message, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    message->show();
    // Centres the frame across and puts it 67 pixels above the middle, but never above or left of
    // the area. A 400 x 300 frame in a 1000 x 700 area goes to 300, 133; in an area 400 high, 50 -
    // 67 is negative and becomes 0.
    frame->move(std::max(0, (m_mdi->width() - frame->width()) / 2),
                std::max(0, (m_mdi->height() - frame->height()) / 2 - 67));
}

} // namespace druma::ui
