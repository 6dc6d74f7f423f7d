#include "main_window.h"

#include "about_window.h"
#include "notice_windows.h"
#include "preview_window.h"
#include "strings.h"

#include "experiment_builder/core/db/temp_database.h"
#include "message_box.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/firstfamily/wait_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

namespace
{

// The editor each section menu opens.
Form formOf(MainWindow::Menu menu)
{
    using M = MainWindow::Menu;
    switch (menu) {
    case M::Fields:
        return Form::frmFields;
    case M::InitialConditions:
        return Form::frmInitCond;
    case M::SoilAnalysis:
        return Form::frmSoilAnalysis;
    case M::EnvironmentalModifications:
        return Form::frmEnvMod;
    case M::Cultivars:
        return Form::frmCult1;
    case M::Planting:
        return Form::frmPlantingOx;
    case M::Irrigation:
        return Form::frmIrrigation;
    case M::Fertilizer:
        return Form::frmFertEdit;
    case M::OrganicAmendments:
        return Form::frmResidueEdit;
    case M::Tillage:
        return Form::frmTillEdit;
    case M::Harvest:
        return Form::frmHarvest;
    case M::ChemicalApplications:
        return Form::frmChemEdit;
    case M::Treatments:
        return Form::frmViewTreatments;
    case M::SimulationOptions:
        return Form::frmSim;
    default:
        return Form::FormCount;
    }
}

constexpr MainWindow::Menu kSectionMenus[] = {MainWindow::Menu::ChemicalApplications,
                                              MainWindow::Menu::Cultivars,
                                              MainWindow::Menu::Fertilizer,
                                              MainWindow::Menu::Fields,
                                              MainWindow::Menu::InitialConditions,
                                              MainWindow::Menu::Irrigation,
                                              MainWindow::Menu::Planting,
                                              MainWindow::Menu::OrganicAmendments,
                                              MainWindow::Menu::SoilAnalysis,
                                              MainWindow::Menu::Harvest,
                                              MainWindow::Menu::Tillage,
                                              MainWindow::Menu::EnvironmentalModifications,
                                              MainWindow::Menu::Treatments,
                                              MainWindow::Menu::SimulationOptions};

} // namespace

