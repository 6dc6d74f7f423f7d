#pragma once
// The suite's code tables (DETAIL.CDE and the tables laid out like it): titled sections of
// fixed-column entries. Every program that needs the codes or the crop list reads them here.
#include "platform/status.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace datacodes
{

// A line of a code table that counts, with its 1-based line number in the file: a view into
// the file's lines, which must outlive it.
struct CodeTableLine {
    std::string_view text; // blanks at the end removed
    int number = 0;
};

// The lines of a code table that count: blank lines, "!" comments and "@" header lines are
// passed over, and the line after a "*EXP" line stands in its place. With a stop title, the
// lines end at the line that is that title, and a "*PHENOLO" section is skipped up to the next
// "*" line. Fails (naming the file and line) on a "*EXP" last line or a skipped section that
// runs to the end of the file.
platform::Status collectCodeTableLines(const std::vector<std::string> &fileLines,
                                       const QString &path, std::vector<CodeTableLine> &out,
                                       const char *stopTitle = nullptr);

// The failure every code table reports: "The file contains invalid data.", the file, ". " and
// what went wrong, with the line number.
platform::Status codeTableFailure(const QString &path, int line, const QString &what);

// A description slice without its apostrophes, or "No description" when it is blank.
QString descriptionOrDefault(std::string_view slice);

// One entry of DETAIL.CDE: the title of its section (cut to 24 characters), its code
// (columns 1-9, trimmed) and its description (columns 10-77).
struct DetailCode {
    QString type;
    QString code;
    QString description;
    bool operator==(const DetailCode &) const = default;
};

// The entries of DETAIL.CDE's lines. Fails (with the file's line number) on a "*EXP" last line,
// a title without a following line, an entry without a code and an entry outside a titled
// section.
platform::Status parseDetailCodes(const std::vector<std::string> &lines, const QString &path,
                                  std::vector<DetailCode> &rows);

// DETAIL.CDE of the suite folder (its name found ignoring case), read and parsed. *path gets
// the file's path (the expected one when it is missing).
platform::Status readDetailCodes(const QString &suiteFolder, std::vector<DetailCode> &rows,
                                 QString *path = nullptr);

} // namespace datacodes
