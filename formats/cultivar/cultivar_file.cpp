/*
 * Reads fixed-column cultivar lines, looks them up and writes new ones. read() keeps the lines
 * below the header as text for find() and readCultivarList(), while readCoefficientTable() scans
 * the lines itself and matches values to headings by column. For an experiment's levels,
 * temporaryCultivarLines() locates the header and the varied field, generatedCultivarLine()
 * splices each value in and writeTemporaryCultivarFile() saves the result; cultivarLine() builds a
 * single line that appendCultivarLine() can add. Nothing is shared between calls. Text is handled
 * as Latin-1 bytes, so one character is one column, and a word's end is the column after it.
 */
#include "formats/cultivar/cultivar_file.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>

namespace cultivarfile
{

namespace
{

using platform::fixed::columns;

// A blank line gives '\0', which equals neither '@' nor '!', so callers can compare without
// testing for emptiness.
char firstNonBlank(const std::string &s)
{
    const std::string t = platform::fixed::trimmed(s, " \t", platform::fixed::Ends::Left);
    return t.empty() ? '\0' : t[0];
}

QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Only lengthens: text already wider comes back whole, so a caller needing an exact width must cut
// it as well.
std::string padded(std::string s, size_t width)
{
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

// Blank-separated words with the 1-based column just after each.
struct Word {
    std::string text;
    int end = 0;
};
std::vector<Word> words(const std::string &line)
{
    std::vector<Word> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Trailing blanks leave i equal to start and add no word. i is the 0-based index after the
        // word: one on indexes 3-5 leaves i at 6 and gets end 7.
        if (i > start)
            out.push_back({line.substr(start, i - start), static_cast<int>(i) + 1});
    }
    return out;
}

// The names of a header line, split at any blank (a tab or a no-break space as well), each with
// the column after its last letter, as words() gives it.
std::vector<Word> headingWords(const std::string &header)
{
    std::vector<Word> out;
    for (const platform::fixed::HeadingName &n : platform::fixed::headingNames(header))
        out.push_back({n.name, n.last + 1});
    return out;
}

// The coefficient (0 for the first heading after ECO#) over each value: a value belongs to the
// heading whose columns, from just after the previous heading to its own last one, hold the
// value's last character. None when a value stands under no coefficient or two share one.
std::optional<std::vector<int>> headingsOver(const std::vector<Word> &values,
                                             const std::vector<Word> &headings)
{
    // No values give an empty list, not nullopt, so a line without any value still counts as
    // placed and has every coefficient reported missing.
    std::vector<int> out;
    for (const Word &v : values) {
        int found = -1;
        // The first four headings are no coefficients; the fourth only supplies the left edge of
        // the first one. With ends 43, 49 and 55, a value ending in column 48 has end 49 and falls
        // to coefficient 1.
        for (size_t h = 4; h < headings.size(); ++h)
            if (v.end > headings[h - 1].end && v.end <= headings[h].end)
                found = static_cast<int>(h) - 4;
        // Values come left to right, so their coefficients must strictly rise; the same one twice
        // means two words in one field. One such value makes the placing of the whole line
        // unknown.
        if (found < 0 || (!out.empty() && found <= out.back()))
            return std::nullopt;
        out.push_back(found);
    }
    return out;
}

} // namespace

// Counts from column 1, so an indented header is not recognised here.
bool isHeader(std::string_view line)
{
    return platform::fixed::upper(platform::fixed::columns(line, 1, 5)) == "@VAR#";
}

Contents read(const std::vector<std::string> &lines)
{
    Contents c;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = platform::rightTrimmed(lines[i]);
        // Whatever stands above the header is dropped, even if it looks like a cultivar. Without a
        // header the result has no cultivars at all.
        if (!c.hasHeader) {
            if (isHeader(line)) {
                c.hasHeader = true;
                c.header = std::move(line);
            }
            continue;
        }
        const std::string t = platform::fixed::trimmed(line);
        if (t.empty() || t[0] == '!' || t[0] == '@')
            continue;
        // Skipped lines count too, so the number is the line's place in the input, not among the
        // cultivars.
        c.cultivars.push_back({std::move(line), static_cast<int>(i) + 1});
    }
    return c;
}

