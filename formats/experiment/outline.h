#pragma once
// A quick look at an experiment file without the database: its treatments with every factor
// level, and the data lines of its cultivar, field and planting levels, each cut by the
// experiment file's layout. For programs that list experiments and offer their defaults.
#include "platform/notice.h"
#include "platform/row_rule.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::expread
{

struct OutlineTreatment {
    int number = 0;   // columns 1-3
    QString name;     // the treatment name field, as written (25 characters)
    int cultivar = 0; // level columns; 0 when blank
    int field = 0;
    int planting = 0;
    int fileLine = 0; // 1-based
};

struct OutlineLevel {
    int level = 0;
    std::string line; // the data line as written
    int fileLine = 0;
};

struct ExperimentOutline {
    std::vector<OutlineTreatment> treatments;
    std::vector<OutlineLevel> cultivars; // *CULTIVARS data lines
    std::vector<OutlineLevel> fields;    // *FIELDS first lines (the second block is passed over)
    std::vector<OutlineLevel> plantings; // *PLANTING DETAILS data lines
    // A data line whose level or treatment number is not a whole number: reported with the
    // file and line, left out, and the read goes on.
    platform::Notices problems;
    QString path; // the file the outline was read from, as given
};

ExperimentOutline readOutline(const std::vector<std::string> &lines, const QString &path);

// The trimmed text of one field of a layout line ("TITLET" of expfile::treatmentLine(), ...).
QString outlineField(const std::string &line, const char *layoutLine, const char *field);

// A number field of a level line by the row rule: nullopt when it is blank; a field that is no
// number, or a line that ends inside it, is named in `report` (the level's file line and the
// field's column) and left missing.
std::optional<double> outlineNumber(const OutlineLevel &level, const char *layoutLine,
                                    const char *field, platform::rows::Report &report);
// A YYDDD date field: as outlineNumber; a negative value (-99) is missing without a word, and a
// value that is no whole number or names no day of its year is named and left missing.
std::optional<int> outlineDay(const OutlineLevel &level, const char *layoutLine, const char *field,
                              platform::rows::Report &report);

} // namespace ostrel::expread
