/*
 * Combines a treatment's prices with its simulated quantities into one monetary return per
 * replication, and lists the prices as report lines. componentQuantities turns result columns into
 * 13 rows of quantities; convol checks the price parameters, then either sums price times quantity
 * season by season or folds the components in one at a time through the five points of
 * pricePoints. Prices, quantities and the Components table share one index, where 0 and 1 earn
 * money and 2 to 12 cost it. A value of -99 marks what is missing, so it has to reach convol
 * unscaled.
 */
#include "common/statistics/price_returns.h"

#include "common/statistics/report_rows.h"
#include "common/statistics/stats.h"
#include "platform/text_io.h"

#include <QDir>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace stats
{

namespace
{

// A missing value: its integer part is -99.
bool missing(double v)
{
    // Truncation makes everything from -99 down to just above -100 missing: -99.9 gives -99 and
    // counts, while -98.9 and -100 are ordinary values.
    return std::trunc(v) == -99.0;
}

} // namespace

// Reordering these rows means changing code as well: convol takes the sign from c < 2, and
// componentQuantities picks out row 2 and the perTonne rows by number.
const std::array<Component, ComponentCount> Components = {{
    {"GRAN", "Grain price ($/t)", "Grain price - - - - - - $/t"},
    {"BYPR", "Harvest byproduct ($/t)", "Harvest byproduct - - - $/t"},
    {"BASE", "Base production costs  ($/ha)", "Base production costs  $/ha"},
    {"NFER", "N fertilizer cost ($/kg)", "N fertilizer cost - -  $/kg"},
    {"NCOS", "N cost / application ($)", "N cost / application - -  $"},
    {"IRRI", "Irrigation cost ($/mm)", "Irrigation cost - - -  $/mm"},
    {"IRCO", "Irr cost / application ($)", "Irr cost / application -  $"},
    {"SCOS", "Seed cost ($/kg)", "Seed cost - - - - - -  $/kg"},
    {"RESM", "Organic amendments ($/t)", "Organic amendments - -  $/t"},
    {"PCOS", "P fertilizer cost ($/kg)", "P fertilizer cost - -  $/kg"},
    {"PFER", "P cost / application ($)", "P cost / application - -  $"},
    {"KCOS", "K fertilizer cost ($/kg)", "K fertilizer cost - -  $/kg"},
    {"KFER", "K cost / application ($)", "K cost / application - -  $"},
}};

Prices::Prices()
{
    // NotLoaded is negative, so convol skips a component left like this instead of reporting an
    // error.
    code.fill(NotLoaded);
    for (auto &p : par)
        p.fill(-99.0);
}

// A value in its field; one that fills the field or is too wide for it keeps one blank before
// it, so it stays a word of its own. A small negative value that rounds to zero ("-0.00") is
// written as a zero: read back it is one, and a zero is written without a sign, so the file
// saved again would change.
std::string priceField(const std::string &formatted, size_t width)
{
    const size_t sign = formatted.find_first_not_of(' ');
    // The last test asks for at least one zero, so a lone "-" is left alone; "-0.05" keeps its
    // sign because the 5 is neither a zero nor a point.
    if (sign != std::string::npos && formatted[sign] == '-' &&
        formatted.find_first_not_of("0.", sign + 1) == std::string::npos &&
        formatted.find('0', sign + 1) != std::string::npos) {
        std::string zero = formatted;
        // Overwriting the sign instead of erasing it keeps the length, so the columns stay
        // aligned, and the blank still separates the value from the one before.
        zero[sign] = ' ';
        return zero;
    }
    // With width 8, "12345.67" fills the field and comes back nine characters long; " 1234.56"
    // already starts with a blank and is unchanged.
    return formatted.size() >= width && !formatted.starts_with(' ') ? " " + formatted : formatted;
}

QString priceRowError(const QString &path, int treatment, int row, int fileLine,
                      const QString &reason)
{
    return QStringLiteral("Error reading file %1 treatment %2 line %3.\nLine %4 of the file: %5.")
        .arg(QDir::toNativeSeparators(path))
        .arg(treatment)
        .arg(row)
        .arg(fileLine)
        .arg(reason);
}

// "* CC": only "*", blanks and the crop code.
bool isCropLine(const std::string &line, const QString &crop)
{
    // Asked of every line of a price file for every crop, so nothing is copied: the line
    // without trailing blanks, tabs and CRs must start with "*"; the rest without blanks and
    // tabs, up to a NUL byte, is compared with the crop.
    const std::string_view t = platform::rightTrimmedView(line);
    // The empty test has to come first, since an empty view has no t[0] to read.
    if (t.empty() || t[0] != '*')
        return false;
    const QStringView cropCode = QStringView(crop).trimmed();
    QVarLengthArray<char, 16> rest;
    bool any = false, ended = false;
    for (char c : t.substr(1)) {
        if (c == ' ' || c == '\t')
            continue;
        any = true;
        // Bytes from a NUL on are passed over: they neither lengthen rest nor cause a mismatch.
        if (c == 0)
            ended = true;
        if (ended)
            continue;
        // Tested before the append, so rest never outgrows the crop code. With crop "MZ", "* MZ 1"
        // fails at the "1", while "* m z" matches because inner blanks are dropped and case is
        // ignored.
        if (rest.size() == cropCode.size())
            return false; // longer than the crop code
        rest.append(c);
    }
    // any refuses a bare "*", which would otherwise match an empty crop code.
    return any && rest.size() == cropCode.size() &&
           QLatin1String(rest.data(), rest.size()).compare(cropCode, Qt::CaseInsensitive) == 0;
}

// p must lie strictly between 0 and 1: at either end q is 0, t becomes infinite and the quotient
// is not a number.
double probit(double p)
{
    // The approximation is for the lower half, so the upper half is mirrored: 0.99 is worked out
    // as 0.01, giving t about 3.035 and z about 2.327, and the sign is chosen on return.
    const double q = p <= 0.5 ? p : 1 - p;
    const double t = std::sqrt(std::log(1 / (q * q)));
    const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return p <= 0.5 ? -z : z;
}

std::array<double, 5> pricePoints(int code, const std::array<double, 3> &par)
{
    const double p1 = par[0], p2 = par[1], p3 = par[2];
    // A normal distribution has no finite ends and probit gives no number at 0 or 1, so its outer
    // points sit at 0.01 and 0.99.
    const std::array<double, 5> probs = code == 3
                                            ? std::array<double, 5>{0.01, 0.25, 0.5, 0.75, 0.99}
                                            : std::array<double, 5>{0, 0.25, 0.5, 0.75, 1.0};
    std::array<double, 5> q{};
    for (size_t k = 0; k < 5; ++k) {
        const double p = probs[k];
        switch (code) {
        case 1:
            // Prices from 100 to 200 give 100, 125, 150, 175 and 200.
            q[k] = p1 + (p2 - p1) * p;
            break;
        case 2:
            // Without this case r would be 0 divided by 0.
            if (p3 == p1) {
                q[k] = p1; // a range of one value
            } else {
                // r is the share of probability below the peak p2. For 100, 150, 200 it is 0.5: p
                // = 0.25 takes the rising side, 100 + sqrt(1250), about 135.4, and p = 0.5 the
                // falling side, 200 - 50 = 150. Both sides meet at the peak.
                const double r = (p2 - p1) / (p3 - p1);
                q[k] = r > p ? p1 + std::sqrt(p * (p3 - p1) * (p2 - p1))
                             : p3 - std::sqrt((1 - p) * (p3 - p1) * (p3 - p2));
            }
            break;
        case 3:
            // p1 is the mean and p2 the standard deviation: 100 and 20 give about 53.5, 86.5, 100,
            // 113.5 and 146.5.
            q[k] = p1 + p2 * probit(p);
            break;
        default:
            // A fixed price is five equal points, so convol can treat it like a distribution.
            q[k] = p1;
        }
    }
    return q;
}

QString convolErrorText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("An error occurred in CONVOL. The distribution function is not in "
                              "the range of -1 to 3.");
    case 2:
        return QStringLiteral("An error occurred in CONVOL.  Too many replications.");
    case 3:
        return QStringLiteral(
            "An error occurred in CONVOL.  Uniform variate was chosen and P2 < P1.");
    case 4:
        return QStringLiteral(
            "An error occurred in CONVOL.  Triangular variate was chosen and P2 < P1.");
    case 5:
        return QStringLiteral(
            "An error occurred in CONVOL.  Triangular variate was chosen and P3 < P1.");
    case 6:
        return QStringLiteral(
            "An error occurred in CONVOL.  Triangular variate was chosen and P3 < P2.");
    case 7:
        return QStringLiteral(
            "An error occurred in CONVOL.  Normal variate was chosen and P1 <= 0.0.");
    case 8:
        return QStringLiteral(
            "An error occurred in CONVOL.  Normal variate was chosen and P2 <= 0.0.");
    // A code without a text, 0 included, gives an empty string.
    default:
        return {};
    }
}