MainWindow::MainWindow(frame::FramePaths paths, frame::StartCommand start, EditorFactory editors,
                       QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_start(std::move(start)), m_editors(std::move(editors)),
      m_workbench(std::move(paths))
{
    setObjectName(QStringLiteral("ostrelMainWindow"));
    setWindowTitle(QStringLiteral("Ostrel"));
    setProperty("tag", 2067);
    m_area = new QMdiArea(this);
    m_area->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    buildMenus();
    firstfamily::LoadFormStrings(this, strings());
    resize(960, 720);
    m_background = new firstfamily::DocumentWindow(QStringLiteral("Ostrel"), m_area->viewport());
    noFileState();
}

MainWindow::~MainWindow()
{
    // The editors go first: they may still write through the workbench's database.
    m_forms.UnloadSectionForms();
    m_area->closeAllSubWindows();
}

QAction *MainWindow::addItem(QMenu *menu, Menu id, int number, const QString &design)
{
    QAction *a = menu->addAction(design);
    a->setProperty("tag", number);
    m_actions[static_cast<size_t>(id)] = a;
    return a;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setProperty("tag", 4000);
    file->addSeparator();
    connect(addItem(file, Menu::New, 4001, QStringLiteral("&New")), &QAction::triggered, this,
            &MainWindow::newFile);
    connect(addItem(file, Menu::Open, 4002, QStringLiteral("&Open")), &QAction::triggered, this,
            &MainWindow::openFile);
    connect(addItem(file, Menu::Close, 4003, QStringLiteral("&Close")), &QAction::triggered, this,
            &MainWindow::closeFile);
    file->addSeparator();
    connect(addItem(file, Menu::Save, 4004, QStringLiteral("&Save")), &QAction::triggered, this,
            &MainWindow::save);
    connect(addItem(file, Menu::SaveAs, 4005, QStringLiteral("Save &As...")), &QAction::triggered,
            this, &MainWindow::saveAs);
    file->addSeparator();
    connect(addItem(file, Menu::PrintPreview, 4006, QStringLiteral("Print Pre&view")),
            &QAction::triggered, this, &MainWindow::showPreview);
    connect(addItem(file, Menu::Print, 4007, QStringLiteral("&Print")), &QAction::triggered, this,
            &MainWindow::print);
    connect(addItem(file, Menu::Exit, 4008, QStringLiteral("E&xit")), &QAction::triggered, this,
            &MainWindow::exitProgram);
    file->addSeparator();
    connect(addItem(file, Menu::Refresh, 4282, QStringLiteral("Refresh")), &QAction::triggered,
            this, &MainWindow::refresh);
    file->addSeparator();

    QMenu *environment = bar->addMenu(QStringLiteral("Environment"));
    environment->setProperty("tag", 4010);
    m_actions[size_t(Menu::Environment)] = environment->menuAction();
    addItem(environment, Menu::Fields, 4011, QStringLiteral("Fields"));
    addItem(environment, Menu::InitialConditions, 4012, QStringLiteral("Initial Conditions"));
    addItem(environment, Menu::SoilAnalysis, 4013, QStringLiteral("Soil Analysis"));
    addItem(environment, Menu::EnvironmentalModifications, 4014,
            QStringLiteral("Environmental Modifications"));

    QMenu *management = bar->addMenu(QStringLiteral("Management"));
    management->setProperty("tag", 4020);
    m_actions[size_t(Menu::Management)] = management->menuAction();
    addItem(management, Menu::Cultivars, 4021, QStringLiteral("Cultivars"));
    addItem(management, Menu::Planting, 4022, QStringLiteral("Planting"));
    addItem(management, Menu::Irrigation, 4023, QStringLiteral("Irrigation"));
    addItem(management, Menu::Fertilizer, 4024, QStringLiteral("Fertilizer"));
    addItem(management, Menu::OrganicAmendments, 3200, QStringLiteral("Organic Amendments"));
    addItem(management, Menu::Tillage, 4026, QStringLiteral("Tillage"));
    addItem(management, Menu::Harvest, 3136, QStringLiteral("Harvest"));
    addItem(management, Menu::ChemicalApplications, 4027, QStringLiteral("Chemical Applications"));

    auto barItem = [&](Menu id, int number, const QString &design) {
        QAction *a = bar->addAction(design);
        a->setProperty("tag", number);
        m_actions[size_t(id)] = a;
        return a;
    };
    barItem(Menu::Treatments, 2072, QStringLiteral("Treatments"));
    barItem(Menu::SimulationOptions, 4040, QStringLiteral("Simulation Options"));
    connect(barItem(Menu::RefreshOnBar, 4282, QStringLiteral("Refresh")), &QAction::triggered, this,
            &MainWindow::refresh);
    // Kept for the menu states the commands set; never shown.
    barItem(Menu::Debug, 4050, QStringLiteral("Debug"))->setVisible(false);
    barItem(Menu::Errors, 4098, QStringLiteral("Errors"))->setVisible(false);

    for (Menu m : kSectionMenus)
        connect(action(m), &QAction::triggered, this, [this, m] { sectionMenu(formOf(m)); });

    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setProperty("tag", 4060);
    connect(addItem(help, Menu::HelpContents, 3236, QStringLiteral("Contents")),
            &QAction::triggered, this, &MainWindow::showHelp);
    help->addSeparator();
    connect(addItem(help, Menu::TechnicalSupport, 3237, QStringLiteral("Technical Support")),
            &QAction::triggered, this, &MainWindow::showTechnicalSupport);
    help->addSeparator();
    connect(addItem(help, Menu::About, 3238, QStringLiteral("About Ostrel")), &QAction::triggered,
            this, &MainWindow::showAbout);
}

void MainWindow::setEnabled(std::initializer_list<Menu> menus, bool enabled)
{
    for (Menu m : menus)
        action(m)->setEnabled(enabled);
}

void MainWindow::noFileState()
{
    setEnabled({Menu::New, Menu::Open, Menu::Exit}, true);
    for (Menu m : kSectionMenus)
        action(m)->setEnabled(false);
    setEnabled({Menu::Save, Menu::Debug, Menu::Close, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                Menu::Environment, Menu::Management, Menu::Errors, Menu::Refresh,
                Menu::RefreshOnBar},
               false);
    m_fileIsOpen = false;
    showBackground();
}

void MainWindow::fileOpenState()
{
    // A section whose editor the program lacks stays disabled.
    for (Menu m : kSectionMenus)
        action(m)->setEnabled(m_editors.has(formOf(m)));
    setEnabled({Menu::New, Menu::Open, Menu::Debug}, false);
    setEnabled({Menu::Save, Menu::Close, Menu::PrintPreview, Menu::Print, Menu::SaveAs,
                Menu::Environment, Menu::Management, Menu::Exit, Menu::Refresh, Menu::RefreshOnBar},
               true);
    m_fileIsOpen = true;
    m_background->hide();
}

void MainWindow::showBackground()
{
    m_background->centreIn(m_area->viewport()->size());
    m_background->show();
    m_background->lower();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_background && m_background->isVisible())
        m_background->centreIn(m_area->viewport()->size());
}

