/*
 * Writes fields as delimited text and reads such text back. A reader guesses the delimiter from
 * the first lines, then calls readRecord() again and again with the same position until that
 * reaches the end of the lines. Lines come without their line ends.
 */
#include "platform/csv.h"

#include <algorithm>

namespace platform::csv
{

QString field(const QString &text, QChar delimiter)
{
    if (!text.contains(delimiter) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added: a;"b" becomes "a;""b""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString row(const QStringList &fields, QChar delimiter)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &f : fields)
        quoted << field(f, delimiter);
    return quoted.join(delimiter);
}

char detectDelimiter(const std::vector<std::string> &lines)
{
    const char candidates[] = {',', ';', '#', '\t', '|'};
    char best = ',';
    int bestScore = -1;
    for (char d : candidates) {
        // A delimiter that splits every sampled line into the same number of fields wins.
        int first = -1;
        int score = 0;
        for (size_t i = 0; i < lines.size() && i < 20; ++i) {
            if (lines[i].empty())
                continue;
            const int n = static_cast<int>(std::count(lines[i].begin(), lines[i].end(), d));
            if (first < 0)
                first = n;
            // For "a;b,c" and "d;e" the semicolon scores 4 and the comma 2.
            score += (n > 0 && n == first) ? 2 : (n > 0 ? 1 : 0);
        }
        // On a tie the earlier candidate stays, so text without any delimiter gives the comma.
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

std::vector<std::string> readRecord(const std::vector<std::string> &lines, size_t &next,
                                    char delimiter)
{
    std::vector<std::string> out;
    // No fields at all means the end; an empty line gives one empty field.
    if (next >= lines.size())
        return out;
    std::string field;
    bool quoted = false;
    for (;;) {
        const std::string_view line = lines[next++];
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == '"' && field.empty()) {
                quoted = true;
            } else if (c == delimiter) {
                out.push_back(std::move(field));
                field.clear();
            } else {
                field += c;
            }
        }
        // An open quote carries the record on to the next line; at the last line the field ends as
        // it stands.
        if (!quoted || next >= lines.size())
            break;
        field += '\n';
    }
    out.push_back(std::move(field));
    return out;
}

} // namespace platform::csv
