/*
 * Lets the user pick two variables, fits a line or polynomial through their paired values and
 * shows the curve, the coefficients and the residuals. The chooser fills its lists through a
 * callback; openRegression pairs them by row and hands them to the fit window, whose menu then
 * drives fit. A successful fit draws the curve, shows the details dialog, plots the residuals and
 * adds its results to an existing report file. Data must be set first, because fit works on the
 * stored vectors and takes the curve's span from the axis that setData scales.
 */
#include "tool_common/analysis/regression_windows.h"

#include "common/analysis/report.h"

#include "tool_common/ui/message_box.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace analysis::ui
{

namespace
{

// Both axes are QValueAxis, one at the bottom and one on the left; the casts in scaleToPoints and
// fit rely on that.
QChart *chartWithAxes(const QString &xTitle)
{
    auto *chart = new QChart;
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    x->setTitleText(xTitle);
    x->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
    y->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->legend()->hide();
    return chart;
}

void addSeriesOnAxes(QChart *chart, QAbstractSeries *s)
{
    // The series must belong to the chart before an axis can be attached to it, so addSeries comes
    // first.
    chart->addSeries(s);
    for (QAbstractAxis *a : chart->axes())
        s->attachAxis(a);
}

// Axis ranges from the points with a 5 percent margin.
void scaleToPoints(QChart *chart, const std::vector<double> &x, const std::vector<double> &y)
{
    auto range = [](const std::vector<double> &v, double &lo, double &hi) {
        lo = hi = v.empty() ? 0 : v[0];
        for (double d : v) {
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // Values from 10 to 30 give a margin of 1 and a range of 9 to 31. Without any spread the
        // margin is a flat 1, so that the axis keeps some width: a lone 5 gives 4 to 6, and an
        // empty vector gives -1 to 1.
        const double margin = hi > lo ? (hi - lo) * 0.05 : 1;
        lo -= margin;
        hi += margin;
    };
    double lo, hi;
    range(x, lo, hi);
    static_cast<QValueAxis *>(chart->axes(Qt::Horizontal).first())->setRange(lo, hi);
    range(y, lo, hi);
    static_cast<QValueAxis *>(chart->axes(Qt::Vertical).first())->setRange(lo, hi);
}

} // namespace

RegressionDetailsDialog::RegressionDetailsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("regressionDetails"));
    setWindowTitle(QStringLiteral("Regression Coefficients"));
    m_grid = new QTableWidget(3, 2);
    m_grid->setObjectName(QStringLiteral("coefficientGrid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 100);
    m_grid->setColumnWidth(1, 283);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const char *labels[] = {"Equation", "Coefficients", "Goodness of Fit"};
    for (int r = 0; r < 3; ++r) {
        m_grid->setRowHeight(r, 24);
        m_grid->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(labels[r])));
        // The value cells get empty items here because setValues and value dereference item(row,
        // 1) without a null check.
        m_grid->setItem(r, 1, new QTableWidgetItem);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(420, 160);
}

void RegressionDetailsDialog::setValues(const QString &equation, const QString &coefficients,
                                        const QString &goodness)
{
    m_grid->item(0, 1)->setText(equation);
    m_grid->item(1, 1)->setText(coefficients);
    m_grid->item(2, 1)->setText(goodness);
}

QString RegressionDetailsDialog::value(int row) const
{
    return m_grid->item(row, 1)->text();
}

RegressionWindow::RegressionWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("regressionWindow"));
    setWindowTitle(QStringLiteral("Regression"));
    resize(640, 480);
    auto *menu = new QMenuBar;
    QMenu *file = menu->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), this, &QDialog::accept);
    QMenu *fits = menu->addMenu(QStringLiteral("&Regression"));
    fits->addAction(QStringLiteral("&Linear"), this, [this] { fit(FitKind::Linear); });
    fits->addAction(QStringLiteral("&Parabolic"), this, [this] { fit(FitKind::Parabolic); });
    QMenu *poly = fits->addMenu(QStringLiteral("&Polynomial"));
    const char *orders[] = {"&First order", "&Second Order", "&Third order", "&Fourth order"};
    // k is captured by value, so each action keeps its own order: the first entry calls fit with
    // 1, the fourth with 4.
    for (int k = 1; k <= 4; ++k)
        poly->addAction(QString::fromLatin1(orders[k - 1]), this,
                        [this, k] { fit(FitKind::Polynomial, k); });

    m_dataChart = chartWithAxes(QStringLiteral("Year"));
    m_residualChart = chartWithAxes(QStringLiteral("Year"));
    m_points = new QScatterSeries;
    m_points->setColor(Qt::darkGreen);
    m_points->setMarkerSize(8);
    addSeriesOnAxes(m_dataChart, m_points);
    m_curve = new QLineSeries;
    m_curve->setColor(Qt::blue);
    addSeriesOnAxes(m_dataChart, m_curve);
    m_residuals = new QScatterSeries;
    m_residuals->setColor(Qt::darkGreen);
    m_residuals->setMarkerSize(8);
    addSeriesOnAxes(m_residualChart, m_residuals);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("regressionPages"));
    auto *dataView = new QChartView(m_dataChart);
    auto *residualView = new QChartView(m_residualChart);
    dataView->setRubberBand(QChartView::RectangleRubberBand);
    m_pages->addTab(dataView, QStringLiteral("Regression"));
    m_pages->addTab(residualView, QStringLiteral("Residuals"));
    m_details = new RegressionDetailsDialog(this);
    // The default blocks in exec, so fit plots the residuals and writes the report only after the
    // dialog is closed. A caller can assign another function to run a fit without that stop.
    showDetails = [](RegressionDetailsDialog &d) { d.exec(); };

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(m_pages);
}

