#pragma once
// The cultivar file (.CUL) of a crop model, the one reader and writer every program uses: title
// and "!" lines, the "@VAR#" header line whose
// blank-separated headings name the coefficients (each right-aligned over its 6-column value
// field), then one fixed-column line per cultivar:
//
//   columns 1-6 identifier, 8-23 name, 24-29 a field generated lines fill with "." in 29,
//   31-36 ecotype, then one 6-column field per coefficient from column 37.
//
// The species (.SPE) and ecotype (.ECO) files share the base name; they are only named here.
// Readers take lines already split (platform::readTextLines); writers go through a temporary
// name, so a failed write leaves the old file as it was.
#include "platform/row_rule.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cultivarfile
{

// The plain reading the model and the look-ups use: the first "@VAR#" header and every line
// below it that is not blank, a "!" comment or a further "@" line.
struct CultivarLine {
    std::string text; // as in the file, without trailing blanks
    int line = 0;     // 1-based
};

struct Contents {
    bool hasHeader = false;
    std::string header; // the "@VAR#" line, without trailing blanks
    std::vector<CultivarLine> cultivars;
};

bool isHeader(std::string_view line);
// The header and the cultivar lines below it, in file order.
Contents read(const std::vector<std::string> &lines);

// Columns 1-6, trimmed.
std::string cultivarId(std::string_view line);
// The cultivar whose identifier is `id` (case ignored); null when none is.
const CultivarLine *find(const Contents &contents, std::string_view id);

// The 1-based first and last column of the coefficient the header names: the `width` columns
// ending under the name's last letter. The header splits at any blank (a tab as well) and a
// name matches whole ("BMAX" is not "BMAXR"). Empty when the header does not name it.
std::optional<std::pair<int, int>> coefficientColumns(std::string_view header,
                                                      std::string_view name, int width = 6);

// Column layout of a cultivar line (1-based, inclusive).
namespace culcol
{
inline constexpr int IdFirst = 1, IdLast = 6;
inline constexpr int NameFirst = 8, NameLast = 23;
inline constexpr int DotColumn = 29;
inline constexpr int EcoFirst = 31, EcoLast = 36;
inline constexpr int FirstValue = 37, ValueWidth = 6;
inline constexpr int GeneratedPrefix = 28; // "IB1000 " + level text, cut here
} // namespace culcol

// "Rovanta045 MZKAV045" -> "MZKAV045"; "Not specified" when the command has no second word.
QString modelName(const QString &modelCommandLine);

struct CultivarFileNames {
    QString baseName; // crop code + characters 3-8 of the model name: "MZKAV045"
    QString cultivar, species, ecotype;
};
// The three files of a crop in the genotype folder. The crop code is upper-cased.
CultivarFileNames cultivarFileNames(const QString &genotypeFolder, const QString &cropCode,
                                    const QString &modelCommandLine);

// One row of the "Cultivar Selection" list.
struct CultivarEntry {
    QString id;      // "Entry"
    QString name;    // "Variety", 16 characters
    QString ecotype; // "Ecotype"
};
// The cultivar lines after the "@VAR#" header ("!" and "@" lines and blank lines passed over).
std::vector<CultivarEntry> readCultivarList(const std::vector<std::string> &lines);

// The "Genetic Coefficients" page: coefficient names, cultivar rows with their values, the
// template list (columns 1-28 of each cultivar line) and the template matching the
// experiment's cultivar.
// The value that marks a missing coefficient.
inline constexpr double MissingValue = -99.0;

struct CultivarRow {
    QString id, name, ecotype; // name: columns 8-27 as shown in the table
    QStringList values;        // the blank-separated words from column 37 to the line's end
};
struct CoefficientTable {
    bool hasHeader = false;
    std::string header;       // the header line as read
    QStringList coefficients; // headings 5 onward
    std::vector<CultivarRow> rows;
    QStringList templates;  // columns 1-28 of each cultivar line, in file order
    int templateIndex = -1; // the last template line containing the key; -1 when none
    // The value of a coefficient for a template, as written; empty when the line has none.
    QString value(int templateRow, int coefficient) const;
    // That value as a number ('.' always, whatever the locale); nothing for -99, the missing
    // value, and for none, which `problems` names with the value or the row that lacks it.
    std::optional<double> number(int templateRow, int coefficient) const;
    // The values that are no number, the last value of a line cut inside its field, and the
    // rows holding fewer values than the header names, each with the file, line and column and
    // the coefficient's name; such a value offers no start value (a cut one is left blank).
    platform::rows::Report problems;
};
// templateKey: columns 7-19 of the experiment's first cultivar line (identifier, blank, six
// characters of the name); file: the cultivar file's name, for the report.
CoefficientTable readCoefficientTable(const std::vector<std::string> &lines,
                                      const QString &templateKey, const QString &file);

// The column just after a coefficient heading in the header line (1-based), found by whole
// heading words so that a name that is the tail of an earlier heading is not taken for it;
// nullopt when no heading is that name.
std::optional<int> coefficientEndColumn(const std::string &header, const QString &coefficient);

// A generated cultivar: identifier "IB" + (1000 + k), the level text (whose first six
// characters are the coefficient's new value) as its name, cut so that nothing after it
// shifts; the template's ecotype and other coefficients are kept, and the varied coefficient's
// field (the six columns ending just before endColumn) takes the new value.
std::string generatedCultivarLine(const std::string &templateLine, int k, const QString &levelText,
                                  int endColumn);

// The temporary cultivar file's lines: the source's lines up to and including the header,
// then one generated line per level for every source line of the template cultivar (matched
// on columns 1-6). Refused with a message when the file has no header or the coefficient no
// heading.
struct TemporaryCultivars {
    platform::Status status;
    std::vector<std::string> lines;
};
TemporaryCultivars temporaryCultivarLines(const std::vector<std::string> &source,
                                          const QString &coefficient, const QString &templateId,
                                          const QStringList &levelTexts);

// Reads the cultivar file at `from` and writes the temporary cultivar file to `to`, atomically.
platform::Status writeTemporaryCultivarFile(const QString &from, const QString &to,
                                            const QString &coefficient, const QString &templateId,
                                            const QStringList &levelTexts);

// A cultivar line in the file's layout: identifier (1-6), name (8-23), "." in 29, ecotype
// (31-36) and the values right-aligned in 6 columns each. Refused when a field does not fit.
struct CultivarLineInput {
    QString id, name, ecotype;
    QStringList values;
};
platform::Status cultivarLine(const CultivarLineInput &input, std::string &line);

// Appends one cultivar line to the file (kept line ends; written whole to a temporary name and
// renamed into place).
platform::Status appendCultivarLine(const QString &path, const std::string &line);

} // namespace cultivarfile
