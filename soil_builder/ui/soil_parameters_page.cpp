/*
 * Shows a profile's layer inputs beside an editable grid of their calculated values, and writes
 * the profile's surface values when the user finishes. The constructor backs up the layer rows
 * before building the models, so that Cancel can restore them. Calculate and Finish both start
 * with validateData2, which works on the model that the right-hand grid displays. Calculate then
 * runs the estimate on the database and reloads the model, while Finish also checks the surface
 * boxes and stores everything in one transaction. Both grids are sorted by SLB, and row numbers
 * are passed between them on that basis.
 */
#include "soil_builder/ui/soil_parameters_page.h"

#include "formats/soil/numbers.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/estimate/missing_values.h"
#include "soil_builder/core/pages/layer_checks.h"
#include "soil_builder/core/pages/parameter_checks.h"
#include "soil_builder/core/pages/site_rules.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace druma::ui
{

using pages::CellCheck;
using pages::ParameterColumn;

// ---- the parameter grid's model ---------------------------------------------------------------

ParameterModel::ParameterModel(const QSqlDatabase &db, const QString &profileId, QObject *parent)
    : LayerTableModel(db, profileId, columns(), parent)
{
    // Column 0 is the depth that orders the rows, so it cannot be edited here; the page also hides
    // it, because the left grid already shows it.
    setReadOnlyColumns({0});
}

const QStringList &ParameterModel::columns()
{
    // The position of a name is the column number used elsewhere: the caption list in the page's
    // constructor and the pairs in validateData2 rely on this order and must change with it.
    static const QStringList c = {"SLB", "SLLL", "SDUL", "SSAT", "SBDM", "SSKS", "SRGF"};
    return c;
}

// ---- the page -----------------------------------------------------------------------------------

namespace
{

// A surface box's value once checked: a number, -99 when blank.
double surfaceValue(const QLineEdit *box)
{
    // finish calls this after checkSurface, which has by then written -99 into blank boxes, so the
    // mark for a missing value comes from the box text and not from this function.
    return platform::parseNumber(box->text()).value_or(0);
}

QLineEdit *surfaceBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // The limit of 8 characters also applies to text set by the program, not only to typing.
    box->setMaxLength(8);
    return box;
}

QString boxText(const QVariant &v)
{
    // A null column gives an empty box, which stays distinct from a stored 0; checkSurface later
    // turns the empty box into -99.
    return v.isNull() ? QString()
                      : QString::fromStdString(platform::numberText(v.toDouble(), true));
}

} // namespace

