/*
 * Provides the database utilities dialog and the climate class legend, then the main window's
 * commands for help, documents, printing and outside programs. The dialog doesn't handle the
 * window's database itself but calls back through its Actions, which databaseUtilities fills.
 * Through them the connection is closed before a program starts on the file and opened again when
 * the dialog is destroyed. Text goes to the configured editor or, failing that, to the built-in
 * viewer. Other documents go to the desktop as links, and the outcome becomes a code for
 * HandleError.
 */
#include "weather_manager/ui/outside_tools.h"

#include "platform/process.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/text_viewer.h"
#include "weather_manager/core/placemark.h"
#include "weather_manager/core/weather_tables.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/raw_data_window.h"
#include "weather_manager/ui/sounds.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace skyrel
{

// Builds the buttons and ties them to the actions. The body reads m_actions throughout, since the
// actions parameter has been moved from by then.
DatabaseUtilitiesDialog::DatabaseUtilitiesDialog(Actions actions, toolcommon::Desktop &desktop,
                                                 QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_actions(std::move(actions)), m_label(new QLabel),
      m_importExport(new QPushButton(QStringLiteral("Import/Export"))),
      m_edit(new QPushButton(QStringLiteral("Edit Database")))
{
    setWindowTitle(QStringLiteral("Skyrel Database Utilities"));
    m_label->setText(QStringLiteral("Database : ") + QFileInfo(m_actions.databaseFile).fileName());
    m_label->setToolTip(m_actions.databaseFile);
    auto *create = new QPushButton(QStringLiteral("Create New Database"));
    auto *select = new QPushButton(QStringLiteral("Select Active Database"));
    // The outside programs are offered only when they are there.
    m_importExport->setEnabled(QFileInfo(m_actions.importExportProgram).isExecutable());
    // Editing also needs the database file to exist, a condition that the import and export button
    // doesn't have.
    m_edit->setEnabled(QFileInfo(m_actions.databaseManagerProgram).isExecutable() &&
                       QFileInfo::exists(m_actions.databaseFile));
    // The program's path is looked up at the click, and startProgram likewise passes the database
    // file that is active at that moment, which may have been selected since the dialog opened.
    connect(m_importExport, &QPushButton::clicked, this,
            [this] { startProgram(m_actions.importExportProgram); });
    connect(m_edit, &QPushButton::clicked, this,
            [this] { startProgram(m_actions.databaseManagerProgram); });
    connect(create, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.saveFileName(
            this, QStringLiteral("Save file"), QFileInfo(m_actions.databaseFile).absolutePath(),
            QStringLiteral("Database files (*.db)"));
        if (!path.isEmpty())
            createDatabase(path);
    });
    connect(select, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.openFileName(
            this, QStringLiteral("Open file"), QFileInfo(m_actions.databaseFile).absolutePath(),
            QStringLiteral("Database Files (*.db)"));
        if (!path.isEmpty())
            selectDatabase(path);
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    for (QPushButton *b : {m_importExport, m_edit, create, select})
        layout->addWidget(b);
    layout->addWidget(buttons);
}

// Reopens the database only if startProgram closed it. The callback runs during destruction, so
// whatever it captures must outlive the dialog.
DatabaseUtilitiesDialog::~DatabaseUtilitiesDialog()
{
    if (m_closedByManager && m_actions.reopenDatabase)
        m_actions.reopenDatabase();
}

// Starts an outside program on the active database file. The connection is closed first, so that
// the program doesn't meet a file this window still holds.
void DatabaseUtilitiesDialog::startProgram(const QString &program)
{
    if (m_actions.closeDatabase)
        m_actions.closeDatabase();
    // Set whether or not the program then starts, because the database is closed by now and the
    // destructor has to bring it back.
    m_closedByManager = true;
    m_desktop.start(program, {m_actions.databaseFile});
}

// Opens the path through a local StationDatabase that goes away on return. The active database
// stays as it is; making the new file active takes selectDatabase.
bool DatabaseUtilitiesDialog::createDatabase(const QString &path)
{
    StationDatabase db;
    const platform::Status st = db.open(path);
    if (!st) {
        warning(this, st.message + QStringLiteral("\n") + path);
        return false;
    }
    return true;
}

// Makes an existing file the active database. False means that the file doesn't exist and nothing
// was changed; true means that it was handed to the callback, which reports a failed opening
// itself.
bool DatabaseUtilitiesDialog::selectDatabase(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    // Stored before the callback runs, as startProgram and the file questions read the active name
    // from here.
    m_actions.databaseFile = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (m_actions.selectDatabase)
        m_actions.selectDatabase(m_actions.databaseFile);
    m_label->setText(QStringLiteral("Active Database : ") + m_actions.databaseFile);
    m_label->setToolTip(m_actions.databaseFile);
    return true;
}

ClimateMapWindow::ClimateMapWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Koeppen"));
    // The size is fixed because paintEvent draws at fixed coordinates: the second column's texts
    // end near x = 930 and the seventh row ends near y = 438.
    setFixedSize(950, 512);
}

// Draws one swatch and text for each class. Colours and texts are matched by position alone, so
// the two lists must keep the same order, and the thirteen colours are the upper limit for the
// texts.
void ClimateMapWindow::paintEvent(QPaintEvent *)
{
    // A legend of the classes with the colours that climate maps commonly use for them.
    static const QColor colours[] = {
        QColor(0, 0, 254),    QColor(0, 119, 255),   QColor(70, 169, 250), QColor(254, 0, 0),
        QColor(245, 165, 0),  QColor(255, 220, 100), QColor(200, 255, 80), QColor(255, 255, 0),
        QColor(100, 255, 80), QColor(0, 255, 255),   QColor(0, 126, 125),  QColor(178, 178, 178),
        QColor(102, 102, 102)};
    QPainter p(this);
    p.fillRect(rect(), QColor(235, 242, 250));
    QFont title = font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 10, width(), 40), Qt::AlignCenter,
               QStringLiteral("Climate classes after Köppen"));
    p.setFont(font());
    const QStringList classes = climateClassTexts();
    const int rowHeight = 32, top = 70;
    for (int i = 0; i < classes.size(); ++i) {
        // Seven classes to a column. Index 9, for example, gives column 1 and row 2, so its swatch
        // starts at x = 40 + 450 = 490 and y = 70 + 2 * 56 = 182.
        const int column = i / 7, row = i % 7;
        const QRect swatch(40 + column * 450, top + row * (rowHeight + 24), 60, rowHeight);
        p.fillRect(swatch, colours[i]);
        p.drawRect(swatch);
        p.drawText(swatch.adjusted(75, 0, 380, 0), Qt::AlignVCenter | Qt::AlignLeft, classes[i]);
    }
}

