#pragma once
// The "Data Import" window: raw daily weather from spreadsheets, tables and text files in a
// grid, its columns labelled with a variable and a unit, edited, checked and sent to a station
// through the intermediate weather file; with its dialogs "Column Property Editor", "Grid
// Wizard", "Search and Replace" and "File Options".
#include "weather_manager/core/raw_data.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QGroupBox;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace skyrel
{

class MainWindow;

// The grid's data rows (row 1 on) as a table model; the header row is the horizontal header.
class RawGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RawGridModel(weather::RawGrid &grid, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_grid(grid)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // After the grid changed as a whole.
    void reload();

private:
    weather::RawGrid &m_grid;
};

class ColumnPropertyDialog : public QDialog
{
    Q_OBJECT
public:
    ColumnPropertyDialog(const weather::ProgramState &state, const QString &weatherVar,
                         QWidget *parent = nullptr);
    // Shows the column's properties; the caller stores them with store() on OK.
    void load(int column, const weather::ColumnProperty &property);
    // The choices into the grid's column.
    bool store(weather::RawGrid &grid, int column, QString *why = nullptr) const;

    QComboBox *variables() const { return m_variables; }
    QComboBox *units() const { return m_units; }
    QLineEdit *multiplier() const { return m_multiplier; }
    QLineEdit *offset() const { return m_offset; }
    QCheckBox *importColumn() const { return m_import; }

private:
    void variableChanged(int variable);
    void unitChanged(int unit);

    const weather::ProgramState &m_state;
    QString m_weatherVar;
    weather::WeatherVarFile m_unitFile;
    bool m_unitsRead = false;
    int m_storedUnit = 0;
    QComboBox *m_variables, *m_units;
    QLineEdit *m_variableText, *m_unitText, *m_min, *m_max, *m_delta, *m_multiplier, *m_offset;
    QCheckBox *m_import;
    QGroupBox *m_column;
};

class GridWizardDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GridWizardDialog(QWidget *parent = nullptr);
    QDateEdit *startDate() const { return m_start; }
    QDateEdit *endDate() const { return m_end; }
    QSpinBox *columns() const { return m_columns; }
    // The cleared grid, with the dates when the start lies before the end.
    void apply(weather::RawGrid &grid) const;

private:
    QDateEdit *m_start, *m_end;
    QSpinBox *m_columns;
};

class FileOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    FileOptionsDialog(MainWindow &main, const weather::RawGrid &grid, QWidget *parent = nullptr);
    QRadioButton *importOption(int i) const { return m_import[i]; }
    QRadioButton *afterOption(int i) const { return m_after[i]; }
    int afterChoice() const;
    void accept() override;
    // The intermediate file written by the last transfer.
    QString writtenFile() const { return m_written; }

private:
    void showCurrentStation();
    MainWindow &m_main;
    const weather::RawGrid &m_grid;
    QRadioButton *m_import[3], *m_after[3];
    QString m_code = QStringLiteral("ABCD");
    QString m_written;
};

class RawDataWindow : public QDialog
{
    Q_OBJECT
public:
    RawDataWindow(MainWindow &main, QWidget *parent = nullptr);
    ~RawDataWindow() override;

    weather::RawGrid &grid() { return m_grid; }
    RawGridModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }

    // Loads one file into the grid (the open command after its dialog).
    bool loadFile(const QString &path);
    // A file dropped on the grid: said, then loaded like an opened one.
    bool dropFile(const QString &path);
    // The commands, on the current cell; Ctrl+Delete in the grid deletes the row from the
    // keyboard, with its own question.
    void deleteRow(bool fromKeyboard = false);
    void insertRow();
    void deleteColumn();
    void insertColumn();
    void headerFromCurrentCell();
    void scanAndFormat();
    void sortByDate();
    void searchAndReplace();
    void editColumnProperties(int column);
    void gridWizard();
    // The import command: checks, date construction or "File Options".
    void importIntoStation();
    bool saveAs(int format, const QString &path = {});
    void printGrid();

    void setCurrentCell(int row, int column); // grid row (1 = first data row)

    // Test hooks: the next dialog of each kind is handed to `f` before it is shown.
    static void setDialogHookForTests(std::function<void(QDialog *)> f);

    // Esc and Cancel leave as File > Exit and the title-bar close do: after the save question.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The question every way out asks; false when the user chose to save first (the save menu
    // is then open and the window stays).
    bool mayLeave();
    int currentRow() const;
    int currentColumn() const;
    void refresh();
    void addRecent(const QString &file);
    int execDialog(QDialog &dialog);
    QString weatherVarPath() const;

    MainWindow &m_main;
    weather::RawGrid m_grid;
    RawGridModel *m_model;
    QTableView *m_view;
    QProgressBar *m_gauge;
    QMenu *m_recentMenu, *m_saveMenu;
    bool m_loadedOnce = false;
};

} // namespace skyrel