QString MainWindow::message(int number, const QString &design) const
{
    return text(number, design);
}

QString MainWindow::fileTypeCaption() const
{
    static const char *designs[] = {"Experimental", "Sequential", "Seasonal"};
    const int n = frame::fileTypeTextNumber(m_workbench.fileType());
    return QLatin1Char('(') + text(n, QString::fromLatin1(designs[n - 4155])) + QLatin1Char(')');
}

QString MainWindow::targetFilePath() const
{
    return frame::composeTargetPath(m_identification, m_workbench.fileType(), m_currentFilePath,
                                    m_newFileFolder);
}

void MainWindow::setIdentification(const frame::Identification &id)
{
    m_identification = id;
    captionWindows();
}

bool MainWindow::experimentChanged() const
{
    if (!m_fileIsOpen)
        return false;
    const auto same = [](const frame::Identification &a, const frame::Identification &b) {
        return a.INSTE == b.INSTE && a.SITEE == b.SITEE && a.EXPTNO == b.EXPTNO &&
               a.ENAME == b.ENAME && a.cropCode.compare(b.cropCode, Qt::CaseInsensitive) == 0;
    };
    return m_touched || !same(m_identification, m_savedIdentification) || m_workbench.changed();
}

void MainWindow::captionWindows()
{
    const QString target = targetFilePath();
    for (QMdiSubWindow *w : m_area->subWindowList()) {
        if (!w->widget() || w->widget() == m_preview)
            continue;
        w->setWindowTitle(frame::captionWithFile(w->widget()->windowTitle(),
                                                 target.isEmpty() ? m_currentFilePath : target,
                                                 fileTypeCaption()));
    }
}

void MainWindow::showStatus(const platform::Status &status)
{
    platform::Notice n;
    n.severity = platform::Severity::Critical;
    n.text = status.message;
    n.where.file = status.file;
    n.where.line = status.line;
    firstfamily::showNotice(this, n);
}

void MainWindow::showNotices(const platform::Notices &notices)
{
    for (const platform::Notice &n : notices)
        firstfamily::showNotice(this, n);
}

QWidget *MainWindow::showForm(Form form)
{
    QWidget *editor = m_editors.make(form, *this);
    if (!editor)
        return nullptr;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_forms.opened(form, [sub] { sub->close(); });
    connect(sub, &QObject::destroyed, this, [this, form] { m_forms.closed(form); });
    sub->setWindowTitle(frame::captionWithFile(
        editor->windowTitle(), targetFilePath().isEmpty() ? m_currentFilePath : targetFilePath(),
        fileTypeCaption()));
    sub->show();
    return editor;
}

void MainWindow::showIdentificationEditor()
{
    if (!m_forms.isOpen(Form::frmExpidentify))
        showForm(Form::frmExpidentify);
}

void MainWindow::sectionMenu(Form form)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_touched = true;
    m_forms.UnloadSectionForms();
    showForm(form);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- start, New, Open

void MainWindow::start()
{
    if (m_start.mode == frame::StartMode::Open)
        openPath(m_start.startFilePath);
    else if (m_start.mode == frame::StartMode::New)
        newFile();
}

bool MainWindow::confirmNewFileNotice()
{
    const QString notice = m_paths.programFolder + QStringLiteral("/DontShowNew.txt");
    if (QFile::exists(m_workbench.tempDbPath()) && frame::noticeWanted(notice)) {
        NoticeWindow window(NoticeWindow::Kind::NewFile, notice, this);
        window.exec();
    }
    return true;
}

