#pragma once
// Least-squares polynomial fits of y on x: linear, parabolic and orders 1 to 4. x is centred and
// scaled and the system solved by QR, so years raised to the fourth power stay well conditioned;
// the coefficients are reported in the raw basis.
#include <QString>
#include <optional>
#include <vector>

namespace analysis
{

enum class FitKind { Linear, Parabolic, Polynomial };

struct Fit {
    int order = 0;                    // highest power
    std::vector<double> coefficients; // k0 .. k_order, raw basis
    double rSquared = 0;              // 1 when every y is the same
    double at(double x) const;        // the fitted value
};

struct FitResult {
    std::optional<Fit> fit;
    QString error;  // why no fit was made
    QString notice; // an order lowered to what the data allow
};

// Fits the pairs. For a polynomial the order is lowered to (pairs - 1) with the notice
// "The maximum polynomial is n.".
FitResult fitPolynomial(const std::vector<double> &x, const std::vector<double> &y, FitKind kind,
                        int order = 1);

// The equation and coefficient texts of the regression details.
QString equationText(FitKind kind, int order);
QString coefficientsText(FitKind kind, const Fit &fit);
QString goodnessText(double rSquared);
// A coefficient in fixed notation with 3 decimals, as short as the value allows.
QString coefficientText(double value);

// Residual lines appended to the analysis report.
struct ResidualRow {
    double x = 0, residual = 0, fitted = 0;
    QString yText;
};
std::vector<ResidualRow> residuals(const Fit &fit, const std::vector<double> &x,
                                   const std::vector<double> &y,
                                   const std::vector<QString> &yTexts);
std::vector<std::string> reportLines(const QString &caption, const QString &equation,
                                     const QString &coefficients, const QString &goodness,
                                     const std::vector<ResidualRow> &rows);

// Decimal year of a YYYYDDD date: year + day / 366 (the time-series regression's x).
double fractionalYear(long long yyyyddd);

} // namespace analysis
