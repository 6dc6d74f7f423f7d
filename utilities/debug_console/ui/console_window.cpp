/*
 * Runs a chosen program and shows what it writes, line by line, in a list. The constructor builds
 * the form, connects the signals of m_run to the list and fills the fields from the arguments.
 * runProgram checks the fields, notes folder, name and start time, and starts m_run; output then
 * arrives through signals, and runEnded uses those notes to explain how the run went. The Run
 * button is disabled at the start and enabled again when the run finishes or fails, so a click
 * cannot overwrite the notes of a run still going.
 */
#include "utilities/debug_console/ui/console_window.h"

#include "utilities/debug_console/core/exe_probe.h"
#include "utilities/debug_console/core/run_folder.h"

#include "platform/process.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace munteo
{

ConsoleWindow::ConsoleWindow(const QStringList &arguments, toolcommon::Desktop *desktop,
                             QWidget *parent)
    : QWidget(parent), m_desktop(desktop)
{
    setWindowTitle(QStringLiteral("KAVEL Debug Module Version ") +
                   QCoreApplication::applicationVersion());
    outputList = new QListWidget(this);
    outputList->setFont(QFont(QStringLiteral("Monospace")));
    appNameEdit = new QLineEdit(this);
    parametersEdit = new QLineEdit(this);
    workFolderEdit = new QLineEdit(this);
    exeInfoLabel = new QLabel(QStringLiteral("Unknown"), this);
    browseButton = new QPushButton(QStringLiteral("&Browse"), this);
    exeInfoButton = new QPushButton(QStringLiteral("Exe &Info"), this);
    runButton = new QPushButton(QStringLiteral("&Run      "), this);
    exitButton = new QPushButton(QStringLiteral("Exit       "), this);
    aboutButton = new QPushButton(QStringLiteral("About"), this);

    auto *fields = new QGridLayout;
    auto *appLabel = new QLabel(QStringLiteral("&App name"), this);
    // The "&" in a label gives a keyboard shortcut only when the label has a buddy: Alt+A then
    // moves the focus to the name field.
    appLabel->setBuddy(appNameEdit);
    auto *parametersLabel = new QLabel(QStringLiteral("&Parameters"), this);
    parametersLabel->setBuddy(parametersEdit);
    fields->addWidget(appLabel, 0, 0);
    fields->addWidget(appNameEdit, 0, 1);
    fields->addWidget(browseButton, 0, 2);
    fields->addWidget(parametersLabel, 1, 0);
    fields->addWidget(parametersEdit, 1, 1, 1, 2);
    // Where the program runs and writes its files, in sight and open to change.
    auto *workFolderLabel = new QLabel(QStringLiteral("&Work folder"), this);
    workFolderLabel->setBuddy(workFolderEdit);
    fields->addWidget(workFolderLabel, 2, 0);
    fields->addWidget(workFolderEdit, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("ExeInfo "), this), 3, 0);
    fields->addWidget(exeInfoLabel, 3, 1);
    fields->addWidget(exeInfoButton, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {runButton, exitButton, aboutButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the list the extra height when the window grows; the fields and buttons keep
    // theirs.
    layout->addWidget(outputList, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(browseButton, &QPushButton::clicked, this, &ConsoleWindow::browseForProgram);
    connect(exeInfoButton, &QPushButton::clicked, this, &ConsoleWindow::showExeInfo);
    connect(runButton, &QPushButton::clicked, this, &ConsoleWindow::runProgram);
    connect(exitButton, &QPushButton::clicked, this, &ConsoleWindow::exitConsole);
    connect(aboutButton, &QPushButton::clicked, this, &ConsoleWindow::showAbout);
    connect(&m_run, &ConsoleRun::lineAdded, outputList,
            [this](const QString &line) { outputList->addItem(line); });
    // Rewrites the last row in place: with 3 rows, item(2) gets the new text. An empty list has no
    // last row, and item(-1) would be null, so the line is added instead.
    connect(&m_run, &ConsoleRun::lastLineReplaced, outputList, [this](const QString &line) {
        if (outputList->count() == 0)
            outputList->addItem(line);
        else
            outputList->item(outputList->count() - 1)->setText(line);
    });
    connect(&m_run, &ConsoleRun::finished, this, &ConsoleWindow::runEnded);
    // A failure does not pass through runEnded, so this handler has to undo the disabling done in
    // runProgram itself.
    connect(&m_run, &ConsoleRun::failed, this, [this](const QString &error) {
        runButton->setEnabled(true);
        message(error);
    });

    // For the arguments model, A and "b c" the name field gets "model", m_givenArguments holds A
    // and "b c", and the text becomes "A b c " with a trailing blank. m_givenText must be exactly
    // the text put into the field, blank included, because runArguments compares the two to see
    // whether the user edited it.
    if (!arguments.isEmpty()) {
        appNameEdit->setText(arguments.first());
        m_givenArguments = arguments.mid(1);
        QString text;
        for (const QString &a : m_givenArguments)
            text += a + QLatin1Char(' ');
        parametersEdit->setText(text);
        m_givenText = text;
    }
    // Comes after the block above because the default folder is worked out from m_givenArguments
    // too, which is empty when no arguments were passed.
    workFolderEdit->setText(QDir::toNativeSeparators(defaultWorkFolder(
        QDir::currentPath(), QCoreApplication::applicationDirPath(), m_givenArguments)));
}

// Adds the result line first, then the error file if the exit code is not 0, then the error stream
// whatever the code was.
void ConsoleWindow::runEnded(const QString &result, int exitCode)
{
    outputList->addItem(result);
    // A model that stops writes why into Error.out rather than on its output: the console
    // points at the file and shows what it says.
    if (exitCode != 0) {
        // Folder and start time are those noted by runProgram, not the present content of the
        // fields. An empty path in the answer means there is no file to report, and neither branch
        // below adds a line.
        const ErrorFile error = errorFileOfRun(m_runFolder, m_runStart);
        // One the program could not write (a full disk) holds no reason.
        if (!error.path.isEmpty() && error.lines.isEmpty()) {
            outputList->addItem(QStringLiteral("The run left ") + error.path +
                                QStringLiteral(" empty."));
        } else if (!error.path.isEmpty()) {
            outputList->addItem(QStringLiteral("The reason is in ") + error.path +
                                QLatin1Char(':'));
            for (const QString &line : error.lines)
                outputList->addItem(QStringLiteral("  ") + line);
        }
    }
    // A program that cannot even write its error file still says why on its error stream.
    if (const QStringList errors = m_run.errorLines(); !errors.isEmpty()) {
        // Uses the noted name, since the user may have typed another one while the program ran.
        outputList->addItem(m_runName + QStringLiteral(" wrote to its error stream:"));
        for (const QString &line : errors)
            outputList->addItem(QStringLiteral("  ") + line);
    }
    runButton->setEnabled(true);
}

// With A and "b c" given, the joined text "A b c " no longer shows where an argument ends, so
// splitting it at blanks would give three. Returning the stored list avoids that. Deleting just
// the trailing blank already counts as an edit.
QStringList ConsoleWindow::runArguments() const
{
    // The shell's arguments reach the program unchanged (one with blanks stays one); a text
    // the user edited is split like a command line.
    if (parametersEdit->text() == m_givenText)
        return m_givenArguments;
    return platform::splitCommandLine(parametersEdit->text());
}

void ConsoleWindow::message(const QString &text)
{
    // The signal goes out first and in both cases; the dynamic property "quiet" suppresses the box
    // alone. A property that was never set reads as false, so the box appears by default.
    emit messageShown(text);
    if (!property("quiet").toBool())
        toolcommon::messageBox(this, QMessageBox::Information, text, QMessageBox::Ok,
                               QMessageBox::NoButton, windowTitle());
}

void ConsoleWindow::browseForProgram()
{
    const QString file =
        m_desktop.get().openFileName(this, QStringLiteral("Open file"), QString(),
                                     QStringLiteral("Applications (*.sh *.py *.pl);;Any file (*)"));
    // An empty name means the dialog was cancelled; the field then keeps its text.
    if (!file.isEmpty())
        appNameEdit->setText(file);
}

// Takes the name as a file path only, without the search that runProgram falls back on. The label
// changes only after a successful probe, so after a failure it still shows the earlier text.
void ConsoleWindow::showExeInfo()
{
    const QString name = appNameEdit->text();
    if (!QFileInfo(name).isFile()) {
        message(QStringLiteral("The file ") + name + QStringLiteral(" was not found."));
        return;
    }
    const ProbeResult probe = probeExecutable(name);
    if (!probe.ok) {
        message(probe.error);
        return;
    }
    exeInfoLabel->setText(exeTypeText(probe.kind));
}

// Both checks come before the list is cleared, so a refused start leaves the previous run's output
// on view.
void ConsoleWindow::runProgram()
{
    const QString name = appNameEdit->text();
    // A bare name is taken from the current folder or the search path.
    if (!QFileInfo(name).isFile() && resolveProgram(name).path.isEmpty()) {
        message(QStringLiteral("The file ") + name + QStringLiteral(" was not found."));
        return;
    }
    // A blank field stands for the current folder. Otherwise the text is turned back from the
    // native separators the constructor put in.
    const QString folder = workFolderEdit->text().trimmed().isEmpty()
                               ? QDir::currentPath()
                               : QDir::fromNativeSeparators(workFolderEdit->text().trimmed());
    if (!QFileInfo(folder).isDir()) {
        message(QStringLiteral("The work folder ") + QDir::toNativeSeparators(folder) +
                QStringLiteral(" was not found."));
        return;
    }
    outputList->clear();
    outputList->addItem(QStringLiteral("Executing ") + name);
    // The button and the three notes are set before start(), so that a failure signalled from
    // within that call finds them ready and its enabling of the button is not undone here.
    runButton->setEnabled(false);
    m_runFolder = folder;
    m_runName = name;
    // Whole seconds: a file system may keep its times no finer.
    m_runStart = QDateTime::currentDateTime().addSecs(-1);
    m_run.start(name, runArguments(), folder);
}

void ConsoleWindow::exitConsole()
{
    // close() by default only hides the window and does not destroy m_run, so the run is stopped
    // explicitly first.
    m_run.stop();
    close();
}

void ConsoleWindow::showAbout()
{
    toolcommon::AboutBoxHost host;
    host.versionInfo = [] {
        return toolcommon::programVersionInfo(QStringLiteral("Munteo"),
                                              QStringLiteral("KAVEL Debugger"));
    };
    host.programStarts = [] { return qint32(0); };
    // The callback captures this pointer rather than the window. It stays valid because exec()
    // returns before the local box goes, while m_desktop belongs to the window.
    toolcommon::Desktop *service = &m_desktop.get();
    host.openUrl = [service](const QUrl &url) { return service->openLink(url); };
    toolcommon::AboutBox box(std::move(host), toolcommon::AboutVariant::Standard, this);
    box.exec();
}

} // namespace munteo
