/*
 * Shows a crop's experiment files, each with its observed data files below it, as a tree of check
 * boxes with commands for the ticked ones. showCrop sets the crop row and folder and fills the
 * tree, so it has to run before the commands have anything to work on. Edit, View and Clone take
 * their files from checkedFiles, and checksChanged enables them while something is ticked. View
 * opens each ticked file that exists, whereas Edit and Clone go no further than the first they can
 * use.
 */
#include "shell/ui/experiment_files_dialog.h"

#include "shell/core/data_browsers.h"
#include "shell/core/experiment_clone.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/ui/message_box.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// Shows the clone's questions and information as the shell's message boxes.
class BoxMessages : public platform::NoticeSink
{
public:
    // The parent is borrowed, not owned, and has to outlive this object, which cloneChecked keeps
    // on its stack for a single clone.
    explicit BoxMessages(QWidget *parent) : m_parent(parent) {}
    void notify(const platform::Notice &notice) override
    {
        toolcommon::showInformation(m_parent, notice.text);
    }
    bool ask(const platform::Notice &question) override
    {
        return question.losesWork ? toolcommon::askLosingWork(m_parent, question.text)
                                  : toolcommon::askYesNo(m_parent, question.text);
    }

private:
    QWidget *m_parent;
};

} // namespace

// The context is held by value, but its table and settings are pointers, so what they point to has
// to live as long as the dialog uses them.
ExperimentFilesDialog::ExperimentFilesDialog(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("experimentFilesDialog"));
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("experimentFileTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setToolTip(QStringLiteral("Select a file"));
    // Ticks set in code emit this signal too, which is why showCrop blocks the tree's signals
    // while it fills.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this] { checksChanged(); });

    auto button = [](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        return b;
    };
    m_edit = button(QStringLiteral(" Edit"), QStringLiteral("editButton"));
    auto *create = button(QStringLiteral(" New"), QStringLiteral("newButton"));
    m_clone = button(QStringLiteral(" Clone"), QStringLiteral("cloneButton"));
    m_view = button(QStringLiteral(" View"), QStringLiteral("viewButton"));
    auto *ok = button(QStringLiteral(" OK"), QStringLiteral("okButton"));
    connect(m_edit, &QPushButton::clicked, this, &ExperimentFilesDialog::editChecked);
    connect(m_view, &QPushButton::clicked, this, &ExperimentFilesDialog::viewChecked);
    connect(m_clone, &QPushButton::clicked, this, &ExperimentFilesDialog::cloneChecked);
    connect(create, &QPushButton::clicked, this, [this] {
        // newExperiment is optional; while it is unset the button does nothing.
        if (newExperiment)
            newExperiment();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_edit, create, m_clone, m_view})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    setFixedSize(460, 420);
    // The tree is still empty, so this starts Edit, Clone and View disabled.
    checksChanged();
}

void ExperimentFilesDialog::showCrop(int rowNumber, const QString &folder)
{
    m_row = rowNumber;
    m_folder = folder;
    const CropTable &table = *m_context.table;
    // trimmedName takes an index one lower than atRow does: for rowNumber 3 the title comes from
    // trimmedName(2) and the file mask from atRow(3).
    setWindowTitle(table.trimmedName(rowNumber - 1) + QStringLiteral(" Experiments"));
    // Unblocked, the check states set below would run checksChanged over a half-built tree again
    // and again; one call at the end replaces them.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    QStringList names;
    for (const QString &path :
         platform::listFilesCaseInsensitive(folder, {table.atRow(rowNumber).FileMask.trimmed()}))
        names << QFileInfo(path).fileName();
    for (const ExperimentFileNode &node : experimentFileTree(table, folder, names)) {
        auto *top = new QTreeWidgetItem(m_tree, {node.name});
        // Nodes start unticked, so earlier ticks do not survive a refill and the commands end up
        // disabled.
        top->setCheckState(0, Qt::Unchecked);
        for (const QString &observed : node.observed)
            (new QTreeWidgetItem(top, {observed}))->setCheckState(0, Qt::Unchecked);
        top->setExpanded(true);
    }
    checksChanged();
}

// A bare name such as ABCD0101.MZX is looked for in m_folder; a node whose text is already a full
// path keeps it.
QString ExperimentFilesDialog::pathOf(const QString &text) const
{
    return QFileInfo(text).isAbsolute() ? text : QDir(m_folder).filePath(text);
}

