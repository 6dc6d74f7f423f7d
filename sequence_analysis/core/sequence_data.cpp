/*
 * Reads a sequence summary file into records grouped by treatment and answers queries on them. The
 * reader calls back once per run; the callback notes the date, counts replicates and files the
 * run's index under its treatment. The query methods then go from a treatment's record indices
 * into the shared value columns, so year, day and the columns must keep one entry per run. The
 * list and treatment indices passed to the queries must be valid.
 */
#include "sequence_analysis/core/sequence_data.h"

#include "platform/fixed_format.h"
#include "platform/years.h"

#include <QFileInfo>
#include <cmath>
#include <unordered_map>

namespace zidador
{

using namespace summary;

std::vector<double> SequenceDataSet::treatmentValues(int listIndex, int treatment) const
{
    const std::vector<double> &column = values[size_t(columnIndexOf(listIndex))];
    std::vector<double> out;
    out.reserve(treatments[size_t(treatment)].records.size());
    for (int r : treatments[size_t(treatment)].records)
        if (!isMissing(column[size_t(r)]))
            out.push_back(column[size_t(r)]);
    return out;
}

stats::TreatmentFigures SequenceDataSet::treatmentFigures(int listIndex, int treatment) const
{
    const std::vector<double> &column = values[size_t(columnIndexOf(listIndex))];
    std::vector<double> all;
    // Missing values are passed on here, unlike in treatmentValues, because figuresOfPresent has
    // to count them.
    for (int r : treatments[size_t(treatment)].records)
        all.push_back(column[size_t(r)]);
    return stats::figuresOfPresent(all);
}

std::vector<int> SequenceDataSet::years(int treatment) const
{
    std::vector<int> out;
    for (int r : treatments[size_t(treatment)].records) {
        const int y = year[size_t(r)];
        // A year is kept only if it is later than the last one kept, so a second replicate that
        // starts again at 1990 adds nothing. Year 0 marks a run without a date and is left out.
        if (y > 0 && (out.empty() || y > out.back()))
            out.push_back(y);
    }
    return out;
}

std::vector<int> SequenceDataSet::yearRecords(int treatment, int y) const
{
    std::vector<int> out;
    for (int r : treatments[size_t(treatment)].records)
        if (year[size_t(r)] == y)
            out.push_back(r);
    return out;
}

std::vector<double> SequenceDataSet::yearValues(int listIndex, int treatment, int y) const
{
    const std::vector<double> &column = values[size_t(columnIndexOf(listIndex))];
    std::vector<double> out;
    for (int r : yearRecords(treatment, y))
        if (!isMissing(column[size_t(r)]))
            out.push_back(column[size_t(r)]);
    return out;
}

ReadResult readSequenceFile(const QString &path, const datacodes::SummaryVariables &codes,
                            SequenceDataSet &data, platform::Feedback *feedback)
{
    data = SequenceDataSet();
    // Treatment numbers may start anywhere and have gaps, so they are mapped to places in
    // data.treatments and not used as indices.
    std::unordered_map<int, size_t> treatmentIndex; // treatment number -> its place in the set
    ReadResult result = readSummaryValues(
        path, codes, data, true,
        [&](std::string_view line, const HeaderLayout &h, const std::vector<double> &values,
            int run) {
            // The time key: year and day of the first value column, a YYYYDDD or YYDDD date
            // completed by the suite's rule.
            int y = 0, d = 0;
            if (!values.empty()) {
                // A completed key of 1990123 splits into year 1990 and day 123.
                const int key = platform::completeYearDay(int(std::lround(values[0])));
                y = key / 1000;
                d = key % 1000;
            }
            // The date is stored before the early return below, and as 0 when there is none, so
            // that year and day stay in step with the run index.
            data.year.push_back(y);
            data.day.push_back(d);
            if (y > 0) {
                // A firstYear of 0 means no dated run has been seen yet; a plain minimum would
                // stay at 0.
                data.firstYear = data.firstYear == 0 ? y : std::min(data.firstYear, y);
                data.lastYear = std::max(data.lastYear, y);
            }
            if (h.runColumn > 0) {
                const int runNumber = treatmentNumberAt(line, h.runColumn, h.runColumn + 4);
                data.maxRunNumber = std::max(data.maxRunNumber, runNumber);
                // Run numbers start again at 1 in each replicate, so the ones give the number of
                // replicates.
                if (runNumber == 1)
                    ++data.replicationCount;
            }
            if (h.treatmentColumn == 0)
                return;
            // The treatment number stands right-aligned under its header. Files with run numbers
            // written by earlier model versions have it one column right of the header's end
            // instead, with the blanks under the header; both are read.
            int number = treatmentNumberAt(line, h.treatmentColumn - 3, h.treatmentColumn - 1);
            // The other position is tried only if the field is entirely blank; a 0 written there
            // is taken as the treatment number.
            if (number == 0 && h.runColumn > 0 &&
                platform::fixed::columns(line, h.treatmentColumn - 3, h.treatmentColumn - 1)
                        .find_first_not_of(' ') == std::string_view::npos)
                number = treatmentNumberAt(line, h.treatmentColumn + 1, h.treatmentColumn + 2);
            // The size is taken before the new treatment is appended, so it is the place that
            // treatment will have. For a known number try_emplace keeps the old place and added is
            // false.
            const auto [at, added] = treatmentIndex.try_emplace(number, data.treatments.size());
            if (added) {
                SequenceTreatment t;
                t.number = number;
                // Crop, name and field come from the treatment's first record; later records add
                // just their run index.
                t.crop = textAt(line, h.cropColumn, h.cropColumn + 1);
                t.name = textAt(line, h.treatmentNameColumn, h.treatmentNameColumn + 18);
                t.field = textAt(line, h.firstValueColumn - 8, h.firstValueColumn - 1);
                data.treatments.push_back(t);
            }
            data.treatments[at->second].records.push_back(run);
        },
        feedback, summary::ReaderTexts::Sequence);
    if (!result.status.ok || result.cancelled)
        return result;
    // A file that was read without error still fails if it has no treatment column or no runs to
    // group, since the analyses work by treatment.
    if (data.treatments.empty() || data.layout.treatmentColumn == 0)
        result.status =
            platform::Status::failure(noTreatmentRunsText(data.fileName), data.fileName);
    return result;
}

QString runsPerRotationText(const SequenceDataSet &data)
{
    // This also keeps the division below from dividing by zero. It is a whole-number division: a
    // highest run number of 30 with 3 replicates gives 10.
    if (data.replicationCount == 0)
        return QStringLiteral("-");
    return QString::number(data.maxRunNumber / data.replicationCount);
}

} // namespace zidador
