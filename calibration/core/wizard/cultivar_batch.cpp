/*
 * Produces cultivar batch files in two ways, from a list of chosen treatments or from the tail of
 * a model batch file, and reads back the parts the wizard shows. Both ways begin with the same
 * first line from firstLine, which batchCultivarText later takes apart at its colon. Text is held
 * as Latin-1 bytes in the file and converted on the way in and out.
 */
#include "calibration/core/wizard/cultivar_batch.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "tool_common/run/batch_file.h"

#include <QFile>
#include <QFileInfo>

namespace calibration::wizard
{

namespace
{

// Only the crop code is put in upper case; the cultivar text follows it directly, with no
// separator, so any blank wanted there must be part of cultivarText.
std::string firstLine(const QString &cropCode, const QString &cultivarText)
{
    return (QStringLiteral("$BATCH(CULTIVAR):") + cropCode.toUpper() + cultivarText)
        .toLatin1()
        .toStdString();
}

} // namespace

QString defaultBatchName(const QString &cultivarText, bool fromImport)
{
    // With no blank the whole text is used. "IB0001 A/B 1.5" yields "A/B 1.5", which becomes
    // "A_B_1_5", or "A_B_1.5" for an import. The cut to 20 characters comes before the trim, so
    // the name can end up shorter.
    const qsizetype blank = cultivarText.indexOf(QLatin1Char(' '));
    QString name = cultivarText.mid(blank < 0 ? 0 : blank + 1, 20).trimmed();
    name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    if (!fromImport)
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

QString batchFilePath(const QString &chosen, const QString &extension)
{
    // An empty choice stays empty instead of turning into a bare ".MZC".
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QLatin1Char('.') + extension;
}

bool treatmentOfNode(const QString &nodeText, int &treatment)
{
    // For "[12] Name" the brackets are at 0 and 3, so the two characters between them are read.
    // Missing or reversed brackets leave treatment untouched, whereas text that is not a number,
    // as in "[]", sets it to 0 and returns false.
    const qsizetype open = nodeText.indexOf(QLatin1Char('['));
    const qsizetype close = nodeText.indexOf(QLatin1Char(']'));
    if (open < 0 || close <= open)
        return false;
    bool ok = false;
    treatment = nodeText.mid(open + 1, close - open - 1).trimmed().left(6).toInt(&ok);
    return ok;
}

QByteArray cultivarBatchBytes(const QString &cropCode, const QString &cultivarText,
                              const std::vector<BatchRow> &rows)
{
    // The writer only gathers lines here: commit is not called, and writeCultivarBatch does the
    // writing with the bytes returned.
    platform::AtomicTextWriter text(QString{});
    text.writeLine(std::string_view(firstLine(cropCode, cultivarText)));
    text.writeLine(std::string_view(" "));
    text.writeLine(std::string_view(toolcommon::run::batchColumnHeader()));
    for (const BatchRow &r : rows)
        text.writeLine(std::string_view(
            toolcommon::run::batchRowLine(r.experimentPath, r.treatment, 0, 0, 0, 0)));
    return text.contents();
}

platform::Status writeCultivarBatch(const QString &path, const QString &cropCode,
                                    const QString &cultivarText, const std::vector<BatchRow> &rows)
{
    return platform::writeFileAtomically(path, cultivarBatchBytes(cropCode, cultivarText, rows));
}

namespace
{

// Index of the first line that begins with "@FILEX"; lines.size() when there is none.
size_t headerIndex(const std::vector<std::string> &lines)
{
    // Searching back from position 0 can match only at the start of the line, so this is a prefix
    // test. It is case-sensitive, and an indented header is not found.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("@FILEX", 0) == 0)
            return i;
    return lines.size();
}

} // namespace

platform::Status importedRows(const QString &modelBatchPath, std::vector<ImportedRow> &rows)
{
    rows.clear();
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(modelBatchPath, lines); !st)
        return st;
    importedRowsOfLines(lines, rows);
    return {};
}

void importedRowsOfLines(const std::vector<std::string> &lines, std::vector<ImportedRow> &rows)
{
    rows.clear();
    // Without a header the start index lies past the end, so the loop does not run and the result
    // is empty without a failure; importModelBatch refuses the same lines.
    for (size_t i = headerIndex(lines) + 1; i < lines.size(); ++i) {
        const std::string line = platform::rightTrimmed(lines[i]);
        if (line.find_first_not_of(' ') == std::string::npos)
            continue;
        // The treatment number is right-aligned up to column 99 and RP up to column 106, so a
        // one-digit RP falls just outside this range and trimming leaves the treatment alone.
        rows.push_back({QString::fromLatin1(platform::fixed::columns(line, 1, 92)).trimmed(),
                        QString::fromLatin1(platform::fixed::columns(line, 94, 105)).trimmed()});
    }
}

platform::Status importModelBatch(const QString &modelBatchPath, const QString &path,
                                  const QString &cropCode, const QString &cultivarText)
{
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(modelBatchPath, lines); !st)
        return st;
    // The header is looked for before the writer is created, so a refused file leaves the target
    // path as it was.
    const size_t header = headerIndex(lines);
    if (header == lines.size())
        return platform::Status::failure(QStringLiteral("The batch file has no \"@FILEX\" line."),
                                         modelBatchPath);
    platform::AtomicTextWriter out(path);
    out.writeLine(std::string_view(firstLine(cropCode, cultivarText)));
    out.writeLine(std::string_view(" "));
    for (size_t i = header; i < lines.size(); ++i)
        out.writeLine(std::string_view(lines[i]));
    return out.commit();
}

QString batchCultivarText(const QString &batchPath)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(batchPath, lines) || lines.empty())
        return {};
    const QString first = QString::fromLatin1(lines.front());
    // The first colon is the one that ends "$BATCH(CULTIVAR):", so a later colon in the cultivar
    // text is kept. At most 100 characters are returned, and an unreadable file, an empty one and
    // a line without a colon all give an empty text.
    const qsizetype colon = first.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : first.mid(colon + 1, 100);
}

} // namespace calibration::wizard
