/*
 * Turns a record's predicted days into the text of a daily weather file and writes it.
 * WritePredictedFile gets the whole text from predictedLines, which calls predictedRow for each
 * predicted day. Both depend on the ranking, whose front entry is the best year, so ranking and
 * prediction must be filled first.
 */
#include "climate_phase_years/core/predicted_file.h"

#include "formats/weather/daily_weather_file.h"
#include "formats/weather/weather_values.h"
#include "platform/text_io.h"

#include <QByteArray>
#include <cmath>

namespace olbrek
{

std::string predictedRow(int seasonYear, int row, const DailyValues &values)
{
    // The second modulo lifts a negative remainder into 0 to 99. Season year 2005 with row 7 gives
    // "05007".
    const int yy = ((seasonYear % 100) + 100) % 100;
    char date[16];
    std::snprintf(date, sizeof date, "%02d%03d", yy, row);
    std::string s = date;
    const std::vector<weather::DailyField> &fields = weather::kavel4Fields(false);
    for (size_t v = 0; v < 4; ++v) {
        const weather::DailyField &f = fields[v];
        const double x = values[v];
        // The test is on the rounded value, so -98.7 also counts as missing and gets the field's
        // missing text.
        s += std::lround(x) == -99 ? std::string(f.missingText)
                                   : weather::rightAligned(weather::fitted(x, 5, 1), f.width);
    }
    return s;
}

std::vector<std::string> predictedLines(const BulkData &bulk)
{
    std::vector<std::string> lines;
    if (bulk.Ranking.empty())
        return lines;
    const int best = bulk.Ranking.front().Year;
    const std::vector<std::string> *station = &bulk.ReferenceStation;
    if (station->empty()) {
        // HistoryYears and HistoryStation are paired by index, hence the bound on both sizes.
        for (size_t i = 0; i < bulk.HistoryYears.size() && i < bulk.HistoryStation.size(); ++i)
            if (bulk.HistoryYears[i].Year == best) {
                station = &bulk.HistoryStation[i];
                break;
            }
    }
    for (const std::string &l : *station) {
        lines.push_back(l);
        if (QByteArray::fromStdString(l).toUpper().startsWith("*WEATHER"))
            lines.emplace_back();
    }
    lines.emplace_back(PredictedHeader);
    // Dated in the season the file predicts, not in the best year its later days come from: the
    // readers look a season's days up by their dates.
    const int season = bulk.PredictedYear != 0 ? bulk.PredictedYear : best;
    // Rows count from 1, so the first predicted day is day 001.
    int row = 0;
    for (const DailyValues &d : bulk.Predicted)
        lines.push_back(predictedRow(season, ++row, d));
    return lines;
}

std::optional<Fault> WritePredictedFile(const BulkData &bulk)
{
    if (bulk.Ranking.empty())
        return std::nullopt;
    const QString &path = bulk.Files.PredictedPath;
    const platform::Status st = platform::writeTextLines(path, predictedLines(bulk));
    if (!st)
        return makeFault(ERR_WriteToFile, path, 0, st.message);
    return std::nullopt;
}

} // namespace olbrek
