#pragma once
// "Time Series": one variable (or the gross margin) per treatment and year, sorted by date, with
// "Regression" for a trend over the rows' means.
#include "sequence_analysis/core/time_series.h"

#include <QDialog>
#include <functional>

class QTreeWidget;

namespace zidador::ui
{

class TimeSeriesView : public QDialog
{
    Q_OBJECT
public:
    explicit TimeSeriesView(QWidget *parent = nullptr);
    // Rows in date order; a row's title is the treatment's name, " - " and "<year> day <d>".
    void fill(const QString &caption, const SequenceDataSet &data,
              const std::vector<TimeSeriesRow> &rows);
    QTreeWidget *list() const { return m_list; }
    // The row dates and means, for the trend.
    std::vector<int> keys() const { return m_keys; }
    std::vector<double> means() const { return m_means; }
    std::vector<QString> titles() const;

    std::function<void()> openRegression;

private:
    QTreeWidget *m_list;
    std::vector<int> m_keys;
    std::vector<double> m_means;
};

} // namespace zidador::ui
