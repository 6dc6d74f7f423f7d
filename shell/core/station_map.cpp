/*
 * Turns the station line of a weather file into a KML placemark. readStation finds the line and
 * fills a Station, with badNumberPosition telling it where a coordinate stops being a number;
 * kmlPlacemark then builds the whole document in memory and writeKmlFile passes it on to be
 * written. The Station is all that links the two halves, so a caller should write only after a
 * successful read.
 */
#include "shell/core/station_map.h"

#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <QStringList>

namespace shell
{

bool isMappableFile(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext == QLatin1String("WTH") || ext == QLatin1String("CLI") ||
           ext == QLatin1String("WTG");
}

namespace
{

// Position (from 1) of the first character that does not fit a decimal number; 0 when the whole
// word reads.
int badNumberPosition(const QByteArray &word, double &value)
{
    if (const std::optional<double> number =
            platform::parseNumber(std::string_view(word.constData(), size_t(word.size())))) {
        value = *number;
        return 0;
    }
    int i = 0;
    auto digits = [&] {
        while (i < word.size() && word[i] >= '0' && word[i] <= '9')
            ++i;
    };
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        ++i;
    digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        digits();
    }
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            ++i;
        digits();
    }
    // A refused word that breaks off, such as "12e", takes the scan to its end, so the index is
    // held to the last character: min(3, 2) + 1 gives 3. In "12x5" the scan stops at the x, and
    // min(2, 3) + 1 is also 3. The words readStation passes are never empty, so a failure gives at
    // least 1 and cannot be taken for the 0 of success.
    return std::min<int>(i, static_cast<int>(word.size()) - 1) + 1;
}

} // namespace

platform::Status readStation(const std::vector<std::string> &lines, const QString &file,
                             Station &station)
{
    bool found = false;
    // The search begins at the second line, so INSI in the first is ignored. It goes on after a
    // station is found: the last one wins, and a bad later one fails the read although station may
    // already hold an earlier one.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("INSI") == std::string::npos)
            continue;
        size_t at = i + 1;
        while (at < lines.size() && QByteArray::fromStdString(lines[at]).trimmed().isEmpty())
            ++at;
        if (at >= lines.size())
            return platform::Status::failure(
                QStringLiteral("The station header has no station line after it."), file,
                static_cast<int>(i) + 1);
        // simplified() trims the line and squeezes runs of blanks, so split() yields no empty
        // words: "  ABCD  12.5  -40.25  10" gives the name ABCD, latitude 12.5 and longitude
        // -40.25, and further words are ignored.
        const QList<QByteArray> words =
            QByteArray::fromStdString(lines[at]).simplified().split(' ');
        const int lineNumber = static_cast<int>(at) + 1;
        if (words.size() < 3)
            return platform::Status::failure(
                QStringLiteral("The station line needs the station code, the latitude and the "
                               "longitude."),
                file, lineNumber);
        Station read;
        read.name = QString::fromLatin1(words[0]);
        for (int w = 1; w <= 2; ++w) {
            double value = 0;
            if (const int bad = badNumberPosition(words[w], value); bad > 0)
                return platform::Status::failure(QStringLiteral("Error at position: %1").arg(bad),
                                                 file, lineNumber);
            (w == 1 ? read.latitude : read.longitude) = value;
        }
        station = read;
        found = true;
        // Resumes after the station line, so INSI within a station code is not taken for another
        // header.
        i = at;
    }
    if (!found)
        return platform::Status::failure(
            QStringLiteral("The file holds no station line (a line after an @ header holding "
                           "INSI)."),
            file);
    return platform::Status::success();
}

QString kmlNumber(double value)
{
    // Catches negative zero too, which compares equal to 0 but would otherwise print as "-0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

namespace
{

// The name as XML text: control characters (a damaged file's NUL, a form feed) have no place in
// an XML document at all, so they are left out; the markup characters are escaped.
QString xmlText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Surrogate halves are dropped one by one, so a character beyond U+FFFF vanishes whole;
        // tab, line feed and carriage return stay, as XML allows them.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF ||
            c.isSurrogate())
            continue;
        kept += c;
    }
    return kept.toHtmlEscaped();
}

} // namespace

QByteArray kmlPlacemark(const Station &station)
{
    // KML coordinates put the longitude first, the reverse of the station line: latitude 12.5 and
    // longitude -40.25 become "-40.25,12.5,0".
    const QString lon = kmlNumber(station.longitude);
    const QString lat = kmlNumber(station.latitude);
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<kml xmlns=\"http://earth.google.com/kml/2.0\">"),
        QStringLiteral("<Placemark>"),
        QStringLiteral("<name>") + xmlText(station.name) + QStringLiteral("</name>"),
        QStringLiteral("<open>1</open>"),
        QStringLiteral("<View>"),
        QStringLiteral("  <longitude>") + lon + QStringLiteral("</longitude>"),
        QStringLiteral("  <latitude>") + lat + QStringLiteral("</latitude>"),
        QStringLiteral("  <range>31855</range>"),
        QStringLiteral("  <tilt>0</tilt>"),
        QStringLiteral("  <heading>0</heading>"),
        QStringLiteral("</View>"),
        QStringLiteral("<styleUrl>root://styleMaps#default+nicon=0x304+hicon=0x314</styleUrl>"),
        QStringLiteral("<Point>"),
        QStringLiteral("  <coordinates>") + lon + QLatin1Char(',') + lat +
            QStringLiteral(",0</coordinates>"),
        QStringLiteral("</Point>"),
        QStringLiteral("</Placemark>"),
        QStringLiteral("</kml>"),
    };
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

platform::Status writeKmlFile(const QString &path, const Station &station)
{
    return platform::writeFileAtomically(path, kmlPlacemark(station));
}

} // namespace shell
