#pragma once
// "Soil Analysis": the soil-analysis levels of the experiment (date, determination methods,
// description) and the layers of each. Every command writes the tables at once; Cancel puts
// back what they held when the window opened, and empties the section again when its menu
// had created the first level.
#include "experiment_builder/ui/section_editor.h"

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class SoilAnalysisEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit SoilAnalysisEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *levelList() const { return m_levels; }
    QTableWidget *layerGrid() const { return m_layers; }
    QLineEdit *dateBox() const { return m_date; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *levelLabel() const { return m_levelLabel; }
    QListWidget *yearList() const { return m_years; }
    // The method lists: pH (SMHB), phosphorus (SMPX), potassium (SMKE).
    QComboBox *methodList(const QString &column) const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteLayerButton() const { return m_deleteLayer; }
    void selectLevel(int level);
    void selectLayer(int row);

public slots:
    void addLevel();
    void deleteLevel();
    void addLayer();
    void deleteLayer();
    void ok() override;
    void cancel() override;

protected:
    void closedFromOutside() override;

private:
    // The tables Cancel empties of a level the menu made, children first.
    static QStringList menuLevelTables();
    void refillLevels(int select = 0);
    void showLevel(int level);
    void refillLayers(qint64 selectRowid = 0);
    bool storeDate();
    void layerCellChanged(int row, int column);

    firstfamily::BoxValidator *m_validator;
    QString m_pattern;
    QTableWidget *m_levels;
    QTableWidget *m_layers;
    QLabel *m_levelLabel;
    QLabel *m_dateLabel;
    QLineEdit *m_date;
    QListWidget *m_years;
    QComboBox *m_smhb;
    QComboBox *m_smpx;
    QComboBox *m_smke;
    QPushButton *m_addLevel;
    QPushButton *m_deleteLevel;
    QPushButton *m_addLayer;
    QPushButton *m_deleteLayer;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    // A layer value the table refused stays in its cell to be corrected; until it is, no
    // other level is shown, no level added and no layer added.
    struct RefusedLayerValue {
        qint64 rowid = 0;
        int column = 0;
        QString text;
    };
    std::optional<RefusedLayerValue> m_refusedLayer;
    // Stores a refused layer value again; false (and said) while it is still refused.
    bool storeRefusedLayer();
};

} // namespace ostrel::ui
