/*
 * Builds the seasonal analysis report as lines of text, writes it, and later extends it with
 * further lines. seasonalReport puts the head first and then, for each variable, a table of means
 * and one of percentiles, both from the same treatmentFigures result. writeSeasonalReport stores
 * those lines, and appendToReport needs a report that already exists. gridPages is separate and
 * works out how a grid's rows spread over pages.
 */
#include "common/analysis/report.h"

#include "common/analysis/plot_data.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace analysis
{

QString defaultReportName(const QString &summaryFile)
{
    const QFileInfo info(summaryFile);
    // Only the last extension is replaced, and the folder stays: a.b.SNS gives a.b.OSR beside it.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".OSR"));
}

std::vector<std::string> seasonalReport(const summary::SeasonalDataSet &data,
                                        const QDateTime &analysisTime, Headings headings)
{
    // The choice affects only the wording and spacing of the headings; the data rows are built the
    // same way for both.
    const bool multi = headings == Headings::MultiFile;
    const QLocale locale;
    std::vector<std::string> out;
    auto add = [&out](const QString &s) { out.push_back(s.toLatin1().toStdString()); };
    // This assignment replaces the whole list, so it has to come before any line is added.
    out = stats::reportHead("SN_ANALYSIS_LOG", data.fileName, data.experimentTitle,
                            data.experimentCode, analysisTime);
    out.push_back("");
    out.push_back("Biophysical Variables");
    // The identifiers of a treatment's rows are the same under every variable.
    std::vector<std::string> meanStart;
    // Holds the treatments' own numbers from the file, which need not be index + 1.
    std::vector<int> numbers;
    for (const summary::Treatment &tr : data.treatments) {
        meanStart.push_back(stats::meanRowStart(tr.number, tr.name, tr.field, tr.crop));
        numbers.push_back(tr.number);
    }
    for (int i = 0; i < data.variableCount(); ++i) {
        // Worked out once per variable so that the means, the note on missing values and the
        // percentiles agree. Its entries run parallel to meanStart and numbers.
        const std::vector<stats::TreatmentFigures> counted = treatmentFigures(data, i);
        out.push_back("");
        add(QStringLiteral(" Calculated Values: Variable = ") + data.variables()[size_t(i)].label);
        out.push_back("");
        out.push_back(multi ? "     Treatment           Field   Crop        Mean      St.Dev"
                            : "     treatment           field     crop        mean      st.dev");
        for (int t = 0; t < data.treatmentCount(); ++t) {
            const stats::TreatmentFigures &f = counted[size_t(t)];
            out.push_back(
                stats::meanRow(meanStart[size_t(t)], f.figures.mean, f.figures.sd, f.present()));
        }
        // An empty note adds no line at all, not even a blank one.
        if (const std::string note = stats::missingValuesLine(numbers, counted); !note.empty())
            out.push_back(note);
        out.push_back("");
        out.push_back(multi ? "                              Percentiles"
                            : "                              percentiles");
        out.push_back("");
        out.push_back(
            multi ? " Treat    0th      10th      25th      50th      75th      90th     100th"
                  : " treat    0th      10th      25th      50th      75th      90th     100th");
        for (int t = 0; t < data.treatmentCount(); ++t)
            out.push_back(stats::percentileRow(numbers[size_t(t)], counted[size_t(t)].figures,
                                               counted[size_t(t)].present()));
    }
    return out;
}

platform::Status writeSeasonalReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const QDateTime &analysisTime, Headings headings)
{
    return platform::writeTextLines(path, seasonalReport(data, analysisTime, headings));
}

platform::Status appendToReport(const QString &path, const std::vector<std::string> &lines)
{
    QFile file(path);
    // A missing report is a failure here; appending never creates one.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return platform::Status::failure(QStringLiteral("Cannot open file %1.").arg(path), path);
    // The old content is read whole because the file is replaced, not extended in place. It is
    // closed before the replacement, and a failed read of the file above leaves it untouched.
    QByteArray bytes = file.readAll();
    file.close();
    for (const std::string &l : lines) {
        bytes.append(l.data(), qsizetype(l.size()));
        // Each added line gets its own CR LF, the last one included.
        bytes.append("\r\n");
    }
    return platform::writeFileAtomically(path, bytes);
}

} // namespace analysis

namespace analysis
{

GridPages gridPages(int pageHeight, int rows)
{
    GridPages g;
    // 300 units of the height are set aside and each row takes 36, so a height of 1200 gives 25
    // rows. At least one row is kept even on a very low page, which also keeps the division below
    // from dividing by zero.
    g.rowsPerPage = std::max(1, (pageHeight - 100 - 200) / 36);
    // Rounds up for a partly filled last page: 60 rows at 25 a page need 3 pages, 50 rows need 2,
    // and no rows need none.
    g.pages = rows / g.rowsPerPage + (rows % g.rowsPerPage ? 1 : 0);
    return g;
}

} // namespace analysis
