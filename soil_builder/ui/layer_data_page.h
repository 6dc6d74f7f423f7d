#pragma once
// Profile page 2: the profile's layers (depth, master horizon, texture, stones, organic carbon,
// pH, cation exchange capacity, total nitrogen) in a grid edited in place, with Add Layer,
// Delete Layer, More inputs, Next and Cancel. Edits go straight into SoilLayers; Cancel puts
// back the whole table as the page found it.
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

class LayerDataPage : public QWidget
{
    Q_OBJECT
public:
    LayerDataPage(soildb::SoilData &data, const firstfamily::StringTable &strings,
                  const QString &caption, QWidget *parent = nullptr);

    static const QStringList &columns(); // SLB, SLMH, SLCL, SLSI, SBDM, SLCF, SLOC, SLHW, ...
    LayerGrid *grid() const { return m_grid; }
    LayerTableModel *layerModel() const { return m_model; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *moreButton() const { return m_more; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Checks and normalises every layer; on the first failure the cell is made current and
    // scrolled into view and its message shown.
    bool validateData();

public slots:
    void addLayer();
    void deleteLayer();
    void moreInputs();
    void next();
    void cancel();

signals:
    void nextDone();
    void cancelled();
    void moreInputsRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool reportRepeated();
    void refresh();

    soildb::SoilData &m_data;
    const firstfamily::StringTable &m_strings;
    LayerTableModel *m_model;
    LayerGrid *m_grid;
    QPushButton *m_more, *m_add, *m_delete, *m_next, *m_cancel;
};

} // namespace druma::ui
