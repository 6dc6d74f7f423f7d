/*
 * Lists time series rows in a flat seven-column table and keeps each row's date key and mean
 * beside it for a trend. fill replaces the table and both lists together, so position i means the
 * same row in all of them. The Regression button only calls the openRegression callback, whose
 * owner can then read keys, means and titles from the view.
 */
#include "sequence_analysis/ui/time_series_view.h"

#include "tool_common/analysis/page_parts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zidador::ui
{

TimeSeriesView::TimeSeriesView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("timeSeriesView"));
    resize(640, 360);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("timeSeries"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Title"),
                             QStringLiteral("Crop"), QStringLiteral("Mean"),
                             QStringLiteral("St. Dev."), QStringLiteral("Min"),
                             QStringLiteral("Max")});
    // One width per column in heading order; together they take 595 of the window's 640 pixels.
    const int widths[] = {75, 200, 40, 70, 70, 70, 70};
    for (int c = 0; c < 7; ++c)
        m_list->header()->resizeSection(c, widths[c]);
    // The figures' headings stand right, over their figures, as the variable view's do.
    for (int c = 3; c < 7; ++c)
        m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    auto *regression = new QPushButton(QStringLiteral("Regression"));
    regression->setObjectName(QStringLiteral("regressionButton"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    // The callback is looked up at the click, so it can be set after construction; while it is
    // empty the button does nothing.
    connect(regression, &QPushButton::clicked, this, [this] {
        if (openRegression)
            openRegression();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(analysis::ui::rightAlignedButtons({regression, close}));
}

void TimeSeriesView::fill(const QString &caption, const SequenceDataSet &data,
                          const std::vector<TimeSeriesRow> &rows)
{
    setWindowTitle(caption);
    // Table, keys and means are emptied together; clearing only some would leave the positions out
    // of step on a second fill.
    m_list->clear();
    m_keys.clear();
    m_means.clear();
    for (const TimeSeriesRow &r : rows) {
        // r.treatment is a 0-based position in data.treatments and is not checked here, so rows
        // must come from the same data set.
        const SequenceTreatment &t = data.treatments[size_t(r.treatment)];
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::number(r.key()));
        item->setText(1, t.name.trimmed() + QStringLiteral(" - ") + r.text());
        item->setText(2, t.crop);
        // The order must match the headings from column 3 on: figure 0 goes under Mean, figure 3
        // under Max in column 6.
        const double figures[] = {r.figures.mean, r.figures.sd, r.figures.minimum,
                                  r.figures.maximum};
        for (int c = 0; c < 4; ++c) {
            item->setText(3 + c, QString::fromStdString(
                                     stats::figureText(figures[c], !r.sorted.empty(), 9, 1)));
            item->setTextAlignment(3 + c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Rows with an empty sorted are added as well, which keeps the positions equal to the
        // table's.
        m_keys.push_back(r.key());
        m_means.push_back(r.figures.mean);
    }
}

std::vector<QString> TimeSeriesView::titles() const
{
    std::vector<QString> out;
    // Read back from the Title column in table order, so title i belongs to key i and mean i.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        out.push_back(m_list->topLevelItem(i)->text(1));
    return out;
}

} // namespace zidador::ui