// The main window's help, documents and outside programs.

qint64 MainWindow::openInTextEditor(const QString &file)
{
    // The setting may hold a program with arguments. The file is added last as an argument of its
    // own, so spaces in its name don't split it. An empty setting, or a program that doesn't
    // start, leads on to the viewer.
    QStringList command = platform::splitCommandLine(state().TextEditor);
    if (!command.isEmpty()) {
        const QString program = command.takeFirst();
        if (const platform::LaunchResult r = desktop().start(program, command << file); r.started)
            return r.pid;
    }
    // A modal dialog that asked for the view (the import's file list) blocks every window but
    // its own children: the viewer belongs to it, so it scrolls, finds and closes meanwhile.
    // When that dialog ends, the viewer stays open for the main window.
    QWidget *modal = QApplication::activeModalWidget();
    auto *viewer = new toolcommon::TextViewer(modal ? modal : this);
    // The viewer is shown without waiting for it and no member keeps it, so it has to free itself
    // when closed.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(file)) {
        delete viewer;
        return 0;
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        // The viewer is the context object of this connection, so if it is closed and deleted
        // before the dialog ends, the connection goes with it.
        connect(dialog, &QDialog::finished, viewer, [this, viewer] {
            // Changing the parent hides a widget, so its place and visibility are read beforehand
            // and put back afterwards. Passing the window flags keeps the viewer a window of its
            // own; without them it would be embedded in the main window.
            const QRect place = viewer->geometry();
            const bool shown = viewer->isVisible();
            viewer->setParent(this, viewer->windowFlags());
            viewer->setGeometry(place);
            if (shown)
                viewer->show();
        });
    }
    viewer->show();
    return 0;
}