void MainWindow::newFile()
{
    m_newSinceRefresh = true;
    confirmNewFileNotice();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    firstfamily::WaitWindow wait({QStringLiteral("Reading  the file. Please wait..."), 4207},
                                 &strings());
    if (!QFile::exists(m_workbench.tempDbPath()))
        wait.show();
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.newExperiment(&wait, sink);
    wait.close();
    QApplication::restoreOverrideCursor();
    showNotices(sink.notices);
    if (!result) {
        if (result.databaseLocked)
            firstfamily::showMessage(this, message(4216, QLatin1String(db::kDatabaseInUseMessage)));
        else
            showStatus(result.status);
        if (result.endProgram || result.databaseLocked)
            QApplication::exit(1);
        return;
    }
    m_newFile = true;
    m_touched = false;
    m_currentFilePath.clear();
    m_identification = {};
    m_savedIdentification = {};
    fileOpenState();
    showIdentificationEditor();
}

void MainWindow::openFile()
{
    const QString folder = m_paths.suiteFolder;
    const QString chosen = m_openDialog
                               ? m_openDialog(folder)
                               : QFileDialog::getOpenFileName(this, QString(), folder,
                                                              QStringLiteral("FILEX (*.*x *.*X)"),
                                                              nullptr, QFileDialog::ReadOnly);
    if (chosen.isEmpty())
        return;
    openPath(chosen);
}

