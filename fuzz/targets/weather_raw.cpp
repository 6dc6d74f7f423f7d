// The weather manager's import of raw data: a text/PRN file, a delimited file and a dBase table
// loaded into the grid as the import window loads them, the column headers taken from the first row
// ("DATE:1" is a DATE column of date code 1), the import checks with the construction of a date
// column, and, when the grid is ready, the intermediate weather file written and read back with one
// day per data line.
#include "formats/weather/daily_weather_file.h"
#include "fuzz/fuzz_support.h"
#include "weather_manager/core/raw_data.h"

#include <QDir>

namespace
{

// Headers from the first data row, which then leaves the grid.
void headersFromFirstRow(weather::RawGrid &grid)
{
    if (grid.rowCount() < 2)
        return;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString cell = grid.cell(1, c).trimmed().toUpper();
        const QString name = cell.section(QLatin1Char(':'), 0, 0);
        for (int v = 0; v < weather::GridVariableCount; ++v) {
            if (name != QString::fromLatin1(weather::GridVariables[size_t(v)]).trimmed())
                continue;
            const int unit = cell.section(QLatin1Char(':'), 1, 1).toInt();
            grid.setHeader(c, QString::fromLatin1(weather::GridVariables[size_t(v)]), v,
                           v == 0 ? unit : 0, QStringLiteral("unit"));
        }
    }
    grid.deleteRow(1);
}

void importGrid(weather::RawGrid &grid)
{
    headersFromFirstRow(grid);
    skyrel::ImportCheck check = skyrel::checkForImport(grid);
    if (check.kind == skyrel::ImportCheck::ConstructQuery) {
        QString message;
        if (!skyrel::constructDateColumn(grid, message).ok)
            return;
        check = skyrel::checkForImport(grid);
    }
    if (check.kind != skyrel::ImportCheck::Ready)
        return;
    std::vector<std::string> lines;
    if (!skyrel::wdbDataLines(grid, lines).ok)
        return;
    const QString path = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZ.wdb"));
    if (!skyrel::writeWdbFile(path, QStringLiteral("FUZZ"), grid).ok)
        kavelfuzz::fail("cannot write the intermediate weather file");
    weather::DailyFileData back;
    const platform::Status read = weather::readDailyFile(path, "@  DATE", back);
    if (!read.ok)
        kavelfuzz::fail("the intermediate weather file does not read: " +
                        read.describe().toStdString());
    if (back.days.size() != lines.size())
        kavelfuzz::fail("the intermediate weather file reads to another number of days");
}

} // namespace

KAVEL_FUZZ_TARGET(weather_raw)
{
    skyrel::Host host; // answers No: a file of another extension is not loaded
    for (const char *name : {"FUZZRAW.TXT", "FUZZRAW.CSV", "FUZZRAW.DBF"}) {
        const QString path = kavelfuzz::writeInput(name, data, size);
        weather::RawGrid grid;
        if (skyrel::LoadData({path}, grid, host).ok)
            importGrid(grid);
    }
    return 0;
}