// Opens a file or a web address with the program the desktop has for it, and returns the result
// code.
quint32 MainWindow::openDocument(const QString &file)
{
    // A name with a colon counts as an address only if no such file exists, so an existing file
    // with a drive letter or a colon in its name is still opened as a file.
    const QUrl url = file.contains(QStringLiteral(":")) && !QFileInfo::exists(file)
                         ? QUrl(file)
                         : QUrl::fromLocalFile(file);
    const bool opened = desktop().openLink(url);
    const quint32 code = toolcommon::openResultCode(opened, url.isLocalFile() ? file : QString());
    // For a placemark file without a program, the question takes the place of the usual message.
    // The suffix is compared without regard to case, so "site.kml" matches too. The code returned
    // stays NoAssociation whatever the answer.
    if (code == toolcommon::NoAssociation &&
        QFileInfo(file).suffix().compare(QLatin1String("KML"), Qt::CaseInsensitive) == 0) {
        if (confirm(this,
                    QStringLiteral("Google Earth is not installed.  Do you want to install it?")))
            openDocument(QStringLiteral("https://www.google.com/earth/download/"));
        return code;
    }
    HandleError(code, file);
    return code;
}

void MainWindow::showHelp(int)
{
    helpPage(0);
}

// Shows the manual at the given tab and waits until the viewer is closed. The number is cast
// unchecked, so callers must pass a value of HelpViewer::Tab.
void MainWindow::helpPage(int tab)
{
    const QString file = QDir(state().ProgramDir).filePath(QStringLiteral("Manual_Skyrel.html"));
    toolcommon::HelpViewer viewer(this);
    if (!viewer.load(file)) {
        information(this, QStringLiteral("There was an error accessing ") +
                              QDir::toNativeSeparators(file) + QStringLiteral("."));
        return;
    }
    viewer.showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    viewer.exec();
}

void MainWindow::reportProblem()
{
    const QUrl link = toolcommon::problemReportLink(
        m_settings.ContactEMail, QStringLiteral("Skyrel"), QStringLiteral("Tolmen"));
    const bool opened = desktop().openLink(link);
    // The path stays empty because the link is not a local file; the link's own text is what the
    // error handling gets as the name.
    HandleError(toolcommon::openResultCode(opened, QString()), link.toString());
}

void MainWindow::about()
{
    m_sounds->PlaySounds(Sounds::About);
    toolcommon::AboutBox box(toolcommon::AboutBoxHost::of(*this, desktop()),
                             toolcommon::AboutVariant::Standard, this);
    execDimmed(box);
}

void MainWindow::openTextFile()
{
    const QString file = chooseFile(QStringLiteral("Select File"), state().DatabaseDir,
                                    QStringLiteral("All files (*);;CSV files (*.csv);;Excel "
                                                   "Worksheet (*.xls);;dBase IV file (*.dbf)"),
                                    false);
    if (!file.isEmpty())
        openDocument(file);
}

// Does nothing, and says nothing, when no log has been written yet.
void MainWindow::viewLogFile()
{
    const QString log = QDir(state().ProgramDir).filePath(QStringLiteral("Skyrel.LOG"));
    if (QFileInfo::exists(log))
        openInTextEditor(log);
}

