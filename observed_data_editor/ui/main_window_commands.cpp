// The main window's commands on the grids: rows and columns, alignment, naming columns, the
// scan, the column properties, the wizard, exports, printing, fonts, Setup and browsing.
#include "observed_data_editor/core/header_crop.h"
#include "observed_data_editor/core/open_save.h"
#include "observed_data_editor/core/tables.h"
#include "observed_data_editor/ui/column_dialogs.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"

#include "platform/process.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/setup_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

namespace fentro::ui
{

using observed::Kind;

// ---- Rows and columns ------------------------------------------------------------------------

void MainWindow::deleteRow()
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    const int row = g->currentRow();
    if (row < 0 || row >= s.rowCount())
        return;
    g->selectRow(row);
    if (!askLosingWork(QStringLiteral("Delete the highlighted row?")))
        return;
    s.removeRow(row);
    g->sectionModel()->reload();
}

void MainWindow::insertRow()
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    const int row = std::clamp(g->currentRow(), 0, s.rowCount());
    g->selectRow(row);
    if (!askYes(QStringLiteral("Insert a new row here?")))
        return;
    s.insertRow(row);
    g->sectionModel()->reload();
    g->setCurrentIndex(g->model()->index(row, 0));
}

void MainWindow::deleteColumn()
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    const int column = g->currentColumn();
    if (column < 0 || column >= s.columnCount())
        return;
    g->selectColumn(column);
    if (!askLosingWork(QStringLiteral("Delete this column?")))
        return;
    s.removeColumn(column);
    g->sectionModel()->reload();
    g->setCurrentIndex(g->model()->index(0, 0));
}

void MainWindow::insertColumn()
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    const int column = g->currentColumn();
    g->selectColumn(column);
    if (!askYes(QStringLiteral("Insert a new column here?")))
        return;
    s.insertColumn(std::min(column + 1, s.columnCount()));
    g->sectionModel()->reload();
    g->setCurrentIndex(g->model()->index(0, 0));
}

void MainWindow::justify(Qt::Alignment alignment)
{
    // Right-justifying keeps the treatment numbers right-aligned too; the other two put them
    // on the left.
    const Qt::Alignment first = headercrop::treatmentAlignment(alignment);
    grid(activePage())->sectionModel()->setAlignment(alignment, first);
    if (QAction *right = findChild<QAction *>(QStringLiteral("rightJustifyTool")))
        right->setChecked(alignment == Qt::AlignRight);
    if (!m_started)
        for (int p = 1; p <= observed::MaxSections; ++p)
            grid(p)->sectionModel()->setAlignment(alignment, first);
}

void MainWindow::useCellAsHeader()
{
    SectionGrid *g = grid(activePage());
    if (variables::cellAsHeader(g->sectionModel()->section(), g->currentRow(), g->currentColumn(),
                                m_variables))
        g->sectionModel()->reload();
}

void MainWindow::scanGrid()
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    if (s.rowCount() < 1)
        return;
    const auto problems = observed::scanSection(
        s, activePage(), [this](const QString &text) { m_statusPanel->setText(text); });
    g->sectionModel()->reload();
    m_statusPanel->clear();
    if (!problems.empty()) {
        const observed::CellRef first = problems.front().cell;
        const QModelIndex at = g->model()->index(first.row - 1, first.column);
        g->scrollTo(at);
        g->setCurrentIndex(at);
        inform(observed::scanMessage(problems));
    }
}

// ---- Column properties -----------------------------------------------------------------------

void MainWindow::showColumnProperties(int column)
{
    SectionGrid *g = grid(activePage());
    observed::Section &s = g->sectionModel()->section();
    if (column < 0 || column >= s.columnCount())
        return;
    g->selectColumn(column);
    loadVariables();
    ColumnPropertyEditor &editor = *m_columnEditor;
    editor.setColumnLabel(column);
    editor.setList(m_variables);
    const QString headerText = s.column(column).name;
    int entry = m_variables.find(headerText);
    if (entry < 0 && !headerText.trimmed().isEmpty()) {
        AppendDialog append(this);
        append.prepare(headerText.trimmed(), m_variables);
        execDialog(append);
        // Kept unless another variable is chosen or a new one is added: the column keeps its
        // name and its comment, shown as the editor's entry so that OK does not rename it.
        entry = editor.keepName(headerText.trimmed(), s.column(column).description);
        if (append.option() == AppendDialog::SelectOther) {
            entry = std::max(0, append.codeList->currentIndex());
        } else if (append.option() == AppendDialog::AddNew) {
            const platform::Status status =
                variables::appendVariable(m_db.database(), m_doc.kind, headerText.trimmed(),
                                          append.descriptionBox->text().trimmed());
            if (!status) {
                warn(status.describe());
            } else {
                loadVariables();
                editor.setList(m_variables);
                entry = m_variables.find(headerText);
                if (entry < 0)
                    entry = editor.keepName(headerText.trimmed(), s.column(column).description);
            }
        }
    }
    editor.selectEntry(std::max(entry, 0));
    const int page = activePage();
    editor.onModify = [this, g, column, page](double multiplier, double offset) {
        const auto bad =
            observed::modifyColumn(g->sectionModel()->section(), column, multiplier, offset, page);
        g->sectionModel()->reload();
        if (!bad)
            return QString();
        return QStringLiteral("'%1' is not a valid floating point value (row %2). The column "
                              "was left unchanged.")
            .arg(g->sectionModel()->section().cell(bad->row - 1, column))
            .arg(bad->row);
    };
    const int result = execDialog(editor);
    editor.resetModify();
    if (result != QDialog::Accepted)
        return;
    observed::Column &c = s.column(column);
    if (editor.includeColumn()) {
        c.name = editor.code().trimmed();
        c.description = editor.description().trimmed();
        c.marked = false;
    } else {
        c = observed::Column();
    }
    g->sectionModel()->reload();
}

