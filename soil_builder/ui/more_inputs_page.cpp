/*
 * Lays two grids side by side over the layers of the current profile: a read-only depth column and
 * the editable chemical values, which scroll together. Values are edited in the right-hand grid,
 * checked by validateData and written through its model. The page does not close itself: ok and
 * cancel emit closeRequested and leave the closing to whoever listens. ok does so only once the
 * open edit is committed and every value has passed.
 */
#include "soil_builder/ui/more_inputs_page.h"

#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/pages/layer_checks.h"
#include "soil_builder/ui/page_keys.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace druma::ui
{

// The order is fixed by its users: the captions in the constructor follow it one for one, the
// first two columns are locked and hidden by number, and validateData starts at column 2. A column
// added or moved here has to be matched there.
const QStringList &MoreInputsPage::columns()
{
    static const QStringList c = {"SLB",  "SLNI", "SLPA", "SLPB", "CACO3",
                                  "SLAL", "SLKE", "SADC", "SLCA"};
    return c;
}

MoreInputsPage::MoreInputsPage(soildb::SoilData &data, const firstfamily::StringTable &strings,
                               const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("moreInputsPage"));
    auto *title = new QLabel(QStringLiteral("&More inputs"), this);
    title->setProperty(firstfamily::kTagProperty, 1110);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    title->setFont(f);
    title->setToolTip(QStringLiteral(
        "'Phosphorus isoterm A'=[SLPA], 'Phosphorus isoterm B'=[SLPB], 'Calcium "
        "carbonate'=[CACO3], 'Aluminum'=[SLAL], 'Potassium exchangeable'=[SLKE], 'Nitrate "
        "absoption factor'=[SADC], 'Calcium exchangeable'=[SLCA]"));

    m_depthModel =
        new LayerTableModel(data.db(), data.CurrentProfileID, {QStringLiteral("SLB")}, this);
    m_depthModel->setReadOnlyColumns({0});
    m_depthModel->setCaptions({strings.text(1056, QStringLiteral("Depth   (bottom), cm"))});
    m_depths = new LayerGrid(this);
    m_depths->setObjectName(QStringLiteral("depthGrid"));
    m_depths->setLayerModel(m_depthModel);
    m_depths->setStyleSheet(QStringLiteral("color: rgb(0, 128, 64)"));
    m_depths->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The depths are only read, so the focus never goes to this grid and typing stays with the
    // values beside it.
    m_depths->setFocusPolicy(Qt::NoFocus);
    m_depths->setToolTip(QStringLiteral(
        "You may not change any \"gray\" values on this screen. The button  CANCEL will open the "
        "previous screen, where you can change the values."));
    // Its one column as wide as its heading and its figures, and the grid as wide as that
    // column: a depth is read beside the values of its layer, never scrolled away.
    m_depths->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_depths->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_depths->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    m_model = new LayerTableModel(data.db(), data.CurrentProfileID, columns(), this);
    // SLB and SLNI belong to the rows of this model but cannot be changed on this page.
    m_model->setReadOnlyColumns({0, 1});
    m_model->setRowBuffered(true);
    // One entry for each name in columns(), in the same order. The number selects the text in the
    // string table, and the English wording is handed over with it.
    const std::pair<int, const char *> captions[] = {{1056, "Depth   (bottom), cm"},
                                                     {1068, "Total nitrogen, %"},
                                                     {1080, "Phosphorus isotherm A, mmol/kg"},
                                                     {1081, "Phosphorus isotherm B, mmol/kg"},
                                                     {1075, "Calcium carbonate, mg/kg"},
                                                     {1076, "Aluminum"},
                                                     {1082, "Potassium exchangeable, cmol/kg"},
                                                     {1123, "Nitrate adsorption factor, cm3/g"},
                                                     {1193, "Calcium exchangeable, cmol/kg"}};
    QStringList texts;
    for (const auto &[number, design] : captions)
        texts << strings.text(number, QString::fromLatin1(design));
    m_model->setCaptions(texts);
    m_grid = new LayerGrid(this);
    m_grid->setObjectName(QStringLiteral("chemistryGrid"));
    m_grid->setLayerModel(m_model);
    // Hidden in the view only. The model still counts both columns, so the first visible value is
    // column 2, not 0.
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnHidden(1, true);
    m_grid->verticalHeader()->hide(); // the depth grid numbers the rows
    title->setBuddy(m_grid);          // the title's access letter goes to the grid
    m_grid->setToolTip(strings.text(1175, QString()));
    // Each column as wide as its heading and its figures; the grid scrolls sideways to the
    // rest.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The depth grid has no scroll bar: it follows the chemistry grid.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_depths->verticalScrollBar(),
            &QScrollBar::setValue);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    m_ok->setToolTip(QStringLiteral("1176"));
    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setProperty(firstfamily::kTagProperty, 1035);
    m_cancel->setToolTip(QStringLiteral("1170"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(m_depths);
    // Only the chemistry grid stretches, so spare width goes to the values while the depths keep
    // the width of their column.
    grids->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    // Runs after the widgets are built, because it works on the tag numbers set on them above.
    firstfamily::LoadFormStrings(this, strings);
    setWindowTitle(caption);
    resize(630, 427);

    connect(m_ok, &QPushButton::clicked, this, &MoreInputsPage::ok);
    connect(m_cancel, &QPushButton::clicked, this, &MoreInputsPage::cancel);
    // The key handler is a child of the page and goes away with it, so the captured pointer does
    // not outlive the page. Ctrl+O and Ctrl+N match the buttons. Esc is a plain key, which
    // PageKeys leaves to a grid that has the focus, so it cancels the page only from elsewhere.
    auto *keys = new PageKeys(this);
    keys->add(Qt::Key_O, [this] { ok(); });
    keys->add(Qt::Key_N, [this] { cancel(); });
    keys->add(
        Qt::Key_Escape, [this] { cancel(); }, true);
}

// Goes through the layers from the top and stops at the first failure. Roundings stored for
// earlier cells stay in the model even when a later cell fails. A profile without layers passes.
bool MoreInputsPage::validateData()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        for (int column = 2; column < m_model->columnCount(); ++column) {
            const QString text = m_model->text(row, column);
            // The check gets the column's caption as well as the text. A typed 2.34 comes back as
            // 2.3 and is stored below, while a 2.34 read from the file stays as it is.
            const pages::LayerCellCheck check = pages::checkChemistryCell(
                text, m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            const QModelIndex index = m_model->index(row, column);
            if (!check.ok) {
                // The cell is made current and scrolled into view before the message, so the user
                // finds it at once when the box is closed.
                m_grid->setCurrentIndex(index);
                m_grid->scrollTo(index);
                toolcommon::messageBox(this, QMessageBox::Warning, check.message);
                return false;
            }
            // A typed value is rounded to one decimal; one read from the file keeps its text.
            if (check.text != text && m_model->edited(row, column))
                m_model->store(row, column, check.text);
        }
    return true;
}

void MoreInputsPage::ok()
{
    // The commit has to come first: validateData reads the model, and a value still in an open
    // editor would escape the check. If either step fails, the page stays open.
    if (!m_grid->commitEdit() || !validateData())
        return;
    emit closeRequested();
}

void MoreInputsPage::cancel()
{
    // Dropped before the signal, so that closing the page finds no pending edit. Nothing is
    // validated on this way out.
    m_grid->dropEdit();
    emit closeRequested();
}

} // namespace druma::ui