// Asks for the printer first and the file second; cancelling either one ends the command with
// nothing printed.
void MainWindow::printFile()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this,
                                   toolcommon::PrintSetup().titled(QStringLiteral("Print"))))
        return;
    const QString file = chooseFile(QStringLiteral("Select File"), state().DatabaseDir,
                                    QStringLiteral("All files (*)"), false);
    if (file.isEmpty())
        return;
    // Printing a file goes through the system's print command, by argument list.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    // A system without the command is reported like a document that no program is registered for.
    if (lp.isEmpty()) {
        HandleError(toolcommon::NoAssociation, file);
        return;
    }
    QStringList arguments;
    // With no name chosen the option is left out, and lp then uses its default destination.
    if (!printer.printerName().isEmpty())
        arguments << QStringLiteral("-d") << printer.printerName();
    arguments << file;
    HandleError(toolcommon::startResultCode(desktop().start(lp, arguments), lp), file);
}

// Every failure to open the folder is reported as a path not found, since openLink only tells
// whether it worked.
void MainWindow::openDatabaseFolder()
{
    const QUrl url = QUrl::fromLocalFile(state().DatabaseDir);
    if (!(desktop().openLink(url)))
        HandleError(toolcommon::PathNotFound, url.toLocalFile());
}

// Writes the station's position to a placemark file and opens it. Nothing happens when the page
// has no usable coordinates; the file's path comes back through the last argument of the writer.
void MainWindow::placemark()
{
    double latitude = 0, longitude = 0;
    if (!m_info->coordinates(latitude, longitude))
        return;
    QString path;
    const platform::Status st =
        writePlacemarkFile(state().DatabaseDir, m_info->siteName(), latitude, longitude,
                           m_settings.GoogleEarthRange, path);
    if (!st) {
        warning(this, st.message);
        return;
    }
    openDocument(path);
}

void MainWindow::climateMap()
{
    ClimateMapWindow map(this);
    map.exec();
}

// Fills the dialog's actions and runs it. The callbacks capture this window, which is sound
// because the dialog is a local that ends before the method returns.
void MainWindow::databaseUtilities()
{
    DatabaseUtilitiesDialog::Actions actions;
    actions.databaseFile = QDir::toNativeSeparators(state().databasePath());
    actions.importExportProgram =
        QDir(state().ProgramDir).filePath(QStringLiteral("DBImportExport"));
    actions.databaseManagerProgram = m_settings.DatabaseManagerPath;
    actions.closeDatabase = [this] {
        // Tables that use the connection have to go before the connection is closed.
        releaseTables();
        m_database.close();
    };
    actions.reopenDatabase = [this] {
        // The path is taken from the state at the moment of the call, as selectDatabase below may
        // have changed it since the dialog opened.
        const platform::Status st = m_database.open(state().databasePath());
        if (!st)
            warning(this, st.message);
        if (m_loaded)
            refreshStation();
    };
    actions.selectDatabase = [this](const QString &file) {
        // Same order as in closeDatabase: tables first, then the connection. The state gets the
        // new name before the refresh, which may look at it.
        releaseTables();
        state().DatabaseFileName = file;
        m_database.close();
        const platform::Status st = m_database.open(file);
        if (!st)
            warning(this, st.message);
        if (m_loaded)
            refreshStation();
        writeManagerSettings(*m_store, m_settings);
    };
    // When the dialog leaves scope at the end of this method, its destructor calls reopenDatabase
    // if a program had been started.
    DatabaseUtilitiesDialog dialog(actions, desktop(), this);
    dialog.exec();
}

void MainWindow::rawData()
{
    RawDataWindow window(*this, this);
    window.exec();
    // The settings are saved however the window was closed, as no result is looked at.
    writeManagerSettings(*m_store, m_settings);
}

void MainWindow::proximateSearch()
{
    ProximateSearchDialog dialog(state(), this);
    dialog.exec();
}

void MainWindow::fourierGenerator()
{
    FourierGeneratorDialog dialog(state(), state().ProgramDir, desktop(), this);
    dialog.exec();
}

} // namespace skyrel
