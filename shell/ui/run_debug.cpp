/*
 * Shows the settings and batch file of a model run and can start that run in a console program.
 * Debug launches the program named in debugCommandLine, Edit opens batchFullName in the text
 * editor, and OK and Cancel merely close the dialog with their result. This code only reads
 * debugCommandLine and batchFullName, so they have to be set before the buttons are used. The
 * check box rewrites one letter of the command line shown in Edit2.
 */
#include "run_debug.h"

#include "message_box.h"
#include "model_run.h"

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

TRunDebug::TRunDebug(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("RunDebug"));
    setWindowTitle(QStringLiteral("Runtime Debugger"));
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit5 = new QLineEdit;
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit6 = new QLineEdit;
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setMaximumWidth(60);
    CheckBox1 = new QCheckBox(QStringLiteral("Sensitivity Analysis"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(QStringLiteral("Start Directory"), Edit1);
    form->addRow(QStringLiteral("Command Line"), Edit2);
    form->addRow(QStringLiteral("Crop"), Edit3);
    auto *experiment = new QHBoxLayout;
    experiment->addWidget(Edit5);
    experiment->addWidget(Edit6);
    form->addRow(QStringLiteral("Experiment"), experiment);
    form->addRow(QString(), CheckBox1);

    RichEdit1 = new QPlainTextEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("spSkinButton1"));
    // Makes Enter press OK rather than Debug or Edit.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("spSkinButton2"));
    auto *debug = new QPushButton(QStringLiteral("Debug"));
    debug->setObjectName(QStringLiteral("spSkinButton3"));
    auto *edit = new QPushButton(QStringLiteral("Edit    "));
    edit->setObjectName(QStringLiteral("spSkinButton4"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(debug);
    buttons->addWidget(edit);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(debug, &QPushButton::clicked, this, &TRunDebug::SpeedButton1Click);
    connect(edit, &QPushButton::clicked, this, &TRunDebug::SpeedButton2Click);
    // clicked comes from the user only; ticking the box in code does not rewrite the command line.
    connect(CheckBox1, &QCheckBox::clicked, this, &TRunDebug::CheckBox1Click);
}

// The view is cleared before the file is opened, so a file that cannot be read leaves it empty
// instead of showing the previous text. batchFullName is not changed here.
void TRunDebug::loadSource(const QString &batchFile)
{
    QFile file(batchFile);
    RichEdit1->clear();
    if (file.open(QIODevice::ReadOnly))
        RichEdit1->setPlainText(QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')));
}

// Checks in turn that the model can be debugged and that the console program exists, and each
// failure ends with a message and no start. m_context.settings must not be null.
void TRunDebug::SpeedButton1Click()
{
    // Upper-casing the line makes the test independent of case.
    if (debugCommandLine.toUpper().contains(QLatin1String("TRASKEN"))) {
        toolcommon::showInformation(
            parentWidget(), QStringLiteral("The KAVELv35 model ") + debugCommandLine +
                                QStringLiteral("\r can not be run in the KAVEL debug window."));
        return;
    }
    // Two forms of the path are kept: stored appears in the message, while the resolved one is
    // tested and started.
    const QString stored = m_context.settings->SuiteFolder + QStringLiteral("/Munteo.exe");
    const QString console = resolveProgramPath(stored, m_context.driveRoot);
    if (!QFileInfo(console).isFile()) {
        toolcommon::showInformation(parentWidget(),
                                    QStringLiteral("The file ") + stored +
                                        QStringLiteral(" was not found .. can't debug!"));
        return;
    }
    // The console takes the program first and its arguments after it; the quoted part of the
    // debug line arrives as one argument.
    QStringList arguments = platform::splitCommandLine(debugCommandLine);
    // An empty command line gives no first element to replace. Only that element is resolved as a
    // program path; the other arguments pass through as they were split.
    if (!arguments.isEmpty())
        arguments[0] = resolveProgramPath(arguments[0], m_context.driveRoot);
    // The working directory comes from Edit1, so a change the user makes there takes effect.
    startProgram(this, m_context, console, arguments, Edit1->text());
}

// Does nothing when the batch file does not exist or no name was set.
void TRunDebug::SpeedButton2Click()
{
    if (QFileInfo(batchFullName).isFile())
        openInTextEditor(this, m_context, batchFullName);
}

// Swaps the run letter between B and E. The spaces in the pattern protect letters inside names:
// "model.exe b batch.txt" becomes "model.exe E batch.txt", with "batch" unchanged. Matching
// ignores case, but the inserted letter is a capital. Every lone match is replaced, and a letter
// at the very end of the line is not, as no space follows it.
void TRunDebug::CheckBox1Click()
{
    QString line = Edit2->text();
    if (CheckBox1->isChecked())
        line.replace(QLatin1String(" B "), QLatin1String(" E "), Qt::CaseInsensitive);
    else
        line.replace(QLatin1String(" E "), QLatin1String(" B "), Qt::CaseInsensitive);
    Edit2->setText(line);
}

} // namespace shell
