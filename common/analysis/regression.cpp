/*
 * Fits a polynomial to pairs of x and y and words the result for the regression details and the
 * report. fitPolynomial moves x to a centred, scaled basis, has leastSquares solve for the
 * coefficients there, and expands them back to powers of the raw x. The resulting Fit then feeds
 * coefficientsText and residuals, whose rows reportLines prints below the texts. Callers must
 * check that a fit is present first, since failures come back as an error text with no fit.
 */
#include "common/analysis/regression.h"

#include "common/analysis/report.h"
#include "platform/years.h"

#include <cmath>
#include <numeric>

namespace analysis
{

double Fit::at(double x) const
{
    double v = 0;
    // Horner's scheme, from the highest power down. Coefficients 1, 2, 3 at x = 2 give 3, then
    // 3*2+2 = 8, then 8*2+1 = 17. No coefficients give 0.
    for (size_t j = coefficients.size(); j-- > 0;)
        v = v * x + coefficients[j];
    return v;
}

namespace
{

// Solves min |A c - y| by Householder QR; false when A is rank-deficient.
bool leastSquares(std::vector<std::vector<double>> a, std::vector<double> y, std::vector<double> &c)
{
    const size_t m = a.size();
    const size_t n = a.empty() ? 0 : a[0].size();
    // The largest entry sets the size against which a pivot counts as zero, with 1 as the least
    // scale.
    double scale = 0;
    for (const auto &row : a)
        for (double v : row)
            scale = std::max(scale, std::fabs(v));
    for (size_t k = 0; k < n; ++k) {
        double norm = 0;
        for (size_t i = k; i < m; ++i)
            norm += a[i][k] * a[i][k];
        norm = std::sqrt(norm);
        // What is left of this column is practically nothing, so it depends on the columns before
        // it and has no unique coefficient. This also stops systems with more unknowns than rows.
        if (norm <= 1e-10 * std::max(1.0, scale))
            return false;
        // The sign is opposite to the pivot's, so the subtraction below adds magnitudes instead of
        // cancelling digits. A pivot of 3 with norm 5 gives alpha -5 and v[k] = 8.
        const double alpha = a[k][k] > 0 ? -norm : norm;
        std::vector<double> v(m, 0.0);
        v[k] = a[k][k] - alpha;
        for (size_t i = k + 1; i < m; ++i)
            v[i] = a[i][k];
        double vv = 0;
        for (size_t i = k; i < m; ++i)
            vv += v[i] * v[i];
        if (vv == 0)
            continue;
        // Reflects the remaining columns: column k keeps alpha on the diagonal and becomes zero
        // below it. Earlier columns are already zero in these rows and need no work.
        for (size_t j = k; j < n; ++j) {
            double s = 0;
            for (size_t i = k; i < m; ++i)
                s += v[i] * a[i][j];
            s = 2 * s / vv;
            for (size_t i = k; i < m; ++i)
                a[i][j] -= s * v[i];
        }
        // y must go through the same reflection, or the triangular system would no longer belong
        // to it.
        double s = 0;
        for (size_t i = k; i < m; ++i)
            s += v[i] * y[i];
        s = 2 * s / vv;
        for (size_t i = k; i < m; ++i)
            y[i] -= s * v[i];
    }
    // Back substitution from the last unknown up, as each row needs the coefficients after it.
    // Entries of y past the first n hold the part no polynomial of this order can reach.
    c.assign(n, 0.0);
    for (size_t k = n; k-- > 0;) {
        double s = y[k];
        for (size_t j = k + 1; j < n; ++j)
            s -= a[k][j] * c[j];
        if (std::fabs(a[k][k]) <= 1e-10 * std::max(1.0, scale))
            return false;
        c[k] = s / a[k][k];
    }
    return true;
}

double binomial(int n, int k)
{
    // Before each division r times the new factor is a multiple of i, so the result stays whole:
    // C(4,2) runs 1, 3, 6.
    double r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

FitResult fitPolynomial(const std::vector<double> &x, const std::vector<double> &y, FitKind kind,
                        int order)
{
    FitResult r;
    // Surplus values in the longer list are ignored.
    const int pairs = static_cast<int>(std::min(x.size(), y.size()));
    if (kind == FitKind::Linear) {
        order = 1;
        if (pairs < 2) {
            r.error = QStringLiteral("CalcLinFit: not enough data points");
            return r;
        }
    } else if (kind == FitKind::Parabolic) {
        order = 2;
        if (pairs < 3) {
            r.error = QStringLiteral("CalcParabolFit: not enough data points");
            return r;
        }
    } else {
        if (pairs < 2) {
            r.error = QStringLiteral("CalcPolyFit: not enough data points");
            return r;
        }
        const int maxOrder = pairs - 1;
        // More coefficients than pairs would have no unique solution. Three pairs with order 4 are
        // fitted with order 2 and a notice, not an error.
        if (order > maxOrder) {
            r.notice = QStringLiteral("The maximum polynomial is %1.").arg(maxOrder);
            order = maxOrder;
        }
    }

    // Centre and scale x.
    const double centre = std::accumulate(x.begin(), x.begin() + pairs, 0.0) / pairs;
    // The largest distance from the centre, so that z below stays within -1 to 1. The years 1990,
    // 2000 and 2010 become -1, 0 and 1.
    double spread = 0;
    for (int i = 0; i < pairs; ++i)
        spread = std::max(spread, std::fabs(x[size_t(i)] - centre));
    // With every x at the centre, this avoids a division by zero. All powers of z above the zeroth
    // are then zero, and leastSquares reports the failure.
    if (spread == 0)
        spread = 1;
    std::vector<std::vector<double>> a(size_t(pairs), std::vector<double>(size_t(order) + 1));
    for (int i = 0; i < pairs; ++i) {
        const double z = (x[size_t(i)] - centre) / spread;
        double p = 1;
        for (int j = 0; j <= order; ++j, p *= z)
            a[size_t(i)][size_t(j)] = p;
    }
    std::vector<double> scaled;
    // Also fails when there are fewer distinct x than coefficients, for example a parabola through
    // only two different years.
    if (!leastSquares(a, std::vector<double>(y.begin(), y.begin() + pairs), scaled)) {
        r.error = QStringLiteral("Could not calculate polynomial fit.");
        return r;
    }
    // Back to the raw basis: sum a_j ((x - c)/s)^j.
    Fit fit;
    fit.order = order;
    fit.coefficients.assign(size_t(order) + 1, 0.0);
    // Expands each power by the binomial theorem. With centre 2000, spread 10 and scaled
    // coefficients 5 and 2, k1 = 0.2 and k0 = 5 - 400 = -395; at 2010 both forms give 7.
    for (int j = 0; j <= order; ++j) {
        const double aj = scaled[size_t(j)] / std::pow(spread, j);
        for (int k = 0; k <= j; ++k)
            fit.coefficients[size_t(k)] += aj * binomial(j, k) * std::pow(-centre, j - k);
    }
    // Goodness of fit from the well-conditioned basis.
    const double mean = std::accumulate(y.begin(), y.begin() + pairs, 0.0) / pairs;
    double ssRes = 0, ssTot = 0;
    for (int i = 0; i < pairs; ++i) {
        // Fit::at isn't used here, because with years as x the raw terms are large and cancel,
        // which costs digits.
        const double z = (x[size_t(i)] - centre) / spread;
        double f = 0;
        for (int j = order; j >= 0; --j)
            f = f * z + scaled[size_t(j)];
        ssRes += (y[size_t(i)] - f) * (y[size_t(i)] - f);
        ssTot += (y[size_t(i)] - mean) * (y[size_t(i)] - mean);
    }
    fit.rSquared = ssTot == 0 ? 1.0 : 1.0 - ssRes / ssTot;
    r.fit = fit;
    return r;
}

QString coefficientText(double value)
{
    QString s = QString::number(value, 'f', 3);
    // As short as the value allows: no trailing zeros after the point.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString equationText(FitKind kind, int order)
{
    if (kind == FitKind::Linear)
        return QStringLiteral("y = k*x + d");
    if (kind == FitKind::Parabolic)
        return QStringLiteral("y = k0 + k1*x + k2*sqr(x)");
    QString s = QStringLiteral("y = k0+k1*x");
    for (int n = 2; n <= order; ++n)
        s += QStringLiteral("+k%1*x^%1 ").arg(n);
    return s;
}

QString coefficientsText(FitKind kind, const Fit &fit)
{
    // The kind must be the one the fit was made with: the linear text reads two coefficients and
    // the parabolic three, without checking. The linear slope k is the coefficient at index 1.
    const auto &k = fit.coefficients;
    if (kind == FitKind::Linear)
        return QStringLiteral("k = ") + coefficientText(k[1]) + QStringLiteral("    d = ") +
               coefficientText(k[0]);
    if (kind == FitKind::Parabolic)
        return QStringLiteral("k0 = ") + coefficientText(k[0]) + QStringLiteral("    k1 = ") +
               coefficientText(k[1]) + QStringLiteral("    k2 = ") + coefficientText(k[2]);
    QString s;
    for (size_t n = 0; n < k.size(); ++n)
        s += QStringLiteral("k%1=").arg(n) + coefficientText(k[n]) + QStringLiteral("  ");
    return s;
}

QString goodnessText(double rSquared)
{
    // Follows the default locale's decimal sign, whereas coefficientText uses a point.
    return QLocale().toString(rSquared, 'f', 6);
}

std::vector<ResidualRow> residuals(const Fit &fit, const std::vector<double> &x,
                                   const std::vector<double> &y, const std::vector<QString> &yTexts)
{
    std::vector<ResidualRow> rows;
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // The residual is observed minus fitted, so it is positive where y lies above the curve.
        const double f = fit.at(x[i]);
        rows.push_back({x[i], y[i] - f, f, i < yTexts.size() ? yTexts[i] : QString()});
    }
    return rows;
}

std::vector<std::string> reportLines(const QString &caption, const QString &equation,
                                     const QString &coefficients, const QString &goodness,
                                     const std::vector<ResidualRow> &rows)
{
    auto latin1 = [](const QString &s) { return s.toLatin1().toStdString(); };
    std::vector<std::string> out{"",
                                 latin1(caption),
                                 "",
                                 latin1(QStringLiteral("Equation = ") + equation),
                                 latin1(QStringLiteral("Coefficients = ") + coefficients),
                                 latin1(QStringLiteral("Goodness of Fit = ") + goodness),
                                 "",
                                 "       Year       Mean    Residual  Estimate"};
    for (const ResidualRow &r : rows)
        out.push_back(stats::fmt("%14.2f", r.x) + stats::rightIn(r.yText, 10) +
                      stats::fmt("%10.1f", r.residual) + stats::fmt("%10.1f", r.fitted));
    return out;
}

double fractionalYear(long long yyyyddd)
{
    const int complete = platform::completeYearDay(static_cast<int>(yyyyddd));
    // Splits YYYYDDD: 1995183 gives 1995 + 183/366 = 1995.5. Dividing by 366 in every year keeps
    // dates in order, as day 366 reaches the next whole number and day 1 lies just past it.
    const int year = complete / 1000;
    const int day = complete % 1000;
    return year + day / 366.0;
}

} // namespace analysis
