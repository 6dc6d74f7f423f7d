#pragma once
// "Initial Conditions": the initial-condition levels of the experiment, each with its
// measurement date and its soil layers (depth, water, ammonium, nitrate). Layers are added and
// deleted one by one or built anew from a soil profile with Recalculate; every command writes
// the tables at once and Cancel puts back what they held when the window opened.
#include "experiment_builder/ui/section_editor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class ICResiduePage;

class InitialConditionsEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit InitialConditionsEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *levelList() const { return m_levels; }
    QTableWidget *layerGrid() const { return m_layers; }
    QTabWidget *pages() const { return m_pages; }
    QLineEdit *dateBox() const { return m_date; }
    QComboBox *soilBox() const { return m_soil; }
    QLineEdit *waterBox() const { return m_water; }
    QLineEdit *nitrogenBox() const { return m_nitrogen; }
    QLabel *soilHint() const { return m_hint; }
    QPushButton *recalculateButton() const { return m_recalculate; }
    QPushButton *deleteLayerButton() const { return m_deleteLayer; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *levelLabel() const { return m_levelLabel; }
    // The section picture of the heading; null when the program folder has none.
    QLabel *headingPicture() const { return m_sectionPicture; }
    ICResiduePage *residuePage() const { return m_residue; }
    QLineEdit *profileDateBox() const { return m_profileDate; }
    void selectLevel(int level);

public slots:
    void addLevel();
    void deleteLevel();
    void addLayer();
    void deleteLayer();
    void recalculate();
    void ok() override;
    void cancel() override;

protected:
    void closedFromOutside() override;

private:
    // The tables Cancel empties of a level the menu made, children first.
    static QStringList menuLevelTables();
    QLayout *headingWithPicture(QLabel *title);
    QLabel *m_sectionPicture = nullptr;
    void refillLevels(int select = 0);
    void showLevel(int level);
    void refillLayers(qint64 selectRowid = 0);
    void showStoredAmounts();
    void soilTextChanged(const QString &text);
    bool storeDate(bool quiet);
    void layerCellChanged(int row, int column);

    firstfamily::BoxValidator *m_validator;
    QString m_pattern;
    QTableWidget *m_levels;
    QTableWidget *m_layers;
    QTabWidget *m_pages;
    QLabel *m_levelLabel;
    QLabel *m_profileLevelLabel;
    ICResiduePage *m_residue;
    QLineEdit *m_date;
    QLineEdit *m_profileDate;
    QListWidget *m_profileYears;
    QComboBox *m_soil;
    QLabel *m_hint;
    QGroupBox *m_edit;
    QLineEdit *m_water;
    QLineEdit *m_nitrogen;
    QPushButton *m_recalculate;
    QPushButton *m_addLevel;
    QPushButton *m_deleteLevel;
    QPushButton *m_addLayer;
    QPushButton *m_deleteLayer;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace ostrel::ui
