/*
 * Implements the runtime debugger dialog: fields for a prepared run, a pane with the text of its
 * batch file, and buttons that debug, edit, confirm or cancel. The constructor creates the widgets
 * and connects them, but leaves the fields empty; whoever opens the dialog fills them and sets
 * debugCommandLine and batchFullName. The sensitivity box rewrites the visible command line, while
 * the debug button works from debugCommandLine and the edit button from batchFullName. Starting
 * the debugger or the editor does not close the dialog.
 */
#include "shell/ui/run_debug_dialog.h"

#include "tool_common/run/model_run.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell
{

// The context is taken by value and moved into the dialog, which uses it later for the settings,
// the drive root and starting programs.
RunDebugDialog::RunDebugDialog(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("RunDebug"));
    setWindowTitle(QStringLiteral("Runtime Debugger"));
    auto *form = new QFormLayout;
    startFolderEdit = new QLineEdit;
    startFolderEdit->setObjectName(QStringLiteral("startFolderEdit"));
    commandLineEdit = new QLineEdit;
    commandLineEdit->setObjectName(QStringLiteral("commandLineEdit"));
    cropEdit = new QLineEdit;
    cropEdit->setObjectName(QStringLiteral("cropEdit"));
    experimentEdit = new QLineEdit;
    experimentEdit->setObjectName(QStringLiteral("experimentEdit"));
    treatmentPositionEdit = new QLineEdit;
    treatmentPositionEdit->setObjectName(QStringLiteral("treatmentPositionEdit"));
    treatmentPositionEdit->setMaximumWidth(60);
    sensitivityBox = new QCheckBox(QStringLiteral("Sensitivity Analysis"));
    sensitivityBox->setObjectName(QStringLiteral("sensitivityBox"));
    form->addRow(QStringLiteral("Start Directory"), startFolderEdit);
    form->addRow(QStringLiteral("Command Line"), commandLineEdit);
    form->addRow(QStringLiteral("Crop"), cropEdit);
    auto *experiment = new QHBoxLayout;
    experiment->addWidget(experimentEdit);
    experiment->addWidget(treatmentPositionEdit);
    form->addRow(QStringLiteral("Experiment"), experiment);
    form->addRow(QString(), sensitivityBox);

    // The pane is for reading, so changes to the batch file go through the Edit button. A
    // fixed-width font without wrapping keeps columns aligned and shows one file line per row.
    batchText = new QPlainTextEdit;
    batchText->setObjectName(QStringLiteral("batchText"));
    batchText->setReadOnly(true);
    batchText->setLineWrapMode(QPlainTextEdit::NoWrap);
    batchText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *debug = new QPushButton(QStringLiteral("Debug"));
    debug->setObjectName(QStringLiteral("debugButton"));
    auto *edit = new QPushButton(QStringLiteral("Edit    "));
    edit->setObjectName(QStringLiteral("editButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(debug);
    buttons->addWidget(edit);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Passing the dialog to the layout makes it the parent of the widgets placed in it. They were
    // created without a parent, so this is what gets them deleted with the dialog.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(batchText, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(debug, &QPushButton::clicked, this, &RunDebugDialog::startDebugger);
    connect(edit, &QPushButton::clicked, this, &RunDebugDialog::editBatchFile);
    // The clicked signal comes from the user alone, so setting the box from code while the dialog
    // is being prepared leaves the command line as it is.
    connect(sensitivityBox, &QCheckBox::clicked, this, &RunDebugDialog::sensitivityToggled);
}

// Shows the file's text but does not set batchFullName, so a caller that wants the Edit button to
// open the same file must set that too. The pane is cleared before the file is opened; a file that
// cannot be read therefore leaves it empty instead of showing the previous text. Latin-1 gives a
// character for any byte, so decoding cannot fail, and dropping carriage returns turns CR LF
// endings into plain LF.
void RunDebugDialog::loadSource(const QString &batchFile)
{
    QFile file(batchFile);
    batchText->clear();
    if (file.open(QIODevice::ReadOnly))
        batchText->setPlainText(QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')));
}

void RunDebugDialog::startDebugger()
{
    // The name is looked for in the whole line after upper-casing, so lower-case spellings and a
    // match inside a path count as well.
    if (debugCommandLine.toUpper().contains(QLatin1String("TRASKEN"))) {
        toolcommon::showInformation(
            parentWidget(), QStringLiteral("The KAVELv35 model ") + debugCommandLine +
                                QStringLiteral("\r can not be run in the KAVEL debug window."));
        return;
    }
    const QString stored = m_context.settings->SuiteFolder + QStringLiteral("/Munteo.exe");
    // The stored path is resolved against the drive root before the check, but the message below
    // quotes the stored form, which is the one built from the settings.
    const QString console = toolcommon::run::resolveProgramPath(stored, m_context.driveRoot);
    if (!QFileInfo(console).isFile()) {
        toolcommon::showInformation(parentWidget(),
                                    QStringLiteral("The file ") + stored +
                                        QStringLiteral(" was not found .. can't debug!"));
        return;
    }
    // The console takes the program first and its arguments after it; the quoted part of the
    // debug line arrives as one argument.
    QStringList arguments = platform::splitCommandLine(debugCommandLine);
    // Only the first element is a program path that needs resolving; the rest are passed on
    // unchanged. The test protects the index: an empty debug line gives an empty list.
    if (!arguments.isEmpty())
        arguments[0] = toolcommon::run::resolveProgramPath(arguments[0], m_context.driveRoot);
    startProgram(this, m_context, console, arguments, startFolderEdit->text());
}

void RunDebugDialog::editBatchFile()
{
    if (QFileInfo(batchFullName).isFile())
        openInTextEditor(this, m_context, batchFullName);
}

// Swaps the mode letter in the visible command line. The spaces around it are part of the match,
// so letters inside words stay: "model B run.v48" becomes "model E run.v48" when the box is
// checked, and goes back when it is cleared. A lower-case " b " matches too and comes out as a
// capital. A line without the letter stands unchanged.
void RunDebugDialog::sensitivityToggled()
{
    QString line = commandLineEdit->text();
    if (sensitivityBox->isChecked())
        line.replace(QLatin1String(" B "), QLatin1String(" E "), Qt::CaseInsensitive);
    else
        line.replace(QLatin1String(" E "), QLatin1String(" B "), Qt::CaseInsensitive);
    commandLineEdit->setText(line);
}

} // namespace shell