QStringList ExperimentFilesDialog::checkedFiles() const
{
    QStringList files;
    // The iterator visits a node before its children, so an experiment comes ahead of its observed
    // files. Edit and Clone depend on this order for which file is first.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            files << pathOf((*it)->text(0));
    return files;
}

void ExperimentFilesDialog::checksChanged()
{
    const bool any = !checkedFiles().isEmpty();
    for (QPushButton *b : {m_edit, m_clone, m_view})
        b->setEnabled(any);
}

void ExperimentFilesDialog::viewChecked()
{
    for (const QString &file : checkedFiles())
        if (QFileInfo(file).isFile())
            openInTextEditor(this, m_context, file);
}

void ExperimentFilesDialog::editChecked()
{
    const ProgramSettings &settings = *m_context.settings;
    for (const QString &file : checkedFiles()) {
        if (!QFileInfo(file).isFile())
            continue;
        // The last letter picks the editor: ABCD0101.MZX gives X and the experiment editor,
        // ABCD0101.MZT gives T and the observed data editor. The file exists at this point, so its
        // path is not empty and at(0) has a character to read.
        const QChar last = file.trimmed().right(1).at(0).toUpper();
        QString program;
        QStringList arguments;
        if (last == QLatin1Char('X')) {
            program = findProgram(settings.EditorPrograms[EditorExperiment], m_context.driveRoot);
            arguments = toolcommon::run::experimentBuilderArguments(settings.SuiteFolder, m_folder,
                                                                    QFileInfo(file).fileName());
        } else if (last == QLatin1Char('A') || last == QLatin1Char('T')) {
            program = findProgram(settings.EditorPrograms[EditorObservedData], m_context.driveRoot);
            arguments = toolcommon::run::observedDataEditorArguments(file);
        }
        // Empty for any other ending, or when findProgram gives nothing; the next ticked file is
        // tried then.
        if (program.isEmpty())
            continue;
        startProgram(this, m_context, program, arguments, m_folder);
        return;
    }
    // No ticked file started a program: say so rather than do nothing.
    toolcommon::showInformation(this, toolcommon::HandleErrorText(toolcommon::FileNotFound));
}

void ExperimentFilesDialog::cloneChecked()
{
    QString source;
    for (const QString &file : checkedFiles())
        if (QFileInfo(file).isFile()) {
            source = file;
            break;
        }
    if (!source.isEmpty()) {
        const QString name = QFileInfo(source).fileName();
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        CloneRequest request;
        request.folder = QFileInfo(source).absolutePath();
        // ABCD0101.MZX gives the ID ABCD0101 and the letters ".MZ", dot included. The ID ends at
        // the first dot while the letters start at the last one; a name without a dot is taken
        // whole as the ID.
        request.sourceId = dot < 0 ? name : name.left(dot);
        request.cropLetters = name.mid(name.lastIndexOf(QLatin1Char('.'))).left(3);
        QString id = request.sourceId;
        bool answered = false;
        // When set, askNewId replaces both the question and the input box, and its return value
        // decides whether the clone goes ahead.
        if (askNewId) {
            answered = askNewId(id);
        } else if (toolcommon::askYesNo(
                       this, QStringLiteral("Would you like to clone this experiment now?  "
                                            "Cloning will create a new\nexperiment identical to "
                                            "the currently selected experiment."))) {
            // The box comes again until the ID can be used or the user cancels.
            while (true) {
                bool ok = false;
                // id is both the starting text and the result, so the box opens with the source's
                // ID first and with the refused entry after a refusal.
                id = QInputDialog::getText(this, QStringLiteral("Clone an experiment"),
                                           QStringLiteral("Enter new experiment ID (8 characters)"),
                                           QLineEdit::Normal, id, &ok);
                // Cancelling leaves answered false, so nothing is cloned.
                if (!ok)
                    break;
                const QString refusal = experimentIdRefusal(id, request.sourceId);
                if (refusal.isEmpty()) {
                    answered = true;
                    break;
                }
                toolcommon::showInformation(this, refusal);
            }
        }
        if (answered) {
            request.newId = id;
            BoxMessages messages(this);
            const platform::Status st = cloneExperiment(request, messages);
            if (!st)
                toolcommon::showWarning(this, st.describe());
        }
    }
    // The tree is read again whatever was answered.
    showCrop(m_row, m_folder);
}

} // namespace shell