ConvolResult convol(const Prices &prices, const std::vector<std::vector<double>> &quantities)
{
    ConvolResult r;
    // The checks do not stop at a failure and a later one replaces an earlier one, so the last one
    // found is returned: triangular prices 5, 4, 3 set 4, then 5, then 6.
    for (int c = 0; c < ComponentCount; ++c) {
        const int d = prices.code[size_t(c)];
        const auto &p = prices.par[size_t(c)];
        if (d > 3)
            r.code = 1;
        // The comparisons are negated so that a parameter that is not a number fails them too.
        if (d == 1 && !(p[1] >= p[0]))
            r.code = 3;
        if (d == 2 && !(p[1] >= p[0]))
            r.code = 4;
        if (d == 2 && !(p[2] >= p[0]))
            r.code = 5;
        if (d == 2 && !(p[2] >= p[1]))
            r.code = 6;
        if (d == 3 && !(p[0] > 0))
            r.code = 7;
        if (d == 3 && !(p[1] > 0))
            r.code = 8;
    }
    // On an error returns stays empty, so callers have to look at code before using it.
    if (r.code != 0)
        return r;
    // The first row sets the number of replications; the other 12 rows must hold at least as many
    // values.
    const size_t n = quantities.empty() ? 0 : quantities[0].size();
    r.returns.assign(n, 0.0);
    if (n == 0)
        return r;
    // A component counts when it is priced and not ignored; a missing quantity adds nothing.
    auto priced = [&](int c) {
        return prices.code[size_t(c)] >= 0 && !missing(prices.par[size_t(c)][0]);
    };
    // A single replication takes the plain sum with the first parameter, so the resampling below
    // never divides by n - 1 = 0.
    const bool random = n > 1 && std::any_of(prices.code.begin(), prices.code.end(),
                                             [](int d) { return d >= 1 && d <= 3; });
    if (!random) {
        // Each season keeps its own yield and its own costs.
        for (size_t y = 0; y < n; ++y) {
            double v = 0;
            for (int c = 0; c < ComponentCount; ++c) {
                const double q = quantities[size_t(c)][y];
                if (!priced(c) || missing(q))
                    continue;
                // For example, 10 t of product at 150 and a base cost of 400 give 1500 - 400 =
                // 1100.
                v += (c < 2 ? 1 : -1) * prices.par[size_t(c)][0] * q;
            }
            r.returns[y] = v;
        }
        return r;
    }
    // values is the running total: it starts at zero and is replaced after each component that is
    // not ignored.
    std::vector<double> &values = r.returns;
    std::vector<double> x(5 * n);
    for (int c = 0; c < ComponentCount; ++c) {
        if (prices.code[size_t(c)] < 0)
            continue;
        const std::array<double, 5> q = pricePoints(prices.code[size_t(c)], prices.par[size_t(c)]);
        const bool unloaded = missing(prices.par[size_t(c)][0]) && prices.code[size_t(c)] == 0;
        for (size_t y = 0; y < n; ++y) {
            const double amount = quantities[size_t(c)][y];
            for (size_t k = 0; k < 5; ++k) {
                double &point = x[5 * y + k];
                if (unloaded || missing(amount))
                    point = c == 0 ? 0.0 : values[y];
                else if (c == 0)
                    point = q[k] * amount;
                else if (c == 1)
                    point = q[k] * amount + values[y];
                else
                    point = values[y] - q[k] * amount;
            }
        }
        // quantileSorted needs ascending points. The season is lost here: afterwards values[y] is
        // the y-th smallest total, not that of season y. With n = 3 there are 15 points, and the
        // smallest, the eighth and the largest are kept.
        std::sort(x.begin(), x.end());
        // Resample n values: the type 7 quantiles of the 5n points at (y - 1) / (n - 1).
        for (size_t y = 0; y < n; ++y)
            values[y] = quantileSorted(x, double(y) / double(n - 1));
    }
    return r;
}

