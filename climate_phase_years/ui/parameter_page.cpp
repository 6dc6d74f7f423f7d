/*
 * Builds the form for a run's inputs beside a read-only activity log and a small tool bar. Widgets
 * hold the state themselves: setFields writes the file names into them, and parameters reads
 * everything back as one value when a run starts. The choice between separate files and an
 * integrated file decides which automatic file row is enabled. Clearing the log is handled here,
 * while the run, setup and exit actions are only created, for the owner to connect.
 */
#include "climate_phase_years/ui/parameter_page.h"

#include "tool_common/ui/desktop.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace olbrek::ui
{

namespace
{

// The colour is a style sheet colour name, so "red" yields "color: red;". The label has no parent
// until a layout takes it.
QLabel *colouredLabel(const QString &text, const char *colour)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

// Creates the widgets group by group and then arranges them in two columns. The kind buttons are
// set before their signal is connected, and the rows are matched to them at the very end.
ParameterPage::ParameterPage(toolcommon::Desktop &desktop, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parameterPage"));
    // The lambda keeps a reference to the desktop service, which must therefore outlive the page.
    // An empty answer means that no file was chosen.
    chooseFile = [this, &desktop](const QString &current) {
        return desktop.openFileName(this, QString(), current, QStringLiteral("All files (*)"));
    };

    auto *filesKind = new QGroupBox(QStringLiteral("Historical Weather Files Type"));
    separateFiles = new QRadioButton(QStringLiteral("Seperate Files"));
    separateFiles->setObjectName(QStringLiteral("separateFiles"));
    integratedFile = new QRadioButton(QStringLiteral("Integrated File"));
    integratedFile->setObjectName(QStringLiteral("integratedFile"));
    // Checked before toggled is connected, because followFilesKind uses the automatic file edits,
    // which do not exist yet at this point.
    separateFiles->setChecked(true);
    auto *kindLayout = new QHBoxLayout(filesKind);
    kindLayout->addWidget(separateFiles);
    kindLayout->addWidget(integratedFile);
    // The group is exclusive, so checking one button unchecks the other, and the toggled signal of
    // separateFiles alone covers both directions.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(separateFiles, 0);
    kinds->addButton(integratedFile, 1);
    // The automatic file in use is the one that can be edited.
    connect(separateFiles, &QRadioButton::toggled, this, &ParameterPage::followFilesKind);

    auto *automatic = new QGroupBox(QStringLiteral("Automatic Files Location"));
    auto *automaticLayout = new QVBoxLayout(automatic);
    automaticLayout->addWidget(new QLabel(QStringLiteral("Automatic File Name (Seperate Files):")));
    automaticLayout->addWidget(fileField(automaticSeparate, QStringLiteral("automaticSeparate")));
    automaticLayout->addWidget(
        new QLabel(QStringLiteral("Automatic File Name (Integrated File):")));
    automaticLayout->addWidget(
        fileField(automaticIntegrated, QStringLiteral("automaticIntegrated")));

    auto *other = new QGroupBox(QStringLiteral("Other Parameters"));
    auto *otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(colouredLabel(QStringLiteral("Cold Years File Name"), "blue"));
    otherLayout->addWidget(fileField(coldYears, QStringLiteral("coldYears")));
    otherLayout->addWidget(colouredLabel(QStringLiteral("Netural Years File Name"), "green"));
    otherLayout->addWidget(fileField(neutralYears, QStringLiteral("neutralYears")));
    otherLayout->addWidget(colouredLabel(QStringLiteral("Warm Years File Name"), "red"));
    otherLayout->addWidget(fileField(warmYears, QStringLiteral("warmYears")));
    algorithm = new QComboBox;
    algorithm->setObjectName(QStringLiteral("algorithm"));
    // The position in this list is the value handed to the run: "La Nina Years" gives 1 and "Group
    // Algorithm" gives 4. Reordering or inserting entries changes what a choice means.
    algorithm->addItems({QStringLiteral("Whole Historical Years"), QStringLiteral("La Nina Years"),
                         QStringLiteral("Netural Years"), QStringLiteral("El Nino Years"),
                         QStringLiteral("Group Algorithm")});
    otherLayout->addWidget(algorithm);

    auto *grouping = new QGroupBox(QStringLiteral("Grouping Data Segment"));
    auto *groupingLayout = new QHBoxLayout(grouping);
    groupingLayout->addWidget(new QLabel(QStringLiteral("Group Size")));
    groupSize = new QSpinBox;
    groupSize->setObjectName(QStringLiteral("groupSize"));
    // The lower bound keeps a group size of zero or less from reaching the run.
    groupSize->setRange(1, 100);
    groupSize->setValue(5);
    // Stepped, not typed into.
    if (auto *text = groupSize->findChild<QLineEdit *>())
        text->setReadOnly(true);
    groupingLayout->addWidget(groupSize);
    groupingLayout->addStretch();

    auto *logBox = new QGroupBox(QStringLiteral("Activity Log"));
    activityLog = new QPlainTextEdit;
    activityLog->setObjectName(QStringLiteral("activityLog"));
    activityLog->setReadOnly(true);
    // Long log lines stay on one line and are read with the horizontal scroll bar.
    activityLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    activityLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    activityLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    activityLog->setFont(QFont(QStringLiteral("Monospace")));
    (new QVBoxLayout(logBox))->addWidget(activityLog);

    toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("runToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The buttons show icons only, so the hint also serves as tooltip and status text to tell them
    // apart.
    auto action = [this](QStyle::StandardPixmap icon, const QString &hint, const QString &name) {
        QAction *a = toolBar->addAction(style()->standardIcon(icon), hint);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setObjectName(name);
        return a;
    };
    clearLogAction = action(QStyle::SP_DialogResetButton, QStringLiteral("Clear Log"),
                            QStringLiteral("clearLogAction"));
    runAction =
        action(QStyle::SP_MediaPlay, QStringLiteral("Run Olbrek"), QStringLiteral("runAction"));
    setupAction = action(QStyle::SP_FileDialogDetailedView, QStringLiteral("Setup"),
                         QStringLiteral("setupToolAction"));
    exitAction =
        action(QStyle::SP_DialogCloseButton, QStringLiteral("Exit"), QStringLiteral("exitAction"));
    connect(clearLogAction, &QAction::triggered, this, &ParameterPage::clearLog);

    auto *left = new QVBoxLayout;
    left->addWidget(filesKind);
    left->addWidget(automatic);
    left->addWidget(other);
    left->addWidget(grouping);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(logBox, 1);
    right->addWidget(toolBar);
    auto *layout = new QHBoxLayout(this);
    // The columns share the width 5 to 6, so 1100 pixels would split into roughly 500 and 600, as
    // far as the minimum sizes allow.
    layout->addLayout(left, 5);
    layout->addLayout(right, 6);
    // No toggled signal has arrived yet, so this call sets the first state: the separate files row
    // enabled, the integrated one disabled.
    followFilesKind();
}

// Makes a row of edit and Browse button, and hands the edit back through the reference to the
// member. The row becomes the edit's parent, which followFilesKind relies on; wrapping the edit in
// a further widget would break that.
QWidget *ParameterPage::fileField(QLineEdit *&edit, const QString &objectName)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit;
    edit->setObjectName(objectName);
    auto *browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    browse->setObjectName(objectName + QStringLiteral("Browse"));
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    // The lambda runs long after this call, so it captures the pointer's value and not the
    // reference parameter.
    QLineEdit *target = edit;
    connect(browse, &QToolButton::clicked, this, [this, target] {
        // The present text is offered as the starting point, and a cancelled choice leaves it
        // untouched.
        const QString chosen = chooseFile(target->text());
        if (!chosen.isEmpty())
            target->setText(QDir::toNativeSeparators(chosen));
    });
    return row;
}

// Enables or disables the parent row, so the Browse button follows its edit. The text in a
// disabled row is kept and comes back into use when the kind is switched again.
void ParameterPage::followFilesKind()
{
    const bool separate = separateFiles->isChecked();
    automaticSeparate->parentWidget()->setEnabled(separate);
    automaticIntegrated->parentWidget()->setEnabled(!separate);
}

// Takes a snapshot of the widgets without checking it. Both automatic names are passed on,
// whichever row is enabled, and FilesKind tells which kind was selected.
ProgramParameters ParameterPage::parameters() const
{
    ProgramParameters p;
    p.GroupSize = groupSize->value();
    p.NeutralYearsFile = neutralYears->text();
    p.ColdYearsFile = coldYears->text();
    p.WarmYearsFile = warmYears->text();
    p.AutomaticIntegrated = automaticIntegrated->text();
    p.AutomaticSeparate = automaticSeparate->text();
    p.FilesKind = separateFiles->isChecked() ? SeparateFiles : IntegratedFiles;
    p.Algorithm = algorithm->currentIndex();
    return p;
}

// Replaces the five file names only; files kind, algorithm and group size keep what the user has
// set, even when another project is loaded.
void ParameterPage::setFields(const ProjectFields &fields)
{
    coldYears->setText(fields.Cold);
    neutralYears->setText(fields.Nuetral);
    warmYears->setText(fields.Warm);
    automaticSeparate->setText(fields.AutoSep);
    automaticIntegrated->setText(fields.AutoInt);
}

// Adds the line as a new paragraph. It touches a widget, so it must run on the GUI thread; the
// worker's lines get here through a queued call.
void ParameterPage::appendLog(const QString &line)
{
    activityLog->appendPlainText(line);
}

void ParameterPage::clearLog()
{
    activityLog->clear();
}

QString ParameterPage::logText() const
{
    return activityLog->toPlainText();
}

} // namespace olbrek::ui
