/*
 * Turns the checked rows of a treatment list into the fixed-column batch file. writeBatchFile
 * first has batchFileBytes build the whole contents and goes to the disk only if that succeeded.
 * batchFileBytes writes the header lines, then one batchRowLine for each checked row, reading the
 * text columns back into numbers with listValue. The functions share no state.
 */
#include "tool_common/run/batch_file.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QByteArray>
#include <QFile>
#include <string_view>

namespace toolcommon::run
{

namespace
{

// Columns first..last of a treatment key, whose characters are digits and blanks.
QString keyColumns(const QString &key, int first, int last)
{
    // Latin-1 gives one byte per character, so byte columns and key columns agree.
    const QByteArray bytes = key.toLatin1();
    return QString::fromLatin1(platform::fixed::columns(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), first, last));
}

// Paths go into the file as the file system spells them, so the model can open them.
std::string fileBytes(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

// 12 in width 7 gets five leading blanks; a number that fills the width is never cut.
std::string rightAligned(int value, int width)
{
    std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < width)
        number.insert(0, static_cast<size_t>(width) - number.size(), ' ');
    return number;
}

} // namespace

// Key "010203 1" gives TrtNo "01" and S "02" for a sequence, but "010" and "2" otherwise; C is
// "03" and O " 1" in both cases.
TreatmentRow treatmentRowFromKey(const QString &key, const QString &treatmentName,
                                 const QString &experimentName, bool sequence)
{
    TreatmentRow row;
    row.checked = true;
    row.trtNo = sequence ? keyColumns(key, 1, 2) : keyColumns(key, 1, 3);
    row.s = sequence ? keyColumns(key, 3, 4) : keyColumns(key, 4, 4);
    row.c = keyColumns(key, 5, 6);
    row.o = keyColumns(key, 7, 8);
    row.treatment = treatmentName;
    row.experiment = experimentName;
    return row;
}

// Characters after the sixth are dropped before parsing, so "1234567" reads as 123456.
bool listValue(const QString &columnText, int &value)
{
    const QByteArray text = columnText.left(6).trimmed().toLatin1();
    value = 0;
    return platform::fixed::parseInt(
        std::string_view(text.constData(), static_cast<size_t>(text.size())), value);
}

bool isSequenceCrop(const QString &cropName)
{
    return cropName.trimmed().toUpper() == QLatin1String("SEQUENCE");
}

std::vector<std::string> batchHeaderLines(const BatchHeader &h)
{
    // Entries that can hold paths are encoded with fileBytes, while the crop name and number are
    // written as Latin-1.
    return {"$BATCH(" + h.batchName.toStdString() + ")",
            "!",
            fileBytes(QStringLiteral("! Directory    : ") + h.directory),
            fileBytes(QStringLiteral("! Command Line : ") + h.commandLine),
            (QStringLiteral("! Crop         : ") + h.cropName).toLatin1().toStdString(),
            fileBytes(QStringLiteral("! Experiment   : ") + h.experiment),
            (QStringLiteral("! ExpNo        : ") + h.expNo).toLatin1().toStdString(),
            fileBytes(QStringLiteral("! Debug        : ") + h.debug),
            "!",
            batchColumnHeader()};
}

std::string batchColumnHeader()
{
    // 6 + 88 + 5 = 99, so TRTNO ends where the first number of a row ends, at 92 + 7. The other
    // titles end at 106, 113, 120 and 127 in the same way.
    return "@FILEX" + std::string(88, ' ') + "TRTNO     RP     SQ     OP     CO";
}

std::string batchRowLine(const QString &experimentPath, int trtno, int rp, int sq, int op, int co)
{
    std::string line = fileBytes(experimentPath);
    // The padding counts encoded bytes, not characters.
    if (line.size() < 92)
        line.append(92 - line.size(), ' ');
    for (int value : {trtno, rp, sq, op, co})
        line += rightAligned(value, 7);
    return line;
}

int firstCheckedRow(const std::vector<TreatmentRow> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].checked)
            return static_cast<int>(i) + 1;
    return 0;
}

platform::Status batchFileBytes(const BatchFile &batch, QByteArray &bytes)
{
    const int first = firstCheckedRow(batch.rows);
    // This must come before rows[first - 1] is read below, since 0 would index outside the list.
    if (first == 0)
        return platform::Status::failure(QStringLiteral("There are no treatments selected!"));
    const bool sequence = isSequenceCrop(batch.cropName);
    // The writer only gathers lines here; writeBatchFile does the writing to disk.
    platform::AtomicTextWriter text(QString{});
    BatchHeader header;
    header.batchName = sequence ? QStringLiteral("SEQUENCE") : batch.cropName.trimmed().toUpper();
    header.directory = batch.dataFolder;
    header.commandLine = batch.commandLine;
    header.cropName = batch.cropName;
    header.experiment = batch.rows[first - 1].experiment;
    // The number is the position in the whole list: with only the third row checked it is 3.
    header.expNo = QString::number(first);
    header.debug = batch.debugCommandLine;
    for (const std::string &line : batchHeaderLines(header))
        text.writeLine(std::string_view(line));
    for (const TreatmentRow &row : batch.rows) {
        if (!row.checked)
            continue;
        const struct {
            const QString &text;
            const char *name;
        } fields[] = {{row.trtNo, "TrtNo"}, {row.s, "S"}, {row.c, "C"}, {row.o, "O"}};
        // The index follows the order of fields: 0 TrtNo, 1 S, 2 C, 3 O.
        int values[4] = {};
        for (int i = 0; i < 4; ++i) {
            // The first bad column ends the whole build, and bytes keeps its old contents because
            // it is assigned only at the end.
            if (!listValue(fields[i].text, values[i]))
                return platform::Status::failure(
                    QStringLiteral("Treatment \"%1\" of %2: column %3 holds \"%4\", not a number.")
                        .arg(row.treatment.trimmed(), row.experiment, QLatin1String(fields[i].name),
                             fields[i].text));
        }
        // Sequence runs carry the sequence number in SQ and always replication 1.
        const int rp = sequence ? 1 : values[1];
        // With 2 in column S, a sequence writes RP 1 and SQ 2, another crop RP 2 and SQ 0.
        const int sq = sequence ? values[1] : 0;

        QString fullName = batch.dataFolder;
        // The folder may come with or without its closing slash.
        if (!fullName.endsWith(QLatin1Char('/')))
            fullName += QLatin1Char('/');
        fullName += row.experiment;
        // Column C, from key columns 5 and 6, goes under OP, and column O, from 7 and 8, under CO.
        text.writeLine(
            std::string_view(batchRowLine(fullName, values[0], rp, sq, values[2], values[3])));
    }
    bytes = text.contents();
    return platform::Status::success();
}

platform::Status writeBatchFile(const QString &path, const BatchFile &batch)
{
    QByteArray bytes;
    platform::Status status = batchFileBytes(batch, bytes);
    // Returning here leaves an existing file at path as it was.
    if (!status)
        return status;
    return platform::writeFileAtomically(path, bytes);
}

} // namespace toolcommon::run
