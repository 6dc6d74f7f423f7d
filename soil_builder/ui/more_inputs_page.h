#pragma once
// Profile page 4, beside page 2: the layers' chemical values (phosphorus isotherms, calcium
// carbonate, aluminium, exchangeable potassium and calcium, nitrate adsorption) next to their
// depths. A row's edits reach SoilLayers when the grid leaves the row or on OK; Cancel drops
// the edit of the current row.
#include "soil_builder/ui/layer_grid.h"

#include <QWidget>

class QPushButton;

namespace firstfamily
{
class StringTable;
}

namespace druma::soildb
{
class SoilData;
}

namespace druma::ui
{

class MoreInputsPage : public QWidget
{
    Q_OBJECT
public:
    MoreInputsPage(soildb::SoilData &data, const firstfamily::StringTable &strings,
                   const QString &caption, QWidget *parent = nullptr);
    static const QStringList &columns(); // SLB, SLNI, SLPA, SLPB, CACO3, SLAL, SLKE, SADC, SLCA

    LayerGrid *depthGrid() const { return m_depths; }
    LayerGrid *chemistryGrid() const { return m_grid; }
    LayerTableModel *chemistryModel() const { return m_model; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Checks and rounds every layer's values; the first failing cell is made current and its
    // message shown.
    bool validateData();

public slots:
    void ok();
    void cancel();

signals:
    void closeRequested();

private:
    LayerTableModel *m_depthModel;
    LayerTableModel *m_model;
    LayerGrid *m_depths;
    LayerGrid *m_grid;
    QPushButton *m_ok, *m_cancel;
};

} // namespace druma::ui