std::string cultivarId(std::string_view line)
{
    return platform::fixed::trimmed(
        platform::fixed::columns(line, culcol::IdFirst, culcol::IdLast));
}

// The first of several equal identifiers wins. The pointer leads into contents and holds only
// while its cultivars stay alive and unchanged.
const CultivarLine *find(const Contents &contents, std::string_view id)
{
    const std::string wanted = platform::fixed::upper(platform::fixed::trimmed(id));
    for (const CultivarLine &c : contents.cultivars)
        if (platform::fixed::upper(cultivarId(c.text)) == wanted)
            return &c;
    return nullptr;
}

std::optional<std::pair<int, int>> coefficientColumns(std::string_view header,
                                                      std::string_view name, int width)
{
    // Case is ignored here, unlike in coefficientEndColumn(). The field's width comes from the
    // caller, not from the name: TAN ending in column 48 with width 6 gives 43 and 48.
    const std::string wanted = platform::fixed::upper(name);
    const std::vector<platform::fixed::HeadingName> names = platform::fixed::headingNames(header);
    // The first word is "@VAR#" itself, never a coefficient.
    for (size_t k = 1; k < names.size(); ++k)
        if (platform::fixed::upper(names[k].name) == wanted)
            return std::make_pair(names[k].last - width + 1, names[k].last);
    return std::nullopt;
}

QString modelName(const QString &modelCommandLine)
{
    const QStringList w = modelCommandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return w.size() < 2 ? QStringLiteral("Not specified") : w[1];
}

CultivarFileNames cultivarFileNames(const QString &genotypeFolder, const QString &cropCode,
                                    const QString &modelCommandLine)
{
    CultivarFileNames n;
    // Only the crop code is upper-cased. The model word loses its own first two characters: "mz"
    // with MZKAV045 gives MZ + KAV045. The "Not specified" text is cut the same way, to "t spec".
    n.baseName = cropCode.toUpper() + modelName(modelCommandLine).mid(2, 6);
    const QDir folder(genotypeFolder);
    n.cultivar = folder.filePath(n.baseName + QStringLiteral(".CUL"));
    n.species = folder.filePath(n.baseName + QStringLiteral(".SPE"));
    n.ecotype = folder.filePath(n.baseName + QStringLiteral(".ECO"));
    return n;
}

std::vector<CultivarEntry> readCultivarList(const std::vector<std::string> &lines)
{
    std::vector<CultivarEntry> out;
    for (const CultivarLine &c : read(lines).cultivars) {
        // The list takes its columns from the line's first non-blank.
        const std::string line =
            platform::fixed::trimmed(c.text, " \t", platform::fixed::Ends::Left);
        // The fields keep their blanks, so a name shorter than its columns arrives padded.
        out.push_back({latin1(columns(line, culcol::IdFirst, culcol::IdLast)),
                       latin1(columns(line, culcol::NameFirst, culcol::NameLast)),
                       latin1(columns(line, culcol::EcoFirst, culcol::EcoLast))});
    }
    return out;
}

QString CoefficientTable::value(int templateRow, int coefficient) const
{
    if (templateRow < 0 || templateRow >= static_cast<int>(rows.size()))
        return {};
    // QStringList::value() gives an empty string for an index out of range, so the coefficient
    // needs no check of its own.
    return rows[static_cast<size_t>(templateRow)].values.value(coefficient);
}

std::optional<double> CoefficientTable::number(int templateRow, int coefficient) const
{
    // The exact comparison holds because -99 is a whole number: "-99" and "-99.0" parse to the
    // same double.
    double v = 0;
    if (platform::rows::number(value(templateRow, coefficient).toStdString(), v) !=
            platform::rows::Field::Value ||
        v == MissingValue)
        return std::nullopt;
    return v;
}

