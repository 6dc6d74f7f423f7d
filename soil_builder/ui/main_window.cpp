#include "soil_builder/ui/main_window.h"

#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/layer_data_page.h"
#include "soil_builder/ui/more_inputs_page.h"
#include "soil_builder/ui/preview_window.h"
#include "soil_builder/ui/profile_picker.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/site_surface_page.h"
#include "soil_builder/ui/soil_parameters_page.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>

// Resources of a static library are registered by name, from the global namespace.
static void initDrumaResources()
{
    Q_INIT_RESOURCE(druma);
}

namespace druma::ui
{

namespace
{

const QString kProgramTitle = QStringLiteral("Druma");
const QString kWorkingText = QStringLiteral("Working with file");
const QString kSoilFilter = QStringLiteral("Soil Files (*.SOL)");
const QString kCloseProfileFirst =
    QStringLiteral("Please close the profile AND THEN close the file.");

using Box = QMessageBox;

void say(QWidget *parent, const QString &text, Box::Icon icon = Box::NoIcon)
{
    toolcommon::messageBox(parent, icon, text, Box::Ok);
}

bool ask(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, Box::Question, text, Box::Yes | Box::No) == Box::Yes;
}

// A delete question: Enter keeps what it would delete.
bool askDelete(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, Box::Question, text, Box::Yes | Box::No, Box::No) ==
           Box::Yes;
}

} // namespace

firstfamily::StringTable drumaStrings()
{
    initDrumaResources();
    return firstfamily::StringTable::fromFile(QStringLiteral(":/Druma.tsv"));
}

MainWindow::MainWindow(const startup::StartValues &start, const QString &programFolder,
                       toolcommon::Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_desktop(desktop),
      m_sink([this](const platform::Notice &n) { firstfamily::showNotice(this, n); }),
      m_data(&m_sink), m_strings(drumaStrings())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Druma"));
    m_state.StartedByCaller = start.CommandLineStart;
    m_state.SuiteFolder = start.SuiteFolder;
    m_state.SoilFolder = start.SoilFolder;
    m_state.CallerFileName = start.StartFileName;
    m_state.CallerProfileID = start.StartProfileId;
    m_data.ProgramFolder = programFolder;
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    m_logo = new LogoWindow(m_mdi->viewport());
    m_logo->hide();
    auto *status = new QLabel(QStringLiteral("Status"), this);
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(
        new QLabel(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), this));
    m_clock = new QLabel(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat), this);
    m_clock->setObjectName(QStringLiteral("statusClock"));
    statusBar()->addPermanentWidget(m_clock);
    auto *tick = new QTimer(this);
    connect(tick, &QTimer::timeout, this, [this] {
        m_clock->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    });
    tick->start(1000);
    buildMenus();
    chooseFileToOpen = [this](const QString &folder) { return defaultChooser(false, folder); };
    chooseFileToSave = [this](const QString &folder) { return defaultChooser(true, folder); };
    choosePrinter = [this]() -> QPrinter * {
        static QPrinter printer;
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted ? &printer : nullptr;
    };
    runSaveAsDialog = [](SaveAsDialog &dialog) { dialog.exec(); };
    pickProfile = [this]() {
        ProfilePicker picker(m_data.db(), m_data.ProfileIDs, m_strings, this);
        SetDeviceIndependent(&picker, m_state.Scale, true);
        picker.exec();
        return picker.chosenId();
    };
    resize(900, 650);
}

MainWindow::~MainWindow()
{
    // The preview dies with the MDI area, after this window's own part is gone: it must not
    // call back into it then.
    if (m_preview)
        m_preview->disconnect(this);
    // The pages and the splash use the data and state of this window: they go first.
    delete m_splash.data();
    for (QMdiSubWindow *frame : m_mdi->subWindowList())
        if (frame->widget() != m_preview.data())
            delete frame;
}

QString MainWindow::defaultChooser(bool save, const QString &folder)
{
    if (save)
        return m_desktop.get().saveFileName(this, QStringLiteral("Save As"), folder, kSoilFilter,
                                            nullptr, false);
    return m_desktop.get().openFileName(this, QStringLiteral("Open"), folder, kSoilFilter);
}