std::vector<std::vector<double>>
componentQuantities(const std::array<int, ComponentCount> &economicColumns, size_t n,
                    const std::function<double(int column, size_t i)> &valueAt)
{
    std::vector<std::vector<double>> q(ComponentCount, std::vector<double>(n, 0));
    // Per component: divided by 1000 (kg to t) or not.
    const bool perTonne[ComponentCount] = {true,  true, false, false, false, false, false,
                                           false, true, false, false, false, false};
    for (int c = 0; c < ComponentCount; ++c) {
        if (c == 2) {
            // Base costs are priced per hectare, so the quantity is 1 and no column is looked up.
            std::fill(q[2].begin(), q[2].end(), 1.0);
            continue;
        }
        const int column = economicColumns[size_t(c)];
        if (column < 0)
            continue; // a component the file has no column for: quantity 0
        for (size_t y = 0; y < n; ++y) {
            const double v = valueAt(column, y);
            // A missing value must not be scaled: -99 / 1000 = -0.099 would pass as a real
            // quantity. A yield of 4000 becomes 4.
            q[size_t(c)][y] = perTonne[c] && !missing(v) ? v / 1000 : v;
        }
    }
    return q;
}

std::vector<std::string> economicVariablesLines(const std::vector<TreatmentLabel> &treatments,
                                                const PriceTable &prices)
{
    std::vector<std::string> out{"", "Economic Variables", ""};
    const int n = int(treatments.size());
    for (int t = 0; t < n; ++t) {
        const TreatmentLabel &tr = treatments[size_t(t)];
        out.push_back("");
        // The three texts go into one arg call, so a "%1" inside a name is not taken for a
        // placeholder.
        out.push_back(QStringLiteral("Treatment %1 of %2 crop %3 %4 %5")
                          .arg(t + 1)
                          .arg(n)
                          .arg(tr.crop, tr.name, tr.field)
                          .toLatin1()
                          .toStdString());
        out.push_back("");
        // A treatment beyond the end of the price table is listed with the unloaded defaults, -99
        // in each column.
        const Prices p = size_t(t) < prices.size() ? prices[size_t(t)] : Prices();
        for (int c = 0; c < ComponentCount; ++c)
            out.push_back(
                " " + rightIn(QString::fromLatin1(Components[size_t(c)].reportLabel), 27) + "  " +
                fmtInt("%2lld", p.code[size_t(c)]) + fmt("%12.2f", p.par[size_t(c)][0]) +
                fmt("%12.2f", p.par[size_t(c)][1]) + fmt("%12.2f", p.par[size_t(c)][2]));
    }
    return out;
}

} // namespace stats
