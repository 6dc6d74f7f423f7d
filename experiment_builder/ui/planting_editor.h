#pragma once
// "Planting": the planting levels of the experiment, each with its dates, method, distribution,
// population and row geometry (page "Sowing") and its transplant values (page "Transplant").
// Every box is written into the shown level as it is left; Add copies a level, Delete removes
// one no treatment uses, OK gives a new experiment its first simulation dates, and Cancel puts
// the levels and the treatments' planting levels back. In the New sequence Next stands in OK's
// place and ends the sequence with the first initial conditions.
#include "experiment_builder/ui/section_editor.h"

class QComboBox;
class QLabel;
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

class NumberBoxes;

class PlantingEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit PlantingEditor(MainWindow &main, QWidget *parent = nullptr);
    ~PlantingEditor() override;

    QTableWidget *levelList() const { return m_levels; }
    QTabWidget *pages() const { return m_pages; }
    // The number box of a column of Planting ("PLANTS", "AZIR", ...).
    QLineEdit *box(const QString &column) const;
    QLineEdit *plantingDateBox() const { return m_planting; }
    QLineEdit *emergenceDateBox() const { return m_emergence; }
    QComboBox *methodList() const { return m_method; }
    QComboBox *distributionList() const { return m_distribution; }
    QListWidget *yearList() const { return m_years; }
    QLabel *ageLabel() const { return m_ageLabel; }
    QLabel *levelLabel() const { return m_levelLabel; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *nextButton() const { return m_next; }
    void selectLevel(int level);

public slots:
    void addLevel();
    void deleteLevel();
    void ok() override;
    void cancel() override;
    void next();

protected:
    void closedFromOutside() override;
    bool showsHomeAfterClose() const override;

private:
    void refillLevels(int select = 0);
    void showLevel(int level);
    void store(const QString &column, const QVariant &value);
    // Writes a date box into the shown level when it holds a date the file can hold (or is
    // blank); false when it holds anything else.
    bool storeDate(QLineEdit *box, const QString &column);
    // OK's and Next's reading of the two date boxes: both stored, or the message shown.
    bool takeDates();
    void warnEmergence();

    firstfamily::BoxValidator *m_validator;
    NumberBoxes *m_boxes;
    QString m_pattern;
    QTableWidget *m_levels;
    QTabWidget *m_pages;
    QLabel *m_levelLabel;
    QLabel *m_transplantLevelLabel;
    QLabel *m_ageLabel;
    QListWidget *m_years;
    QLineEdit *m_planting;
    QLineEdit *m_emergence;
    QComboBox *m_method;
    QComboBox *m_distribution;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_next;
};

} // namespace ostrel::ui
