#pragma once
// Comma-separated tables, written and read one way in every program. A field that holds the
// delimiter, a double quote or a line break (LF or CR) is written in double quotes with its
// quotes doubled, so it reads back as one field; a reader joins the lines of a quoted field that
// runs over a line end.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace platform::csv
{

QString field(const QString &text, QChar delimiter = QLatin1Char(','));
// The fields quoted where they must be and joined with the delimiter (no line ending).
QString row(const QStringList &fields, QChar delimiter = QLatin1Char(','));

// The delimiter that splits the first lines most evenly, of ',', ';', '#', tab and '|';
// ',' when none does.
char detectDelimiter(const std::vector<std::string> &lines);

// The record that starts at lines[next], as bytes per field: quotes removed, doubled quotes
// made one. A quoted field left open at a line's end goes on in the next line (the line break
// kept as "\n"); next moves past every line the record used.
std::vector<std::string> readRecord(const std::vector<std::string> &lines, size_t &next,
                                    char delimiter);

} // namespace platform::csv