SoilParametersPage::SoilParametersPage(soildb::SoilData &data,
                                       const firstfamily::StringTable &strings,
                                       const QString &caption, QWidget *parent)
    : QWidget(parent), m_data(data), m_strings(strings)
{
    setObjectName(QStringLiteral("soilParametersPage"));
    setWindowTitle(caption);
    const QSqlDatabase db = m_data.db();
    // This has to come before anything can edit the layers: validateData2 and the grid change rows
    // while the page is open, and a later backup would hold changed values.
    pages::backUpLayers(db); // the page's own backup, for Cancel
    auto *title = new QLabel(QStringLiteral("Calculate/Edit Soil Parameters"), this);
    title->setProperty(firstfamily::kTagProperty, 1115);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    title->setFont(f);

    auto *layerModel = new QSqlQueryModel(this);
    {
        // The rows are sorted by SLB to match the parameter model, so that row n is the same layer
        // in both grids; highlightRow and the linked scrolling depend on it.
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT SLB, SLCL, SLSI, SLCF FROM SoilLayers WHERE ID_SOIL = ? ORDER BY SLB"));
        q.addBindValue(m_data.CurrentProfileID);
        q.exec();
        // The query must already be executed when it is handed over; the model takes it by move,
        // and q is not used again.
        layerModel->setQuery(std::move(q));
    }
    const int layerCaptions[] = {1056, 1065, 1066, 1067};
    const char *layerFallback[] = {"Depth   (bottom), cm", "Clay, %", "Silt, %", "Stones, %"};
    for (int c = 0; c < 4; ++c)
        layerModel->setHeaderData(
            c, Qt::Horizontal,
            strings.text(layerCaptions[c], QString::fromLatin1(layerFallback[c])));
    m_layers = new QTableView(this);
    m_layers->setObjectName(QStringLiteral("layerGrid"));
    m_layers->setModel(layerModel);
    m_layers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Its headings are read whole: each column as wide as its heading and its figures.
    m_layers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_layers->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64)"));
    m_layers->setToolTip(strings.text(1177, QString()));

    m_model = new ParameterModel(db, m_data.CurrentProfileID, this);
    // One caption number for each entry of ParameterModel::columns(), in the same order: 1063
    // belongs to SBDM at index 4 and 1062 to SSKS at index 5. A column name serves as the fallback
    // text.
    const int captions[] = {1056, 1058, 1059, 1060, 1063, 1062, 1061};
    QStringList texts;
    for (int c = 0; c < 7; ++c)
        texts << strings.text(captions[c], ParameterModel::columns()[c]);
    m_model->setCaptions(texts);
    m_parameters = new LayerGrid(this);
    m_parameters->setObjectName(QStringLiteral("parameterGrid"));
    m_parameters->setLayerModel(m_model);
    m_parameters->setColumnHidden(0, true);
    m_parameters->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
    m_parameters->setToolTip(strings.text(1178, QString()));
    // Each column as wide as its heading and its figures; the grid scrolls sideways to the
    // rest.
    m_parameters->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The link runs one way: scrolling the parameters moves the layers along, but scrolling the
    // layers leaves the parameters where they are.
    connect(m_parameters->verticalScrollBar(), &QScrollBar::valueChanged,
            m_layers->verticalScrollBar(), &QScrollBar::setValue);

    auto *surface = new QGroupBox(QStringLiteral("Surface Parameters"), this);
    surface->setProperty(firstfamily::kTagProperty, 1116);
    m_runoff = surfaceBox(QStringLiteral("runoffCurveNumber"), surface);
    m_albedo = surfaceBox(QStringLiteral("albedo"), surface);
    m_drainage = surfaceBox(QStringLiteral("drainageRate"), surface);
    auto *surfaceLayout = new QHBoxLayout(surface);
    const std::pair<int, QLineEdit *> boxes[] = {
        {1117, m_runoff}, {1118, m_albedo}, {1119, m_drainage}};
    for (const auto &[tag, box] : boxes) {
        auto *label = new QLabel(strings.text(tag, QString()), surface);
        surfaceLayout->addWidget(label);
        surfaceLayout->addWidget(box);
    }

    m_calculate = new QPushButton(QStringLiteral("C&alculate missing values"), this);
    m_calculate->setProperty(firstfamily::kTagProperty, 1114);
    m_calculate->setToolTip(strings.text(1179, QString()));
    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setProperty(firstfamily::kTagProperty, 1035);
    m_cancel->setToolTip(strings.text(1180, QString()));
    m_finish = new QPushButton(QStringLiteral("&Finish"), this);
    m_finish->setProperty(firstfamily::kTagProperty, 1122);
    m_finish->setToolTip(strings.text(1176, QString()));
    m_finish->setDefault(true);

    auto *grids = new QHBoxLayout;
    grids->addWidget(m_layers, 1);
    grids->addWidget(m_parameters, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_finish);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grids, 1);
    layout->addWidget(surface);
    layout->addLayout(buttons);
    // Runs after the tagged children have been created, since it works on the form as it stands.
    // The title is set again afterwards so that the caller's caption is the one that remains.
    firstfamily::LoadFormStrings(this, strings);
    setWindowTitle(caption);
    // Filling the boxes with setText also clears their modified flags, which is how checkSurface
    // later tells stored values from typed ones.
    loadSurface();
    resize(630, 427); // 9450 x 6400 twips

    connect(m_calculate, &QPushButton::clicked, this, &SoilParametersPage::calculate);
    connect(m_finish, &QPushButton::clicked, this, &SoilParametersPage::finish);
    connect(m_cancel, &QPushButton::clicked, this, &SoilParametersPage::cancel);
}

