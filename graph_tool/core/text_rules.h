#pragma once
// The graph program's line reader and the small text rules its readers share: the number
// rule, column cuts, variable-name symbol codes, and day-of-year dates.
#include "formats/outputs/dates.h"
#include "platform/file_stamp.h"
#include "platform/fixed_format.h"
#include "platform/kept_room.h"
#include "platform/status.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penvik
{

// Lines of one file: line k of the file at index k - 1. Lines that fail the retention test
// (blank, "!" in column 1, and for observed-data files "*" as first non-blank) are empty.
// Readers walk from index 1: the first line of a file is its title and never interpreted.
using FileLines = std::vector<std::string>;

enum class ReadKind { Plain, TFile };

enum class ReadOutcome { Ok, Missing, Failed };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Ok;
    platform::Status status; // names the file and the reason when it failed
    bool ok() const { return outcome == ReadOutcome::Ok; }
};

// Whether path is a file (or a link to one) that is no folder, device or pipe. One question to
// the system, where QFileInfo makes and fills an object of its own for every path.
bool isRegularFile(const QString &path);

using platform::FileStamp;
// The stamp of a file isRegularFile accepts, from the same one question; none for anything
// else.
std::optional<FileStamp> regularFileStamp(const QString &path);

// The path of name in folder, as QDir(folder).filePath(name) joins them, without making the
// folder's object (which costs more than the read of a short file). Paths QDir would change
// besides joining them (no folder, a folder ending in two slashes, a name that is absolute or a
// resource) are left to QDir.
QString filePathIn(const QString &folder, const QString &name);

// A file's lines as read when it had the stamp. Kept only when the file had not been changed
// for a while before it was read: a change after the read then gives another stamp, even where
// the system's clock moves in coarse steps, so equal stamps mean equal lines.
struct KeptLines {
    QString path;
    FileStamp stamp;
    std::vector<std::string> lines;
};

// myReadFile. A missing file (or a folder) is Missing; an unreadable one Failed, with nothing in
// lines (never a part of the file). The lines go into the strings lines holds.
ReadResult myReadFile(const QString &path, ReadKind kind, FileLines &lines);
// The lines of the graph readers' reads on this thread, kept from one read to the next.
using KeptFileLines = platform::KeptRoom<FileLines, struct GraphFileLines>;

// The line at index i, empty past the end.
inline const std::string &lineAt(const FileLines &lines, long i)
{
    static const std::string empty;
    return i >= 0 && i < static_cast<long>(lines.size()) ? lines[static_cast<size_t>(i)] : empty;
}

using platform::fixed::upper;
bool blank(std::string_view text);

// The one number rule of every data reader: the whole trimmed text is a number (sign, digits,
// at most one ".", optional exponent), read without regard to the user's locale; anything else
// is no number.
std::optional<double> parseNumber(std::string_view text);
// Leading whole number of a text after blanks ("  12abc" gives 12); 0 when none.
long leadingInteger(std::string_view text);

// Variable names as database columns carry them: "%" "#" "@" "$" become "777" "555" "999"
// "888", and back for display (RestoreSymbols also drops "X_Axis_").
QString RemoveSymbols(const QString &name);
QString RestoreSymbols(const QString &name);

// Day-of-year dates of the data files, as the model outputs' format reads them.
using outputs::dayOfYearKey;
using outputs::dayOfYearText;

} // namespace penvik