// The header is the first line starting with '@', whatever follows it; later '@' lines become
// rows, where read() skips them. Each row is split into words, checked for numbers, checked for a
// cut last value, and only then filled up where values are missing.
CoefficientTable readCoefficientTable(const std::vector<std::string> &lines,
                                      const QString &templateKey, const QString &file)
{
    CoefficientTable t;
    t.problems.setFile(file);
    size_t i = 0;
    while (i < lines.size() && firstNonBlank(lines[i]) != '@')
        ++i;
    if (i == lines.size())
        return t;
    const std::vector<Word> headings = headingWords(lines[i]);
    // A lone "@VAR#" is treated as no header, and hasHeader stays false.
    if (headings.size() < 2)
        return t;
    t.hasHeader = true;
    t.header = lines[i];
    // Coefficient c is heading c + 4 throughout this function.
    for (size_t w = 4; w < headings.size(); ++w)
        t.coefficients << latin1(headings[w].text);
    const std::string key = templateKey.toLatin1().toStdString();
    for (++i; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (platform::rightTrimmed(line).empty() || firstNonBlank(line) == '!')
            continue;
        // Every line kept adds one template here and one row at the end of the loop, so
        // templateIndex and the row numbers mean the same line.
        t.templates << latin1(columns(line, 1, culcol::GeneratedPrefix));
        // An empty key would be found in every line, hence the first test. The search goes on
        // after a match, so the last matching line wins.
        if (!key.empty() && line.find(key) != std::string::npos)
            t.templateIndex = t.templates.size() - 1;
        CultivarRow row;
        row.id = latin1(columns(line, culcol::IdFirst, culcol::IdLast));
        row.name = latin1(columns(line, culcol::NameFirst, 27));
        row.ecotype = latin1(columns(line, culcol::EcoFirst, culcol::EcoLast));
        const int lineNumber = static_cast<int>(i) + 1;
        // The whole line: a limit on its length would cut the value standing across it.
        const std::string valueText =
            platform::rightTrimmed(platform::fixed::columnsFrom(line, culcol::FirstValue));
        std::vector<Word> values = words(valueText);
        // words() counted from the start of valueText, which is column 37. Adding 36 makes the
        // ends comparable with the headings: 7 becomes 43, the end of a heading whose last letter
        // is in column 42.
        for (Word &w : values)
            w.end += culcol::FirstValue - 1;
        // A word that is no number is reported but kept, since dropping it would move the later
        // values one coefficient to the left.
        for (const Word &w : values) {
            double v = 0;
            if (platform::rows::number(w.text, v) != platform::rows::Field::Value)
                t.problems.add(lineNumber, w.end - static_cast<int>(w.text.size()),
                               platform::rows::Fault::NotANumber, w.text,
                               t.coefficients.value(row.values.size()), false);
            row.values << latin1(w.text);
        }
        // Values stand right-aligned under their headings: a last value that ends before its
        // heading's last column is what is left of a line cut inside the field ("1750" of
        // 17500), no value.
        if (!values.empty() && headings.size() > 4) {
            // With a heading ending in column 54, a last value ending in column 53 has end 54
            // against 55 and counts as cut. The list of coefficients is not empty here, because
            // values is not.
            Word &lastValue = values.back();
            if (const std::optional<std::vector<int>> under = headingsOver(values, headings);
                under && lastValue.end < headings[static_cast<size_t>(under->back()) + 4].end) {
                t.problems.add(lineNumber, lastValue.end - static_cast<int>(lastValue.text.size()),
                               platform::rows::Fault::CutShort, lastValue.text,
                               t.coefficients.value(under->back()), false);
                // Both copies are cleared: a full row keeps row.values, while a short one is
                // rebuilt from values below. There the cleared word still holds its place, so it
                // is not reported a second time as missing.
                lastValue.text.clear();
                row.values.back().clear();
            }
        }
        if (row.values.size() < t.coefficients.size()) {
            // A row short of values: where each value stands under its heading (values end in
            // their heading's last column) tells which one is missing, so the values after a
            // blank field keep their coefficients instead of sliding one to the left.
            const std::optional<std::vector<int>> under = headingsOver(values, headings);
            if (under) {
                QStringList placed;
                // Leaves exactly one entry per coefficient, empty where no value stands.
                for (size_t c = 0; c < static_cast<size_t>(t.coefficients.size()); ++c) {
                    const auto at = std::find(under->begin(), under->end(), static_cast<int>(c));
                    if (at != under->end()) {
                        placed << latin1(values[static_cast<size_t>(at - under->begin())].text);
                        continue;
                    }
                    placed << QString();
                    // The end of the previous heading is the first column of the empty field: with
                    // TTAN ending in column 42, a missing TTMA is reported at column 43.
                    t.problems.add(lineNumber, headings[c + 3].end,
                                   platform::rows::Fault::MissingValue, {},
                                   t.coefficients.value(static_cast<int>(c)), false);
                }
                row.values = placed;
            } else {
                // The places are unknown, so the values stay in reading order and one problem,
                // just past the line's end, names the first coefficient left without a word.
                t.problems.add(lineNumber,
                               static_cast<int>(platform::rightTrimmed(line).size()) + 1,
                               platform::rows::Fault::MissingValue, {},
                               t.coefficients.value(row.values.size()), false);
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::optional<int> coefficientEndColumn(const std::string &header, const QString &coefficient)
{
    // Case counts here. All headings are searched, the four leading ones included, so a caller
    // that needs a coefficient must check the column it gets.
    const std::string name = coefficient.trimmed().toLatin1().toStdString();
    for (const Word &w : headingWords(header))
        if (w.text == name)
            return w.end;
    return std::nullopt;
}

std::string generatedCultivarLine(const std::string &templateLine, int k, const QString &levelText,
                                  int endColumn)
{
    const std::string level = levelText.toLatin1().toStdString();
    // k from 0 to 8999 gives four digits, which keeps the identifier at six characters.
    std::string id = std::to_string(1000 + k);
    id.insert(0, id.size() < 4 ? 4 - id.size() : 0, ' ');
    // Padding and then cutting makes this part exactly 28 characters for a short or a long level
    // text, which puts the dot in column 29.
    std::string line =
        padded("IB" + id + " " + level, culcol::GeneratedPrefix).substr(0, culcol::GeneratedPrefix);
    line += '.';
    // The template from column 30 up to the varied field, then the new value, then the rest.
    const int fieldFirst = endColumn - culcol::ValueWidth;
    // For TAN, endColumn 49 puts the field at 43, so columns 30-42 are copied, 13 characters. The
    // padding keeps the new value in place when the template line is shorter, and max() stops a
    // negative width from becoming a huge size_t.
    line += padded(std::string(columns(templateLine, 30, fieldFirst - 1)),
                   static_cast<size_t>(std::max(0, fieldFirst - 30)));
    // "1600.0 [TAN]" gives "1600.0". A value filling all six columns touches the one before it, as
    // in "9001600.0", so such a line must be read by columns, not by blanks.
    line += padded(level.substr(0, std::min<size_t>(level.size(), culcol::ValueWidth)),
                   culcol::ValueWidth);
    // The rest of the template whole: a cut there would shorten the last coefficient it holds.
    line += columns(templateLine, endColumn, std::max(endColumn, int(templateLine.size())));
    return platform::rightTrimmed(line);
}

TemporaryCultivars temporaryCultivarLines(const std::vector<std::string> &source,
                                          const QString &coefficient, const QString &templateId,
                                          const QStringList &levelTexts)
{
    TemporaryCultivars out;
    size_t i = 0;
    // Four characters are enough here, so the header test is looser than isHeader().
    while (i < source.size() && platform::fixed::upper(columns(source[i], 1, 4)) != "@VAR")
        ++i;
    if (i == source.size()) {
        out.status = platform::Status::failure(
            QStringLiteral("The cultivar file has no \"@VAR#\" header line."));
        return out;
    }
    const std::optional<int> end = coefficientEndColumn(source[i], coefficient);
    // The varied field must start at column 37 or later. GTTAN with end 43 just passes; ECO# with
    // end 37 would start at 31 and is refused.
    if (!end || *end - culcol::ValueWidth < culcol::FirstValue) {
        out.status = platform::Status::failure(
            QStringLiteral("The coefficient %1 is not a heading of the cultivar file.")
                .arg(coefficient.trimmed()));
        return out;
    }
    out.lines.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    constexpr int idWidth = culcol::IdLast - culcol::IdFirst + 1;
    // Both sides are padded to six characters, so a short identifier matches whether or not the
    // line has blanks after it. Case counts, unlike in find().
    const std::string id = padded(templateId.left(idWidth).toLatin1().toStdString(), idWidth);
    for (++i; i < source.size(); ++i) {
        if (padded(std::string(columns(source[i], culcol::IdFirst, culcol::IdLast)), idWidth) != id)
            continue;
        // The template line itself is not copied. k restarts for each source line, so two template
        // lines and three levels give six lines, with IB1000 to IB1002 used twice. A template not
        // found leaves the header part alone and is no failure.
        for (int k = 0; k < levelTexts.size(); ++k)
            out.lines.push_back(generatedCultivarLine(source[i], k, levelTexts[k], *end));
    }
    return out;
}

platform::Status writeTemporaryCultivarFile(const QString &fromPath, const QString &to,
                                            const QString &coefficient, const QString &templateId,
                                            const QStringList &levelTexts)
{
    // Canonical paths see through links and relative parts. They are empty for a file that does
    // not exist, so two missing files would compare equal without the exists() test.
    if (QFileInfo(fromPath).canonicalFilePath() == QFileInfo(to).canonicalFilePath() &&
        QFileInfo::exists(to))
        return platform::Status::failure(
            QStringLiteral("The temporary cultivar file %1 would replace the cultivar file "
                           "itself.")
                .arg(QDir::toNativeSeparators(to)));
    std::vector<std::string> source;
    if (platform::Status read = platform::readTextLines(fromPath, source); !read.ok)
        return read;
    TemporaryCultivars t = temporaryCultivarLines(source, coefficient, templateId, levelTexts);
    // The message does not say which file was read, so the path goes in front. Nothing has been
    // written by then.
    if (!t.status.ok)
        return platform::Status::failure(QDir::toNativeSeparators(fromPath) + QStringLiteral(": ") +
                                         t.status.message);
    return platform::writeTextLines(to, t.lines);
}

platform::Status cultivarLine(const CultivarLineInput &in, std::string &line)
{
    const std::string id = in.id.toLatin1().toStdString();
    const std::string name = in.name.toLatin1().toStdString();
    const std::string eco = in.ecotype.toLatin1().toStdString();
    if (id.empty() || id.size() > 6)
        return platform::Status::failure(
            QStringLiteral("The cultivar identifier \"%1\" must have 1 to 6 characters.")
                .arg(in.id));
    if (name.size() > 16)
        return platform::Status::failure(
            QStringLiteral("The cultivar name \"%1\" is longer than 16 characters.").arg(in.name));
    if (eco.size() > 6)
        return platform::Status::failure(
            QStringLiteral("The ecotype \"%1\" is longer than 6 characters.").arg(in.ecotype));
    // The widths add up to the layout: 7 for the identifier, 21 for the name up to column 28, the
    // dot in 29, a blank in 30 and the ecotype in 31-36. The line is already changed if a value is
    // refused below, so use it only on success.
    line = padded(id, 7) + padded(name, 21) + '.' + ' ' + padded(eco, 6);
    for (const QString &v : in.values) {
        const std::string value = v.trimmed().toLatin1().toStdString();
        // Five characters, not six, so that at least one blank parts the value from its neighbour;
        // readCoefficientTable() splits values at blanks. An empty value becomes six blanks, a
        // missing field.
        if (value.size() > 5)
            return platform::Status::failure(
                QStringLiteral("The value %1 does not fit its 6 columns.").arg(v.trimmed()));
        line += std::string(6 - value.size(), ' ') + value;
    }
    return {};
}

platform::Status appendCultivarLine(const QString &path, const std::string &line)
{
    // Opened without text translation, so the existing line ends reach the rewrite byte for byte.
    // A missing file is a failure and is not created.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Status::failure(
            QStringLiteral("Cannot read %1: %2")
                .arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    file.close();
    // Keep the file's own line ends; a file that has none yet gets the suite's CR LF.
    const QByteArray ending = bytes.contains('\n') && !bytes.contains("\r\n") ? "\n" : "\r\n";
    // Without this an unfinished last line and the new cultivar would run together. An empty file
    // is left out, as it would otherwise begin with a blank line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += ending;
    bytes += QByteArray::fromStdString(line) + ending;
    return platform::writeFileAtomically(path, bytes);
}

} // namespace cultivarfile
