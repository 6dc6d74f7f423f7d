#pragma once
// The application editor: one window for every section whose levels hold dated applications
// ("Fertilizers", "Irrigation", "Organic Amendments"), driven by the section's settings row.
// The levels are listed with their names; the shown level's applications stand in a grid by
// date or by day after planting, codes chosen by description from a list under the cell. The
// management of a level switches the editor between dates and days. OK writes the
// applications back, Cancel puts the section and the treatments' levels back as they were.
#include "experiment_builder/ui/section_editor.h"

#include "experiment_builder/core/editors/applications.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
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

class CellDelegate;
class NumberBoxes;

class ApplicationEditor : public SectionEditor
{
    Q_OBJECT
public:
    ApplicationEditor(MainWindow &main, editors::ApplicationSection section,
                      QWidget *parent = nullptr);
    ~ApplicationEditor() override;

    editors::ApplicationSession &session() { return m_session; }
    QTableWidget *levelList() const { return m_levels; }
    QTableWidget *grid() const { return m_grid; }
    QListWidget *pickList() const { return m_pick; }
    QComboBox *managementList() const { return m_management; }
    // Harvest: the crops whose growth stages the stage column offers.
    QComboBox *cropList() const { return m_crops; }
    QComboBox *yearList() const { return m_years; }
    QLineEdit *yearBox() const { return m_yearBox; }
    QLineEdit *efficiencyBox() const { return m_efficiency; }
    QLabel *levelLabel() const { return m_levelLabel; }
    QGroupBox *applicationsFrame() const { return m_frame; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    void selectLevel(int level);
    // The grid row of a working row; -1 when it is not shown.
    int gridRowOf(qint64 rowid) const;
    // Opens the pick list of the cell, as its button does.
    void openPickList(int row, int column);

public slots:
    void addLevel();
    void deleteLevel();
    void addApplication();
    void deleteApplication();
    void ok() override;
    void cancel() override;

protected:
    void closedFromOutside() override;
    bool refusesOutsideClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refillLevels(int select);
    void showLevel(int level);
    void fillGrid(qint64 selectRowid = 0, int selectColumn = 0);
    // The grid's headings: the date or day column, then the section's columns.
    void setHeadings();
    void fillYears();
    void cellEdited(int row, int column);
    void picked(const QString &code);
    void managementPicked(int index);
    void cropPicked(int index);
    // Harvest: the level's crop is the only one, or the one its name names.
    void selectCropOf(int level);
    // The box checks, and the grid's edit in progress written, before a command.
    bool settle();
    qint64 rowidOfRow(int row) const;
    // The row a command works on: the current one, else the level's first.
    qint64 commandRowid() const;
    void failed(const platform::Status &status, const QString &procedure);
    // A level the section menu made that the user left as it was goes again, as Cancel takes
    // it, whichever way the editor is left: true when it went (the session is closed).
    bool dropUntouchedMenuLevel();
    bool isCodeColumn(int gridColumn) const;

    const editors::ApplicationSettings &m_settings;
    editors::ApplicationSession m_session;
    QString m_pattern;
    bool m_opened = false;
    firstfamily::BoxValidator *m_validator = nullptr;
    NumberBoxes *m_boxes = nullptr;
    CellDelegate *m_delegate = nullptr;
    QTableWidget *m_levels = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_levelLabel = nullptr;
    QComboBox *m_years = nullptr;
    QLineEdit *m_yearBox = nullptr;
    QComboBox *m_management = nullptr;
    QComboBox *m_crops = nullptr;
    QLineEdit *m_efficiency = nullptr;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_pick = nullptr;
    int m_pickColumn = -1;
    QPushButton *m_addLevel = nullptr;
    QPushButton *m_deleteLevel = nullptr;
    QPushButton *m_addRow = nullptr;
    QPushButton *m_deleteRow = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace ostrel::ui