// Also called by cancel to drop what was typed. If the query fails or finds no row, the boxes keep
// their present text.
void SoilParametersPage::loadSurface()
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT SLRO, SALB, SLDR FROM Identifier WHERE ID_SOIL = ?"));
    q.addBindValue(m_data.CurrentProfileID);
    if (q.exec() && q.next()) {
        m_runoff->setText(boxText(q.value(0)));
        m_albedo->setText(boxText(q.value(1)));
        m_drainage->setText(boxText(q.value(2)));
    }
}

// Walks the model row by row and both checks and changes it: empty cells become -99 and edited
// cells are rounded. It returns true only if no cell was invalid, and cells tidied before a
// failure stay tidied.
bool SoilParametersPage::validateData2()
{
    // Columns in the order they are checked: SLLL, SDUL, SSAT, SSKS, SBDM, SRGF.
    const std::pair<int, ParameterColumn> order[] = {
        {1, ParameterColumn::SLLL}, {2, ParameterColumn::SDUL}, {3, ParameterColumn::SSAT},
        {5, ParameterColumn::SSKS}, {4, ParameterColumn::SBDM}, {6, ParameterColumn::SRGF}};
    // Stays false once any cell has failed, even if the remaining cells pass, because some
    // failures let the check go on.
    bool valid = true;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (const auto &[column, kind] : order) {
            const QModelIndex index = m_model->index(row, column);
            const QString caption =
                m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            const CellCheck check =
                pages::checkParameterCell(kind, m_model->data(index).toString(), caption);
            if (check.outcome == CellCheck::Outcome::Missing) {
                // Only a cell that is really empty is filled; other text that the check reports as
                // missing is left as it stands.
                if (m_model->data(index).toString().isEmpty())
                    m_model->setData(index, QStringLiteral("-99"));
                continue;
            }
            if (check.outcome == CellCheck::Outcome::Invalid) {
                // The cell is selected and brought into view before the message opens, so the user
                // sees which value is meant while reading it.
                m_parameters->setCurrentIndex(index);
                m_parameters->scrollTo(index);
                toolcommon::messageBox(this, QMessageBox::Warning, check.message);
                valid = false;
                // The check itself decides whether the walk goes on. When it does, each further
                // invalid cell shows its own message and the current cell ends on the last one
                // reported.
                if (!check.continues)
                    return false;
                continue;
            }
            // A typed value is rounded to its column; one read from the file or estimated
            // keeps its value.
            const QString rounded = QString::fromStdString(platform::numberText(check.value, true));
            // Comparing the texts first avoids storing a value that already reads the same as its
            // rounded form.
            if (m_model->edited(row, column) && rounded != m_model->data(index).toString())
                m_model->store(row, column, rounded);
        }
    }
    return valid;
}

// A negative row means there is nothing to highlight. The same number selects the same layer in
// both grids because both are in depth order.
void SoilParametersPage::highlightRow(int row)
{
    if (row < 0)
        return;
    m_parameters->selectRow(row);
    m_layers->selectRow(row);
}

// Invalid cells stop the calculation before it touches the database. The calculation works on the
// database and not on the model, so the model has to be reloaded to show its results.
void SoilParametersPage::calculate()
{
    if (!validateData2())
        return;
    m_model->reload();
    using Ending = estimate::CalculationResult::Ending;
    const estimate::CalculationResult r = estimate::calculateMissingValues(
        m_data.db(), m_data.CurrentProfileID, m_data.BDMinGrid, m_data.BulkDensityFailed);
    for (const QString &failure : r.failures)
        toolcommon::messageBox(this, QMessageBox::NoIcon, failure);
    // The result carries string-table numbers, shown one box at a time in the order given. Number
    // 1140 is joined with text 1141 in a single box.
    for (int number : r.messages) {
        QString text = m_strings.text(number, QString());
        if (number == 1138)
            text += QStringLiteral(" ");
        if (number == 1140)
            text += QStringLiteral("\n\r") + m_strings.text(1141, QString());
        toolcommon::messageBox(this, QMessageBox::Warning, text);
    }
    // The row is highlighted before the message so that it is visible behind it. The model is not
    // reloaded on this path.
    if (r.ending == Ending::InvalidEntry) {
        highlightRow(r.highlightRow);
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QString::fromLatin1(firstfamily::kInvalidEntry));
        return;
    }
    // Reloading comes before highlighting, so the selection is made on the fresh rows.
    if (r.ending == Ending::Done)
        m_model->reload();
    highlightRow(r.highlightRow);
}

