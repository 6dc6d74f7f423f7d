// The shell's readers of files it is handed: the station line of a weather or climate file (its
// map placemark must stay well-formed XML whatever the name holds), a model batch file's settings
// lines, and the downloaded CO2 record, which either rewrites the record file with rows that fit
// their columns or leaves it byte for byte and names the line it refused.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"
#include "shell/core/batch_reader.h"
#include "shell/core/co2_record.h"
#include "shell/core/station_map.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <cmath>

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void station(const std::vector<std::string> &lines)
{
    shell::Station s;
    if (!shell::readStation(lines, QStringLiteral("FUZZ.WTH"), s).ok)
        return;
    QXmlStreamReader xml(shell::kmlPlacemark(s));
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        kavelfuzz::fail("the placemark of a station read is no well-formed XML: " +
                        xml.errorString().toStdString());
}

void batchSettings(const std::vector<std::string> &lines)
{
    const shell::BatchSettings b = shell::readBatchSettings(lines);
    for (const QString &cut : {b.crop, b.experiment, b.expNo})
        if (cut.size() > 80)
            kavelfuzz::fail("a batch setting longer than its 80 characters");
}

void co2(const uint8_t *data, size_t size)
{
    const QString folder = kavelfuzz::scratchFolder();
    const QString record = QDir(folder).filePath(QStringLiteral("CO2045.WDA"));
    const QByteArray old = "*CO2 RECORD\r\n@  YEAR   DAY    CO2\r\n  1958    74 314.90\r\n";
    QFile::remove(record);
    QFile f(record);
    if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size())
        kavelfuzz::fail("cannot write the record file");
    f.close();
    const QString download = kavelfuzz::writeInput("monthly_mlo.csv", data, size);
    const QString address = QStringLiteral("http://127.0.0.1/monthly_mlo.csv");
    const platform::Status st = shell::ConvertCO2File(download, address, record, QDate(2010, 6, 8));
    if (QFile::exists(download))
        kavelfuzz::fail("the download was left behind");
    if (!st.ok) {
        if (readAll(record) != old)
            kavelfuzz::fail("a refused record changed the record file");
        if (st.file != address)
            kavelfuzz::fail("a refused record does not name the address");
        return;
    }
    std::vector<std::string> lines;
    if (!platform::readTextLines(record, lines).ok || lines.size() < 3)
        kavelfuzz::fail("the rewritten record file does not read");
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string &row = lines[i];
        // "%6d%6d%7.2f": year, mid-month day, value.
        if (row.size() != 19)
            kavelfuzz::fail("a CO2 row wider or narrower than its columns: " + row);
        const int year = std::stoi(row.substr(0, 6));
        const int day = std::stoi(row.substr(6, 6));
        const double value = std::stod(row.substr(12));
        if (year < 1 || year > 9999 || day < 15 || day > 350 || !(value > 0))
            kavelfuzz::fail("a CO2 row outside the record's ranges: " + row);
    }
}

} // namespace

KAVEL_FUZZ_TARGET(shell_files)
{
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    station(lines);
    batchSettings(lines);
    co2(data, size);
    return 0;
}
