/*
 * Reads and writes price files, calculates returns per treatment from them and formats the results
 * as report text. loadPrices and reloadPrices fill one price set per treatment, the default file
 * first and the summary's own file over it. calculateReturns passes each set with the treatment's
 * quantities to stats::convol, and rankStrategies compares the outcome by mean and by mean less
 * Gini difference. The section functions turn this into lines, which economicReport joins. Prices,
 * crops, returns and data.treatments are matched by index alone, so a treatment without returns
 * keeps its place in the lists and is marked instead of dropped.
 */
#include "seasonal_analysis/core/economics/economics.h"

#include "platform/numbers.h"

#include "common/statistics/price_returns.h"
#include "common/statistics/report_rows.h"
#include "common/statistics/stats.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace lomeda::economics
{

namespace
{

// For the human reader of the file: readPriceFile steps over this line unchecked and takes the
// numbers by their order, not by these heads.
const char *HeaderLine = "@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     "
                         "IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER";

// The section number of a "* TREATMENT n" line; 0 when the line is none.
int sectionNumber(const std::string &line)
{
    // The prefix is upper-cased before the comparison, so "* treatment 3" counts too.
    if (line.size() < 11 ||
        QString::fromLatin1(line.substr(0, 11).c_str()).toUpper() != QLatin1String("* TREATMENT"))
        return 0;
    bool ok = false;
    // priceFileLines puts the number right behind the 11-character prefix, padded to two places:
    // treatment 3 stands there as " 3". Other text in these columns makes toInt fail, and the line
    // then counts as none.
    const int n = QString::fromLatin1(platform::fixed::columns(line, 12, 15)).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Where a section's rows stop reading: the row of the section (1 the codes, 2-4 PAR1-PAR3), the
// 1-based line of the file and what is wrong there.
struct RowError {
    int row = 0;
    int fileLine = 0;
    QString reason;
};

// Reads the four rows of a section starting after its header line; false with where they stop
// (the file's last line when the section ends before its rows do).
bool readRows(const std::vector<std::string> &lines, size_t &i, stats::Prices &out, RowError &error)
{
    for (int row = 0; row < 4; ++row) {
        // Set before anything is read, so that a failure further down already carries its row.
        error.row = row + 1;
        std::vector<double> numbers;
        bool first = true;
        // A row may run over several lines: reading goes on until all its numbers are there, and
        // blank lines in between add nothing.
        while (numbers.size() < stats::ComponentCount) {
            if (i >= lines.size()) {
                error.fileLine = int(lines.size());
                error.reason = QStringLiteral("the file ends before the row's %1 numbers")
                                   .arg(stats::ComponentCount);
                return false;
            }
            error.fileLine = int(i) + 1;
            std::string l = lines[i++];
            // The row's first line alone carries a label such as "IDIS" or "PAR1", whose four
            // characters are cut off. Continuation lines are read in full.
            if (first) {
                l = l.size() > 4 ? l.substr(4) : std::string();
                first = false;
            }
            const QStringList words =
                QString::fromLatin1(l.c_str()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &w : words) {
                // What follows the last number needed is ignored up to the end of that line; the
                // next row starts on a new one.
                if (numbers.size() == stats::ComponentCount)
                    break;
                // The range test below is negated on purpose of its logic: a NaN fails the
                // comparison and is therefore refused as well. It also keeps the later conversion
                // to int within range.
                const std::optional<double> v = platform::parseNumber(w);
                // A distribution code is a whole number: one beyond an int's range is no code.
                if (!v || (row == 0 && !(std::fabs(*v) < 2147483647.0))) {
                    error.reason = QLatin1Char('"') + w +
                                   (v ? QStringLiteral("\" is no distribution code")
                                      : QStringLiteral("\" is not a number"));
                    return false;
                }
                numbers.push_back(*v);
            }
        }
        // The file has one parameter per row, while par is indexed by component first: the second
        // number of the PAR1 row goes to par[1][0].
        for (int c = 0; c < stats::ComponentCount; ++c) {
            if (row == 0)
                out.code[size_t(c)] = int(numbers[size_t(c)]);
            else
                out.par[size_t(c)][size_t(row - 1)] = numbers[size_t(c)];
        }
    }
    return true;
}

} // namespace

std::vector<std::string> priceFileLines(const QString &fileName, const stats::PriceTable &prices,
                                        const std::vector<QString> &crops)
{
    // Gives the layout that readPriceFile expects: for each treatment a crop line, the section
    // line, the heads, the codes and three parameter rows.
    std::vector<std::string> out{
        ("* PRICE-COST_FILE : " + fileName).toStdString(),
        "",
        "! if IDis=-1, cost/price component is ignored in analysis",
        "! if IDis= 0, fixed value in PAR1",
        "! if IDis= 1, uniform variate (PAR1=lower, PAR2=upper bound)",
        "! if IDis= 2, triangular variate (PAR1=lower, PAR2=mode, PAR3=upper bound)",
        "! if IDis= 3, normal variate (PAR1=mean, PAR2=st. dev.)",
        "",
        "! File sectioned by crop.  A crop's treatment sections must be contiguous.",
        "",
    };
    for (size_t t = 0; t < prices.size(); ++t) {
        const stats::Prices &p = prices[t];
        // The crop line is repeated for each treatment, since the reader looks for the crop before
        // it looks for the section number. A treatment past the end of the crop list gets an empty
        // crop.
        out.push_back("* " + (t < crops.size() ? crops[t] : QString()).toStdString());
        out.push_back("* TREATMENT" + stats::fmtInt("%2lld", static_cast<long long>(t + 1)));
        out.push_back(HeaderLine);
        // The label must stay four characters long, as readRows cuts off exactly that many. Field
        // widths matter less there, because the numbers are split at blanks; so the first field
        // can be narrower than the rest.
        std::string codes = "IDIS";
        for (int c = 0; c < stats::ComponentCount; ++c)
            codes += stats::priceField(
                stats::fmtInt(c == 0 ? "%8lld" : "%10lld", p.code[size_t(c)]), c == 0 ? 8 : 10);
        out.push_back(codes);
        for (int k = 0; k < 3; ++k) {
            // Parameters are written with two decimals, so a value of 1.234 comes back as 1.23
            // when the file is read again.
            std::string row = "PAR" + std::to_string(k + 1) + " ";
            for (int c = 0; c < stats::ComponentCount; ++c)
                row += stats::priceField(
                    stats::fmt(c == 0 ? "%9.2f" : "%10.2f", p.par[size_t(c)][size_t(k)]),
                    c == 0 ? 9 : 10);
            out.push_back(row);
        }
    }
    return out;
}

platform::Status writePriceFile(const QString &path, const stats::PriceTable &prices,
                                const std::vector<QString> &crops)
{
    // The path serves as the file name in the first line too, exactly as the caller gave it.
    return platform::writeTextLines(path, priceFileLines(path, prices, crops));
}

LoadResult readPriceFile(const QString &path, const std::vector<QString> &crops,
                         stats::PriceTable &prices, bool fromDefault)
{
    // Works on prices in place and handles as many treatments as it already has, so the caller
    // must size it first. A treatment for which nothing is found keeps its values, which is what
    // lets an own file be read over the default one. The status tells of reading the file itself;
    // rows that cannot be read show up in the messages alone.
    LoadResult result;
    std::vector<std::string> lines;
    result.status = platform::readTextLines(path, lines);
    if (!result.status)
        return result;
    // Each treatment's section: the first after its crop's first line with its number (1 for
    // the default file).
    auto sectionFor = [&](int t, stats::Prices &out) -> int {
        // t counts from 1 here; a treatment past the end of the crop list is searched with an
        // empty crop.
        const QString crop = size_t(t - 1) < crops.size() ? crops[size_t(t - 1)] : QString();
        const int wanted = fromDefault ? 1 : t;
        size_t i = 0;
        while (i < lines.size() && !stats::isCropLine(lines[i], crop))
            ++i;
        // Steps past the crop line first. When the crop was not found, i is already at the end,
        // the loop does not run and the answer is 0.
        for (++i; i < lines.size(); ++i) {
            if (sectionNumber(lines[i]) != wanted)
                continue;
            i += 2; // the section line and the header
            RowError error;
            if (!readRows(lines, i, out, error)) {
                // The row and line come from where readRows stopped. An unreadable section gives
                // -1 and an absent one 0, but the loop below stores prices for 1 alone.
                result.messages << stats::priceRowError(path, wanted, error.row, error.fileLine,
                                                        error.reason);
                return -1;
            }
            return 1;
        }
        return 0;
    };
    // A treatment without a section of its own takes treatment 1's prices only when it grows
    // the same crop: one of another crop keeps what the default file gave its own crop, so a
    // barley treatment is never priced at maize prices.
    const auto cropOf = [&](int t) {
        return size_t(t - 1) < crops.size() ? crops[size_t(t - 1)].trimmed() : QString();
    };
    // Treatment 1 must come first, because later ones copy prices[0] after its own section has
    // been read. With maize, maize and barley and a single section for treatment 1, treatment 2
    // takes a copy of it and treatment 3 keeps its default prices.
    for (int t = 1; t <= int(prices.size()); ++t) {
        // Read into a copy: readRows may have filled some rows before it fails, and those must not
        // reach prices.
        stats::Prices p = prices[size_t(t - 1)];
        if (sectionFor(t, p) == 1)
            prices[size_t(t - 1)] = p;
        else if (!fromDefault && t > 1 && cropOf(t) == cropOf(1))
            prices[size_t(t - 1)] = prices[0];
    }
    return result;
}

PriceLoad loadPrices(const QString &economicFolder, const QString &defaultFile,
                     const QString &summaryFile, const std::vector<QString> &crops,
                     stats::PriceTable &prices)
{
    PriceLoad load;
    const QString name = QFileInfo(summaryFile).completeBaseName() + QStringLiteral(".PRI");
    // Finds trial.pri for trial.PRI where file names are case sensitive. A file that exists keeps
    // its spelling; otherwise priceFile names the place for a new one.
    const QString existing = platform::findFileCaseInsensitive(economicFolder, name);
    load.priceFile = existing.isEmpty() ? QDir(economicFolder).filePath(name) : existing;
    const bool own = !existing.isEmpty();
    const bool haveDefault = !defaultFile.isEmpty() && QFileInfo::exists(defaultFile);
    // With neither file, prices stays untouched and loaded false, though priceFile is already set.
    if (!own && !haveDefault)
        return load;
    // Starts from fresh price sets, so nothing of an earlier load survives. The number of crops
    // decides how many treatments get prices.
    prices.assign(crops.size(), stats::Prices());
    // The default must be read before the own file, whose sections then replace it treatment by
    // treatment; in reverse order the default would win.
    if (haveDefault)
        load.messages << readPriceFile(defaultFile, crops, prices, true).messages;
    if (own)
        load.messages << readPriceFile(load.priceFile, crops, prices, false).messages;
    // No file is written here. The flag tells the caller that the prices come from the default and
    // that priceFile was not found.
    load.created = !own;
    load.loaded = true;
    return load;
}

PriceLoad reloadPrices(const QString &priceFile, const QString &defaultFile,
                       const std::vector<QString> &crops, stats::PriceTable &prices)
{
    PriceLoad load;
    load.priceFile = priceFile;
    // Unlike loadPrices, this needs the price file itself: a default file alone is not enough, and
    // prices then keeps its present values.
    if (priceFile.isEmpty() || !QFileInfo(priceFile).isFile())
        return load;
    // Cleared and refilled in the same order as in loadPrices, default first, so edits held in
    // prices are given up.
    prices.assign(crops.size(), stats::Prices());
    if (!defaultFile.isEmpty() && QFileInfo::exists(defaultFile))
        load.messages << readPriceFile(defaultFile, crops, prices, true).messages;
    load.messages << readPriceFile(priceFile, crops, prices, false).messages;
    load.loaded = true;
    return load;
}

std::vector<std::vector<double>> treatmentQuantities(const summary::SeasonalDataSet &data,
                                                     int treatment)
{
    // The treatment is an index from 0 and must be in range. Values are stored by column, then by
    // run, with a treatment's runs side by side: for firstRun 10, y = 2 reads run 12 of the
    // column.
    const summary::Treatment &t = data.treatments[size_t(treatment)];
    return stats::componentQuantities(
        data.layout.economicColumns, size_t(t.runCount),
        [&](int column, size_t y) { return data.values[size_t(column)][size_t(t.firstRun) + y]; });
}

Returns calculateReturns(const summary::SeasonalDataSet &data, const stats::PriceTable &prices)
{
    Returns out;
    for (int t = 0; t < data.treatmentCount(); ++t) {
        // A treatment beyond the price table is calculated with a default price set, so the result
        // still has one entry per treatment.
        const stats::Prices p = size_t(t) < prices.size() ? prices[size_t(t)] : stats::Prices();
        stats::ConvolResult r = stats::convol(p, treatmentQuantities(data, t));
        out.errorCodes.push_back(r.code);
        if (r.code != 0) {
            // These two fields keep the first failure; the codes of all treatments are in
            // errorCodes.
            if (out.errorCode == 0) {
                out.errorCode = r.code;
                out.failedTreatment = t;
            }
            // Drops what convol may have filled in before it failed, so that the ranking and the
            // tables cannot take it for real returns. The empty list is still added below to keep
            // the indexes in step.
            r.returns.clear();
        }
        out.perTreatment.push_back(std::move(r.returns));
    }
    return out;
}

QString withoutReturnsText(const summary::Treatment &treatment)
{
    // The name is put in last, so a percent sign in it cannot be mistaken for a place marker.
    return QStringLiteral("Treatment %1 %2 has no monetary returns and is left out of the results.")
        .arg(treatment.number)
        .arg(treatment.name.trimmed());
}

QStringList returnsNotices(const summary::SeasonalDataSet &data, const Returns &returns)
{
    QStringList out;
    for (size_t t = 0; t < data.treatments.size(); ++t) {
        // A treatment for which no code was stored is taken as calculated without error.
        const int code = t < returns.errorCodes.size() ? returns.errorCodes[t] : 0;
        // A failed calculation gives one message of two lines, the reason and the fact that the
        // treatment is left out. The other branch is for one that has no error code and still no
        // returns.
        if (code != 0)
            out << stats::convolErrorText(code) + QStringLiteral("\n") +
                       withoutReturnsText(data.treatments[t]);
        else if (!returns.hasReturns(t))
            out << QStringLiteral("Error in Tukey!");
    }
    return out;
}

// Marks the entries that no other one dominates, where l must be at least as long as e. With means
// 500, 450, 600 and lower values 300, 250, 200, the second falls to the first, while the first and
// third both stay: one has the better lower value, the other the better mean.
std::vector<bool> efficientSet(const std::vector<double> &e, const std::vector<double> &l)
{
    std::vector<bool> efficient(e.size(), true);
    // b dominates a when it is at least equal in both values and better in one. Two equal pairs do
    // not dominate each other, so both stay efficient.
    auto dominated = [&](size_t a, size_t b) {
        return (e[a] < e[b] && l[a] < l[b]) || (e[a] == e[b] && l[a] < l[b]) ||
               (e[a] < e[b] && l[a] == l[b]);
    };
    // Each pair is visited once and tested both ways. The else is enough, because two entries
    // cannot dominate each other.
    for (size_t i = 0; i < e.size(); ++i)
        for (size_t j = i + 1; j < e.size(); ++j) {
            if (dominated(i, j))
                efficient[i] = false;
            else if (dominated(j, i))
                efficient[j] = false;
        }
    return efficient;
}

Strategy rankStrategies(const std::vector<std::vector<double>> &returns, size_t treatmentCount)
{
    Strategy s;
    // The larger count is used, so treatments past the end of returns still get an entry, marked
    // as unranked.
    const size_t count = std::max(returns.size(), treatmentCount);
    std::vector<double> rankedMean, rankedLower;
    for (size_t t = 0; t < count; ++t) {
        // A copy, so the caller's returns keep their replication order, which the table at the end
        // of the report relies on.
        std::vector<double> work = t < returns.size() ? returns[t] : std::vector<double>{};
        stats::Percentiles figures;
        const bool ranked = stats::tukeyPercentiles(work, figures);
        if (!ranked)
            s.withoutReturns.push_back(t);
        // ranked, mean and meanMinusGini grow together and share the index t. The 0.0 of an
        // unranked treatment merely fills its place, so ranked must be looked at before either
        // figure.
        s.ranked.push_back(ranked);
        s.mean.push_back(ranked ? figures.mean : 0.0);
        s.meanMinusGini.push_back(ranked ? figures.mean - stats::giniMeanDifference(work) : 0.0);
        if (ranked) {
            rankedMean.push_back(s.mean.back());
            rankedLower.push_back(s.meanMinusGini.back());
        }
    }
    // Dominance among the ranked treatments only: a treatment without returns has no mean to
    // compare and must not pass for one with a mean of 0.
    const std::vector<bool> rankedEfficient = efficientSet(rankedMean, rankedLower);
    // Maps the result back to all treatments, k counting the ranked ones alone. If treatments 1
    // and 3 are ranked, treatment 3 takes rankedEfficient[1] and treatment 2 stays false.
    s.efficient.assign(count, false);
    for (size_t t = 0, k = 0; t < count; ++t)
        if (s.ranked[t])
            s.efficient[t] = rankedEfficient[k++];
    return s;
}

std::vector<std::string> economicVariablesSection(const summary::SeasonalDataSet &data,
                                                  const stats::PriceTable &prices)
{
    // Labels follow the order of data.treatments, by which they are paired with the prices. The
    // first three lines of the result are the head that economicReport leaves out.
    std::vector<stats::TreatmentLabel> labels;
    for (const summary::Treatment &t : data.treatments)
        labels.push_back({t.crop, t.name, t.field});
    return stats::economicVariablesLines(labels, prices);
}

std::vector<std::string> moneySection(const summary::SeasonalDataSet &data,
                                      const std::vector<std::vector<double>> &returns,
                                      PercentileHead head)
{
    std::vector<std::string> out{
        "", " Calculated Values: Money /Ha", "",
        "      Treatment                                  Mean       St.Dev"};
    // Every treatment of the file is listed; one without returns says so in place of figures,
    // which would otherwise read as returns of 0.
    const size_t count = std::max(returns.size(), data.treatments.size());
    // Worked out once for both tables below, with present[t] telling whether figures[t] holds
    // anything to print. As count can come from returns, data.treatments must be at least as long
    // as returns.
    std::vector<stats::Percentiles> figures(count);
    std::vector<bool> present(count, false);
    for (size_t t = 0; t < count; ++t) {
        std::vector<double> work = t < returns.size() ? returns[t] : std::vector<double>{};
        present[t] = stats::tukeyPercentiles(work, figures[t]);
    }
    const std::string none = "    no returns";
    for (size_t t = 0; t < count; ++t) {
        const summary::Treatment &tr = data.treatments[t];
        // Name, field and crop are set to fixed widths to keep the figures in columns.
        out.push_back(" " + stats::fmtInt("%2lld", static_cast<long long>(t + 1)) + "  " +
                      stats::rightIn(tr.name, 19) + " " + stats::rightIn(tr.field, 10) + "   " +
                      stats::rightIn(tr.crop, 2) + "    " +
                      (present[t] ? stats::fmt("%12.2f", figures[t].mean) +
                                        stats::fmt("%12.2f", figures[t].sd)
                                  : none));
    }
    out.push_back("");
    out.push_back("                              Percentiles");
    // The economic report's heads stand one column further right than the other variant's; the
    // rows below are the same for both.
    out.push_back(std::string(" Treat") +
                  (head == PercentileHead::EconomicReport ? "     " : "    ") +
                  "0th       10th       25th       50th       75th       90th      100th");
    for (size_t t = 0; t < figures.size(); ++t) {
        const stats::Percentiles &f = figures[t];
        std::string row = " " + stats::fmtInt("%2lld", static_cast<long long>(t + 1));
        // The text stands once in place of all seven percentiles.
        if (!present[t])
            row += none;
        else
            for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
                row += stats::fmt("%11.1f", v);
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> strategySection(const summary::SeasonalDataSet &data, const Strategy &s)
{
    std::vector<std::string> out{
        "",
        "                               Strategy Analysis",
        "                Mean-Gini Dominance: E(x) mean return $/ha",
        "                                     F(x) Gini coefficient $/ha",
        "",
        "             Treatment          Field        E(x)       E(x) - F(x)  Efficient",
        ""};
    // s.mean has an entry for each treatment, ranked or not, so data.treatments must be at least
    // as long.
    for (size_t t = 0; t < s.mean.size(); ++t) {
        const summary::Treatment &tr = data.treatments[t];
        // A Strategy whose ranked list is shorter is printed with its figures for the remaining
        // treatments. The last two columns belong to the ranking among treatments with returns.
        out.push_back("   " + stats::fmtInt("%2lld", static_cast<long long>(t + 1)) + "   " +
                      stats::rightIn(tr.crop, 2) + " " + stats::rightIn(tr.name, 19) + " " +
                      stats::rightIn(tr.field, 8) +
                      (t < s.ranked.size() && !s.ranked[t]
                           ? std::string("    no returns")
                           : stats::fmt("%10.1f", s.mean[t]) + "     " +
                                 stats::fmt("%10.1f", s.meanMinusGini[t]) + "      " +
                                 (s.efficient[t] ? "Yes" : " No")));
    }
    return out;
}

QString defaultEconomicReportName(const QString &summaryFile)
{
    // Puts the report beside the summary file and swaps the last extension alone, so harvest.2.txt
    // becomes harvest.2.OER.
    const QFileInfo info(summaryFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".OER"));
}

std::vector<std::string> economicReport(const summary::SeasonalDataSet &data,
                                        const stats::PriceTable &prices, const Returns &returns,
                                        const QDateTime &analysisTime)
{
    std::vector<std::string> out;
    // Turns text into one byte per character; characters that Latin-1 lacks are lost in the
    // conversion.
    auto add = [&out](const QString &s) { out.push_back(s.toLatin1().toStdString()); };
    // The default locale decides how date and time are spelled, so this line can differ between
    // machines.
    const QLocale locale;
    out.push_back("SN_ANALYSIS_LOG");
    out.push_back("");
    add(QStringLiteral("Input file       : ") + data.fileName);
    // Blanks at the front are removed and those at the end stay.
    const QString title = platform::fixed::trimmed(data.experimentTitle, platform::fixed::Spaces,
                                                   platform::fixed::Ends::Left);
    add(QStringLiteral("Experiment title : ") + title);
    add(QStringLiteral("Experiment code  : ") + data.experimentCode);
    add(QStringLiteral("Analysis time    : ") +
        locale.toString(analysisTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
        locale.toString(analysisTime.time(), QLocale::LongFormat));
    out.push_back("");
    out.push_back("Price File Inputs:");
    out.push_back("");
    // The price blocks are the analysis report's "Economic Variables" section without its head.
    const std::vector<std::string> inputs = economicVariablesSection(data, prices);
    // The 3 stands for the head lines of economicVariablesSection and has to change with them;
    // fewer lines than that would put the start past the end.
    out.insert(out.end(), inputs.begin() + 3, inputs.end());
    const std::vector<std::string> money =
        moneySection(data, returns.perTreatment, PercentileHead::EconomicReport);
    out.insert(out.end(), money.begin(), money.end());
    // Ranked afresh from the returns, with the treatment count added so that treatments missing
    // from them are listed too.
    const std::vector<std::string> strategy =
        strategySection(data, rankStrategies(returns.perTreatment, size_t(data.treatmentCount())));
    out.insert(out.end(), strategy.begin(), strategy.end());
    out.push_back("");
    std::string heads;
    for (size_t t = 0; t < returns.perTreatment.size(); ++t)
        heads += stats::fmtInt("%9lld", static_cast<long long>(t + 1));
    out.push_back(heads);
    out.push_back("");
    // Lists can differ in length, failed treatments having none at all. The longest sets the row
    // count, and if all are empty the table ends after its heads.
    size_t replications = 0;
    for (const std::vector<double> &r : returns.perTreatment)
        replications = std::max(replications, r.size());
    for (size_t y = 0; y < replications; ++y) {
        // Rows are numbered from 1. A treatment with no return for this row gets eight blanks, the
        // width of a figure, so the columns to its right do not slip.
        std::string row = stats::fmtInt("%3lld", static_cast<long long>(y + 1));
        for (const std::vector<double> &r : returns.perTreatment)
            row += " " + (y < r.size() ? stats::fmt("%8.2f", r[y]) : std::string(8, ' '));
        out.push_back(row);
    }
    return out;
}

platform::Status writeEconomicReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const stats::PriceTable &prices, const Returns &returns,
                                     const QDateTime &analysisTime)
{
    // The result of writing is passed on unchanged; telling the user is left to the caller.
    return platform::writeTextLines(path, economicReport(data, prices, returns, analysisTime));
}

} // namespace lomeda::economics