// Checks in the order albedo, drainage, runoff and stops at the first bad box, leaving later ones
// unchecked. Blank boxes are filled with -99 only after all three have passed.
bool SoilParametersPage::checkSurface()
{
    struct Limit {
        QLineEdit *box;
        double limit;
        int decimals;
    };
    // The lower bound is 0 for all three boxes. Albedo and drainage go up to 99 with 2 decimals,
    // runoff up to 999 with 1, and the limits themselves are accepted.
    const Limit limits[] = {{m_albedo, 99, 2}, {m_drainage, 99, 2}, {m_runoff, 999, 1}};
    for (const auto &[box, limit, decimals] : limits) {
        const QString t = box->text().trimmed();
        // -99 must be let through here because the range check below refuses negative numbers. The
        // comparison is by text, so "-99.0" is not taken as the mark and fails as negative.
        if (t.isEmpty() || t == QLatin1String("-99"))
            continue;
        const std::optional<double> v = platform::parseNumber(t);
        if (!v || *v < 0 || *v > limit) {
            box->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
            toolcommon::messageBox(this, QMessageBox::Warning,
                                   m_strings.text(1128, QStringLiteral("Enter a valid number.")));
            return false;
        }
        // A typed value is rounded to the box's decimals, halves to the even digit; a stored
        // one is kept as the file will hold it.
        const double kept = box->isModified() ? platform::roundHalfEven(*v, decimals) : *v;
        // The box shows the value as the file format can hold it, so what the user sees is what a
        // later save can keep.
        const QString held =
            QString::fromStdString(platform::numberText(soilfile::heldValue(kept), true));
        if (pages::wholeNumber(held) != pages::wholeNumber(t))
            box->setText(held);
    }
    for (QLineEdit *box : {m_albedo, m_drainage, m_runoff})
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("-99"));
    return true;
}

void SoilParametersPage::finish()
{
    // The cells are checked first; the surface boxes are looked at only when every cell has
    // passed.
    if (!validateData2() || !checkSurface())
        return;
    if (m_model->rowCount() == 0)
        return; // nothing to complete: the page stays open
    const QSqlDatabase db = m_data.db();
    platform::db::Transaction tx(db);
    // The three steps run in order and the first failure skips the rest, so the surface values are
    // not written unless completeProfile succeeded, and nothing is committed unless both did. On
    // failure the page stays open with its boxes unchanged.
    if (!pages::completeProfile(db, m_data.CurrentProfileID).ok ||
        !platform::db::exec(
             db,
             QStringLiteral("UPDATE Identifier SET SLRO = ?, SALB = ?, SLDR = ? WHERE ID_SOIL = ?"),
             {surfaceValue(m_runoff), surfaceValue(m_albedo), surfaceValue(m_drainage),
              m_data.CurrentProfileID})
             .ok ||
        !tx.commit().ok) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QString::fromLatin1(firstfamily::kInvalidEntry));
        return;
    }
    emit finished();
    close();
}

void SoilParametersPage::cancel()
{
    // On failure the page stays as it is and cancelled() is not sent, so the owner does not move
    // away from layers that were not restored.
    if (!pages::restoreLayers(m_data.db())) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("The layers could not be put back; they are as "
                                              "they were before Cancel."));
        return;
    }
    m_model->reload();
    // The surface boxes need no backup: the page writes them to Identifier only in finish, so
    // reading the row again discards what was typed.
    loadSurface();
    emit cancelled();
}

void SoilParametersPage::keyPressEvent(QKeyEvent *event)
{
    // The letters are those of the buttons' own shortcuts, here with Ctrl. Only the presence of
    // Ctrl is tested, so Ctrl+Shift+F works too.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_A)
            calculate();
        else if (event->key() == Qt::Key_F)
            finish();
        else if (event->key() == Qt::Key_N)
            cancel();
    }
    QWidget::keyPressEvent(event);
}

} // namespace druma::ui
