#pragma once
// The "Data Import" window: raw daily weather from spreadsheets, tables and text files in a
// grid, its columns labelled with a variable and a unit, edited, checked and sent to a station
// through the intermediate weather file; with its dialogs "Column Property Editor", "Grid
// Wizard", "Search and Replace" and "File Options".
#include "weather_manager/core/raw_data.h"
#include "weather_manager/ui/raw_data_parts.h"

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
