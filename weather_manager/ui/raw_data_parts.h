#pragma once
// The parts of the "Data Import" window: the grid's table model and the dialogs it opens (the
// column properties, the grid wizard and the file options of the save into a station).
#include "weather_manager/core/raw_data.h"

#include <QAbstractTableModel>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QGroupBox;
class QRadioButton;
class QSpinBox;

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
    ColumnPropertyDialog(const ProgramState &state, const QString &weatherVar,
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

    const ProgramState &m_state;
    QString m_weatherVar;
    WeatherVarFile m_unitFile;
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

} // namespace skyrel
