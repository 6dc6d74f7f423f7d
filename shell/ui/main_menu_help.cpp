// The main menu's documents, help and web commands: the read-me, citation and licence
// documents, the documentation folders, the help viewer, the problem report and the updates.
#include "shell/ui/main_menu.h"

#include "shell/ui/co2_update.h"
#include "tool_common/core/host_services.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

namespace shell
{

namespace
{

// Addresses the shell opens beside the ones in the settings.
const QString discussionGroupUrl = QStringLiteral("https://groups.mirta.org/kavel-users");

// The shell's problem report: subject and body as the support desk files them. The parts are
// encoded, so text in the address setting cannot add recipients or headers.
QUrl shellProblemReportLink(const QString &contact)
{
    return toolcommon::mailLink(
        contact, {{QStringLiteral("subject"), QStringLiteral("Error in KAVELv4.5")},
                  {QStringLiteral("Body"), QStringLiteral("Dear KAVEL support,\v\vAlthough KAVEL "
                                                          "usually works flawlessly, I had a tiny "
                                                          "problem:")}});
}

// Adds one slash where it is missing: "/suite" becomes "/suite/", and "/suite/" stays as it is. An
// empty folder becomes "/".
QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Finds a name in a folder whatever its upper and lower case. If nothing matches, the plain joined
// path is returned and not an empty string, so callers can still name the expected file in their
// messages and must check for themselves that it exists.
QString suiteFileName(const QString &folder, const QString &name)
{
    const QString found = platform::findFileCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

} // namespace

// The name comes from the settings and is used twice: as the document to open and inside the text
// passed along for the case that it cannot be found. The citation, description and licence
// commands below follow the same pattern.
void MainMenu::viewReadMeCommand()
{
    const QString name = m_form.settings().DocumentFiles[DocReadMe];
    openDocument(name, true,
                 QStringLiteral("The file ") + name + QStringLiteral(" could not be found."));
}

// Turns a menu tag into a folder path. Tag 2, for instance, gives "KAVEL References" inside the
// suite's Documentation folder. The result may name a folder that does not exist.
QString MainMenu::documentationFolder(int tag) const
{
    // The position in this array is the menu tag, so the order must match the menu. A new entry
    // also needs the upper limit in the range test below raised.
    static const char *folders[] = {"KAVELv45",           "KAVELv35",         "KAVEL References",
                                    "Systems References", "Model References", "Update"};
    if (tag < 0 || tag > 5)
        return {};
    // The path is looked up one level at a time, because each call matches a single name without
    // regard to case. A folder stored as "documentation" is found first, and its subfolder is then
    // searched inside it.
    const QString documentation =
        suiteFileName(m_form.settings().SuiteFolder, QStringLiteral("Documentation"));
    return suiteFileName(documentation, QString::fromLatin1(folders[tag]));
}

// An unknown tag still reaches the handler, with an empty folder.
void MainMenu::documentationCommand(int tag)
{
    call(ShellCommand::Documents, tag, documentationFolder(tag));
}

void MainMenu::howToCiteCommand()
{
    const QString name = m_form.settings().DocumentFiles[DocCite];
    openDocument(name, true,
                 QStringLiteral("Could not find the file ") + name + QStringLiteral("."));
}

void MainMenu::whatIsKavelCommand()
{
    const QString name = m_form.settings().DocumentFiles[DocWhatIs];
    openDocument(name, true,
                 QStringLiteral("Could not find the file ") + name + QStringLiteral("."));
}

void MainMenu::viewLicenseCommand()
{
    const QString name = m_form.settings().DocumentFiles[DocLicense];
    openDocument(name, true,
                 QStringLiteral("Could not find the file ") + name + QStringLiteral("."));
}

// The contents, index and search commands all come through here and differ only in the tab they
// ask for. The number is cast to the viewer's tab type without a check, so callers must pass one
// of its constants.
void MainMenu::showHelp(int tab)
{
    // One viewer is created at first use and kept for later calls. The main window is its parent
    // and deletes it.
    if (!m_help)
        m_help = new toolcommon::HelpViewer(&m_form.window());
    // The load is requested on each call, so a help file that was missing the first time can be
    // found later without a restart.
    if (!m_help->load(m_helpFile)) {
        m_form.information(QStringLiteral("There was an error accessing ") + m_helpFile +
                           QStringLiteral("."));
        return;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
    // A viewer that is already open may lie behind other windows, where show alone would not bring
    // it forward.
    m_help->raise();
    m_help->activateWindow();
}

void MainMenu::contentsCommand()
{
    showHelp(toolcommon::HelpViewer::ContentsTab);
}

void MainMenu::findHelpCommand()
{
    showHelp(toolcommon::HelpViewer::IndexTab);
}

void MainMenu::searchHelpCommand()
{
    showHelp(toolcommon::HelpViewer::SearchTab);
}

// Resolved in the suite folder first, so the message passed along names the full path that was
// tried.
void MainMenu::installationHelpCommand()
{
    const QString name =
        suiteFileName(m_form.settings().SuiteFolder, QStringLiteral("Installv45.chm"));
    openDocument(name, true,
                 QStringLiteral("The file ") + name + QStringLiteral(" could not be found."));
}

void MainMenu::inputFileExampleCommand()
{
    const QString name =
        suiteFileName(m_form.settings().SuiteFolder, QStringLiteral("KAVEL_Input_Files.chm"));
    openDocument(name, true,
                 QStringLiteral("The file ") + name + QStringLiteral(" could not be found."));
}

void MainMenu::faqCommand()
{
    openLink(discussionGroupUrl);
}

// Unlike the help files above, the presentation is looked for in the program folder and not in the
// suite folder. No message text is passed for a missing file.
void MainMenu::presentationCommand()
{
    const QString name =
        suiteFileName(m_form.settings().ProgramFolder, QStringLiteral("KAVEL45.pps"));
    openDocument(name, false, QString());
}

void MainMenu::reportProblemCommand()
{
    openAddress(&m_form.window(), m_form.context(),
                shellProblemReportLink(m_form.settings().EMailContact));
}

void MainMenu::checkForUpdatesCommand()
{
    const QString suite = m_form.settings().SuiteFolder;
    // The utility is looked up without regard to case and the result is passed through targetPath,
    // so the program started may have another path than the name searched for.
    const QString program =
        ApplicationList::targetPath(suiteFileName(suite, QStringLiteral("Selvak.exe")), {});
    if (!QFileInfo(program).isFile()) {
        // The message is put together from the suite folder and the plain name, so it tells the
        // user where the utility is expected and not where a lookup led.
        m_form.information(QStringLiteral("The KAVEL update utility [") +
                           withTrailingSeparator(suite) + QStringLiteral("Selvak.exe") +
                           QStringLiteral("] was not found!"));
        return;
    }
    runProgram(program, toolcommon::run::weatherManagerArguments(), suite);
}

void MainMenu::homePageCommand()
{
    openLink(m_form.settings().MIRTAURL);
}

void MainMenu::GetCO2File()
{
    updateCO2Record(m_form);
}

void MainMenu::aboutCommand()
{
    call(ShellCommand::About);
}

} // namespace shell
