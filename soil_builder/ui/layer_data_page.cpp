/*
 * Builds the page that edits one profile's soil layers and controls how its changes are kept or
 * undone. The layer table is backed up before the model reads it, and the grid then writes
 * committed rows straight to the database. Each action first settles the open edit: cancel drops
 * it and restores the backup, while the others commit it before checking cells or depths. The
 * buttons and the page's keys call the same slots, and the page reports its outcome through
 * signals, so the owner decides what comes next.
 */
#include "soil_builder/ui/layer_data_page.h"

#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/pages/layer_checks.h"
#include "soil_builder/core/pages/site_rules.h"
#include "soil_builder/ui/page_keys.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace druma::ui
{

using pages::LayerColumn;

namespace
{

// Grid column, check and caption number of each checked column, in checking order.
struct Checked {
    int column;
    LayerColumn kind;
};
// Clay stands before silt because validateData passes on the clay value read so far in the row.
// The columns listed are the same nine the constructor leaves visible, so a change to one list
// needs the other looked at.
const Checked kChecked[] = {{0, LayerColumn::Depth},         {1, LayerColumn::MasterHorizon},
                            {2, LayerColumn::Clay},          {3, LayerColumn::Silt},
                            {5, LayerColumn::Stones},        {6, LayerColumn::OrganicCarbon},
                            {7, LayerColumn::PhInWater},     {8, LayerColumn::CationExchange},
                            {10, LayerColumn::TotalNitrogen}};

} // namespace

// The position in this list is the grid column number used throughout: kChecked, the text column,
// the captions and the hidden columns rely on it, so inserting a name means renumbering them.
// SLNI, for example, is column 10.
const QStringList &LayerDataPage::columns()
{
    static const QStringList c = {"SLB",  "SLMH", "SLCL", "SLSI", "SBDM", "SLCF",  "SLOC", "SLHW",
                                  "SCEC", "SRGF", "SLNI", "SLPA", "SLPB", "CACO3", "SLAL", "SLKE"};
    return c;
}

LayerDataPage::LayerDataPage(soildb::SoilData &data, const firstfamily::StringTable &strings,
                             const QString &caption, QWidget *parent)
    : QWidget(parent), m_data(data), m_strings(strings)
{
    setObjectName(QStringLiteral("layerDataPage"));
    const QSqlDatabase db = m_data.db();
    // This must run before any edit can reach SoilLayers, or Cancel would restore changed rows.
    pages::backUpLayers(db); // the page's own backup, for Cancel
    auto *title = new QLabel(QStringLiteral("Input Table"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    title->setFont(f);
    title->setToolTip(QStringLiteral(
        "'Master horizon'=[SLMH], 'Clay'=[SLCL], 'Silt'=[SLCI], 'Stones'=[SLCF], 'Organic "
        "carbon'=[SLOC], 'PH in water'=[SLHW], 'Cation exchange capacity'=[SCEC], 'Total "
        "nitrogen'=[SLNI]"));

    m_model = new LayerTableModel(db, m_data.CurrentProfileID, columns(), this);
    m_model->setTextColumns({1});
    m_model->setRowBuffered(true);
    // Entries follow columns() from 0 to 10; later columns get no caption here and would show
    // their database name. A number of 0 goes with columns that are hidden below.
    const std::pair<int, const char *> captions[] = {{1056, "Depth   (bottom), cm"},
                                                     {1057, "Master horizon"},
                                                     {1065, "Clay, %"},
                                                     {1066, "Silt, %"},
                                                     {0, "SBDM"},
                                                     {1067, "Stones, %"},
                                                     {1064, "Organic carbon, %"},
                                                     {1069, "pH in water"},
                                                     {1071, "Cation exchange capacity, cmol/kg"},
                                                     {0, "SRGF"},
                                                     {1068, "Total nitrogen, %"}};
    QStringList texts;
    for (const auto &[number, design] : captions)
        texts << strings.text(number, QString::fromLatin1(design));
    m_model->setCaptions(texts);
    m_grid = new LayerGrid(this);
    m_grid->setObjectName(QStringLiteral("layerGrid"));
    m_grid->setLayerModel(m_model);
    for (int hidden : {4, 9, 11, 12, 13, 14, 15})
        m_grid->setColumnHidden(hidden, true);
    // Each column as wide as its heading and its figures; the grid scrolls sideways to the
    // rest.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setToolTip(QStringLiteral("1175"));

    const auto button = [this](const char *name, const char *text, int tag, int tip) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty(firstfamily::kTagProperty, tag);
        b->setToolTip(QString::number(tip));
        return b;
    };
    m_more = button("moreInputs", "&More inputs", 1110, 1174);
    m_add = button("addLayer", "&Add Layer", 1051, 1172);
    m_delete = button("deleteLayer", "&Delete Layer", 1052, 1173);
    m_cancel = button("cancel", "Ca&ncel", 1035, 1170);
    m_next = button("next", "Ne&xt >", 1036, 1171);
    m_next->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0);
    layout->addWidget(m_grid, 1, 0, 4, 1);
    layout->addWidget(m_more, 1, 1);
    layout->addWidget(m_add, 2, 1);
    layout->addWidget(m_delete, 3, 1);
    layout->setRowStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_next);
    layout->addLayout(buttons, 5, 0, 1, 2);

    firstfamily::LoadFormStrings(this, strings);
    setWindowTitle(caption);
    resize(630, 427); // 9450 x 6400 twips
    // refresh touches m_next and m_delete, so the buttons must exist by now.
    refresh();

    connect(m_add, &QPushButton::clicked, this, &LayerDataPage::addLayer);
    connect(m_delete, &QPushButton::clicked, this, &LayerDataPage::deleteLayer);
    connect(m_more, &QPushButton::clicked, this, &LayerDataPage::moreInputs);
    connect(m_next, &QPushButton::clicked, this, &LayerDataPage::next);
    connect(m_cancel, &QPushButton::clicked, this, &LayerDataPage::cancel);
    // The keys call the slots and not the buttons, so a disabled button does not by itself stop
    // them; deleteLayer and next test for an empty grid themselves.
    auto *keys = new PageKeys(this);
    keys->add(Qt::Key_A, [this] { addLayer(); });
    keys->add(Qt::Key_D, [this] { deleteLayer(); });
    keys->add(Qt::Key_M, [this] { moreInputs(); });
    keys->add(Qt::Key_X, [this] { next(); });
    keys->add(Qt::Key_N, [this] { cancel(); });
    // Esc drops every layer edit of the page: one stray key must not do that unasked.
    keys->add(
        Qt::Key_Escape,
        [this] {
            if (toolcommon::messageBox(this, QMessageBox::Question,
                                       QStringLiteral("Cancel the changes made to the layers on "
                                                      "this page?"),
                                       QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::No) == QMessageBox::Yes)
                cancel();
        },
        true);
    // Enter is Next; Ctrl+M (the same character once) is More inputs.
    keys->add(
        Qt::Key_Return, [this] { next(); }, true);
    // Qt gives the keypad's Enter its own key code, so both codes are bound.
    keys->add(
        Qt::Key_Enter, [this] { next(); }, true);
}

