#include "weather_manager/core/import.h"

#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/cp1252.h"
#include "platform/each_line.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "weather_manager/core/daily_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unordered_map>

namespace skyrel
{

using platform::Status;

Status CheckDailyFile(const QString &path, std::string_view header)
{
    std::vector<std::string> lines;
    size_t h = 0;
    if (const Status st = weather::readDailyLines(path, header, QLatin1Char('\r'), lines, h); !st)
        return st;
    // Dates are compared as the import reads them: the date field the header gives, before a
    // remark, with two-digit years completed. "01001" and "2001001" are one day, and a value
    // written against the date does not make another one.
    const int dateWidth = weather::LocateColumns(lines[h]).DateWidth;
    std::unordered_map<std::int32_t, int> seen;
    for (size_t i = h + 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const size_t first = line.find_first_not_of(" \t");
        // Blank and comment lines keep their numbers but carry no date.
        if (first == std::string::npos || line[first] == '!')
            continue;
        std::string_view data = line;
        data = data.substr(0, data.find('!'));
        std::int32_t written = 0;
        // A line without a date is the import's to refuse.
        if (!weather::FieldToInt(written, data, 1, dateWidth) || written <= 0)
            continue;
        const std::int32_t key = platform::completeYearDay(written);
        // Lines are named as the file numbers them, so that an editor's line number finds both.
        const int number = static_cast<int>(i) + 1;
        const auto [it, fresh] = seen.emplace(key, number);
        if (!fresh)
            return Status::failure(
                QStringLiteral("Date problem on day ") + QString::fromLatin1(line) +
                    QStringLiteral(". A duplicate date entry exists.\rLine ") +
                    QString::number(number) + QStringLiteral(" and line ") +
                    QString::number(it->second) + QStringLiteral(" are the same. Please correct."),
                path, static_cast<int>(i) + 1);
    }
    return Status::success();
}

Status readStationHeader(const QString &path, weather::ImportFileKind kind, Station &station)
{
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    if (kind == weather::ImportFileKind::Mirta10) {
        // The newer layout opens with the parameter file's general part.
        QString why;
        int whyLine = 0;
        if (!station.readGeneralPart(lines, &why, &whyLine))
            return Status::failure(why, path, whyLine);
        return Status::success();
    }
    readStationHeader(lines, station);
    return Status::success();
}

Status rewriteStationHeaders(Station &station, const ProgramState &state)
{
    // The annual values belong to estimation: a header rewrite keeps those of the old file.
    const std::vector<std::string> oldHead = linesFrom(station.cliPath(state), "@ INSI");
    if (oldHead.size() >= 2) {
        const std::string &l = oldHead[1];
        double v = 0;
        if (weather::FieldToReal(v, l, 43, 6))
            station.SRAY = v;
        if (weather::FieldToReal(v, l, 49, 6))
            station.TMXY = v;
        if (weather::FieldToReal(v, l, 55, 6))
            station.TMNY = v;
        if (weather::FieldToReal(v, l, 61, 7))
            station.RAIY = v;
    }
    Status st = station.writePRMHeaderFile(state);
    if (!st)
        return st;
    return station.writeCLIHeaderFile(state);
}

namespace
{

// The station table could not be taken for writing (another program or window holds the
// database): the import's own failure, with the engine's reason after it.
QString importTableRefused(const QString &reason)
{
    return QStringLiteral("Unable to create database table or find files.\n") + reason;
}

struct ReadFile {
    QString path;
    weather::DailyFileData data;
};

Status readAll(const QStringList &files, std::string_view header, const ProgramState &state,
               Host &host, platform::Feedback *feedback, std::vector<ReadFile> &out, int &days)
{
    days = 0;
    for (const QString &path : files) {
        if (platform::cancelled(feedback))
            return Status::failure(QStringLiteral("Cancelled."), path);
        if (feedback)
            feedback->message(QStringLiteral("Importing ") + QFileInfo(path).fileName());
        ReadFile f;
        f.path = path;
        const Status st = weather::readDailyFile(path, header, f.data, nullptr);
        if (!st)
            return st;
        // Values left missing and lines cut short are said, naming the file, line and column.
        if (!f.data.problems.empty())
            host.notify(platform::Notice::warning(f.data.problems.message()));
        checkImportedValues(f.data, state, host);
        days += static_cast<int>(f.data.days.size());
        out.push_back(std::move(f));
    }
    return Status::success();
}

// Moves the files' days into the station's observed table, file by file, a later day replacing an
// earlier one of the same date. The days go straight in: passing them through the import table
// first gave the same rows at twice the cost. An import table an older run left is removed.
Status moveThroughImportTable(const QSqlDatabase &db, const Station &station,
                              const std::vector<ReadFile> &files, platform::Feedback *feedback)
{
    const QString imp = tableName(station.Code, TableKind::Imported);
    const QString observed = tableName(station.Code, TableKind::Observed);
    int done = 0;
    for (const ReadFile &f : files) {
        const Status st = upsertDays(db, observed, f.data.days, nullptr);
        if (!st)
            return st;
        if (platform::cancelled(feedback))
            return Status::failure(QStringLiteral("Cancelled."), f.path);
        if (feedback)
            feedback->progress(50 + 45 * ++done / static_cast<int>(files.size()));
    }
    return dropTable(db, imp);
}

Status mergeOne(const QSqlDatabase &db, ProgramState &state, Host &host, Station &station,
                const QString &path, weather::ImportFileKind kind, platform::Feedback *feedback)
{
    if (!station.HasCode || !isValidStationCode(station.Code))
        return Status::failure(QStringLiteral("You must select a station before using this "
                                              "option."));
    std::vector<ReadFile> files;
    int days = 0;
    Status st = readAll({path}, weather::dataHeader(kind), state, host, feedback, files, days);
    if (!st)
        return st;
    {
        platform::db::Transaction tx(db);
        if (!tx.isActive())
            return Status::failure(importTableRefused(tx.error()), path);
        if (!platform::db::tableExists(db, tableName(station.Code, TableKind::Observed)))
            st = createWeatherTable(db, tableName(station.Code, TableKind::Observed));
        if (st)
            st = moveThroughImportTable(db, station, files, feedback);
        if (st)
            st = tx.commit();
        if (!st)
            return st;
    }
    station.Observed.OpenTable(db);
    return rewriteStationHeaders(station, state);
}

} // namespace

Status importStation(const QSqlDatabase &db, ProgramState &state, Host &host, Station &station,
                     const QStringList &files, weather::ImportFileKind kind,
                     platform::Feedback *feedback, ImportOutcome &outcome)
{
    outcome = ImportOutcome{};
    if (!isValidStationCode(station.Code))
        return Status::failure(QStringLiteral("A station code holds letters and digits only."));
    if (files.isEmpty())
        return Status::failure(QStringLiteral("Unable to create database table or find files."));
    for (const QString &f : files) {
        const Status st = CheckDailyFile(f, weather::dataHeader(kind));
        if (!st)
            return st;
    }
    station.ReadPRMFile(state);
    Status st = readStationHeader(files.front(), kind, station);
    if (!st)
        return st;
    std::vector<ReadFile> read;
    st = readAll(files, weather::dataHeader(kind), state, host, feedback, read, outcome.daysRead);
    if (!st)
        return st;
    if (feedback)
        feedback->progress(50);
    const QString observed = tableName(station.Code, TableKind::Observed);
    // Declining the overwrite is the user's choice, not a failure of the files or the database.
    if (!overwriteAllowed(db, state, host, observed))
        return Status::failure(QStringLiteral("The import was not done: the table ") + observed +
                               QStringLiteral(" was kept as it was."));
    {
        platform::db::Transaction tx(db);
        if (!tx.isActive())
            return Status::failure(importTableRefused(tx.error()));
        st = createWeatherTable(db, observed);
        if (!st)
            return Status::failure(importTableRefused(st.message));
        st = moveThroughImportTable(db, station, read, feedback);
        if (st)
            st = tx.commit();
        if (!st)
            return st;
    }
    station.openTables(db);
    state.StationCode = station.Code.left(4);
    outcome.daysInTable =
        static_cast<int>(platform::db::rowCount(db, tableName(station.Code, TableKind::Observed)));
    if (feedback)
        feedback->progress(100);
    return rewriteStationHeaders(station, state);
}

Status MergeWeatherFile(const QSqlDatabase &db, ProgramState &state, Host &host, Station &station,
                        const QString &path, platform::Feedback *feedback)
{
    return mergeOne(db, state, host, station, path, weather::ImportFileKind::Kavel4, feedback);
}

Status MergeRawWeatherFile(const QSqlDatabase &db, ProgramState &state, Host &host,
                           Station &station, const QString &path, platform::Feedback *feedback)
{
    return mergeOne(db, state, host, station, path, weather::ImportFileKind::Mirta10, feedback);
}

} // namespace skyrel
