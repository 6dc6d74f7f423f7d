#pragma once
// Prisal's nearest-cultivar estimate: the observed anthesis and maturity (days after planting),
// grain yield and final biomass (t/ha) and largest LAI are compared with every simulated outcome
// of the built-in outcome table; the coefficient set of the nearest row is the estimate.
#include "platform/status.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

namespace calibration::nearest
{

// The two built-in tables, as stored in the program (resources "CROP" and "COEFFICIENTS").
enum class Table { Crop, Coefficients };
QByteArray builtInTable(Table table);

// The work files of an estimate, all in one folder.
struct WorkFiles {
    QString crop;         // "crop.txt"
    QString coefficients; // "coefficients.txt"
    QString result;       // "result.txt"
};
WorkFiles workFiles(const QString &folder);

// "Initialize": lays both tables out in folder, byte for byte.
platform::Status initializeTables(const QString &folder);

enum class Measure { Euclidean5, Euclidean4, Cosine };

// anthesis, maturity, yield, biomass, LAI
using Observed = std::array<double, 5>;

// The measures; smaller is nearer.
double distance(Measure measure, const Observed &observed, const Observed &simulated);

// A table row: fields separated by blanks or tabs (anything up to the blank counts as space).
// Returns the number of fields read into `fields` (at most fields.size()); false when a field is
// not a number, with that field's 1-based column and text in `failed` when given.
struct FailedField {
    int column = 0;
    std::string_view text;
};
bool parseRow(std::string_view line, double *fields, int capacity, int &count,
              FailedField *failed = nullptr);

struct Nearest {
    int row = 0; // 1-based data row
    double distance = 0;
};
// One pass over the outcome table file (one header line): the first row with the smallest
// distance. A missing file, no rows or a value that is not a number are refused, naming the
// file and line.
platform::Status nearestRow(const QString &cropTable, const Observed &observed, Measure measure,
                            Nearest &nearest);

// The row's coefficient line of the coefficient table is written alone to the result file and
// read back: P1, P2, P5, G2, G3, PHINT.
platform::Status fetchCoefficients(const WorkFiles &files, int row, std::array<double, 6> &values);

// P1 "%0.1F", P2 "%0.3F", P5 "%0.1F", G2 "%0.1F", G3 "%0.2F", PHINT "%0.2F".
QStringList formatCoefficients(const std::array<double, 6> &values);

// The "Observed Crop Data" cells as the window holds them.
struct ObservedCells {
    QString anthesis, maturity, yield, biomass, lai;
};

enum class CellCheck { Ok, NoData, NotANumber };
// The pre-check (yield and biomass present and not "0.000", anthesis and maturity present) and
// the choice of measure: Cosine when asked for (an empty LAI counts 0), else Euclidean over four
// terms when LAI is empty, else over five.
CellCheck checkCells(const ObservedCells &cells, bool cosine, Observed &observed, Measure &measure);

inline QString noDataText()
{
    return QStringLiteral("Read Data First!\rYou have no crop data");
}
inline QString notANumberText()
{
    return QStringLiteral("Error in converting data boxes to real values");
}

struct Estimate {
    Nearest nearest;
    QStringList coefficients; // formatted
};
// The whole estimate on the work files of folder (made by initializeTables): search, fetch,
// then the three work files are deleted, so the next estimate needs a new "Initialize".
platform::Status estimate(const QString &folder, const Observed &observed, Measure measure,
                          Estimate &out);

} // namespace calibration::nearest