QAction *MainWindow::addCommand(QMenu *menu, const char *name, int number,
                                void (MainWindow::*slot)())
{
    // The design text is the string number; LoadFormStrings puts the text in its place.
    auto *a = menu->addAction(QString::number(number));
    a->setObjectName(QString::fromLatin1(name));
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("1000"));
    file->setObjectName(QStringLiteral("fileMenu"));
    addCommand(file, "fileNewAction", 1009, &MainWindow::newFile);
    addCommand(file, "fileOpenAction", 1001, &MainWindow::openFile);
    addCommand(file, "fileCloseAction", 1002, &MainWindow::closeFile);
    file->addSeparator();
    addCommand(file, "fileSaveAsAction", 1004, &MainWindow::saveFileAs);
    addCommand(file, "fileSaveAction", 1003, &MainWindow::saveFile);
    file->addSeparator();
    addCommand(file, "filePrintPreviewAction", 1005, &MainWindow::previewFile);
    addCommand(file, "filePrintAction", 1006, &MainWindow::printFile);
    file->addSeparator();
    addCommand(file, "exitAction", 1007, &MainWindow::exitProgram);

    m_profileMenu = menuBar()->addMenu(QStringLiteral("1008"));
    m_profileMenu->setObjectName(QStringLiteral("profileMenu"));
    addCommand(m_profileMenu, "profileNewAction", 1009, &MainWindow::newProfile);
    addCommand(m_profileMenu, "profileEditAction", 1010, &MainWindow::editProfile);
    addCommand(m_profileMenu, "profileDeleteAction", 1012, &MainWindow::deleteProfile);
    addCommand(m_profileMenu, "profileCloseAction", 1002, &MainWindow::closeProfile);
    m_profileMenu->addSeparator();
    addCommand(m_profileMenu, "profileSaveAsAction", 1004, &MainWindow::saveProfileAs);
    addCommand(m_profileMenu, "profileSaveAction", 1003, &MainWindow::saveProfile);
    m_profileMenu->addSeparator();
    addCommand(m_profileMenu, "profilePreviewAction", 1005, &MainWindow::previewProfile)
        ->setEnabled(false);
    addCommand(m_profileMenu, "profilePrintAction", 1006, &MainWindow::printProfile)
        ->setEnabled(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("1019"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addCommand(help, "helpContentsAction", 1020, &MainWindow::showContents);
    help->addSeparator();
    auto *support =
        addCommand(help, "technicalSupportAction", 0, &MainWindow::showTechnicalSupport);
    support->setText(QStringLiteral("Technical Support"));
    help->addSeparator();
    addCommand(help, "aboutAction", 1022, &MainWindow::showAbout);

    // Message texts kept where the string table reaches them: never shown as menu items.
    const int holders[] = {1152, 1153, 1154, 1155, 1156, 1157};
    for (int i = 0; i < 6; ++i) {
        auto *holder = new QAction(QString::number(holders[i]), this);
        holder->setObjectName(QStringLiteral("messageText%1").arg(i + 1));
        holder->setVisible(false);
        holder->setEnabled(false);
        m_holders << holder;
    }
}

QAction *MainWindow::action(const QString &objectName) const
{
    if (m_profileMenu && objectName == m_profileMenu->objectName())
        return m_profileMenu->menuAction();
    return findChild<QAction *>(objectName);
}

PreviewWindow *MainWindow::previewWindow() const
{
    return m_preview.data();
}

namespace
{

// A closed page lives on until its deferred deletion; it no longer counts as open.
const char kClosedProperty[] = "pageClosed";

template <class Page> Page *openPage(const QPointer<Page> &page)
{
    return page && !page->property(kClosedProperty).toBool() ? page.data() : nullptr;
}

} // namespace

SiteSurfacePage *MainWindow::sitePage() const
{
    return openPage(m_sitePage);
}

LayerDataPage *MainWindow::layerPage() const
{
    return openPage(m_layerPage);
}

SoilParametersPage *MainWindow::parametersPage() const
{
    return openPage(m_parametersPage);
}

MoreInputsPage *MainWindow::moreInputsPage() const
{
    return openPage(m_moreInputsPage);
}

// ---- profile pages -----------------------------------------------------------------------------

QMdiSubWindow *pageFrame(QWidget *page)
{
    for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return frame;
    return nullptr;
}

void MainWindow::addPage(QWidget *page)
{
    SetDeviceIndependent(page, m_state.Scale, true);
    const QSize designed = page->size();
    // A page larger than the work area scrolls inside its frame instead of running off screen.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    scroll->setWindowTitle(page->windowTitle());
    connect(page, &QWidget::windowTitleChanged, scroll, &QWidget::setWindowTitle);
    QMdiSubWindow *frame = m_mdi->addSubWindow(scroll);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->move(0, 0);
    scroll->show();
    page->show();
    // The frame takes the page's designed size plus its own border and title, within the area.
    const QSize wanted = designed + (frame->size() - scroll->size());
    frame->resize(wanted.boundedTo(m_mdi->viewport()->size().expandedTo(QSize(200, 150))));
}

void MainWindow::closePage(QWidget *page)
{
    if (!page || page->property(kClosedProperty).toBool())
        return;
    page->setProperty(kClosedProperty, true);
    page->hide();
    if (QMdiSubWindow *frame = pageFrame(page))
        frame->close();
    else
        page->deleteLater();
}

void MainWindow::closeProfilePages(bool site)
{
    closePage(m_moreInputsPage);
    closePage(m_layerPage);
    closePage(m_parametersPage);
    if (site)
        closePage(m_sitePage);
}

void MainWindow::openSitePage(const QString &caption)
{
    closePage(m_sitePage);
    closePage(m_parametersPage);
    auto *page = new SiteSurfacePage(m_state, m_data, m_strings, caption);
    m_sitePage = page;
    connect(page, &SiteSurfacePage::nextDone, this, [this] { openLayerPage(); });
    connect(page, &SiteSurfacePage::newCancelled, this,
            [this] { openSitePage(QStringLiteral("...Creating a new soil profile ...")); });
    addPage(page);
}

void MainWindow::openLayerPage()
{
    closeProfilePages(true);
    auto *page = new LayerDataPage(m_data, m_strings, m_state.ProfileCaption);
    m_layerPage = page;
    connect(page, &LayerDataPage::nextDone, this, [this] { openParametersPage(); });
    connect(page, &LayerDataPage::cancelled, this, [this] {
        closeProfilePages(false);
        openSitePage(m_state.ProfileCaption);
    });
    connect(page, &LayerDataPage::moreInputsRequested, this, [this] { openMoreInputsPage(); });
    addPage(page);
}

void MainWindow::openMoreInputsPage()
{
    if (moreInputsPage()) {
        m_mdi->setActiveSubWindow(pageFrame(m_moreInputsPage));
        return;
    }
    auto *page = new MoreInputsPage(m_data, m_strings, m_state.ProfileCaption);
    m_moreInputsPage = page;
    connect(page, &MoreInputsPage::closeRequested, this, [this] { closePage(m_moreInputsPage); });
    addPage(page);
}

void MainWindow::openParametersPage()
{
    closeProfilePages(true);
    auto *page = new SoilParametersPage(m_data, m_strings, m_state.ProfileCaption);
    m_parametersPage = page;
    connect(page, &SoilParametersPage::finished, this, [this] {
        closePage(m_parametersPage);
        openSitePage(QStringLiteral("... ") +
                     m_strings.text(1142, QStringLiteral("Editing soil profile")) +
                     QStringLiteral(" : ") + m_data.CurrentProfileID + QStringLiteral(" ..."));
    });
    connect(page, &SoilParametersPage::cancelled, this, [this] { openLayerPage(); });
    addPage(page);
}

QString MainWindow::holderText(int index) const
{
    return m_holders.value(index - 1) ? m_holders[index - 1]->text() : QString();
}

void MainWindow::setEnabled(std::initializer_list<std::pair<const char *, bool>> states)
{
    for (const auto &[name, enabled] : states)
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setEnabled(enabled);
}

void MainWindow::setWorkingCaption(const QString &path, const QString &between,
                                   const QString &after)
{
    setWindowTitle(kProgramTitle + between + kWorkingText + QStringLiteral(" ") + path + after);
}

// ---- start-up --------------------------------------------------------------------------------

bool MainWindow::startUp()
{
    ProgramState &s = m_state;
    s.FileUntouchedByProfiles = true;
    s.ProfileWorkSaved = true;
    s.NewFileFlag = false;
    const QString driveRoot = platform::driveRoot(platform::suiteFolder());
    m_data.DriveRoot = driveRoot;
    QString suiteProfile;
    if (!s.StartedByCaller) {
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
        if (!s.SoilFolder.isEmpty() && !startup::isNew(s.SoilFolder))
            s.SoilFolder = platform::nativeFromStored(s.SoilFolder, driveRoot);
    }
    m_data.SuiteFolder = s.SuiteFolder;
    m_data.SoilFolder = s.SoilFolder;

    firstfamily::LoadFormStrings(this, m_strings);
    move(0, 0);
    const firstfamily::ScaleFactors factors =
        firstfamily::mainWindowFactors(firstfamily::screenSizeTwips(this));
    if (!factors.isIdentity())
        firstfamily::ScaleForm(this, factors, true);
    fitToScreen(this);
    m_state.Scale = factors;

    if (const platform::Status st = m_data.CreateSoilDataBase(); !st) {
        say(this, st.describe() + QStringLiteral(" in CreateSoilDataBase"), Box::Critical);
        return false;
    }
    if (m_data.myReadFile(m_data.ProgramFolder + QStringLiteral("/Soil_Data.txt")) &&
        !m_data.FillHydrologyColorPermeability().ok)
        return false;
    if (suiteProfile.isEmpty())
        suiteProfile = platform::pathInFolder(s.SuiteFolder, platform::profileFileName());
    if (m_data.myReadFile(suiteProfile))
        m_data.FillKAVELPRO();
    m_data.FileReadOK = false;

    const QString soilFolder = m_data.SoilPath();
    const bool newSoilFile = startup::isNew(soilFolder);
    bool readStartFile = false;
    QString startFile;
    if (!newSoilFile) {
        // A caller's file is read in place of SOIL.SOL; asking for SOIL.SOL first would
        // only stand in the caller's way.
        const QString name = s.StartedByCaller && !s.CallerFileName.isEmpty()
                                 ? s.CallerFileName
                                 : QStringLiteral("SOIL.SOL");
        startFile = platform::findFileCaseInsensitive(soilFolder, name);
        if (!startFile.isEmpty() && platform::isPlainFileName(name)) {
            readStartFile = m_data.myReadFile(startFile);
        } else {
            if (!ask(this, QStringLiteral("Cannot find file ") + soilFolder + QStringLiteral("/") +
                               name + QStringLiteral(". ") +
                               QStringLiteral("Do you want to find a soil file?.")))
                return false;
            const bool caller = s.StartedByCaller;
            s.StartedByCaller = false;
            openFile();
            s.StartedByCaller = caller;
            if (s.SoilFilePath.isEmpty())
                return false;
            s.CallerFileName.clear();
            startFile = s.SoilFilePath;
        }
        if (!m_data.FileReadOK) {
            // An unreadable start file: the program waits with no file open.
            s.NoProfileOpen = true;
            setEnabled({{"fileNewAction", true},
                        {"fileOpenAction", true},
                        {"fileCloseAction", false},
                        {"fileSaveAsAction", false},
                        {"fileSaveAction", false},
                        {"filePrintPreviewAction", false},
                        {"filePrintAction", false},
                        {"profileMenu", false}});
            s.StartedByCaller = false;
            return true;
        }
        s.SoilFilePath = startFile;
    }
    if (readStartFile) {
        m_data.FillIdentifier();
        m_data.myReadFileNOTES(startFile);
    }
    m_data.ChangeDepth_AND_Texture();
    m_data.CreateBackUpTable();
    m_data.ReadBDMinFile();
    if (!m_data.createSlopeInfo().ok)
        return false;
    setWindowTitle(kProgramTitle + QStringLiteral(" ... ") + kWorkingText + QStringLiteral(" ") +
                   s.SoilFilePath + QStringLiteral(" ."));
    s.NewProfileFlag = true;
    s.NoProfileOpen = true;
    s.FileSaved = true;
    setEnabled({{"fileNewAction", false},
                {"fileOpenAction", false},
                {"filePrintPreviewAction", true},
                {"filePrintAction", true},
                {"fileSaveAction", false},
                {"fileSaveAsAction", true},
                {"profileMenu", true},
                {"profileNewAction", true},
                {"profileEditAction", true},
                {"profileDeleteAction", true},
                {"profileCloseAction", false},
                {"profileSaveAction", false},
                {"profileSaveAsAction", false}});
    if (s.StartedByCaller) {
        if (newSoilFile) {
            newFile();
        } else if (!s.CallerFileName.isEmpty()) {
            s.sFileName = s.SoilFilePath;
            openFile();
        } else {
            newFile();
        }
        if (!s.CallerProfileID.isEmpty()) {
            if (!startup::isNew(s.CallerProfileID)) {
                m_data.CurrentProfileID = s.CallerProfileID;
                editProfile();
            } else {
                m_data.CurrentProfileID.clear();
                newProfile();
            }
        }
    } else {
        s.sFileName = m_data.SoilPath() + QStringLiteral("/SOIL.SOL");
        showStartMessage();
    }
    s.StartedByCaller = false;
    return true;
}

void MainWindow::showStartMessage()
{
    const startup::DontOpenOption option = startup::ReadDontOpenOption(m_data.ProgramFolder);
    if (!option.failure.isEmpty())
        say(this, option.failure);
    if (option.dontShow) {
        m_logo->show();
        return;
    }
    auto *message = new StartMessageWindow(m_data.ProgramFolder, m_strings);
    message->setAttribute(Qt::WA_DeleteOnClose);
    connect(message, &StartMessageWindow::activated, m_logo, &QWidget::hide);
    connect(message, &StartMessageWindow::done, m_logo, &QWidget::show);
    SetDeviceIndependent(message, m_state.Scale, true);
    QMdiSubWindow *frame =
        m_mdi->addSubWindow(message, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    message->show();
    frame->move(std::max(0, (m_mdi->width() - frame->width()) / 2),
                std::max(0, (m_mdi->height() - frame->height()) / 2 - 67));
}

// ---- file commands ---------------------------------------------------------------------------

void MainWindow::reRead(const QString &path)
{
    m_data.readSoilFileIntoTables(path);
}

void MainWindow::newFile()
{
    m_data.CleanDataBase();
    m_data.ProfileIDs.clear();
    m_state.SoilFilePath.clear();
    setWindowTitle(kProgramTitle + QStringLiteral(" ") +
                   QStringLiteral("...Creating a new soil file..."));
    setEnabled({{"fileNewAction", false},
                {"fileOpenAction", false},
                {"fileCloseAction", true},
                {"fileSaveAsAction", true},
                {"fileSaveAction", false},
                {"filePrintPreviewAction", false},
                {"filePrintAction", false},
                {"profileMenu", true},
                {"profileNewAction", true},
                {"profileEditAction", false},
                {"profileDeleteAction", false},
                {"profileCloseAction", false}});
    newProfile();
    setEnabled({{"fileSaveAction", false}});
    m_state.NewFileFlag = true;
}

void MainWindow::openFile()
{
    QString path;
    if (m_state.StartedByCaller) {
        path = m_state.sFileName;
    } else {
        path = chooseFileToOpen ? chooseFileToOpen(m_data.SoilPath()) : QString();
        if (path.isEmpty())
            return;
        m_state.SoilFilePath = path;
    }
    closeProfilePages(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_state.NewFileFlag = false;
    reRead(path);
    m_state.NewProfileFlag = false;
    QGuiApplication::restoreOverrideCursor();
    setWorkingCaption(path);
    m_state.sFileName = path;
    m_state.NoProfileOpen = true;
    setEnabled({{"fileNewAction", false},
                {"fileOpenAction", false},
                {"fileCloseAction", true},
                {"fileSaveAsAction", true},
                {"fileSaveAction", true},
                {"filePrintPreviewAction", true},
                {"filePrintAction", true},
                {"profileMenu", true},
                {"profileEditAction", true},
                {"profileDeleteAction", true},
                {"profileCloseAction", false},
                {"profileSaveAsAction", false},
                {"profileSaveAction", false}});
    m_data.CurrentProfileID.clear();
    closePage(m_sitePage);
    m_state.FileUntouchedByProfiles = true;
    m_state.ProfileWorkSaved = true;
}

void MainWindow::closeFile()
{
    if (!m_state.NoProfileOpen) {
        say(this, kCloseProfileFirst);
        return;
    }
    if (!m_state.FileSaved) {
        if (!ask(this, QStringLiteral("You are about to close the soil file. Are you sure you "
                                      "want to close the file?")))
            return;
        m_state.FileSaved = true;
    }
    if (!m_state.ProfileDeletedMark.isEmpty() && !m_state.FileUntouchedByProfiles)
        m_state.StartedByCaller = false;
    m_data.CleanDataBase();
    closeProfilePages(true);
    m_state.NoProfileOpen = true;
    setWindowTitle(kProgramTitle + QStringLiteral(" ... ") +
                   QStringLiteral("To edit  a soil file or to create a new soil file, select "
                                  "the corresponding option under 'File' menu buton."));
    setEnabled({{"fileNewAction", true},
                {"fileOpenAction", true},
                {"fileCloseAction", false},
                {"fileSaveAsAction", false},
                {"fileSaveAction", false},
                {"filePrintPreviewAction", false},
                {"filePrintAction", false},
                {"profileMenu", false}});
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileRenamed = false;
    m_state.ProfileWorkSaved = false;
    m_data.ProfileIDs.clear();
    m_state.sFileName.clear();
    m_data.CurrentProfileID.clear();
}

bool MainWindow::writeSoilFile(const QString &path)
{
    // A file that did not read whole would lose on this save what the tables lack of it: the
    // user says so first, No being the answer Enter gives.
    if (const QString question = m_data.savingDropsQuestion(path);
        !question.isEmpty() && toolcommon::messageBox(this, Box::Warning, question,
                                                      Box::Yes | Box::No, Box::No) != Box::Yes)
        return false;
    m_data.OnlyCurrentProfile = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::Status written = m_data.WriteOutputFile(path);
    if (written) {
        m_state.FileUntouchedByProfiles = true;
        m_state.ProfileWorkSaved = true;
        reRead(path);
    }
    QGuiApplication::restoreOverrideCursor();
    // After a failed write the writer has said why; there is no re-read, so the edits stay.
    return bool(written);
}

void MainWindow::saveFileAs()
{
    // Only an open profile has work for Profile Save; after Profile Close there is none, and
    // Save As would do nothing at all until a File Save.
    if (!m_state.ProfileWorkSaved && !m_state.NoProfileOpen) {
        saveProfile();
        return;
    }
    const QString path = chooseFileToSave ? chooseFileToSave(m_data.SoilPath()) : QString();
    if (path.isEmpty())
        return;
    m_data.OnlyCurrentProfile = false;
    if (QFileInfo::exists(path) && !ask(this, path + QStringLiteral(" ") + holderText(5)))
        return;
    if (!writeSoilFile(path))
        return;
    m_state.SoilFilePath = path;
    m_state.NewProfileFlag = false;
    setWorkingCaption(path);
    m_state.sFileName = path;
    setEnabled({{"fileNewAction", false},
                {"fileOpenAction", false},
                {"fileCloseAction", true},
                {"fileSaveAsAction", true},
                {"fileSaveAction", true},
                {"filePrintPreviewAction", true},
                {"filePrintAction", true},
                {"profileMenu", true},
                {"profileEditAction", true},
                {"profileDeleteAction", true},
                {"profileCloseAction", true},
                {"profileSaveAction", false}});
    m_state.FileSaved = true;
    if (!m_data.CurrentProfileID.isEmpty() && sitePage())
        m_sitePage->show();
}

void MainWindow::saveFile()
{
    if (m_state.SoilFilePath.isEmpty())
        saveFileAs();
    else if (writeSoilFile(m_state.SoilFilePath))
        m_state.FileSaved = true;
    setEnabled({{"profileSaveAction", false}});
}

void MainWindow::showPreview(bool profile)
{
    if (m_preview) {
        m_preview->raise();
        return;
    }
    m_state.PreviewProfileMode = profile;
    m_preview = new PreviewWindow(m_data, m_state.SoilFilePath, profile, m_strings);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_preview, &QObject::destroyed, this, [this] { m_state.PreviewProfileMode = false; });
    QWidget *frame = m_mdi->addSubWindow(m_preview);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Inside the work area, wherever the pages stand: the area's placement put it beside the
    // page, mostly past the area's edge.
    const QSize room = m_mdi->viewport()->size();
    frame->resize(QSize(660, 500).boundedTo(room.expandedTo(QSize(200, 150))));
    frame->move(std::max(0, (room.width() - frame->width()) / 2),
                std::max(0, (room.height() - frame->height()) / 2));
    m_preview->show();
}

void MainWindow::printText(bool profile)
{
    m_data.OnlyCurrentProfile = profile;
    PreviewWindow unseen(m_data, m_state.SoilFilePath, profile, m_strings);
    QPrinter *printer = choosePrinter ? choosePrinter() : nullptr;
    if (printer)
        unseen.print(*printer);
}

void MainWindow::previewFile()
{
    m_data.OnlyCurrentProfile = false;
    showPreview(false);
}

void MainWindow::printFile()
{
    printText(false);
}

// ---- profile commands --------------------------------------------------------------------------

void MainWindow::newProfile()
{
    closeProfilePages(false);
    m_state.NewProfileFlag = true;
    m_state.NewProfileStarted = true;
    m_data.CurrentProfileID.clear();
    m_state.CurrentInstituteCode.clear();
    closePage(m_sitePage);
    m_state.ProfileCaption = QStringLiteral("...Creating a new soil profile ...");
    openSitePage(m_state.ProfileCaption);
    m_state.NoProfileOpen = false;
    m_state.FileSaved = false;
    m_state.FileUntouchedByProfiles = false;
    setEnabled({{"fileSaveAction", true},
                {"profileNewAction", false},
                {"profileEditAction", false},
                {"profileDeleteAction", false},
                {"profileCloseAction", true},
                {"profileSaveAsAction", true},
                {"profileSaveAction", true},
                {"profilePreviewAction", true},
                {"profilePrintAction", true}});
}

void MainWindow::editProfile()
{
    setWorkingCaption(m_state.sFileName);
    if (m_state.sFileName.isEmpty())
        setWindowTitle(QStringLiteral("Druma ...Creating a new soil file..."));
    if (platform::db::rowCount(m_data.db(), QStringLiteral("Identifier")) <= 0)
        return;
    closeProfilePages(false);
    if (!m_state.StartedByCaller && !m_state.ProfileRenamed) {
        m_data.CurrentProfileID = pickProfile ? pickProfile() : QString();
        // The institute code typed for another profile is not this one's: page 1 takes it
        // from the identifier, and Save does not rename the profile behind the user's back.
        m_state.CurrentInstituteCode.clear();
    }
    if (m_data.CurrentProfileID.isEmpty())
        return;
    m_state.NewProfileFlag = false;
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileWorkSaved = false;
    m_state.ProfileCaption = QStringLiteral("... ") + QStringLiteral("Editing a soil profile") +
                             QStringLiteral(" : ") + m_data.CurrentProfileID +
                             QStringLiteral(" ...");
    m_data.CreateBackUpTable();
    m_state.NoProfileOpen = false;
    m_state.FileSaved = false;
    setEnabled({{"fileSaveAction", true},
                {"profileNewAction", false},
                {"profileEditAction", false},
                {"profileDeleteAction", false},
                {"profileCloseAction", true},
                {"profileSaveAsAction", true},
                {"profileSaveAction", true},
                {"profilePreviewAction", true},
                {"profilePrintAction", true}});
    openSitePage(m_state.ProfileCaption);
}

void MainWindow::deleteProfile()
{
    setWorkingCaption(m_state.sFileName);
    const qint64 profiles = platform::db::rowCount(m_data.db(), QStringLiteral("Identifier"));
    if (profiles <= 0)
        return;
    if (profiles == 1) {
        say(this, QStringLiteral("This file containes only one soil profile. You cannot delete "
                                 "the profile."));
        return;
    }
    closeProfilePages(false);
    const QString id = pickProfile ? pickProfile() : QString();
    if (id.isEmpty())
        return;
    m_data.CurrentProfileID.clear();
    if (!askDelete(this, holderText(4) + QStringLiteral(" ") + id + QStringLiteral("?")))
        return; // No changes nothing
    platform::db::Transaction tx(m_data.db());
    const bool removed =
        platform::db::exec(m_data.db(), QStringLiteral("DELETE FROM Identifier WHERE ID_SOIL = ?"),
                           {id})
            .ok &&
        platform::db::exec(m_data.db(), QStringLiteral("DELETE FROM SoilLayers WHERE ID_SOIL = ?"),
                           {id})
            .ok &&
        tx.commit().ok;
    if (!removed)
        return;
    for (QString &entry : m_data.ProfileIDs)
        if (entry.compare(id, Qt::CaseInsensitive) == 0)
            entry.clear();
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileDeletedMark = QStringLiteral("00");
    setEnabled({{"fileSaveAction", true}});
    m_state.FileSaved = false;
}

void MainWindow::closeProfile()
{
    bool restored = false;
    if (!m_data.CurrentProfileID.isEmpty() || m_state.NewProfileFlag) {
        if (!ask(this, QStringLiteral("You are about to close the profile. Are you sure you have "
                                      "saved the changes?"))) {
            m_state.NoProfileOpen = false;
            return;
        }
        const bool newFileClosed = m_state.NewFileFlag;
        const QSqlDatabase db = m_data.db();
        if (platform::db::rowCount(db, QStringLiteral("IdentifierTemp2")) > 0) {
            // The backup comes back whole or not at all.
            platform::db::Transaction tx(db);
            if (platform::db::exec(db, QStringLiteral("DELETE FROM Identifier")).ok &&
                platform::db::exec(db, QStringLiteral("DELETE FROM SoilLayers")).ok &&
                platform::db::copyRows(db, QStringLiteral("IdentifierTemp2"),
                                       QStringLiteral("Identifier"))
                    .ok &&
                platform::db::copyRows(db, QStringLiteral("SoilLayersTemp2"),
                                       QStringLiteral("SoilLayers"))
                    .ok)
                tx.commit();
        }
        m_state.NoProfileOpen = true;
        restored = newFileClosed;
    } else {
        // Nothing to ask about, but the pages close all the same: no profile is open afterwards,
        // or File Close and Exit would keep asking for a profile that can no longer be closed.
        m_state.NoProfileOpen = true;
    }
    closeProfilePages(true);
    setEnabled({{"fileNewAction", false},
                {"fileOpenAction", false},
                {"fileCloseAction", true},
                {"fileSaveAsAction", true},
                {"fileSaveAction", true},
                {"filePrintPreviewAction", true},
                {"filePrintAction", true},
                {"profileMenu", true},
                {"profileNewAction", true},
                {"profileEditAction", true},
                {"profileDeleteAction", true},
                {"profileCloseAction", false},
                {"profileSaveAsAction", false},
                {"profileSaveAction", false},
                {"profilePreviewAction", false},
                {"profilePrintAction", false}});
    m_state.ProfileRenamed = false;
    m_state.ProfileWorkSaved = false;
    m_state.StartedByCaller = false;
    if (restored)
        setEnabled({{"fileNewAction", true},
                    {"fileOpenAction", false},
                    {"fileSaveAsAction", false},
                    {"fileSaveAction", false},
                    {"filePrintPreviewAction", false},
                    {"filePrintAction", false},
                    {"profileNewAction", true},
                    {"profileEditAction", false},
                    {"profileDeleteAction", false},
                    {"profileCloseAction", false},
                    {"profileSaveAsAction", false},
                    {"profileSaveAction", false}});
    m_data.CurrentProfileID.clear();
}

SiteSurfacePage *MainWindow::ensureSitePage()
{
    // Save reads page 1 also while a later page is showing: it comes back for that.
    if (!sitePage())
        openSitePage(m_state.ProfileCaption);
    return m_sitePage;
}

bool MainWindow::siteChecksPass(SiteSurfacePage *page, const pages::SiteFields &fields,
                                bool storedProfile)
{
    const auto failure = pages::checkSaveFields(fields, storedProfile);
    if (!failure)
        return true;
    page->markFailure(failure->field);
    toolcommon::messageBox(this, Box::Warning, failure->prompt);
    setEnabled({{"profileCloseAction", false}});
    return false;
}

void MainWindow::profileCheckFailed(QLineEdit *box, const QString &message)
{
    if (sitePage() && box)
        m_sitePage->markFailure(box);
    toolcommon::messageBox(this, Box::Warning, message);
    setEnabled({{"profileCloseAction", false}});
}

void MainWindow::saveProfile()
{
    const QString id = m_data.CurrentProfileID;
    if (id.size() < 10 || (m_state.CurrentInstituteCode.toUpper() + id.mid(2)) != id.toUpper())
        saveProfileAs();
    if (m_data.CurrentProfileID.isEmpty() && !m_state.NewProfileFlag) {
        closePage(m_sitePage);
        return;
    }
    SiteSurfacePage *page = ensureSitePage();
    pages::SiteFields fields = page->fields();
    const bool stored = !m_state.NewProfileFlag;
    pages::applySaveDefaults(fields, stored);
    page->setFields(fields);
    if (!siteChecksPass(page, fields, stored))
        return;
    setEnabled({{"profileCloseAction", true}});
    closeProfilePages(false);
    if (!m_state.NewProfileFlag)
        page->commitToIdentifier();
    const int group = page->runoffList()->currentText().isEmpty() ? 0 : page->runoffIndex();
    if (const platform::Status s =
            pages::storeSlopeInfo(m_data.db(), m_data.CurrentProfileID, fields.slope, group);
        !s) {
        profileCheckFailed(page->slopeBox(),
                           s.message + QStringLiteral(" Enter a valid percentage. "));
        return;
    }
    m_state.ProfileCaption = page->windowTitle();
    m_state.ProfileWorkSaved = true;
    // A saved profile is the state Profile Close goes back to.
    m_data.CreateBackUpTable();
}

void MainWindow::saveProfileAs()
{
    m_state.ProfileWorkSaved = true;
    if (m_data.CurrentProfileID.isEmpty()) {
        if (!action(QStringLiteral("profileDeleteAction"))->isEnabled())
            say(this, QStringLiteral("Please select 'Next' and enter soil layers information."));
        m_state.ProfileDeletedMark.clear();
        m_state.ProfileWorkSaved = false;
        return;
    }
    closeProfilePages(false);
    {
        SaveAsDialog dialog(m_state, m_data, m_strings, this);
        SetDeviceIndependent(&dialog, m_state.Scale, true);
        if (runSaveAsDialog)
            runSaveAsDialog(dialog);
    }
    if (m_state.SaveAsCancelled || m_state.SaveAsProfileID.isEmpty())
        return;
    const QString oldId = m_data.CurrentProfileID;
    const QString newId = m_state.SaveAsProfileID;
    const bool sameId = newId.compare(oldId, Qt::CaseInsensitive) == 0;
    if (sameId) {
        if (!ask(this, m_strings.text(1151, QStringLiteral("This soil profile name already exists "
                                                           "in the file. Do you want to overwrite "
                                                           "it?"))))
            return;
    }
    SiteSurfacePage *page = ensureSitePage();
    const pages::SiteFields fields = page->fields();
    if (!siteChecksPass(page, fields, !m_state.NewProfileFlag))
        return;
    if (!sameId) {
        // The page's edits go with the profile to its new name.
        page->commitToIdentifier();
        if (const platform::Status s =
                pages::renameProfile(m_data.db(), oldId, newId, fields.slope, page->runoffIndex());
            !s) {
            say(this, s.message, Box::Warning);
            return;
        }
        m_data.ProfileIDs << newId;
        m_data.CurrentProfileID = newId;
    }
    setEnabled({{"profileCloseAction", true}});
    m_state.ProfileCaption = QStringLiteral("... ") + QStringLiteral("Editing a soil profile") +
                             QStringLiteral(" : ") + m_data.CurrentProfileID +
                             QStringLiteral(" ...");
    m_state.ProfileRenamed = true;
    editProfile();
    m_state.ProfileWorkSaved = true;
    setEnabled({{"profileSaveAction", true}});
}

void MainWindow::previewProfile()
{
    m_state.PreviewProfileMode = true;
    m_data.OnlyCurrentProfile = true;
    if (m_data.CurrentProfileID.isEmpty()) {
        say(this, QStringLiteral("Please finish creating the profile."));
        return;
    }
    showPreview(true);
}

void MainWindow::printProfile()
{
    printText(true);
}

// ---- help and exit -----------------------------------------------------------------------------

void MainWindow::showContents()
{
    const QString manual = platform::findFileCaseInsensitive(m_data.ProgramFolder,
                                                             QStringLiteral("Manual_Druma.html"));
    if (manual.isEmpty()) {
        say(this, QStringLiteral("Cannot find") + QStringLiteral(" ") + m_data.ProgramFolder +
                      QStringLiteral("/Manual_Druma.html"));
        return;
    }
    auto *browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("helpContents"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setSource(QUrl::fromLocalFile(manual));
    browser->setWindowTitle(QStringLiteral("Druma"));
    m_mdi->addSubWindow(browser)->setAttribute(Qt::WA_DeleteOnClose);
    browser->show();
}

void MainWindow::showTechnicalSupport()
{
    auto *support = new firstfamily::TechnicalSupportWindow(
        &m_strings, firstfamily::childWindowFactors(firstfamily::screenSizeTwips(this)), 6400,
        this);
    support->setAttribute(Qt::WA_DeleteOnClose);
    support->show();
}

SplashWindow *MainWindow::splashWindow() const
{
    return m_splash.data();
}

void MainWindow::showAbout()
{
    m_state.SplashAsAbout = true;
    if (!m_splash) {
        m_splash =
            new SplashWindow(m_state, m_data.ProgramFolder, m_desktop.get(), m_strings, this);
        m_splash->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

bool MainWindow::exitChecks()
{
    m_state.ExitConfirmed = true;
    if (!m_state.NoProfileOpen) {
        say(this, kCloseProfileFirst);
        m_state.ExitConfirmed = false;
        return false;
    }
    if (!m_state.FileSaved &&
        !ask(this, QStringLiteral("You are about to exit the program. Are you sure you want to "
                                  "exit?"))) {
        m_state.ExitConfirmed = false;
        return false;
    }
    return true;
}

void MainWindow::exitProgram()
{
    if (!exitChecks())
        return;
    m_data.dropWorkingTables();
    m_closingAfterChecks = true;
    close();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window system's frame is known only once the window is shown: a window sized to the
    // whole screen before then stands out of it by its frame.
    fitToScreen(this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closingAfterChecks) {
        if (!exitChecks()) {
            event->ignore();
            return;
        }
        // The working tables go only when the program really ends.
        m_data.dropWorkingTables();
    }
    event->accept();
}

} // namespace druma::ui
