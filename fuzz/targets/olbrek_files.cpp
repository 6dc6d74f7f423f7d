// The climate-phase program's inputs: the project file, the automatic file, a year list and a
// daily weather file (both layouts), each from the same bytes. A year list reads ascending; a
// daily file has one year and day per row of values; faults name the file.
// The bytes are split into lines once and handed to each reader from memory: reading the file
// itself is the text reader's own job, and four files written and read per input would cost
// more than the readers do.
#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/project.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace
{

// The drive the stored paths are mapped onto, made once: the suite folders and files the seed
// inputs name exist, as on a user's machine, so that a path that names them is found at once
// and only a changed one is looked for part by part.
QString olbrekDrive()
{
    const QString drive = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("olbrek"));
    const QDir root(drive);
    for (const char *folder : {"KAVEL45/Tools/Olbrek/Demo", "KAVEL45/Weather/History"})
        if (!root.mkpath(QString::fromLatin1(folder)))
            kavelfuzz::fail("cannot make the suite folders");
    for (const char *file :
         {"KAVEL45/Tools/Olbrek/LaNina.lst", "KAVEL45/Tools/Olbrek/Neutral.lst",
          "KAVEL45/Tools/Olbrek/ElNino.lst", "KAVEL45/Tools/Olbrek/WTHKNN040.LST",
          "KAVEL45/Tools/Olbrek/WTHKNN040_multi.LST", "KAVEL45/Tools/Olbrek/DEMO2601.WTH",
          "KAVEL45/Weather/History/DEMO2501.WTH"}) {
        QFile f(root.filePath(QString::fromLatin1(file)));
        if (!f.open(QIODevice::WriteOnly))
            kavelfuzz::fail("cannot make the suite files");
    }
    return drive;
}

} // namespace

KAVEL_FUZZ_TARGET(olbrek_files)
{
    static const QString root = olbrekDrive();
    // Only named in faults: the readers are handed the lines.
    static const QString yearListPath = QDir(root).filePath(QStringLiteral("NEUTRAL.TXT"));
    static const QString dailyPath = QDir(root).filePath(QStringLiteral("ABCD0101.WTH"));
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));

    olbrek::ProjectFields fields;
    olbrek::readProjectLines(lines, root, fields);

    olbrek::AutomaticFile automatic;
    olbrek::ReadAutomaticLines(lines, root, automatic);

    olbrek::CollectingReporter reporter;
    olbrek::YearList years;
    olbrek::ReadYearListLines(yearListPath, lines, years, reporter);
    if (!std::is_sorted(years.Years.begin(), years.Years.end()))
        kavelfuzz::fail("a year list read out of order");
    for (const olbrek::Fault &f : reporter.faults)
        if (f.notice.where.file != yearListPath || f.notice.where.line < 1 ||
            size_t(f.notice.where.line) > lines.size())
            kavelfuzz::fail("a refused year does not name its file and line");

    olbrek::DailyFile daily;
    if (const auto fault = olbrek::readDailyWeatherLines(dailyPath, lines, daily)) {
        if (fault->notice.where.file != dailyPath)
            kavelfuzz::fail("a refused daily weather file is not named");
    } else {
        if (daily.years.size() != daily.days.size() || daily.days.size() != daily.values.size())
            kavelfuzz::fail("a daily weather file with rows of unequal length");
        if (!daily.days.empty())
            (void)olbrek::spanOf(daily);
    }
    return 0;
}
