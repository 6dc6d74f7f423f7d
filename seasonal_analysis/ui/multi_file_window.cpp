#include "seasonal_analysis/ui/multi_file_window.h"

#include "tool_common/analysis/page_parts.h"

#include "seasonal_analysis/core/multifile/multifile.h"
#include "tool_common/ui/whole_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lomeda::ui
{

namespace
{
void addChecked(QListWidget *list, const QString &text, bool on)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QWidget *titled(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *l = new QVBoxLayout(box);
    l->addWidget(content);
    return box;
}
} // namespace

MultiFileAnalysisWindow::MultiFileAnalysisWindow(QWidget *parent) : QDialog(parent)
{
    analysis::ui::setUpDialog(this, QStringLiteral("multiFileAnalysisWindow"),
                              QStringLiteral("Multiple File Analysis"), QSize(640, 480));
    m_reportFile = analysis::ui::named(new QLineEdit, QStringLiteral("reportFile"));
    m_files = analysis::ui::named(new QListWidget, QStringLiteral("filesToAnalyze"));
    // Full names: files of one folder differ only at their end.
    toolcommon::keepItemsWhole(m_files);
    m_options = analysis::ui::named(new QListWidget, QStringLiteral("options"));
    const char *options[] = {"Show Summary Dialog Box",
                             "Prompt to Save Report File",
                             "Show Strategy Analysis Dialog",
                             "Prompt to Save Price File",
                             "Only select most Efficient",
                             "Manual Field Selection",
                             "Save price file"};
    for (const char *o : options)
        addChecked(m_options, QString::fromLatin1(o), false);
    m_variables = new QTreeWidget;
    m_variables->setObjectName(QStringLiteral("variablesToOutput"));
    m_variables->setHeaderLabels({QStringLiteral("Acro"), QStringLiteral("Variable")});
    m_variables->setRootIsDecorated(false);
    m_variables->header()->resizeSection(0, 70);
    m_variables->header()->resizeSection(1, 179);
    auto *analyzeButton = new QPushButton(QStringLiteral("Analyze"));
    analyzeButton->setObjectName(QStringLiteral("analyzeButton"));
    auto *quit = new QPushButton(QStringLiteral("Quit      "));
    quit->setObjectName(QStringLiteral("quitButton"));
    connect(analyzeButton, &QPushButton::clicked, this, [this] {
        if (analyze && analyze())
            accept();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusText"));
    m_status->hide();

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Report File")));
    nameRow->addWidget(m_reportFile, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(titled(QStringLiteral("Files to Analyze"), m_files), 2);
    left->addWidget(titled(QStringLiteral("Options"), m_options), 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(titled(QStringLiteral("Variables to Output"), m_variables), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(analysis::ui::rightAlignedButtons({analyzeButton, quit}));
    layout->addWidget(m_status);
}

void MultiFileAnalysisWindow::setFiles(const QStringList &paths)
{
    m_files->clear();
    for (const QString &p : paths)
        addChecked(m_files, p, true);
}

void MultiFileAnalysisWindow::setVariables(const datacodes::SummaryVariables &codes)
{
    m_variables->clear();
    for (const datacodes::SummaryVariable &v : codes.entries) {
        auto *item = new QTreeWidgetItem(m_variables, {v.Code.trimmed(), v.Label.trimmed()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

QStringList MultiFileAnalysisWindow::files() const
{
    QStringList out;
    for (int i = 0; i < m_files->count(); ++i)
        out << m_files->item(i)->text();
    return out;
}

std::vector<bool> MultiFileAnalysisWindow::tickedFiles() const
{
    std::vector<bool> out;
    for (int i = 0; i < m_files->count(); ++i)
        out.push_back(m_files->item(i)->checkState() == Qt::Checked);
    return out;
}

QStringList MultiFileAnalysisWindow::tickedCodes() const
{
    QStringList out;
    for (int i = 0; i < m_variables->topLevelItemCount(); ++i)
        if (m_variables->topLevelItem(i)->checkState(0) == Qt::Checked)
            out << m_variables->topLevelItem(i)->text(0).trimmed();
    return out;
}

bool MultiFileAnalysisWindow::option(Option o) const
{
    return m_options->item(o)->checkState() == Qt::Checked;
}

void MultiFileAnalysisWindow::setOption(Option o, bool on)
{
    m_options->item(o)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString MultiFileAnalysisWindow::tableName() const
{
    return m_reportFile->text();
}

void MultiFileAnalysisWindow::showEvent(QShowEvent *event)
{
    if (m_files->count() > 0)
        m_reportFile->setText(multifile::proposedTableName(m_files->item(0)->text()));
    setOption(OnlyMostEfficient, true);
    QDialog::showEvent(event);
}

FieldSelectionDialog::FieldSelectionDialog(const QStringList &fields, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fieldSelectionDialog"));
    setWindowTitle(QStringLiteral("Field Selection"));
    setMinimumSize(342, 400);
    m_fields = new QListWidget;
    m_fields->setObjectName(QStringLiteral("fieldList"));
    for (const QString &f : fields)
        addChecked(m_fields, f, true);
    m_fields->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_fields, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Invert selection"), this,
                       [this] { setFieldChecks(Invert); });
        menu.exec(m_fields->viewport()->mapToGlobal(at));
    });
    m_limit = new QComboBox;
    m_limit->setObjectName(QStringLiteral("recordLimit"));
    m_limit->setEditable(true);
    m_limit->addItems({QStringLiteral("All"), QStringLiteral("100"), QStringLiteral("200"),
                       QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("5000")});
    m_limit->setCurrentIndex(0);
    auto *selectAll = new QPushButton(QStringLiteral("&Select All"));
    selectAll->setObjectName(QStringLiteral("selectAllButton"));
    auto *unselectAll = new QPushButton(QStringLiteral("&Unselect All"));
    unselectAll->setObjectName(QStringLiteral("unselectAllButton"));
    connect(selectAll, &QPushButton::clicked, this, [this] { setFieldChecks(SelectAll); });
    connect(unselectAll, &QPushButton::clicked, this, [this] { setFieldChecks(UnselectAll); });
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(QStringLiteral("Limit number of exported records to:")));
    limitRow->addWidget(m_limit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(unselectAll);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fields, 1);
    layout->addLayout(limitRow);
    layout->addLayout(buttons);
}

void FieldSelectionDialog::setFieldChecks(Mode mode)
{
    for (int i = 0; i < m_fields->count(); ++i) {
        QListWidgetItem *item = m_fields->item(i);
        const bool on = mode == SelectAll     ? true
                        : mode == UnselectAll ? false
                                              : item->checkState() != Qt::Checked;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<bool> FieldSelectionDialog::ticked() const
{
    std::vector<bool> out;
    for (int i = 0; i < m_fields->count(); ++i)
        out.push_back(m_fields->item(i)->checkState() == Qt::Checked);
    return out;
}

QString FieldSelectionDialog::limitText() const
{
    return m_limit->currentText();
}

} // namespace lomeda::ui