void LayerDataPage::refresh()
{
    const bool layers = m_model->rowCount() > 0;
    m_next->setEnabled(layers);
    m_delete->setEnabled(layers);
}

void LayerDataPage::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

// Goes through the rows from the top and stops at the first cell that fails, so corrections
// already stored for earlier cells stay in the table. Callers commit the open edit first, so a
// row's buffered values have reached the database before the checks.
bool LayerDataPage::validateData()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Starts each row at the missing value, so clay from the layer above cannot count in this
        // one.
        double clay = -99;
        for (const Checked &c : kChecked) {
            const QString caption =
                m_model->headerData(c.column, Qt::Horizontal, Qt::DisplayRole).toString();
            // An empty text, as a null cell gives, takes the check's text even if the user never
            // touched the cell; a non-empty one is rewritten only after an edit.
            const QString text = m_model->text(row, c.column);
            const pages::LayerCellCheck check = pages::checkLayerCell(c.kind, text, caption, clay);
            const QModelIndex index = m_model->index(row, c.column);
            if (!check.ok) {
                m_grid->setCurrentIndex(index);
                m_grid->scrollTo(index);
                toolcommon::messageBox(this, QMessageBox::Warning, check.message);
                return false;
            }
            if (c.kind == LayerColumn::Clay)
                clay = platform::leadingNumber(check.text);
            // A typed value is rounded to its column; one read from the file keeps its text.
            if (check.text != text && (text.isEmpty() || m_model->edited(row, c.column)))
                m_model->store(row, c.column, check.text);
        }
    }
    return true;
}

