#include "calibration/core/nearest/observed.h"

#include "formats/experiment/outline.h"
#include "formats/observed/observed_rows.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace calibration::nearest
{

std::vector<ListedExperiment> listExperiments(const QString &dataFolder, const QString &mask,
                                              platform::Notices &problems)
{
    std::vector<ListedExperiment> out;
    if (dataFolder.trimmed().isEmpty() || !QFileInfo(dataFolder).isDir())
        return out;
    for (const QString &path : platform::listFilesCaseInsensitive(dataFolder, {mask})) {
        if (QFileInfo(path).fileName().contains(QLatin1Char('_')))
            continue;
        std::vector<std::string> lines;
        if (const platform::Status st = platform::readTextLines(path, lines); !st) {
            problems.append(platform::Notice::warning(st.message, {}, st));
            continue;
        }
        const expfile::ExperimentOutline outline = expfile::readOutline(lines, path);
        problems.append(outline.problems);
        ListedExperiment e;
        e.path = QDir::toNativeSeparators(path);
        for (const expfile::OutlineTreatment &t : outline.treatments)
            e.treatments.push_back({t.number, t.planting, t.name});
        out.push_back(std::move(e));
    }
    return out;
}

int daysAfterPlanting(int plantingDate, int observedDate)
{
    const int plantingDay = plantingDate % 1000;
    if (observedDate >= 1000) {
        const int py = platform::completeYear(plantingDate / 1000);
        const int oy = platform::completeYear(observedDate / 1000);
        const QDate planted = QDate(py, 1, 1).addDays(plantingDay - 1);
        const QDate seen = QDate(oy, 1, 1).addDays(observedDate % 1000 - 1);
        return static_cast<int>(planted.daysTo(seen));
    }
    if (plantingDay < 331)
        return observedDate - plantingDay;
    // Two-digit years divisible by 4 are leap years, "00" included.
    const int yearLength = (plantingDate / 1000) % 4 == 0 ? 366 : 365;
    return yearLength - plantingDay + observedDate;
}

namespace
{

QString tonnes(const observed::ObservedRows &rows, const observed::Block &block, size_t row,
               const QString &code, platform::rows::Report &problems)
{
    const std::optional<double> v = rows.value(block, row, code, problems);
    return v ? QString::number(*v / 1000.0, 'f', 3) : QStringLiteral("0.000");
}

QString wrongTreatmentText()
{
    return QStringLiteral("Wrong treatment number!\rFileA Does not Contain Such Treatment or no "
                          "Such Measurement");
}

} // namespace

namespace
{

// What every treatment of an experiment is read from: its lines, outline and A file.
struct ObservedSource {
    std::vector<std::string> experimentLines;
    expfile::ExperimentOutline outline;
    observed::ObservedRows rows;
    QString aPath;       // the A file, as shown in messages
    bool failed = false; // a file could not be read: every read shows error
    QString error;
};

ObservedSource readSource(const QString &experimentPath)
{
    ObservedSource source;
    if (const platform::Status st = platform::readTextLines(experimentPath, source.experimentLines);
        !st) {
        source.failed = true;
        source.error = st.describe();
        return source;
    }
    source.outline = expfile::readOutline(source.experimentLines, experimentPath);
    const QString aPath = observed::observedFilePath(experimentPath, QLatin1Char('A'));
    source.aPath = QDir::toNativeSeparators(aPath);
    if (QFileInfo::exists(aPath)) {
        if (const platform::Status st = observed::readObservedRows(aPath, source.rows); !st) {
            source.experimentLines.clear();
            source.failed = true;
            source.error = QStringLiteral("FileA does not exist.\n") + st.describe();
        }
    }
    return source;
}

ObservedRead observedOf(const ObservedSource &source, const ListedTreatment &treatment)
{
    ObservedRead r;
    r.experimentLines = source.experimentLines;
    if (source.failed) {
        r.error = source.error;
        return r;
    }
    const observed::ObservedRows &rows = source.rows;
    r.observedLines = rows.lines;
    // The planting date of the treatment's own planting level ("1" when none is found or the
    // field is blank). A date that is no whole number or no day ends the read, named.
    platform::rows::Report experimentProblems(QDir::toNativeSeparators(source.outline.path));
    platform::rows::Report observedProblems(source.aPath);
    int plantingDate = 1;
    const int level = treatment.plantingLevel > 0 ? treatment.plantingLevel : 1;
    for (const expfile::OutlineLevel &p : source.outline.plantings)
        if (p.level == level) {
            // A negative date (-99) is taken as written, as it always was.
            const std::optional<double> written =
                expfile::outlineNumber(p, "planting", "PDATE", experimentProblems);
            if (written && *written < 0 && *written == static_cast<int>(*written))
                plantingDate = static_cast<int>(*written);
            else if (const std::optional<int> d =
                         expfile::outlineDay(p, "planting", "PDATE", experimentProblems))
                plantingDate = *d;
        }

    // The treatment's own row: the last block that holds it gives each value.
    bool found = false;
    for (const std::pair<size_t, size_t> &held : rows.rowsOf(treatment.number)) {
        // Plain names, not a structured binding: the lambda below captures the row, which not
        // every compiler the fuzz build uses allows of a binding.
        const observed::Block &block = rows.blocks[held.first];
        const size_t row = held.second;
        found = true;
        // A date is at most seven digits (year and day of year): a larger number is no date and
        // is passed over like a missing one.
        auto dap = [&](const QString &code, QString &cell) {
            const std::optional<double> v = rows.value(block, row, code, observedProblems);
            if (!(v && *v > 0 && *v < 10000000))
                return;
            // A day of the year alone (DDD), or YYDDD / YYYYDDD: either must name a day.
            const int d = static_cast<int>(*v);
            int year = 0, day = 0;
            const bool isDay =
                d == *v && (d < 1000 ? d <= 366
                                     : platform::rows::dayOfYear(
                                           QStringLiteral("%1")
                                               .arg(d, d < 100000 ? 5 : 7, 10, QLatin1Char('0'))
                                               .toStdString(),
                                           year, day) == platform::rows::Field::Value);
            if (!isDay) {
                const int k = block.column(code);
                observedProblems.add(int(block.rows[row]) + 1, k * observed::FieldWidth + 1,
                                     platform::rows::Fault::NotADay,
                                     rows.fieldText(block.rows[row], k).toStdString(), code, false);
                return;
            }
            cell = QString::number(daysAfterPlanting(plantingDate, d));
        };
        dap(QStringLiteral("ADAT"), r.cells.anthesis);
        dap(QStringLiteral("MDAT"), r.cells.maturity);
        if (block.column(QStringLiteral("HWAM")) >= 0)
            r.cells.yield = tonnes(rows, block, row, QStringLiteral("HWAM"), observedProblems);
        if (block.column(QStringLiteral("CWAM")) >= 0)
            r.cells.biomass = tonnes(rows, block, row, QStringLiteral("CWAM"), observedProblems);
        if (rows.value(block, row, QStringLiteral("LAIX"), observedProblems))
            r.cells.lai = rows.fieldText(block.rows[row], block.column(QStringLiteral("LAIX")));
    }
    // A value the files hold but that does not read is no measurement to search with: the read
    // ends naming it, rather than going on without it or with a wrong day.
    if (!experimentProblems.empty() || !observedProblems.empty()) {
        QStringList texts;
        for (const platform::rows::Report *report : {&experimentProblems, &observedProblems})
            if (!report->empty()) {
                texts << report->message();
                r.problems.append(
                    platform::Notice::warning(report->message(), {}, report->status()));
            }
        r.cells = {};
        r.error = texts.join(QLatin1Char('\n'));
        return r;
    }
    if (found && r.cells.yield.isEmpty())
        r.cells.yield = QStringLiteral("0.000");
    if (found && r.cells.biomass.isEmpty())
        r.cells.biomass = QStringLiteral("0.000");

    const QString zero = QStringLiteral("0.000");
    if (!found || r.cells.yield == zero || r.cells.biomass == zero || r.cells.anthesis.isEmpty() ||
        r.cells.maturity.isEmpty()) {
        r.cells = {};
        r.error = wrongTreatmentText();
        return r;
    }
    if (r.cells.anthesis.toInt() < 1) {
        r.cells = {};
        r.error = QStringLiteral("Your FileA Does not Contain Anthesis Date or Other Measurements");
    }
    return r;
}

} // namespace

ObservedRead readObserved(const QString &experimentPath, const ListedTreatment &treatment)
{
    return observedOf(readSource(experimentPath), treatment);
}

std::vector<ObservedRead> readObserved(const QString &experimentPath,
                                       const std::vector<ListedTreatment> &treatments)
{
    const ObservedSource source = readSource(experimentPath);
    std::vector<ObservedRead> reads;
    reads.reserve(treatments.size());
    for (const ListedTreatment &t : treatments)
        reads.push_back(observedOf(source, t));
    return reads;
}

} // namespace calibration::nearest
