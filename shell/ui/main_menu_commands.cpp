// The main menu's commands: list updates, data and model menus, documents and help, new
// files, and the buttons bar's items.
#include "shell/ui/main_menu.h"

#include "shell/core/data_lists.h"
#include "shell/ui/applications_page.h"
#include "shell/ui/buttons_bar.h"
#include "shell/ui/co2_update.h"
#include "shell/ui/file_commands.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_file.h"

#include "platform/files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

namespace shell
{

namespace
{

// A share of a longer job's gauge: the part's 0-100 maps onto rows [first, first + count) of
// total rows. Messages and the cancel flag pass through.
class PartFeedback : public platform::Feedback
{
public:
    // Keeps a reference to the whole job's feedback, which must outlive this object.
    PartFeedback(platform::Feedback &whole, size_t first, size_t count, size_t total)
        : m_whole(whole), m_first(first), m_count(count), m_total(total)
    {
    }
    // Multiplies before dividing so that the integer arithmetic keeps its precision. With first 2,
    // count 3 and total 10, a part at 50 gives (200 + 150) / 10 = 35, and at 100 it gives 50,
    // where a part starting at row 5 begins. The percentage is converted to an unsigned type, so
    // it must not be negative.
    void progress(int percent) override
    {
        // Groups without rows give a total of zero, which must not reach the division.
        if (m_total == 0)
            return;
        const size_t rows = m_first * 100 + m_count * static_cast<size_t>(percent);
        m_whole.progress(static_cast<int>(rows / m_total));
    }
    void message(const QString &text) override { m_whole.message(text); }
    bool isCancelled() const override { return m_whole.isCancelled(); }

private:
    platform::Feedback &m_whole;
    size_t m_first, m_count, m_total;
};

} // namespace
// --- commands ------------------------------------------------------------------------------

void MainMenu::configurationCommand()
{
    call(ShellCommand::Configuration);
}

// Works in two steps: first a scan order is built for each group, then all of them run in turn
// inside one long job with one gauge. A failing group does not stop the later ones, but a cancel
// does.
void MainMenu::updateLists(const std::vector<std::pair<int, std::vector<int>>> &groups)
{
    ProgramSettings &settings = m_form.settings();
    // Each group's lists are written as if its option were set; the options stay as they are.
    struct Group {
        ScanOptions options;
        std::vector<int> rows;
    };
    std::vector<Group> work;
    for (const auto &[option, rows] : groups) {
        ScanOptions scan;
        // A list is written if its option is set or if the group was asked for by that option.
        // With only OptEXP switched on, a weather group scans with both the experiment and the
        // weather lists enabled, and the soil lists off.
        scan.experimentLists = settings.option(OptEXP) || option == OptEXP;
        scan.weatherLists = settings.option(OptWTH) || option == OptWTH;
        scan.soilLists = settings.option(OptSOL) || option == OptSOL;
        // The crop check is a callback into the settings, so it holds a reference to them and not
        // a copy of the flags.
        scan.cropEnabled = [&settings](int row) { return settings.cropEnabled(row); };
        scan.driveRoot = m_form.context().driveRoot;
        work.push_back({scan, rows});
    }
    // The sum must be known before the job starts, because it is the denominator of each group's
    // share of the gauge. For updateAllLists it is 1 + 3 + 60 = 64 rows, so the gauge reaches 1
    // after soil, 6 after weather and 100 after the experiments.
    size_t totalRows = 0;
    for (const Group &g : work)
        totalRows += g.rows.size();
    const platform::Status status =
        m_form.runLongWork(QStringLiteral("Updating the list files"),
                           [&](platform::NoticeSink &messages, platform::Feedback &feedback) {
                               // Holds the first failure. Later failures do not replace it, and it
                               // stays a success if no group fails.
                               platform::Status first;
                               size_t done = 0;
                               for (const Group &g : work) {
                                   // One gauge for the whole command: each group fills its share of
                                   // it.
                                   PartFeedback part(feedback, done, g.rows.size(), totalRows);
                                   const platform::Status st =
                                       ScanRows(g.rows, m_form.cropTable(), m_form.profile(),
                                                m_form.dataFolders(), g.options, messages, &part);
                                   // Tested before the failure is recorded, so a cancel leaves at
                                   // once with the status of the interrupted group and the
                                   // remaining groups are not scanned.
                                   if (platform::cancelled(&feedback))
                                       return st;
                                   if (!st && first.ok)
                                       first = st;
                                   // Advanced after a failed group too, otherwise the next group
                                   // would fill the same part of the gauge again.
                                   done += g.rows.size();
                               }
                               return first;
                           });
    // The result goes to the log and not to a message box. Notices raised during the scan travel
    // separately, through the messages sink.
    if (!status)
        m_form.log(status.describe());
}

namespace
{
// Builds the row numbers 1 to 60, both ends included.
std::vector<int> experimentRows()
{
    std::vector<int> rows;
    for (int row = 1; row <= 60; ++row)
        rows.push_back(row);
    return rows;
}
const std::vector<int> weatherRows{Rows::DailyWeather, Rows::Climate, Rows::GeneratedWeather};
} // namespace

// The lists are updated first and the selector is reset afterwards, so whatever the reset shows is
// based on the new list files.
void MainMenu::listWeatherFiles()
{
    updateLists({{OptWTH, weatherRows}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::listExperimentFiles()
{
    updateLists({{OptEXP, experimentRows()}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::listSoilFiles()
{
    updateLists({{OptSOL, {Rows::Soil}}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::updateAllLists()
{
    updateLists({{OptSOL, {Rows::Soil}}, {OptWTH, weatherRows}, {OptEXP, experimentRows()}});
}

// Closes the shell's connection, runs the utility, shows the text it returns and then opens the
// connection again. The order matters: reopening before the utility has been called would take
// away its sole use of the file.
void MainMenu::managerCommand()
{
    // The utility gets the database file to itself while it runs.
    QSqlDatabase db = m_form.database().database();
    const QString dbFile = m_form.database().fileName();
    // A QSqlDatabase object is a handle on a shared connection, so closing it here closes the
    // connection for the rest of the shell as well. An invalid handle has no driver and is neither
    // closed nor reopened.
    if (db.isValid())
        db.close();
    m_form.information(startDatabaseUtility(m_form.context(), dbFile));
    if (db.isValid() && !db.open())
        m_form.warning(QStringLiteral("Cannot open the database ") + dbFile);
}

// Hands the menu's hooks to a print command that lives only for this call. Programs are started
// through the context's launcher, and error codes go to HandleError together with the file
// concerned.
void MainMenu::printCommand()
{
    toolcommon::PrintFileCommand print;
    print.choosePrinter = choosePrinter;
    print.chooseFile = chooseFile;
    print.programFound = printProgramFound;
    print.start = [this](const QString &program, const QStringList &arguments,
                         const QString &folder) {
        return m_form.context().launcher->start(program, arguments, folder);
    };
    print.run(&m_form.window(), *m_form.context().launcher,
              [this](quint32 code, const QString &file) { HandleError(code, file); });
}

// Changes the current folder of the whole process, not just of this command. If that fails, the
// user is told and neither DataPath nor the background browser is touched.
void MainMenu::backgroundCommand(int tag)
{
    // The background browser works in the database folder of the profile.
    if (!QDir::setCurrent(m_form.settings().SuiteFolder)) {
        m_form.information(QStringLiteral("I/O error: cannot change to the folder ") +
                           m_form.settings().SuiteFolder);
        return;
    }
    m_form.settings().DataPath =
        m_form.context().native(m_form.context().lookUp(Rows::Database).DataPath);
    call(ShellCommand::Background, tag);
}

void MainMenu::codesCommand()
{
    call(ShellCommand::Codes);
}

void MainMenu::highlightNode(int position)
{
    // Only marks the node: the tree's click handler does not run.
    m_form.markTreeNode(position);
}

// Marks the tree node that belongs to the menu entry, then opens the data view. The view is
// requested for any tag, even one that matches no node.
void MainMenu::dataMenuCommand(int tag)
{
    // The node tables are indexed by row number; the weather leaves sit one lower.
    const CropTree &tree = m_form.cropTreeData();
    // The weather range is tested first, because the general branch below would look these tags up
    // without the shift. The tag equal to Rows::DailyWeather reads index DailyWeather - 1.
    if (tag >= Rows::DailyWeather && tag <= Rows::MonthlyWeather)
        highlightNode(tree.CropNodePositions[static_cast<size_t>(tag - 1)]);
    else if (tag == Rows::PricePri || tag == Rows::PricePrq || tag == Rows::Pests)
        highlightNode(tree.GeneticsNodePositions[static_cast<size_t>(tag)]);
    else if (tag >= 1 && tag < CropTableSize)
        highlightNode(tree.CropNodePositions[static_cast<size_t>(tag)]);
    call(ShellCommand::DataEntry, tag);
}

void MainMenu::geneticsMenuCommand(int tag)
{
    // The bounds check protects the table lookup only. The genetics command itself runs for any
    // tag.
    if (tag >= 1 && tag < CropTableSize)
        highlightNode(m_form.cropTreeData().GeneticsNodePositions[static_cast<size_t>(tag)]);
    call(ShellCommand::GeneticsEntry, tag);
}

void MainMenu::experimentMenuCommand(int tag)
{
    call(ShellCommand::ExperimentEntry, tag);
}

void MainMenu::webDataCommand()
{
    openLink(m_form.settings().DataURL);
}

void MainMenu::modelMenuCommand(int tag)
{
    // The crop's experiments: its node in the tree is chosen and its list is shown.
    m_form.showPage(nullptr);
    m_form.selectTreeRow(tag);
}

namespace
{
// Gives the editors a folder to work in even before the user has opened any list.
QString shellCurrentFolder(MenuHost &form)
{
    // The folder the lists show; before any list, the suite folder.
    return form.currentFolder().isEmpty() ? form.settings().SuiteFolder : form.currentFolder();
}
} // namespace

// An empty program name ends the command before anything is started. The current folder is used
// twice: as an argument telling the editor where to work, and as the folder it is started in.
void MainMenu::experimentCommand()
{
    const QString program = editorProgram(EditorExperiment);
    if (program.isEmpty())
        return;
    const QString folder = shellCurrentFolder(m_form);
    runProgram(program,
               toolcommon::run::newExperimentArguments(m_form.settings().SuiteFolder, folder),
               folder);
}

void MainMenu::newSoilFileCommand()
{
    const QString program = editorProgram(EditorSoil);
    if (program.isEmpty())
        return;
    runProgram(program, toolcommon::run::newSoilFileArguments(m_form.settings().SuiteFolder),
               shellCurrentFolder(m_form));
}

void MainMenu::newWeatherFileCommand()
{
    const QString program = editorProgram(EditorWeather);
    if (!program.isEmpty())
        runProgram(program, toolcommon::run::weatherManagerArguments(), QString());
}

void MainMenu::newObservedDataFileCommand()
{
    const QString program = editorProgram(EditorObservedData);
    if (!program.isEmpty())
        runProgram(program, {}, QString());
}

// The launcher opens the folder like a document. A false result becomes a message to the user,
// since nothing would appear on the screen otherwise.
void MainMenu::openFileManager()
{
    // The desktop's file manager on the suite folder.
    const QString folder = m_form.settings().SuiteFolder;
    if (!m_form.context().launcher->openDocument(folder))
        m_form.information(QStringLiteral("No file manager could be opened on ") +
                           QDir::toNativeSeparators(folder) +
                           QStringLiteral(": the desktop has no application for folders."));
}

void MainMenu::browseOutputFiles()
{
    const QString path = m_form.settings().DataPath.trimmed();
    // The folder is passed on only if it still exists. A blank DataPath, or one whose folder has
    // gone, becomes an empty string.
    call(ShellCommand::OutputBrowser, 0,
         !path.isEmpty() && QFileInfo(path).isDir() ? path : QString());
}

// The hint has two meanings. In the utilities section it is the name of a built-in command, in the
// other sections it is the path of a file to start or open.
void MainMenu::buttonsBarItemClicked(int section, const QString &hint)
{
    if (section == SectionUtilities) {
        // Names are compared in upper case, so "Explore" and "EXPLORE" do the same. A name that
        // matches none of the four is ignored without a message.
        const QString what = hint.toUpper();
        if (what == QLatin1String("CONFIGURE"))
            configurationCommand();
        else if (what == QLatin1String("EXPLORE"))
            openFileManager();
        else if (what == QLatin1String("MIRTA WEBSITE"))
            showAcknowledgements();
        else if (what == QLatin1String("VERSION INFO"))
            showLogFile();
        return;
    }
    const QString path = hint.trimmed();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_form.information(QStringLiteral("Could not find the file ") + path +
                           QStringLiteral(". Please check configuration."));
        return;
    }
    // The suffix is the text after the last dot, in upper case: "tool.exe" gives EXE and is
    // started, "notes.txt" gives TXT and is opened as a document. A name without a dot counts as a
    // program only if the file is marked executable.
    const QString ext = info.suffix().toUpper();
    // Programs (and shortcuts) are started; a program here carries no extension but its mark.
    if (ext == QLatin1String("LNK") || ext == QLatin1String("EXE") ||
        (ext.isEmpty() && info.isExecutable())) {
        runProgram(path, {}, QString());
        sendBehindInSecondBuild();
        return;
    }
    openDocument(path, false, QString());
}

void MainMenu::showAcknowledgements()
{
    call(ShellCommand::Acknowledgements);
}

// Loads the log into the memo and then brings the memo's tab forward. The tab is shown even when
// the log is missing or cannot be opened, in which case the memo keeps the text it had.
void MainMenu::showLogFile()
{
    const QString log = platform::findFileCaseInsensitive(m_form.settings().SuiteFolder,
                                                          QStringLiteral("KAVEL45.LOG"));
    if (m_logMemo && !log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            m_logMemo->clear();
            // The bytes are decoded with the system's local 8-bit encoding.
            m_logMemo->setPlainText(QString::fromLocal8Bit(file.readAll()));
        }
    }
    if (m_software)
        m_form.showPage(m_software);
    // The cast gives null if m_software is null or not a tab widget, so this step is then skipped.
    if (auto *software = qobject_cast<QTabWidget *>(m_software))
        software->setCurrentWidget(m_logMemo);
}

// Data entries are refreshed through the RefreshData handler and crops by rebuilding their
// experiment list. The data codes return from the switch, so none of them reaches the crop range
// test below. A code in neither set, such as 0, does nothing.
void MainMenu::refreshExperiments()
{
    const int code = m_form.currentEntryCode();
    switch (code) {
    case Rows::Soil:
    case Rows::DailyWeather:
    case Rows::GeneratedWeather:
    case Rows::Climate:
    case Rows::MonthlyWeather:
    case Rows::PricePri:
    case Rows::PricePrq:
    case Rows::Pests:
    case Rows::StandardData:
    case 100:
        call(ShellCommand::RefreshData, code);
        return;
    default:
        break;
    }
    // A crop or application: its experiment list is built again.
    if (code >= 1 && code <= Rows::Spatial)
        m_form.reloadExperiments();
}

// The file is checked again at the time of the command, because it may have been deleted since it
// was listed.
void MainMenu::viewFileCommand()
{
    const QString file = m_form.currentFile();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        openInTextEditor(&m_form.window(), m_form.context(), file);
    sendBehindInSecondBuild();
}

// Callers run this after starting a program or showing a file. It puts the main window at the
// bottom of the window stack, and in the other edition it does nothing.
void MainMenu::sendBehindInSecondBuild()
{
    // The second build leaves the program it started (or the file shown) in front.
    if (isSecondBuild(m_form.context().edition))
        m_form.window().lower();
}

void MainMenu::editFileCommand()
{
    const QString file = m_form.currentFile();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // The soil profile code comes from the data tree's selected node, whatever its level.
    QString profile;
    // The tree is found by its object name, so renaming that widget would leave the profile code
    // empty without any error. The code is also empty when no node is selected.
    if (const auto *tree = m_form.window().findChild<QTreeWidget *>(QStringLiteral("dataTree")))
        if (const QTreeWidgetItem *node = tree->currentItem())
            profile = profileCodeOfNode(node->text(0));
    // The profile code goes along for any kind of file, so editFile also gets it for files that
    // are not soil files.
    editFile(&m_form.window(), m_form.context(), file, EditSource::NewPage,
             shellCurrentFolder(m_form), profile);
}

} // namespace shell
