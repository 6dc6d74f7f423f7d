/*
 * Drives a whole run: it loads the automatic file and year lists, then sends each record through
 * one of two pipelines, day by day or grouped. Both pipelines read the reference, shape and
 * standardize it, do the same with the history, rank the years, build the prediction and write it.
 * They share one BulkData, which carries the year lists across records while the record's own
 * results are replaced. A fault ends the run, but a record without an answer is skipped.
 */
#include "climate_phase_years/core/run.h"

#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/predicted_file.h"
#include "climate_phase_years/core/selection.h"

namespace olbrek
{

QString algorithmText(int algorithm)
{
    switch (algorithm) {
    case WholeHistory:
        return QStringLiteral("Algorithm Normal");
    case ColdYears:
        return QStringLiteral("Algorithm Cold");
    case NeutralYears:
        return QStringLiteral("Algorithm Neutral");
    case WarmYears:
        return QStringLiteral("Algorithm Warm");
    case GroupAlgorithm:
        return QStringLiteral("Algorithm Group");
    default:
        return {};
    }
}

namespace
{

// Two values are the least that give a standard deviation with divisor n - 1. In the grouped
// pipeline the test comes after grouping, so 30 days in groups of 30 make one value and the record
// is skipped.
bool seriesTooShort(const Series &s, Reporter &reporter)
{
    if (s.Values.size() >= 2)
        return false;
    reporter.log(QStringLiteral("   The reference series has %1 value(s); at least 2 are needed: "
                                "the record is skipped.")
                     .arg(s.Values.size()));
    return true;
}

enum class History { Separate, Integrated };

std::optional<Fault> readHistory(History kind, BulkData &bulk, Reporter &reporter)
{
    return kind == History::Separate ? ReadSeparateHistory(bulk, reporter)
                                     : ReadIntegratedHistory(bulk, reporter);
}

std::optional<Fault> runNormal(History kind, BulkData &bulk, Reporter &reporter)
{
    // The record before may have left its results in bulk. Without this reset, an early return
    // below would leave the old ranking in place, and runOlbrek would list a file that this record
    // never wrote.
    bulk.Ranking.clear();
    bulk.Predicted.clear();
    if (auto f = ReadReferenceFile(bulk))
        return f;
    ArrangeReferenceSeries(bulk);
    if (seriesTooShort(bulk.ReferenceSeries, reporter))
        return std::nullopt;
    StandardizeSeries(bulk.ReferenceSeries);
    if (auto f = readHistory(kind, bulk, reporter))
        return f;
    // The history is arranged anew from the years just read, and it must be standardized before
    // ranking, because the ranking compares standardized values.
    ArrangeHistoryYears(bulk);
    for (Series &s : bulk.HistorySeries)
        StandardizeSeries(s);
    // No candidate is no fault: returning nullopt lets the run go on with the next record.
    if (!RankYearsOldMethod(bulk, reporter))
        return std::nullopt;
    BuildPredictedSeries(bulk, false, reporter);
    return WritePredictedFile(bulk);
}

std::optional<Fault> runGroup(History kind, BulkData &bulk, int groupSize, Reporter &reporter)
{
    bulk.Ranking.clear();
    bulk.Predicted.clear();
    if (auto f = ReadReferenceFile(bulk))
        return f;
    // Unlike the day-by-day pipeline, this one keeps the days of both reference years, and it sums
    // them into groups before standardizing, so mean and spread are those of the group sums.
    CopyReferenceSeries(bulk);
    GroupReferenceSeries(bulk, groupSize);
    if (seriesTooShort(bulk.ReferenceSeries, reporter))
        return std::nullopt;
    StandardizeSeries(bulk.ReferenceSeries);
    if (auto f = readHistory(kind, bulk, reporter))
        return f;
    // Seasons are cut to the reference's day counts while the values are still daily. Grouping
    // them afterwards with the same size makes group p cover the same stretch of days in reference
    // and candidate.
    ArrangeHistorySeasons(bulk, reporter);
    GroupHistorySeries(bulk, groupSize);
    for (Series &s : bulk.HistorySeries)
        StandardizeSeries(s);
    if (!RankYearsNewMethod(bulk, reporter))
        return std::nullopt;
    BuildPredictedSeries(bulk, true, reporter);
    return WritePredictedFile(bulk);
}

} // namespace

std::optional<Fault> RunSeparateNormal(BulkData &bulk, Reporter &reporter)
{
    return runNormal(History::Separate, bulk, reporter);
}

std::optional<Fault> RunIntegratedNormal(BulkData &bulk, Reporter &reporter)
{
    return runNormal(History::Integrated, bulk, reporter);
}

std::optional<Fault> RunSeparateGroup(BulkData &bulk, int groupSize, Reporter &reporter)
{
    return runGroup(History::Separate, bulk, groupSize, reporter);
}

std::optional<Fault> RunIntegratedGroup(BulkData &bulk, int groupSize, Reporter &reporter)
{
    return runGroup(History::Integrated, bulk, groupSize, reporter);
}

RunResult runOlbrek(const ProgramParameters &parameters, const QString &driveRoot,
                    Reporter &reporter, platform::Feedback *feedback)
{
    RunResult result;
    // Ends the run on a fault. The reporter gets the fault before it is moved into the result, and
    // the result still carries the records and files finished so far.
    auto stop = [&](Fault f) {
        reporter.fault(f);
        result.stoppedBy = std::move(f);
        return result;
    };
    reporter.log(QStringLiteral("@@@ Processing the Form data done."));

    AutomaticFile automatic;
    automatic.FilesKind = parameters.FilesKind;
    const QString automaticPath = parameters.FilesKind == SeparateFiles
                                      ? parameters.AutomaticSeparate
                                      : parameters.AutomaticIntegrated;
    if (auto f = ReadAutomaticFile(automaticPath, driveRoot, automatic))
        return stop(*f);
    reporter.log(QStringLiteral("@@@ Extracting data from the Automatic File done."));

    // Declared outside the loop so that the year lists, read once, serve every record.
    BulkData bulk;
    bulk.Algorithm = parameters.Algorithm;
    if (auto f = ReadYearLists(parameters, bulk, reporter))
        return stop(*f);
    reporter.log(QStringLiteral("@@@ Extracting data from Neutral, Cold and Warm files done."));
    reporter.log(QStringLiteral("\n@@@ ") +
                 (parameters.FilesKind == IntegratedFiles ? QStringLiteral("Files are Integrated")
                                                          : QStringLiteral("Files are Seperate")) +
                 QStringLiteral(", using ") + algorithmText(parameters.Algorithm) +
                 QStringLiteral(" !!!"));

    const bool group = parameters.Algorithm == GroupAlgorithm;
    const bool integrated = parameters.FilesKind == IntegratedFiles;
    const size_t count = automatic.Entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Tested before a record starts, so a cancelled run keeps the files of earlier records and
        // starts no new one.
        if (platform::cancelled(feedback)) {
            reporter.log(QStringLiteral("@@@ Run cancelled."));
            result.cancelled = true;
            return result;
        }
        const AutomaticData &entry = automatic.Entries[i];
        bulk.Files = entry;
        reporter.log(QStringLiteral(" # Start Processing Refrence File: ") + entry.ReferencePath);
        reporter.log(QStringLiteral(" # Strat Processing History File: ") + entry.HistoryPath);
        reporter.log(QStringLiteral(" # Dumping Predict File: ") + entry.PredictedPath);
        std::optional<Fault> f;
        if (integrated)
            f = group ? RunIntegratedGroup(bulk, parameters.GroupSize, reporter)
                      : RunIntegratedNormal(bulk, reporter);
        else
            f = group ? RunSeparateGroup(bulk, parameters.GroupSize, reporter)
                      : RunSeparateNormal(bulk, reporter);
        // A fault in one record ends the run; the records after it are not tried.
        if (f)
            return stop(*f);
        // Past the fault check, a non-empty ranking means the pipeline got as far as writing its
        // file and the write succeeded.
        if (!bulk.Ranking.empty())
            result.written.append(entry.PredictedPath);
        // Skipped records count too, so this can exceed the number of files written.
        ++result.recordsDone;
        if (feedback)
            feedback->progress(static_cast<int>(100 * (i + 1) / count));
    }
    return result;
}

} // namespace olbrek