bool MainWindow::openPath(const QString &path)
{
    if (frame::startPathMeansNew(path)) {
        newFile();
        return m_fileIsOpen;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    firstfamily::WaitWindow wait({QStringLiteral("Reading  the file. Please wait..."), 4207},
                                 &strings());
    wait.show();
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.openFile(path, &wait, sink);
    wait.close();
    QApplication::restoreOverrideCursor();
    if (!result) {
        showNotices(sink.notices);
        if (result.databaseLocked)
            firstfamily::showMessage(this, message(4216, QLatin1String(db::kDatabaseInUseMessage)));
        else
            showStatus(result.status);
        if (result.endProgram) {
            QApplication::exit(1);
            return false;
        }
        if (!m_fileIsOpen)
            noFileState();
        return false;
    }
    m_currentFilePath = path;
    m_newFile = false;
    m_touched = false;
    m_identification = frame::loadIdentification(m_workbench.database(), m_workbench.fileType());
    m_savedIdentification = m_identification;
    fileOpenState();
    showIdentificationEditor();
    showNotices(sink.notices);
    return true;
}

// ---------------------------------------------------------------- Save, Save As

bool MainWindow::writeExperiment(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.save(path, m_identification, sink);
    QApplication::restoreOverrideCursor();
    showNotices(sink.notices);
    if (!result) {
        showStatus(result.status);
        return false;
    }
    m_currentFilePath = path;
    m_newFile = false;
    m_touched = false;
    m_identification = frame::loadIdentification(m_workbench.database(), m_workbench.fileType());
    m_savedIdentification = m_identification;
    fileOpenState();
    return true;
}

namespace
{

// The message of a missing identification value, or of a crop experiment without a crop.
QString identificationProblem(const frame::Identification &id, frame::FileType type)
{
    switch (frame::missingIdentificationMessage(id, type)) {
    case frame::kSpecifyCrop:
        return text(4218, QStringLiteral("Specify crop group before saving the file."));
    case frame::kSpecifyInstitute:
        return text(4219, QStringLiteral("Specify Institute Code before saving the file."));
    case frame::kSpecifySite:
        return text(4223, QStringLiteral("Specify Site Code before saving the file."));
    case frame::kSpecifyExperiment:
        return text(4220, QStringLiteral("Specify Experiment Number before saving the file."));
    default:
        return {};
    }
}

} // namespace

bool MainWindow::save()
{
    if (!m_fileIsOpen)
        return false;
    const frame::FileType type = m_workbench.fileType();
    if (type == frame::FileType::Experimental && m_identification.cropCode.trimmed().isEmpty()) {
        m_forms.UnloadSectionForms();
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    m_forms.UnloadSectionForms();
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    const QString target = targetFilePath();
    if (target.isEmpty())
        return saveAsFrom(m_currentFilePath);
    if (m_currentFilePath.compare(target, Qt::CaseInsensitive) != 0) {
        const QString question = QStringLiteral("You have modified the file") + QLatin1Char(' ') +
                                 QDir::toNativeSeparators(m_currentFilePath) + QLatin1Char(' ') +
                                 QStringLiteral("The file will be saved as") + QLatin1Char(' ') +
                                 QDir::toNativeSeparators(target) + QLatin1Char('.');
        if (toolcommon::messageBox(this, QMessageBox::Warning, question,
                                   QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
            showIdentificationEditor();
            return false;
        }
    }
    if (!writeExperiment(target)) {
        // A folder that cannot take the file: the user picks another place.
        const QFileInfo folder(QFileInfo(target).absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            return saveAsFrom(target);
        showIdentificationEditor();
        return false;
    }
    const Form flagged = m_forms.flaggedForm();
    if (flagged != Form::FormCount && m_editors.has(flagged))
        showForm(flagged);
    else
        showIdentificationEditor();
    return true;
}

bool MainWindow::saveAs()
{
    if (!m_fileIsOpen)
        return false;
    m_forms.UnloadSectionForms();
    const frame::FileType type = m_workbench.fileType();
    if (type == frame::FileType::Experimental && m_identification.cropCode.trimmed().isEmpty()) {
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    const QString target = targetFilePath();
    return saveAsFrom(target.isEmpty() ? m_currentFilePath : target);
}

bool MainWindow::saveAsFrom(const QString &proposed)
{
    for (;;) {
        const QString chosen =
            m_saveDialog
                ? m_saveDialog(proposed)
                : QFileDialog::getSaveFileName(this, QString(), proposed,
                                               QStringLiteral("FILEX (*.*X *.*x);;All Files (*)"),
                                               nullptr, QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) {
            showIdentificationEditor();
            return false;
        }
        QString name = QFileInfo(chosen).fileName().trimmed();
        name.remove(QLatin1Char('.'));
        if (name.size() != 11) {
            toolcommon::messageBox(this, QMessageBox::Critical,
                                   QDir::toNativeSeparators(chosen) + QLatin1Char(' ') +
                                       QStringLiteral("is wrong file name."));
            showIdentificationEditor();
            return false;
        }
        if (QFile::exists(chosen) &&
            toolcommon::messageBox(
                this, QMessageBox::Question,
                message(3241, QStringLiteral("File already exists. Do you want to overwrite it?")),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            continue;
        m_workbench.setFileType(frame::fileTypeOf(chosen));
        const bool written = writeExperiment(chosen);
        showIdentificationEditor();
        return written;
    }
}

// ---------------------------------------------------------------- Close, Exit

bool MainWindow::askAndSave(bool refreshWindow)
{
    QMessageBox::StandardButton answer;
    if (refreshWindow) {
        NoticeWindow window(NoticeWindow::Kind::SaveBeforeRefresh, QString(), this);
        answer = window.exec() == QDialog::Accepted ? QMessageBox::Yes : QMessageBox::Cancel;
    } else {
        answer =
            toolcommon::messageBox(this, QMessageBox::Question,
                                   message(3426, QStringLiteral("Do you want to save the file?")),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Cancel) {
        showIdentificationEditor();
        return false;
    }
    if (answer == QMessageBox::No) {
        m_currentFilePath.clear();
        return true;
    }
    const frame::FileType type = m_workbench.fileType();
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    const QString target = targetFilePath();
    if (target.isEmpty()) {
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    if (!writeExperiment(target)) {
        showIdentificationEditor();
        return false;
    }
    return true;
}

bool MainWindow::closeFile()
{
    if (!m_fileIsOpen)
        return true;
    m_forms.UnloadSectionForms();
    if (experimentChanged()) {
        const bool refreshWindow = m_refreshPending;
        m_refreshPending = false;
        if (!askAndSave(refreshWindow))
            return false;
    }
    if (m_preview)
        m_preview->close();
    m_area->closeAllSubWindows();
    m_workbench.close();
    m_identification = {};
    m_savedIdentification = {};
    m_touched = false;
    noFileState();
    return true;
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_exitApproved && m_fileIsOpen && experimentChanged()) {
        // The editors hand their edits to the tables first, so the file holds them.
        m_forms.UnloadSectionForms();
        if (experimentChanged()) {
            const QMessageBox::StandardButton answer = toolcommon::messageBox(
                this, QMessageBox::Question,
                QStringLiteral("Do you want to save the file before closing?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel) {
                showIdentificationEditor();
                event->ignore();
                return;
            }
            if (answer == QMessageBox::Yes) {
                const frame::FileType type = m_workbench.fileType();
                if (const QString problem = identificationProblem(m_identification, type);
                    !problem.isEmpty()) {
                    toolcommon::messageBox(this, QMessageBox::Warning, problem);
                    showIdentificationEditor();
                    event->ignore();
                    return;
                }
                const QString target = targetFilePath();
                if (target.isEmpty() || !writeExperiment(target)) {
                    if (target.isEmpty())
                        toolcommon::messageBox(this, QMessageBox::Critical,
                                               QStringLiteral("Invalid file name. Please select "
                                                              "crop or change the file type."));
                    showIdentificationEditor();
                    event->ignore();
                    return;
                }
            }
        }
    }
    m_exitApproved = true;
    m_forms.UnloadSectionForms();
    if (m_preview)
        m_preview->close();
    m_area->closeAllSubWindows();
    event->accept();
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------- Refresh

bool MainWindow::showRefreshNotice()
{
    if (m_newSinceRefresh) {
        m_newSinceRefresh = false;
        m_refreshPending = true;
        return true;
    }
    const QString notice = m_paths.programFolder + QStringLiteral("/DontShowOption.txt");
    if (QFile::exists(m_workbench.tempDbPath()) && frame::noticeWanted(notice)) {
        NoticeWindow window(NoticeWindow::Kind::Refresh, notice, this);
        if (window.exec() != QDialog::Accepted)
            return false;
        m_refreshPending = true;
    }
    return true;
}

void MainWindow::refresh()
{
    const QString kept = m_currentFilePath;
    if (!showRefreshNotice())
        return;
    const bool wasNew = m_newFile;
    if (m_fileIsOpen) {
        const bool closed = closeFile();
        m_refreshPending = false;
        if (!closed)
            return;
    }
    m_refreshPending = false;
    m_workbench.deleteTempDatabase();
    // A file written by Close, or the file as it is on disk when its changes were dropped.
    const QString reopen = m_currentFilePath.isEmpty() ? kept : m_currentFilePath;
    if (!reopen.isEmpty() && (!wasNew || !m_currentFilePath.isEmpty()))
        openPath(reopen);
    else
        newFile();
}

// ---------------------------------------------------------------- preview, print, help

void MainWindow::showPreview()
{
    if (!m_fileIsOpen)
        return;
    if (m_preview) {
        QMdiSubWindow *old = qobject_cast<QMdiSubWindow *>(m_preview->parentWidget());
        old ? old->close() : m_preview->close();
    }
    const QString path = m_paths.programFolder + QStringLiteral("/Temp.txt");
    auto *preview = new PreviewWindow(
        path,
        [this, path] {
            const expfile::WriteResult r = m_workbench.render(path, m_identification);
            return r.contents;
        },
        [this]() -> QPrinter * {
            if (m_printerChooser)
                return m_printerChooser();
            auto *printer = new QPrinter;
            QPrintDialog dialog(printer, this);
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
            if (dialog.exec() != QDialog::Accepted) {
                delete printer;
                return nullptr;
            }
            return printer;
        });
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(preview);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_preview = preview;
    m_forms.opened(Form::frmView, [sub] { sub->close(); });
    connect(sub, &QObject::destroyed, this, [this] { m_forms.closed(Form::frmView); });
    sub->show();
}

void MainWindow::print()
{
    if (!m_fileIsOpen)
        return;
    QPrinter *printer = nullptr;
    if (m_printerChooser) {
        printer = m_printerChooser();
    } else {
        printer = new QPrinter;
        QPrintDialog dialog(printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            delete printer;
            printer = nullptr;
        }
    }
    if (!printer)
        return;
    // The text printed is the file as it stands now, through a fresh preview.
    showPreview();
    if (m_preview) {
        printText(printer, m_preview->text());
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(m_preview->parentWidget());
        sub ? sub->close() : m_preview->close();
    }
    delete printer;
}

void MainWindow::showHelp()
{
    const QString path = m_paths.programFolder + QStringLiteral("/Manual_Ostrel.html");
    if (!QFile::exists(path)) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("Cannot find") + QLatin1Char(' ') +
                                   QDir::toNativeSeparators(path));
        return;
    }
    auto *viewer = new firstfamily::HelpViewer(path);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->resize(800, 600);
    viewer->show();
}

void MainWindow::showTechnicalSupport()
{
    if (m_forms.isOpen(Form::frmTecnSupp))
        return;
    auto *window = new firstfamily::TechnicalSupportWindow(&strings(), {}, 6500);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_forms.opened(Form::frmTecnSupp, [sub] { sub->close(); });
    connect(sub, &QObject::destroyed, this, [this] { m_forms.closed(Form::frmTecnSupp); });
    sub->show();
}

void MainWindow::showAbout()
{
    auto *about = new AboutWindow(AboutWindow::Mode::About, m_paths.programFolder, this);
    about->setWindowFlag(Qt::Window);
    about->show();
}

} // namespace ostrel::ui
