#pragma once
// The table windows of the analysis programs: the summary of a file just read, the figures of
// one variable (or of the money per hectare) per treatment, and the plain data grid.
#include "common/statistics/stats.h"
#include "formats/summary/dataset.h"

#include <QDialog>

class QTableWidget;
class QPrinter;
class QTreeWidget;
class QLabel;

namespace analysis::ui
{

// "Summary": the file's identification and one row per treatment.
class SummaryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SummaryWindow(QWidget *parent = nullptr);
    // Rows of the identification grid: caption and value.
    void setIdentification(const std::vector<std::pair<QString, QString>> &rows);
    // Columns "Treatment", "Title", "Field", "Reps", "Crops" unless others are given.
    void setTreatmentColumns(const QStringList &columns, const QList<int> &widths = {});
    void setTreatmentRows(const std::vector<QStringList> &rows);
    // The seasonal program's fill from a data set.
    void fill(const summary::SeasonalDataSet &data);

    QTableWidget *identification() const { return m_identification; }
    QTreeWidget *treatments() const { return m_treatments; }

private:
    QTableWidget *m_identification;
    QTreeWidget *m_treatments;
};

// A variable's (or the money's) mean, sd, minimum and maximum per treatment.
struct VariableRow {
    int number = 0;
    QString title, field, crop;
    double mean = 0, sd = 0, minimum = 0, maximum = 0;
    // Values used and read; a row without values shows its figures as missing. Rows that are
    // not counted (economic returns) leave total at 0.
    int used = 0, total = 0;
    // A treatment without any figures (no returns): shown as missing, not counted.
    bool withoutFigures = false;
    bool present() const { return !withoutFigures && (total == 0 || used > 0); }
};
// A row of a treatment's figures, missing values left out and counted.
VariableRow variableRow(int number, const QString &title, const QString &field, const QString &crop,
                        const stats::TreatmentFigures &figures);
class VariableView : public QDialog
{
    Q_OBJECT
public:
    explicit VariableView(QWidget *parent = nullptr);
    void fill(const QString &caption, const std::vector<VariableRow> &rows);
    QTreeWidget *list() const { return m_list; }
    // The count of missing values left out, under the list; empty when none was.
    QString missingNote() const;

private:
    QTreeWidget *m_list;
    QLabel *m_missing;
};

// "Strategy Analysis": each treatment's mean return, mean minus Gini and whether it is efficient.
struct StrategyRow {
    int number = 0;
    QString title, field;
    double mean = 0, meanMinusGini = 0;
    bool efficient = false;
    bool ranked = true; // a treatment without returns is listed, its figures left blank
};
class StrategyWindow : public QDialog
{
    Q_OBJECT
public:
    explicit StrategyWindow(QWidget *parent = nullptr);
    void fill(const std::vector<StrategyRow> &rows);
    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidget *m_list;
};

// "DataGrid": a plain grid with "&Print grid" in its context menu.
class DataGridWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DataGridWindow(QWidget *parent = nullptr);
    void setRows(const std::vector<QStringList> &rows);
    QTableWidget *grid() const { return m_grid; }
    QString printTitle; // the summary file's name
    // Prints every row page by page with the title above and "Page: p of P" below.
    void printGrid(QPrinter &printer) const;

private:
    void choosePrinterAndPrint();
    QTableWidget *m_grid;
};

} // namespace analysis::ui