void MainWindow::recreateVariableTables()
{
    if (!m_dataCdeFound) {
        inform(QStringLiteral("There is no data.cde file to recreate the databases."));
        return;
    }
    if (!askLosingWork(
            QStringLiteral("This will force the recreation of A and T file databases.  Continue?")))
        return;
    const platform::Status status = variables::recreateTables(m_db.database());
    if (!status)
        warn(status.describe());
    loadVariables();
}

// ---- Wizard ----------------------------------------------------------------------------------

void MainWindow::runWizard()
{
    GridWizard &wizard = *m_wizard;
    wizard.setCrops(m_crops, m_header->cropIndex());
    wizard.setFileType(m_header->fileType());
    const bool accepted = execDialog(wizard) == QDialog::Accepted;
    const Kind kind = wizard.fileType();
    const int crop = wizard.cropIndex();
    if (accepted) {
        m_doc.kind = kind;
        m_header->setFileType(kind);
        if (crop >= 0)
            m_header->setCropIndex(crop);
        setMode(kind);
        observed::Section &s = m_doc.sections[static_cast<size_t>(activePage() - 1)];
        observed::wizardFill(s, wizard.rows(), wizard.columns(), kind);
        refreshGrid(activePage());
    }
    // OK or Cancel: the header follows the wizard's type and crop.
    m_header->setFileType(kind);
    m_doc.header.cropCode = headercrop::wizardCropCode(m_crops, crop, m_doc.header.cropCode);
    if (observed::isDefaultTitle(m_header->description()))
        m_header->setDescription(headercrop::wizardTitle(m_crops, crop, kind));
    if (m_header->experiment().trimmed().isEmpty())
        m_header->setExperiment(QStringLiteral("NEW00001"));
    applyHeaderProperties();
}

// ---- Export, print, font ---------------------------------------------------------------------

void MainWindow::exportGrid(int format)
{
    const auto f = static_cast<tables::ExportFormat>(format);
    const QString filter = tables::exportFilter(f);
    QString selected = filter;
    const QString name = chooseSaveFile ? chooseSaveFile(QStringLiteral("Save file"), m_saveFolder,
                                                         filter, &selected)
                                        : desktop().saveFileName(this, QStringLiteral("Save file"),
                                                                 m_saveFolder, filter, &selected);
    if (name.isEmpty())
        return;
    collectNotes();
    const platform::Status status =
        tables::exportSection(m_doc.sections[static_cast<size_t>(activePage() - 1)], f,
                              opensave::withFilterExtension(name, selected));
    if (!status)
        warn(status.describe());
}

void MainWindow::printGrid()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this,
                                   toolcommon::PrintSetup().titled(QStringLiteral("Print"))))
        return;
    printSection(printer);
}

void MainWindow::printSection(QPrinter &printer)
{
    QTextDocument doc;
    doc.setDefaultFont(grid(activePage())->font());
    doc.setHtml(QString::fromUtf8(
        tables::htmlBytes(m_doc.sections[static_cast<size_t>(activePage() - 1)])));
    // A document laid out on the printer's pages is printed without page numbers.
    doc.setPageSize(printer.pageRect(QPrinter::Point).size());
    doc.print(&printer);
}

void MainWindow::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, grid(1)->font(), this, QStringLiteral("Font"));
    if (!ok)
        return;
    for (int p = 1; p <= observed::MaxSections; ++p)
        grid(p)->setFont(font);
}

// ---- Setup and browsing ----------------------------------------------------------------------

void MainWindow::showSetup()
{
    toolcommon::ProgramSettings &s = m_settings.program;
    toolcommon::SetupBindings bindings;
    bindings.directories.push_back({QStringLiteral("KAVELPRO Directory"),
                                    [&s] { return s.SuiteFolder; },
                                    [&s](const QString &v) { s.SuiteFolder = v; }});
    bindings.files.push_back({QStringLiteral("KAVELPRO File"), [&s] { return s.ProfilePath; },
                              [&s](const QString &v) { s.ProfilePath = v; }});
    bindings.files.push_back({QStringLiteral("Text Editor"), [&s] { return s.TextEditor; },
                              [&s](const QString &v) { s.TextEditor = v; }});
    bindings.settings.push_back({QStringLiteral("EMail Contact"), [&s] { return s.EMailContact; },
                                 [&s](const QString &v) { s.EMailContact = v; }});
    toolcommon::SetupDialog setup(*this, bindings, desktop(), this);
    // The editor's own utility: rebuilding the variable tables.
    auto *recreate = new QPushButton(QStringLiteral("Recreate A/T Variable Database"));
    recreate->setObjectName(QStringLiteral("recreateButton"));
    connect(recreate, &QPushButton::clicked, this, [this] { recreateVariableTables(); });
    if (QWidget *utility = setup.pages->widget(toolcommon::SetupDialog::TabUtility);
        utility && utility->layout())
        utility->layout()->addWidget(recreate);
    execDialog(setup);
}

void MainWindow::browseFiles()
{
    QString selected;
    const QString filter = QStringLiteral("All files (*)");
    const QString name = chooseOpenFile ? chooseOpenFile(QStringLiteral("Open file"), m_openFolder,
                                                         filter, &selected)
                                        : desktop().openFileName(this, QStringLiteral("Open file"),
                                                                 m_openFolder, filter, &selected);
    if (name.isEmpty())
        return;
    const platform::LaunchResult launched =
        desktop().start(m_settings.program.TextEditor, {name}, m_settings.program.ProgramFolder);
    if (!launched.started)
        HandleError(toolcommon::FileNotFound, m_settings.program.TextEditor);
}

} // namespace fentro::ui
