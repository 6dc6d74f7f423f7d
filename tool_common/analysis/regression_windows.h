#pragma once
// The regression windows: the chooser of the X and Y variables with their values side by side,
// the fit window with its data, curve and residual charts, and the coefficients dialog.
#include "common/analysis/regression.h"

#include <QDialog>
#include <functional>

class QChart;
class QComboBox;
class QLineSeries;
class QListWidget;
class QRadioButton;
class QScatterSeries;
class QTableWidget;
class QTabWidget;

namespace analysis::ui
{

// "Regression Coefficients": equation, coefficients and goodness of fit of the last fit.
class RegressionDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RegressionDetailsDialog(QWidget *parent = nullptr);
    void setValues(const QString &equation, const QString &coefficients, const QString &goodness);
    QString value(int row) const;

private:
    QTableWidget *m_grid;
};

// The fit window. Its data are the pairs the chooser hands over.
class RegressionWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RegressionWindow(QWidget *parent = nullptr);
    // Loads the pairs; yTexts are the Y values as the chooser lists them (for the report).
    void setData(const std::vector<double> &x, const std::vector<double> &y,
                 const std::vector<QString> &yTexts, const QString &xTitle);
    // Fits, draws, shows the details, plots the residuals and appends them to the report.
    void fit(FitKind kind, int order = 1);

    QString reportFileName;                                     // appended to when it exists
    std::function<void(RegressionDetailsDialog &)> showDetails; // modal by default
    RegressionDetailsDialog &details() { return *m_details; }
    QScatterSeries *residualPoints() const { return m_residuals; }
    QLineSeries *curve() const { return m_curve; }
    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearCurve();
    std::vector<double> m_x, m_y;
    std::vector<QString> m_yTexts;
    QTabWidget *m_pages;
    QChart *m_dataChart, *m_residualChart;
    QScatterSeries *m_points, *m_residuals;
    QLineSeries *m_curve;
    RegressionDetailsDialog *m_details;
};

// "Regression": chooses X and Y among the variables and lists their values, one mean per
// treatment or every run's value.
class RegressionVariableChooser : public QDialog
{
    Q_OBJECT
public:
    // valuesOf(variable, allValues): the values of a variable, treatment means or every value.
    using ValuesOf = std::function<std::vector<double>(int variable, bool allValues)>;
    RegressionVariableChooser(RegressionWindow &window, QWidget *parent = nullptr);
    void setVariables(const QStringList &labels, ValuesOf valuesOf);

    QComboBox *xVariable() const { return m_x; }
    QComboBox *yVariable() const { return m_y; }
    QListWidget *xList() const { return m_xList; }
    QListWidget *yList() const { return m_yList; }
    bool allValues() const;
    void setAllValues(bool all);
    // Hands the pairs to the fit window and shows it.
    void openRegression();

private:
    void fillList(QComboBox *combo, QListWidget *list);
    RegressionWindow &m_window;
    ValuesOf m_valuesOf;
    QComboBox *m_x, *m_y;
    QListWidget *m_xList, *m_yList;
    QRadioButton *m_means, *m_all;
};

} // namespace analysis::ui