// The old curve and residual points go, since they belong to the previous pairs. Points are drawn
// up to the shorter vector, while both vectors are kept whole for the fit. The residual chart
// keeps its axis range until the next successful fit rescales it.
void RegressionWindow::setData(const std::vector<double> &x, const std::vector<double> &y,
                               const std::vector<QString> &yTexts, const QString &xTitle)
{
    m_x = x;
    m_y = y;
    m_yTexts = yTexts;
    m_dataChart->axes(Qt::Horizontal).first()->setTitleText(xTitle);
    m_residualChart->axes(Qt::Horizontal).first()->setTitleText(xTitle);
    m_points->clear();
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        m_points->append(x[i], y[i]);
    clearCurve();
    m_residuals->clear();
    scaleToPoints(m_dataChart, m_x, m_y);
}

void RegressionWindow::showEvent(QShowEvent *event)
{
    // The window can be shown again for other pairs, so it returns to the data tab whatever tab
    // was left open.
    m_pages->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void RegressionWindow::clearCurve()
{
    m_curve->clear();
}

void RegressionWindow::fit(FitKind kind, int order)
{
    m_pages->setCurrentIndex(0);
    // Clearing before the fit is tried means that a failed fit does not leave the curve of an
    // earlier choice on the chart.
    clearCurve();
    const FitResult result = fitPolynomial(m_x, m_y, kind, order);
    // A notice does not end the fit; only a missing result does.
    if (!result.notice.isEmpty())
        toolcommon::showInformation(this, result.notice);
    if (!result.fit) {
        toolcommon::showInformation(this, result.error);
        return;
    }
    const Fit &f = *result.fit;
    // The curve spans the axis as it stands, so it runs past the outer points into the margin, and
    // after a rubber-band zoom it covers the zoomed range.
    const auto *axis = static_cast<QValueAxis *>(m_dataChart->axes(Qt::Horizontal).first());
    const double low = axis->min(), high = axis->max();
    // The Linear kind needs just its two end points; the other kinds get 201. On an axis from 0 to
    // 50 these lie 0.25 apart: i = 1 gives 0 + 50 * 1 / 200, computed in doubles, so the fraction
    // is kept.
    const int steps = kind == FitKind::Linear ? 1 : 200;
    for (int i = 0; i <= steps; ++i) {
        const double xv = low + (high - low) * i / steps;
        m_curve->append(xv, f.at(xv));
    }
    const QString equation = equationText(kind, f.order);
    const QString coefficients = coefficientsText(kind, f);
    const QString goodness = goodnessText(f.rSquared);
    m_details->setValues(equation, coefficients, goodness);
    showDetails(*m_details);

    const auto rows = residuals(f, m_x, m_y, m_yTexts);
    std::vector<double> rx, ry;
    m_residuals->clear();
    for (const auto &r : rows) {
        m_residuals->append(r.x, r.residual);
        rx.push_back(r.x);
        ry.push_back(r.residual);
    }
    scaleToPoints(m_residualChart, rx, ry);
    // An empty name or an absent file skips this step silently; the report is not created here.
    // The window title goes into the report lines, so the title set by openRegression names the
    // variables there. A failed append gives a warning and leaves the charts as drawn.
    if (!reportFileName.isEmpty() && QFile::exists(reportFileName)) {
        const platform::Status st = appendToReport(
            reportFileName, reportLines(windowTitle(), equation, coefficients, goodness, rows));
        if (!st)
            toolcommon::showWarning(this, st.describe());
    }
}

// Holds the fit window by reference without owning it, so that window must outlive the chooser.
RegressionVariableChooser::RegressionVariableChooser(RegressionWindow &window, QWidget *parent)
    : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("regressionChooser"));
    setWindowTitle(QStringLiteral("Regression"));
    m_x = new QComboBox;
    m_x->setObjectName(QStringLiteral("xVariable"));
    m_y = new QComboBox;
    m_y->setObjectName(QStringLiteral("yVariable"));
    m_xList = new QListWidget;
    m_xList->setObjectName(QStringLiteral("xValues"));
    m_yList = new QListWidget;
    m_yList->setObjectName(QStringLiteral("yValues"));
    m_means = new QRadioButton(QStringLiteral("Means"));
    m_means->setObjectName(QStringLiteral("meansMode"));
    m_means->setChecked(true);
    m_all = new QRadioButton(QStringLiteral("All Values"));
    m_all->setObjectName(QStringLiteral("allValuesMode"));
    auto *mode = new QGroupBox(QStringLiteral("Mode"));
    auto *modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(m_means);
    modeLayout->addWidget(m_all);
    auto *regress = new QPushButton(QStringLiteral("Regression"));
    regress->setObjectName(QStringLiteral("regressionButton"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("X Variable")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Y Variable")), 0, 1);
    grid->addWidget(m_x, 1, 0);
    grid->addWidget(m_y, 1, 1);
    grid->addWidget(m_xList, 2, 0);
    grid->addWidget(m_yList, 2, 1);
    grid->addWidget(mode, 2, 2, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(regress);
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(m_x, &QComboBox::currentIndexChanged, this, [this] { fillList(m_x, m_xList); });
    connect(m_y, &QComboBox::currentIndexChanged, this, [this] { fillList(m_y, m_yList); });
    // The two radio buttons share a parent and exclude each other, so Means toggles on either
    // choice and one connection serves both. The lists are refilled together because treatment
    // means cannot be paired with the values of single runs.
    connect(m_means, &QRadioButton::toggled, this, [this] {
        fillList(m_x, m_xList);
        fillList(m_y, m_yList);
    });
    connect(regress, &QPushButton::clicked, this, &RegressionVariableChooser::openRegression);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void RegressionVariableChooser::setVariables(const QStringList &labels, ValuesOf valuesOf)
{
    m_valuesOf = std::move(valuesOf);
    for (QComboBox *c : {m_x, m_y}) {
        // Clearing and refilling a combo box can emit currentIndexChanged, which would run
        // fillList partway through. Signals are held back, and each list is filled once after both
        // boxes are ready.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(labels);
        c->setCurrentIndex(labels.isEmpty() ? -1 : 0);
    }
    fillList(m_x, m_xList);
    fillList(m_y, m_yList);
}

bool RegressionVariableChooser::allValues() const
{
    return m_all->isChecked();
}

void RegressionVariableChooser::setAllValues(bool all)
{
    (all ? m_all : m_means)->setChecked(true);
}

// The combo box index is passed on as the variable number, so the labels must stand in the order
// the callback counts in. With no callback or no selection the list stays empty.
void RegressionVariableChooser::fillList(QComboBox *combo, QListWidget *list)
{
    list->clear();
    if (!m_valuesOf || combo->currentIndex() < 0)
        return;
    for (double v : m_valuesOf(combo->currentIndex(), allValues())) {
        auto *item = new QListWidgetItem(QString::fromStdString(stats::fmt("%9.1f", v)));
        // The fit takes the number itself, not its one-decimal text.
        item->setData(Qt::UserRole, v);
        list->addItem(item);
    }
}

// Pairs the lists by row and stops at the shorter one: 12 X values against 10 Y values give 10
// pairs. A Y of 12.34 goes to the fit as it is, but to the report as its listed text, 12.3 padded
// to nine characters.
void RegressionVariableChooser::openRegression()
{
    std::vector<double> x, y;
    std::vector<QString> yTexts;
    for (int i = 0; i < m_xList->count() && i < m_yList->count(); ++i) {
        x.push_back(m_xList->item(i)->data(Qt::UserRole).toDouble());
        y.push_back(m_yList->item(i)->data(Qt::UserRole).toDouble());
        yTexts.push_back(m_yList->item(i)->text());
    }
    m_window.setWindowTitle(QStringLiteral("Regression of ") + m_x->currentText().trimmed() +
                            QStringLiteral(" on ") + m_y->currentText().trimmed());
    m_window.setData(x, y, yTexts, m_x->currentText().trimmed());
    m_window.exec();
}

} // namespace analysis::ui
