#include "shell/core/co2_record.h"

#include "platform/csv.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace shell
{

namespace
{

// The keeper's public monthly record of the Mauna Loa station (CSV).
constexpr const char *DefaultCo2Address =
    "https://scrippsco2.ucsd.edu/sites/default/files/data/in_situ_co2/monthly_mlo.csv";

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// White space as the C library has it: a record row may be indented or end in any of it.
constexpr std::string_view CBlanks = " \t\n\v\f\r";

bool startsDataRow(const std::string &line)
{
    return platform::fixed::trimmedView(line, CBlanks).starts_with("1958");
}

} // namespace

QString co2Address()
{
    const QByteArray fromEnvironment = qgetenv("KAVEL45_CO2_URL");
    if (!fromEnvironment.trimmed().isEmpty())
        return QString::fromUtf8(fromEnvironment.trimmed());
    return QString::fromLatin1(DefaultCo2Address);
}

int monthMiddleDay(int month, int year)
{
    static constexpr int common[14] = {-14, 15,  45,  74,  105, 135, 166,
                                       196, 227, 258, 288, 319, 349, 380};
    static constexpr int leap[14] = {-14, 15,  45,  75,  106, 136, 167,
                                     197, 228, 259, 289, 320, 350, 381};
    if (month < 0 || month > 13)
        return -1;
    return isLeap(year) ? leap[month] : common[month];
}

int dayNumber(const QDate &date)
{
    return static_cast<int>(QDate(1899, 12, 30).daysTo(date));
}

QString datedCopyPath(const QString &recordFile, const QDate &date)
{
    const QFileInfo info(recordFile);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') +
                               QString::number(dayNumber(date)));
}

QByteArray co2DataRow(int year, int day, double value)
{
    // I6, I6, F7.2: a wider number takes the room it needs, and the value is rounded as the C
    // library rounds its binary value, as the record has always had it.
    const std::string row =
        platform::fixed::rightIn(std::to_string(year), 6) +
        platform::fixed::rightIn(std::to_string(day), 6) +
        platform::fixed::rightIn(platform::roundedText(value, 2, platform::Rounding::HalfToEven,
                                                       platform::Digits::Exact, 2),
                                 7);
    return QByteArray::fromStdString(row);
}

platform::TransferResult downloadCO2Record(const QString &address, const QString &downloadFile,
                                           platform::Feedback *feedback)
{
    return platform::downloadFile(address, downloadFile, feedback);
}

platform::Status ConvertCO2File(const QString &downloadFile, const QString &address,
                                const QString &recordFile, const QDate &today, QStringList *leftOut)
{
    if (leftOut)
        leftOut->clear();
    // The download is scratch: whatever happens below, it does not stay behind.
    struct RemoveDownload {
        QString path;
        ~RemoveDownload()
        {
            QFile::remove(path);
            const QFileInfo info(path);
            QFile::remove(info.dir().filePath(info.completeBaseName() + QStringLiteral(".BAK")));
        }
    } removeDownload{downloadFile};

    if (!QFileInfo(recordFile).isFile())
        return platform::Status::failure(
            QStringLiteral("Can not update ") + QDir::toNativeSeparators(recordFile), recordFile);

    std::vector<std::string> record;
    if (platform::Status st = platform::readTextLines(downloadFile, record); !st)
        return st;
    std::vector<std::string> old;
    if (platform::Status st = platform::readTextLines(recordFile, old); !st)
        return st;

    QByteArray out;
    for (const std::string &line : old) {
        if (startsDataRow(line))
            break;
        out += QByteArray::fromStdString(line) + "\r\n";
    }

    const QString unchanged =
        QStringLiteral(" %1 was not changed.").arg(QDir::toNativeSeparators(recordFile));
    int rows = 0;
    bool inRows = false;
    for (size_t i = 0; i < record.size(); ++i) {
        const std::string_view line = platform::fixed::trimmedView(record[i], CBlanks);
        if (!inRows) {
            if (!line.starts_with("1958"))
                continue;
            inRows = true;
        }
        if (line.empty()) {
            inRows = false;
            continue;
        }
        const int lineNumber = static_cast<int>(i) + 1;
        // A row is comma-separated, its fields padded with blanks.
        const std::vector<std::string> one{std::string(line)};
        size_t after = 0;
        QList<QByteArray> words;
        for (const std::string &field : platform::csv::readRecord(one, after, ','))
            words.append(QByteArray::fromStdString(field).trimmed());
        bool yearOk = false, monthOk = false;
        const int year = words.size() >= 8 ? words[0].toInt(&yearOk) : 0;
        const int month = words.size() >= 8 ? words[1].toInt(&monthOk) : 0;
        const std::optional<double> number =
            words.size() >= 8
                ? platform::parseNumber(std::string_view(words[7].constData(), words[7].size()))
                : std::nullopt;
        const double value = number.value_or(0);
        if (!yearOk || !monthOk || !number)
            return platform::Status::failure(
                QStringLiteral("The line is not a CO2 data row: its first, second and eighth "
                               "words must be the year, the month and the CO2 value.") +
                    unchanged,
                address, lineNumber);
        // The model's table holds months 0 and 13 around a year; the record names 1 to 12.
        if (month < 1 || month > 12)
            return platform::Status::failure(
                QStringLiteral("The month %1 is outside 1 to 12.").arg(month) + unchanged, address,
                lineNumber);
        if (year < 1 || year > 9999)
            return platform::Status::failure(
                QStringLiteral("The year %1 is outside 1 to 9999.").arg(year) + unchanged, address,
                lineNumber);
        // The record marks a month without a measurement -99.99: it gets no row.
        if (value <= -99 && value >= -100) {
            if (leftOut)
                leftOut->append(
                    QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
            continue;
        }
        // A value must fit the file's column of seven characters with two decimals; one that
        // would be written 0.00 is no measurement either.
        if (!std::isfinite(value) || value < 0.005 || value >= 9999.995)
            return platform::Status::failure(
                QStringLiteral("The CO2 value %1 is outside 0.01 to 9999.99.")
                        .arg(QString::fromLatin1(words[7])) +
                    unchanged,
                address, lineNumber);
        out += co2DataRow(year, monthMiddleDay(month, year), value) + "\r\n";
        ++rows;
    }
    if (rows == 0)
        return platform::Status::failure(
            QStringLiteral("The file holds no CO2 data row (a row beginning with 1958).") +
                unchanged,
            address);

    // The old file is kept under the day's number before it is replaced.
    QFile source(recordFile);
    if (!source.open(QIODevice::ReadOnly))
        return platform::Status::failure(source.errorString(), recordFile);
    const QString copy = datedCopyPath(recordFile, today);
    if (platform::Status st = platform::writeFileAtomically(copy, source.readAll()); !st)
        return st;
    source.close();
    return platform::writeFileAtomically(recordFile, out);
}

} // namespace shell