// Returns true when the caller must stop: either a depth is repeated, or the lookup itself failed
// and nothing is known about the depths.
bool LayerDataPage::reportRepeated()
{
    platform::Status status;
    const auto repeated = pages::repeatedLayers(m_data.db(), m_data.CurrentProfileID, &status);
    if (!status) {
        firstfamily::showMessage(this, status.message + QStringLiteral(" in RepeatedLayers."));
        return true;
    }
    if (!repeated)
        return false;
    m_grid->setCurrentIndex(m_model->index(repeated->row, 0));
    toolcommon::messageBox(this, QMessageBox::Warning, pages::duplicateMessage(repeated->depth));
    return true;
}

void LayerDataPage::addLayer()
{
    // A pending edit has to be written first, because pages::addLayer works on the database and
    // the reload below discards whatever is still buffered.
    if (!m_grid->commitEdit() || !validateData())
        return;
    platform::Status status;
    // Always 5 cm below the deepest layer: a copy at the selected depth would repeat a depth.
    const auto depth = pages::addLayer(m_data.db(), m_data.CurrentProfileID, &status);
    if (!depth) {
        firstfamily::showMessage(this, QString::fromLatin1(firstfamily::kInvalidEntry));
        return;
    }
    m_model->reload();
    refresh();
    if (reportRepeated())
        return;
    // reload sorts by SLB, so the new deepest layer is the last row: after layers at 5, 15 and 30
    // it is 35, at row 3.
    const int last = m_model->rowCount() - 1;
    m_grid->setCurrentIndex(m_model->index(last, 0));
    m_grid->scrollTo(m_model->index(last, 0));
}

void LayerDataPage::deleteLayer()
{
    if (!m_grid->commitEdit())
        return;
    QModelIndex current = m_grid->currentIndex();
    if (m_model->rowCount() == 1)
        current = m_model->index(0, 0);
    const QString depthText = current.isValid() ? m_model->text(current.row(), 0) : QString();
    const auto depth = pages::wholeNumber(depthText);
    // A depth that is zero or cannot be read as a number gets the same message as no selection.
    if (!current.isValid() || !depth || *depth == 0) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               m_strings.text(1129, QStringLiteral("Please select a layer.")));
        return;
    }
    // The delete below names the layer by its depth alone, so depths must be distinct or the
    // chosen row would not be the only match.
    if (reportRepeated())
        return;
    m_grid->selectRow(current.row());
    const QString question =
        m_strings.text(1130,
                       QStringLiteral("Are you sure you want to delete the record with depth")) +
        QStringLiteral(" : ") + QString::fromStdString(platform::numberText(*depth, true));
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes) {
        m_grid->clearSelection();
        return;
    }
    if (!pages::deleteLayer(m_data.db(), m_data.CurrentProfileID, *depth)) {
        firstfamily::showMessage(this, QString::fromLatin1(firstfamily::kInvalidEntry));
        return;
    }
    m_model->reload();
    refresh();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}

void LayerDataPage::moreInputs()
{
    if (!m_grid->commitEdit() || reportRepeated())
        return;
    emit moreInputsRequested();
}

void LayerDataPage::next()
{
    if (!m_grid->commitEdit() || !validateData())
        return;
    if (m_model->rowCount() == 0)
        return;
    // An edited depth can leave the rows out of order. Reading them again sorts the grid by depth
    // before reportRepeated selects a row by number.
    m_model->reload();
    if (reportRepeated())
        return;
    if (!m_data.calculateSLSA()) {
        firstfamily::showMessage(this, QString::fromLatin1(firstfamily::kInvalidEntry));
        return;
    }
    // Emptied only after the checks and the calculation above have succeeded, so an earlier stop
    // leaves the table's content in place.
    platform::db::exec(m_data.db(), QStringLiteral("DELETE FROM SoilLayersTemp"));
    emit nextDone();
}

void LayerDataPage::cancel()
{
    // An edit still pending must be forgotten and not committed, or it could be written over the
    // restored rows later.
    m_grid->dropEdit();
    if (!pages::restoreLayers(m_data.db())) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("The layers could not be put back; they are as "
                                              "they were before Cancel."));
        return;
    }
    emit cancelled();
}

} // namespace druma::ui
