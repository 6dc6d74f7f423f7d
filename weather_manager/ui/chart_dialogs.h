#pragma once
// The two small dialogs the chart windows share: the figures of one clicked series, and what to
// do with a data set picked in the table chart window.
#include <QDialog>

class QButtonGroup;
class QTableWidget;

namespace skyrel
{

// "Series Statistics": six labelled rows; the caller writes the values into column 1.
class SeriesStatsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SeriesStatsDialog(QWidget *parent = nullptr);
    QTableWidget *grid() const { return m_grid; }
    // Writes the six values (title, points, max X, min X, max Y, min Y) and shows the dialog.
    int showValues(const QStringList &values);
    QString value(int row) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void writeLabels();
    QTableWidget *m_grid;
};

// "View chart as ..": 0 view the picked data set, 1 load it for comparison.
class ChartTypeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChartTypeDialog(QWidget *parent = nullptr);
    int choice() const;
    void setChoice(int index);

private:
    QButtonGroup *m_options;
};

} // namespace skyrel
