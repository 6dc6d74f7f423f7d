#include "calibration/core/nearest/observed.h"

#include "experiment_builder/core/expread/outline.h"
#include "observed_data_editor/core/observed_rows.h"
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
        const ostrel::expread::ExperimentOutline outline =
            ostrel::expread::readOutline(lines, path);
        problems.append(outline.problems);
        ListedExperiment e;
        e.path = QDir::toNativeSeparators(path);
        for (const ostrel::expread::OutlineTreatment &t : outline.treatments)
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

QString tonnes(const fentro::observed::ObservedRows &rows, const fentro::observed::Block &block,
               size_t row, const QString &code)
{
    const std::optional<double> v = rows.value(block, row, code);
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
    ostrel::expread::ExperimentOutline outline;
    fentro::observed::ObservedRows rows;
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
    source.outline = ostrel::expread::readOutline(source.experimentLines, experimentPath);
    const QString aPath = fentro::observed::observedFilePath(experimentPath, QLatin1Char('A'));
    if (QFileInfo::exists(aPath)) {
        if (const platform::Status st = fentro::observed::readObservedRows(aPath, source.rows);
            !st) {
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
    const fentro::observed::ObservedRows &rows = source.rows;
    r.observedLines = rows.lines;
    // The planting date of the treatment's own planting level ("1" when none is found).
    int plantingDate = 1;
    const int level = treatment.plantingLevel > 0 ? treatment.plantingLevel : 1;
    for (const ostrel::expread::OutlineLevel &p : source.outline.plantings)
        if (p.level == level) {
            bool ok = false;
            // A level line too short to hold the date leaves the default.
            const std::string date = p.line.size() > 3 ? p.line.substr(3, 5) : std::string();
            const int d = QString::fromLatin1(date).trimmed().toInt(&ok);
            if (ok)
                plantingDate = d;
        }

    // The treatment's own row: the last block that holds it gives each value.
    bool found = false;
    for (const std::pair<size_t, size_t> &held : rows.rowsOf(treatment.number)) {
        // Plain names, not a structured binding: the lambda below captures the row, which not
        // every compiler the fuzz build uses allows of a binding.
        const fentro::observed::Block &block = rows.blocks[held.first];
        const size_t row = held.second;
        found = true;
        // A date is at most seven digits (year and day of year): a larger number is no date and
        // is passed over like a missing one.
        auto dap = [&](const QString &code, QString &cell) {
            if (const std::optional<double> v = rows.value(block, row, code);
                v && *v > 0 && *v < 10000000)
                cell = QString::number(daysAfterPlanting(plantingDate, static_cast<int>(*v)));
        };
        dap(QStringLiteral("ADAT"), r.cells.anthesis);
        dap(QStringLiteral("MDAT"), r.cells.maturity);
        if (block.column(QStringLiteral("HWAM")) >= 0)
            r.cells.yield = tonnes(rows, block, row, QStringLiteral("HWAM"));
        if (block.column(QStringLiteral("CWAM")) >= 0)
            r.cells.biomass = tonnes(rows, block, row, QStringLiteral("CWAM"));
        if (rows.value(block, row, QStringLiteral("LAIX")))
            r.cells.lai = rows.fieldText(block.rows[row], block.column(QStringLiteral("LAIX")));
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
