#pragma once
// Profile page 3: the layers' calculated values beside the inputs they come from, the
// missing-value calculation, and Finish, which checks the values and completes the profile's
// Identifier row. Edits go straight into SoilLayers; Cancel puts back the rows the page found.
#include "soil_builder/ui/layer_grid.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QLineEdit;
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

// The profile's layers in depth order: SLB (hidden) and the six calculated values.
class ParameterModel : public LayerTableModel
{
    Q_OBJECT
public:
    ParameterModel(const QSqlDatabase &db, const QString &profileId, QObject *parent = nullptr);
    static const QStringList &columns(); // SLB, SLLL, SDUL, SSAT, SBDM, SSKS, SRGF
};

class SoilParametersPage : public QWidget
{
    Q_OBJECT
public:
    SoilParametersPage(soildb::SoilData &data, const firstfamily::StringTable &strings,
                       const QString &caption, QWidget *parent = nullptr);

    LayerGrid *parameterGrid() const { return m_parameters; }
    QTableView *layerGrid() const { return m_layers; }
    ParameterModel *parameterModel() const { return m_model; }
    QLineEdit *albedoBox() const { return m_albedo; }
    QLineEdit *drainageBox() const { return m_drainage; }
    QLineEdit *runoffBox() const { return m_runoff; }
    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *finishButton() const { return m_finish; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Checks every layer's values (not only the rows in view) and tidies them; on the first
    // failure the cell is made current and scrolled into view and its message shown.
    bool validateData2();

public slots:
    void calculate();
    void finish();
    void cancel();

signals:
    void finished();  // Identifier completed: page 1 comes back
    void cancelled(); // rows put back: page 2 comes back

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadSurface();
    bool checkSurface();
    void highlightRow(int row);

    soildb::SoilData &m_data;
    const firstfamily::StringTable &m_strings;
    ParameterModel *m_model;
    LayerGrid *m_parameters;
    QTableView *m_layers;
    QLineEdit *m_runoff;
    QLineEdit *m_albedo;
    QLineEdit *m_drainage;
    QPushButton *m_calculate;
    QPushButton *m_cancel;
    QPushButton *m_finish;
};

} // namespace druma::ui
