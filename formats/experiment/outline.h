#pragma once
// A quick look at an experiment file without the database: its treatments with every factor
// level, and the data lines of its cultivar, field and planting levels, each cut by the
// experiment file's layout. For programs that list experiments and offer their defaults.
#include "platform/notice.h"
#include "platform/row_rule.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace expfile
{

// The thirteen factor levels of a treatment line, in the order of their columns.
enum class Factor { CU, FL, SA, IC, MP, MI, MF, MR, MC, MT, ME, MH, SM, Count };

struct OutlineTreatment {
    int number = 0; // the level column (1-3)
    // The treatment's key as written: its number, rotation, option and crop component
    // (columns 1-8).
    QString key;
    int rotation = 0, option = 0, component = 0;
    QString name; // the treatment name field, as written (25 characters, fewer on a short line)
    // Every factor level; empty when its columns are blank or lie past the line's end.
    std::array<std::optional<int>, static_cast<size_t>(Factor::Count)> levels{};
    int cultivar = 0; // the CU, FL and MP levels; 0 when blank
    int field = 0;
    int planting = 0;
    int fileLine = 0; // 1-based
    std::optional<int> level(Factor f) const { return levels[static_cast<size_t>(f)]; }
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
    // A data line whose level or treatment number is not a whole number, a treatment line whose
    // key (columns 1-8) does not hold its four numbers, and the lines of a second *TREATMENTS
    // section: reported with the file, line and column, left out, and the read goes on.
    platform::Notices problems;
    QString path; // the file the outline was read from, as given
};

// What to read: the whole outline; the treatments alone (the lines of the other sections are
// passed over); or of the treatments only their numbers, keys and names, for a program that
// lists them (their levels are then neither read nor checked, and stay empty).
enum class OutlineParts { All, TreatmentsOnly, Names };

// The lines as platform::readTextLines gives them; path names the file in the problems.
ExperimentOutline readOutline(const std::vector<std::string> &lines, const QString &path,
                              OutlineParts parts = OutlineParts::All);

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

} // namespace expfile
