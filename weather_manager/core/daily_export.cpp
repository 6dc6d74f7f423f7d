#include "weather_manager/core/daily_export.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "weather_manager/core/wm_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace skyrel
{

using platform::Status;

void checkImportedValues(weather::DailyFileData &data, const ProgramState &state, Host &host)
{
    const double lo = -99.0, hi = state.MaxImportValue;
    auto number = [](double x) { return QString::number(x, 'g', 15); };
    for (weather::DayRecord &day : data.days) {
        for (int v = 0; v < weather::VariableCount; ++v) {
            double &x = day.values[v];
            if (!data.map.Present[v] || (x >= lo && x <= hi))
                continue;
            const QString title = QStringLiteral("Input value for ") +
                                  QString::fromLatin1(weather::TableVariables[v]) +
                                  QStringLiteral(" on ") + shortDateText(day.date);
            const QString prompt =
                QStringLiteral("Value < ") + number(lo) + QStringLiteral(" or > ") + number(hi);
            const std::optional<QString> answer = host.inputValue(title, prompt, number(x));
            const QString text = answer.value_or(number(x));
            double typed = 0;
            const int bad = numberErrorPosition(text, typed);
            if (bad) {
                host.notify(platform::Notice::warning(
                    QStringLiteral("Error at position: ") + QString::number(bad) +
                    QStringLiteral(". Setting value to missing.")));
                x = weather::Missing;
            } else {
                x = std::clamp(typed, lo, hi);
            }
        }
    }
}

// ---- Export ----------------------------------------------------------------------------------

QString ExportResult::gapMessage() const
{
    if (gaps.empty())
        return {};
    QStringList lines;
    for (const auto &[a, b] : gaps) {
        if (a == b)
            lines << QStringLiteral("The database is missing day ") + shortDateText(a) +
                         QLatin1Char('.');
        else
            lines << QStringLiteral("The database is missing days ") + shortDateText(a) +
                         QStringLiteral(" to ") + shortDateText(b) + QLatin1Char('.');
    }
    lines << QStringLiteral("To fill missing dates, Generate Stochastic Weather, Fill Missing "
                            "Data Option,")
          << QStringLiteral("and then Save the Generated data as WTG files.");
    return lines.join(QLatin1Char('\n'));
}

std::string filePart(weather::WthLayout layout, bool yearly, int firstYear, int lastYear)
{
    if (layout == weather::WthLayout::Mirta10)
        return std::to_string(firstYear);
    if (yearly)
        return weather::twoDigits(firstYear) + "01";
    const int years = lastYear - firstYear + 1;
    return weather::twoDigits(firstYear) +
           (years >= 100 ? std::string("99") : weather::twoDigits(years));
}

QString exportFileName(const ProgramState &state, TableKind kind, weather::WthLayout layout,
                       const std::string &part, const QString &stationCode)
{
    (void)layout;
    const bool generated = kind == TableKind::Generated;
    const QString folder = generated ? state.GeneratedWeatherDir : state.WeatherDir;
    const QString name = stationCode.left(4) + QString::fromLatin1(part) +
                         (generated ? QStringLiteral(".WTG") : QStringLiteral(".WTH"));
    return platform::pathInFolder(folder, name);
}

std::vector<BuiltFile> buildExportFiles(const std::vector<weather::DayRecord> &days,
                                        Station &station, TableKind kind,
                                        const ExportRequest &request, const ProgramState &state,
                                        ExportResult &result)
{
    std::vector<BuiltFile> files;
    if (days.empty())
        return files;
    std::uint16_t lastYear = 0, doy = 0, year = 0;
    weather::DateToYearDay(days.back().date, lastYear, doy);
    int openYear = -1;
    int previous = 0;
    for (const weather::DayRecord &day : days) {
        weather::DateToYearDay(day.date, year, doy);
        if (previous && day.date > previous + 1)
            result.gaps.emplace_back(previous + 1, day.date - 1);
        previous = day.date;
        if (files.empty() || (request.yearly && year != openYear)) {
            openYear = year;
            const std::string part = filePart(request.layout, request.yearly, year, lastYear);
            BuiltFile f;
            f.path = exportFileName(state, kind, request.layout, part, station.Code);
            if (request.layout == weather::WthLayout::Kavel4) {
                f.lines = station.wthHeaderLines("*WEATHER DATA : ");
                f.lines.push_back(weather::kavel4HeaderLine());
            } else {
                f.lines = station.prmHeaderLines(
                    "$WEATHER: " + station.Code.toLatin1().toStdString() + std::to_string(year));
                f.lines.emplace_back("*DAILY DATA");
                f.lines.push_back(weather::mirta10HeaderLine());
            }
            files.push_back(std::move(f));
        }
        if (std::lround(day.values[weather::RAIN]) == -99)
            ++result.missingRain;
        files.back().lines.push_back(request.layout == weather::WthLayout::Kavel4
                                         ? formatKavel4Line(day, request.flags)
                                         : formatMirta10Line(day));
        ++result.daysWritten;
    }
    return files;
}

Status ExportFiles(const QSqlDatabase &db, Station &station, TableKind kind,
                   const ExportRequest &request, const ProgramState &state, AppLog *log,
                   platform::Feedback *feedback, ExportResult &result)
{
    result = ExportResult{};
    const QString table = tableName(station.Code, kind);
    std::vector<weather::DayRecord> days;
    Status st = readDays(db, table, days, request.first, request.last);
    if (!st)
        return st;
    if (days.empty())
        return Status::failure(QStringLiteral("The table ") + table +
                               QStringLiteral(" holds no days in the period to export."));
    // The older layout writes a year in two digits, which a read completes within the window of
    // two-digit years: a day of another century would be read a century off.
    if (request.layout == weather::WthLayout::Kavel4)
        for (const weather::DayRecord &day : days) {
            std::uint16_t year = 0, doy = 0;
            weather::DateToYearDay(day.date, year, doy);
            if (const int read = platform::completeYear(year % 100); read != year)
                return Status::failure(
                    QStringLiteral("The days of %1 cannot be written in two-digit years: they "
                                   "would be read as days of %2. Export them in the newer "
                                   "layout.")
                        .arg(year)
                        .arg(read));
        }
    if (feedback)
        feedback->progress(30);
    const std::vector<BuiltFile> files =
        buildExportFiles(days, station, kind, request, state, result);
    if (platform::cancelled(feedback))
        return Status::failure(QStringLiteral("Cancelled."));
    const QString folder = QFileInfo(files.front().path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return Status::failure(QStringLiteral("The folder does not exist."), folder);
    int done = 0;
    for (const BuiltFile &f : files) {
        if (QFileInfo(f.path).isFile()) {
            // The first backup is the user's original: never replaced.
            const QString backup = QFileInfo(f.path).path() + QLatin1Char('/') +
                                   QFileInfo(f.path).completeBaseName() + QStringLiteral(".BAK");
            if (platform::findFileCaseInsensitive(QFileInfo(f.path).path(),
                                                  QFileInfo(backup).fileName())
                    .isEmpty())
                if (st = platform::copyFileAtomically(f.path, backup, QFile::permissions(f.path));
                    !st)
                    return Status::failure(QStringLiteral("Cannot keep a copy as ") + backup +
                                               QStringLiteral(": ") + platform::failureCause(st),
                                           f.path);
        }
        st = platform::writeTextLines(f.path, f.lines);
        if (!st)
            return st;
        if (log)
            log->write(QStringLiteral("Exporting weather files for ") + station.Code.left(4) +
                       QStringLiteral(" - ") + f.path);
        result.files << f.path;
        if (feedback)
            feedback->progress(30 + 70 * ++done / static_cast<int>(files.size()));
    }
    if (result.missingRain && log)
        log->write(QStringLiteral("Missing rainfall values exported as -99: ") +
                   QString::number(result.missingRain));
    return Status::success();
}

} // namespace skyrel

namespace skyrel
{

std::array<ExportPage, 3> exportPages(const Station &station, const ProgramState &state)
{
    std::array<ExportPage, 3> pages;
    const char *captions[3] = {"Observed Data", "Corrected Data", "Generated Data"};
    const TableKind kinds[3] = {TableKind::Observed, TableKind::Corrected, TableKind::Generated};
    const WeatherDataSet *sets[3] = {&station.Observed, &station.Corrected, &station.Generated};
    for (int i = 0; i < 3; ++i) {
        ExportPage &p = pages[static_cast<size_t>(i)];
        p.caption = QString::fromLatin1(captions[i]);
        p.kind = kinds[i];
        p.enabled = sets[i]->Opened;
        const WeatherDataSet &dates = i == 2 ? station.Generated : station.Observed;
        p.first = dates.FirstDate;
        p.last = dates.LastDate;
        p.yearly = state.OptionFlags[YearlyFiles];
        p.flags = state.OptionFlags[WriteFlags];
        p.layout = weather::WthLayout::Kavel4;
        p.destination = QDir::toNativeSeparators(
            (i == 2 ? state.GeneratedWeatherDir : state.WeatherDir) + QLatin1Char('/'));
    }
    return pages;
}

Status acceptDestination(const QString &typed, Host &host, QString &setting)
{
    QString text = typed.trimmed();
    if (!text.endsWith(QLatin1Char('/')) && !text.endsWith(QDir::separator()))
        text += QDir::separator();
    if (QFileInfo(text).isDir()) {
        setting = QDir::cleanPath(text);
        return Status::success();
    }
    if (!host.askYesNo(QStringLiteral("The directory ") + text +
                       QStringLiteral(" does not exist.  Create it?")))
        return Status::success();
    if (!QDir().mkpath(text))
        return Status::failure(QStringLiteral("Cannot create ") + text + QLatin1Char('.'), text);
    setting = QDir::cleanPath(text);
    return Status::success();
}

} // namespace skyrel
