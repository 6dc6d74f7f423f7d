/*
 * Estimates six crop coefficients by looking up the most similar row of a precomputed table.
 * checkCells turns the entered texts into five numbers and picks the measure; estimate then finds
 * the nearest row of the crop table and reads the row at the same position in the coefficients
 * table. Position is the only link between the two tables, so their rows must stay in the same
 * order. initializeTables has to put both into the folder beforehand, and again before each
 * further estimate, because a successful one deletes them.
 */
#include "calibration/core/nearest/estimate.h"

#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>

namespace calibration::nearest
{

// Reads from the resources compiled into the program. A resource that cannot be opened gives an
// empty array, which initializeTables reports as missing.
QByteArray builtInTable(Table table)
{
    QFile f(table == Table::Crop ? QStringLiteral(":/CROP") : QStringLiteral(":/COEFFICIENTS"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

WorkFiles workFiles(const QString &folder)
{
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("crop.txt")),
            dir.filePath(QStringLiteral("coefficients.txt")),
            dir.filePath(QStringLiteral("result.txt"))};
}

platform::Status initializeTables(const QString &folder)
{
    const WorkFiles files = workFiles(folder);
    const QByteArray crop = builtInTable(Table::Crop);
    const QByteArray coefficients = builtInTable(Table::Coefficients);
    // Both tables are checked before either is written, so a missing one leaves the folder
    // untouched.
    if (crop.isEmpty() || coefficients.isEmpty())
        return platform::Status::failure(QStringLiteral("The built-in tables are missing."));
    if (const platform::Status st = platform::writeFileAtomically(files.crop, crop); !st)
        return st;
    return platform::writeFileAtomically(files.coefficients, coefficients);
}

double distance(Measure measure, const Observed &o, const Observed &s)
{
    // Weights on anthesis, maturity, yield, biomass and LAI; nothing is normalised.
    static constexpr double w[5] = {1.6, 1.0, 6.5, 4.1, 27.0};
    long double sum = 0;
    switch (measure) {
    case Measure::Euclidean5:
    case Measure::Euclidean4: {
        // The four-quantity form leaves out the last value, LAI.
        const int n = measure == Measure::Euclidean5 ? 5 : 4;
        for (int i = 0; i < n; ++i) {
            const long double d = static_cast<long double>(o[i]) - s[i];
            sum += w[i] * d * d;
        }
        return static_cast<double>(std::sqrt(sum));
    }
    case Measure::Cosine: {
        long double dot = 0, oo = 0, ss = 0;
        for (int i = 0; i < 5; ++i) {
            dot += static_cast<long double>(o[i]) * s[i];
            oo += static_cast<long double>(o[i]) * o[i];
            ss += static_cast<long double>(s[i]) * s[i];
        }
        // Compares proportions, not sizes, and uses no weights: a row with exactly twice the
        // observed values is at distance 0. The result lies between 0 and 2.
        return static_cast<double>(1 - dot / std::sqrt(oo * ss));
    }
    }
    return 0;
}

// Splits a line at blanks and parses each word. count includes words beyond capacity, so a caller
// can tell a long row from a short one; after a failure it is the zero-based index of the bad
// word. For "12 abc 3" that is 1, with the failed column 4.
bool parseRow(std::string_view line, double *fields, int capacity, int &count, FailedField *failed)
{
    count = 0;
    size_t i = 0;
    while (i < line.size()) {
        // Skips control characters as well as blanks. A word, however, ends only at a space, tab,
        // CR or LF.
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ')
            ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
               line[end] != '\n')
            ++end;
        // Reached only when nothing but blanks remained at the end of the line.
        if (end == i)
            break;
        const std::optional<double> v =
            platform::parseNumber(std::string_view(line.data() + i, end - i));
        if (!v) {
            if (failed)
                *failed = {static_cast<int>(i) + 1, line.substr(i, end - i)};
            return false;
        }
        // Words past capacity are not stored but are still parsed, so text after the wanted
        // numbers fails the row.
        if (count < capacity)
            fields[count] = *v;
        ++count;
        i = end;
    }
    return true;
}

namespace
{

// The path goes into the status on failure, and bytes is left as it was.
platform::Status readAll(const QString &path, QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return platform::Status::failure(
            QStringLiteral("File not found: ") + QDir::toNativeSeparators(path), path);
    bytes = f.readAll();
    return {};
}

// Calls visit(line, lineNumber) for each line after the header, lines ending at CR, LF or CR LF
// as in every other reader; stops when it returns false.
template <typename Visit> void eachDataLine(const QByteArray &bytes, Visit visit)
{
    int lineNo = 0;
    bool going = true;
    platform::forEachLine(bytes.constData(), static_cast<size_t>(bytes.size()),
                          [&](const char *first, size_t length) {
                              if (++lineNo == 1 || !going)
                                  return;
                              going = visit(std::string_view(first, length), lineNo);
                          });
}

bool isBlankLine(std::string_view line)
{
    for (char c : line)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

} // namespace

// Scans the whole table and keeps the best row so far. The first malformed row ends the scan with
// an error even if a good match was already found, so nearest may only be used after a successful
// status.
platform::Status nearestRow(const QString &cropTable, const Observed &observed, Measure measure,
                            Nearest &nearest)
{
    QByteArray bytes;
    if (const platform::Status st = readAll(cropTable, bytes); !st)
        return st;
    // The row number, then the simulated anthesis, maturity, yield, biomass and LAI.
    static const char *const names[6] = {"row", "anthesis", "maturity", "yield", "biomass", "LAI"};
    // The four-quantity measure does not use LAI, so a row may end before it.
    const int needed = measure == Measure::Euclidean4 ? 5 : 6;
    platform::rows::Report problems(QFileInfo(cropTable).fileName());
    int row = 0;
    bool found = false;
    eachDataLine(bytes, [&](std::string_view line, int lineNo) {
        if (isBlankLine(line))
            return true;
        double f[6];
        int count = 0;
        FailedField failed;
        if (!parseRow(line, f, 6, count, &failed)) {
            // count is the index of the word that failed, so it also picks the name: 3 gives
            // "yield". Words after the sixth have no name.
            problems.add(lineNo, failed.column, platform::rows::Fault::NotANumber,
                         platform::rightTrimmedView(failed.text),
                         count < 6 ? QString::fromLatin1(names[count]) : QString());
            return false;
        }
        // A row short of a value is refused rather than measured against 0.
        if (count < needed) {
            // Points just past the last visible character, where the value was expected.
            // names[count] stays in range because count is below needed.
            problems.add(lineNo, static_cast<int>(platform::rightTrimmedView(line).size()) + 1,
                         platform::rows::Fault::MissingValue, {},
                         QString::fromLatin1(names[count]));
            return false;
        }
        // The position among the non-blank data rows, starting at 1. The number written in the
        // row's first field is not used.
        ++row;
        Observed s{};
        // f holds only count values, so the test keeps unset ones from being read. Only LAI can
        // fall back to 0 here, and then the measure ignores it.
        for (int i = 0; i < 5; ++i)
            s[static_cast<size_t>(i)] = i + 1 < count ? f[i + 1] : 0;
        const double d = distance(measure, observed, s);
        // Strictly smaller only: of two equal rows the earlier one stays.
        if (!found || d < nearest.distance) {
            nearest = {row, d};
            found = true;
        }
        return true;
    });
    if (!problems.empty())
        return problems.status();
    if (!found)
        return platform::Status::failure(QStringLiteral("The table holds no rows."), cropTable);
    return {};
}

// Takes row as a position starting at 1. Every line after the header counts, blank ones too, so
// the coefficients table must have its rows without gaps to match nearestRow.
platform::Status fetchCoefficients(const WorkFiles &files, int row, std::array<double, 6> &values)
{
    QByteArray bytes;
    if (const platform::Status st = readAll(files.coefficients, bytes); !st)
        return st;
    std::string kept;
    int read = 0;
    eachDataLine(bytes, [&](std::string_view line, int) {
        kept.assign(line);
        return ++read < row;
    });
    // The table ended early, so kept holds some other row and must not be used.
    if (read < row)
        return platform::Status::failure(QStringLiteral("The table has no row %1.").arg(row),
                                         files.coefficients);
    kept = platform::rightTrimmed(kept);
    // The row is saved to the result file and the numbers are then parsed from what was read back.
    if (const platform::Status st = platform::writeTextLines(files.result, {kept}); !st)
        return st;
    QByteArray result;
    if (const platform::Status st = readAll(files.result, result); !st)
        return st;
    double f[7];
    int count = 0;
    // The whole file is parsed as one row, which works because line ends count as blanks. More
    // than seven numbers are accepted and the rest ignored.
    if (!parseRow(std::string_view(result.constData(), static_cast<size_t>(result.size())), f, 7,
                  count) ||
        count < 7)
        return platform::Status::failure(QStringLiteral("Seven numbers were expected."),
                                         files.result, 1);
    // The first number is passed over; the six after it are the coefficients.
    for (size_t i = 0; i < 6; ++i)
        values[i] = f[i + 1];
    return {};
}

QStringList formatCoefficients(const std::array<double, 6> &v)
{
    // Decimals for each coefficient, in table order. Ties round away from zero, so a second value
    // of 0.0625 becomes 0.063.
    static constexpr int decimals[6] = {1, 3, 1, 1, 2, 2};
    QStringList out;
    for (size_t i = 0; i < 6; ++i)
        out.append(QString::fromStdString(
            platform::roundedText(v[i], decimals[i], platform::Rounding::HalfAwayFromZero,
                                  platform::Digits::Exact, decimals[i])));
    return out;
}

// Yield, maturity, anthesis and biomass are required, while LAI may be empty. observed and measure
// are complete only when the result is Ok; a bad number leaves the earlier values already stored.
CellCheck checkCells(const ObservedCells &cells, bool cosine, Observed &observed, Measure &measure)
{
    const QString zero = QStringLiteral("0.000");
    // Yield and biomass also count as absent when their text is exactly 0.000. This is a
    // comparison of text, so other spellings of zero go on to be parsed.
    if (cells.yield.trimmed().isEmpty() || cells.yield.trimmed() == zero ||
        cells.maturity.trimmed().isEmpty() || cells.anthesis.trimmed().isEmpty() ||
        cells.biomass.trimmed().isEmpty() || cells.biomass.trimmed() == zero)
        return CellCheck::NoData;
    const QString texts[5] = {cells.anthesis, cells.maturity, cells.yield, cells.biomass,
                              cells.lai};
    for (size_t i = 0; i < 5; ++i) {
        const QString t = texts[i].trimmed();
        // Only LAI can still be empty at this point, and it then becomes 0.
        const std::optional<double> v = t.isEmpty() ? 0.0 : platform::parseNumber(t);
        if (!v)
            return CellCheck::NotANumber;
        observed[i] = *v;
    }
    // Cosine takes precedence, and an empty LAI then enters it as 0. Otherwise an empty LAI
    // selects the measure that leaves it out.
    measure = cosine                          ? Measure::Cosine
              : cells.lai.trimmed().isEmpty() ? Measure::Euclidean4
                                              : Measure::Euclidean5;
    return CellCheck::Ok;
}

// Stops at the first step that fails and returns its status. out.nearest may be filled by then,
// but the coefficients are set only after both lookups succeed.
platform::Status estimate(const QString &folder, const Observed &observed, Measure measure,
                          Estimate &out)
{
    const WorkFiles files = workFiles(folder);
    if (const platform::Status st = nearestRow(files.crop, observed, measure, out.nearest); !st)
        return st;
    std::array<double, 6> values{};
    if (const platform::Status st = fetchCoefficients(files, out.nearest.row, values); !st)
        return st;
    out.coefficients = formatCoefficients(values);
    // The work files are removed only on success; after a failure the ones that exist stay in the
    // folder.
    QFile::remove(files.crop);
    QFile::remove(files.coefficients);
    QFile::remove(files.result);
    return {};
}

} // namespace calibration::nearest
