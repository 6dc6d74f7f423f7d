#include "formats/summary/dataset.h"

#include "formats/outputs/summary_layout.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace summary
{

QString noTreatmentHeaderText(ReaderTexts texts)
{
    return texts == ReaderTexts::Sequence ? QStringLiteral("I could not find Treatment header!")
                                          : QStringLiteral("I could not find a treatment header!");
}

QString unequalReplicationsText()
{
    return QStringLiteral("Unequal treatment replications found!  Exiting.");
}

QString sequenceSummaryText(const QString &file)
{
    return QStringLiteral("%1 is the summary of a sequence run (its column header has RUNNO), not "
                          "of a seasonal run. Open it in the sequence analysis program.")
        .arg(file);
}

QString noTreatmentRunsText(const QString &file)
{
    return QStringLiteral("No treatment runs were found in %1.").arg(file);
}

std::span<const double> SeasonalDataSet::treatmentSpan(int listIndex, int treatment) const
{
    const Treatment &t = treatments[treatment];
    const std::vector<double> &column = values[columnIndexOf(listIndex)];
    return std::span<const double>(column).subspan(size_t(t.firstRun), size_t(t.runCount));
}

std::vector<double> SeasonalDataSet::treatmentValues(int listIndex, int treatment) const
{
    const Treatment &t = treatments[treatment];
    const std::vector<double> &column = values[columnIndexOf(listIndex)];
    return {column.begin() + t.firstRun, column.begin() + t.firstRun + t.runCount};
}

namespace
{

char firstNonBlank(std::string_view line)
{
    for (char c : line)
        if (c != ' ' && c != '\t')
            return c;
    return 0;
}

bool startsWithUpper(std::string_view line, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    if (line.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (platform::fixed::upper(line[i]) != prefix[i])
            return false;
    return true;
}

// A value column is filled once from start to end. A large one is asked for in huge pages where
// the system offers them, which spares a page fault for every 4 KB of a file's values (the
// larger part of the reading time of a file of hundreds of megabytes).
void adviseHugePages(std::vector<double> &column)
{
#ifdef __linux__
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<uintptr_t>(column.data());
    const uintptr_t end = begin + column.capacity() * sizeof(double);
    const uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    if (end >= first + huge)
        madvise(reinterpret_cast<void *>(first), (end - first) & ~(huge - 1), MADV_HUGEPAGE);
#else
    (void)column;
#endif
}

// Reads a file's lines in large blocks: summary files run to hundreds of megabytes, and a buffer
// per line cost more than reading its values. Lines are split after each line feed, as
// QIODevice::readLine splits them; the last line may lack one.
class LineReader
{
public:
    explicit LineReader(QFile &file) : m_file(file), m_block(blockSize(file)) {}

    // The next line, its end included; valid until the next call. False at the end. A line
    // ends at LF, CR or CR LF, as in every other reader of the suite's files.
    bool next(std::string_view &line)
    {
        if (m_carryGiven) {
            m_carry.clear();
            m_carryGiven = false;
        }
        for (;;) {
            if (m_skipFeed && m_pos < m_end) {
                // The LF of a CR LF whose CR ended the last block.
                m_skipFeed = false;
                if (m_block[m_pos] == '\n') {
                    ++m_pos;
                    ++m_consumed;
                }
            }
            const char *begin = m_block.data() + m_pos;
            const size_t left = m_end - m_pos;
            if (const char *brk = lineBreak(begin, left)) {
                size_t length = size_t(brk - begin) + 1;
                if (*brk == '\r') {
                    if (length < left)
                        length += begin[length] == '\n' ? 1 : 0;
                    else
                        m_skipFeed = true;
                }
                m_pos += length;
                m_consumed += qint64(length);
                if (m_carry.empty()) {
                    line = std::string_view(begin, length);
                    return true;
                }
                m_carry.append(begin, length);
                return giveCarry(line);
            }
            // The line goes on in the next block.
            m_carry.append(begin, left);
            m_consumed += qint64(left);
            m_pos = m_end = 0;
            m_feedAt = m_returnAt = nullptr;
            if (m_atEnd)
                return !m_carry.empty() && giveCarry(line);
            const qint64 n = m_file.read(m_block.data(), qint64(m_block.size()));
            if (n <= 0)
                m_atEnd = true;
            else
                m_end = size_t(n);
        }
    }
    // Bytes of the lines given so far.
    qint64 consumed() const { return m_consumed; }

private:
    // A megabyte at most, and no more than the file needs: a small file (a price file, a short
    // run) is read in one block without clearing a megabyte first.
    static size_t blockSize(const QFile &file)
    {
        return size_t(std::clamp<qint64>(file.size() + 1, qint64(256), qint64(1) << 20));
    }

    // The first LF or CR of the block's bytes [begin, begin + left), or null. Where each was
    // last found is kept, so a file without CRs (or without LFs) is searched once per block,
    // not once per line.
    const char *lineBreak(const char *begin, size_t left)
    {
        const char *end = begin + left;
        const auto find = [&](const char *&at, char c) {
            if (at == nullptr || at < begin) { // none kept, or one already passed
                const void *hit = left ? std::memchr(begin, c, left) : nullptr;
                at = hit ? static_cast<const char *>(hit) : end;
            }
        };
        find(m_feedAt, '\n');
        find(m_returnAt, '\r');
        const char *first = std::min(m_feedAt, m_returnAt);
        return first == end ? nullptr : first;
    }

    bool giveCarry(std::string_view &line)
    {
        line = m_carry;
        m_carryGiven = true;
        return true;
    }

    QFile &m_file;
    std::vector<char> m_block;
    size_t m_pos = 0, m_end = 0;
    std::string m_carry; // a line that spans two blocks
    bool m_carryGiven = false;
    bool m_atEnd = false;
    bool m_skipFeed = false;        // a CR ended the last block: an LF first in this one is its end
    const char *m_feedAt = nullptr; // the next LF of the block (its end when none)
    const char *m_returnAt = nullptr; // the next CR of the block (its end when none)
    qint64 m_consumed = 0;
};

// The words of the header line that stand in columns [from, to].
QString headerWordsIn(std::string_view header, int from, int to)
{
    const std::string_view part = platform::fixed::columns(header, from, to);
    return QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size())).simplified();
}

// The seasonal program closes the warning of a field that is no number with its hint at the
// header; the sequence program says no more than where the field stands.
QString unreadableFieldEnd(ReaderTexts texts)
{
    return texts == ReaderTexts::Sequence
               ? QString()
               : QStringLiteral("\nThere may be an undefined header acronym in the output file.");
}

} // namespace

ReadResult scanSummaryFile(const QString &path, const datacodes::SummaryVariables &codes,
                           SummaryHead &head, const DataLineHandler &onDataLine,
                           platform::Feedback *feedback, ReaderTexts texts)
{
    ReadResult result;
    head = SummaryHead();
    const QFileInfo info(path);
    head.fileName = info.absoluteFilePath();
    QFile file(path);
    // Unbuffered: the line reader reads in blocks of its own, which the device's buffer would
    // only copy once more.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.status = platform::Status::failure(
            QStringLiteral("Cannot open file %1.").arg(head.fileName), head.fileName);
        return result;
    }
    head.fileModified = info.lastModified();
    head.fileSize = file.size();
    const qint64 size = std::max<qint64>(1, head.fileSize);

    std::string header; // the first column-header line, as read
    bool haveHeader = false;
    bool severalWordsShown = false;
    int lineNumber = 0;
    int lastPercent = -1;
    LineReader lines(file);
    std::string_view read;
    std::vector<double> values;
    std::vector<std::pair<int, int>> fields; // first and last column of each value field
    std::vector<bool> dated;                 // whether each field holds a date (YYDDD, YYYYDDD)
    auto fail = [&](const QString &message, int line = 0, int column = 0) {
        result.status = platform::Status::failure(message, head.fileName, line, column);
        return result;
    };

    while (lines.next(read)) {
        ++lineNumber;
        if ((lineNumber & 4095) == 0) {
            if (platform::cancelled(feedback)) {
                result.cancelled = true;
                result.status = platform::Status::failure(QStringLiteral("Cancelled"));
                return result;
            }
            const int percent = static_cast<int>(lines.consumed() * 100 / size);
            if (feedback && percent != lastPercent)
                feedback->progress(lastPercent = percent);
        }
        const std::string_view line = platform::fixed::trimmedView(read, platform::fixed::AnyBlank,
                                                                   platform::fixed::Ends::Right);
        if (startsWithUpper(line, "*SUMMARY")) {
            // Where the models write them.
            namespace at = outputs::summaryhead;
            head.experimentCode = textAt(line, at::experiment.first, at::experiment.last);
            head.experimentCrop = textAt(line, at::crop.first, at::crop.last);
            // The title runs from column 22 to the line's end, at most 60 characters.
            head.experimentTitle =
                textAt(line, at::titleColumn, at::titleColumn + at::titleWidth - 1);
            continue;
        }
        const char first = firstNonBlank(line);
        if (first == '@') {
            if (!haveHeader) {
                header.assign(line);
                head.layout = parseHeader(line, codes);
                haveHeader = true;
                for (int c = 0; c < head.layout.variableCount(); ++c) {
                    fields.emplace_back(head.layout.fieldStart(c), head.layout.fieldEnd(c));
                    const QString &code =
                        head.layout.variables[size_t(head.layout.byColumn[size_t(c)])].code;
                    dated.push_back(code.endsWith(QLatin1String("DAT"), Qt::CaseInsensitive));
                }
                if (head.layout.treatmentColumn == 0)
                    result.notices.append(platform::Notice::info(noTreatmentHeaderText(texts)));
            } else if (line != header) {
                // A repeated header is the same table going on; another one is another table.
                return fail(QStringLiteral("The column header at line %1 differs from the first "
                                           "column header of %2.")
                                .arg(lineNumber)
                                .arg(head.fileName),
                            lineNumber);
            }
            continue;
        }
        if (first == 0 || first == '!' || first == '*')
            continue;
        if (!haveHeader)
            return fail(QStringLiteral("Line %1 of %2 holds values before any column header "
                                       "line.")
                            .arg(lineNumber)
                            .arg(head.fileName),
                        lineNumber);

        // A data line.
        values.resize(fields.size());
        for (size_t c = 0; c < fields.size(); ++c) {
            const auto [from, to] = fields[c];
            const std::string_view field = platform::fixed::columns(line, from, to);
            const FieldValue v = readField(field);
            if (v.kind != FieldValue::Number) {
                const int column = from + std::max(0, v.badOffset - 1);
                return fail(QStringLiteral("Error reading line %1 at position: %2\nString = %3\n"
                                           "File : %4%5")
                                .arg(lineNumber)
                                .arg(column)
                                .arg(QString::fromLatin1(field.data(), qsizetype(field.size())))
                                .arg(head.fileName, unreadableFieldEnd(texts)),
                            lineNumber, column);
            }
            // A date is a day of its year, or -99 where the run reached none.
            int year = 0, day = 0;
            if (dated[c] && v.value != -99.0 &&
                platform::rows::dayOfYear(field, year, day) != platform::rows::Field::Value) {
                const size_t at = field.find_first_not_of(' ');
                const int column = from + int(at == std::string_view::npos ? 0 : at);
                return fail(QStringLiteral("Error reading line %1 at position: %2\nString = %3\n"
                                           "File : %4\nThe date is no day of its year.")
                                .arg(lineNumber)
                                .arg(column)
                                .arg(QString::fromLatin1(field.data(), qsizetype(field.size())))
                                .arg(head.fileName),
                            lineNumber, column);
            }
            if (v.severalWords && !severalWordsShown) {
                severalWordsShown = true;
                QString words = headerWordsIn(header, from, to);
                words = words.section(QLatin1Char(' '), 0, -2);
                result.notices.append(platform::Notice::warning(
                    QStringLiteral("It appears that the following variable(s) are not defined in "
                                   "DATA.CDE ...\n[ %1 ]")
                        .arg(words)));
            }
            values[c] = v.value;
        }
        onDataLine(line, values);
    }
    if (feedback)
        feedback->progress(100);
    return result;
}

int treatmentNumberAt(std::string_view line, int from, int to)
{
    const std::string_view field = platform::fixed::columns(line, from, to);
    int n = 0;
    bool digits = false;
    bool negative = false;
    for (char c : field) {
        if (c == ' ' && !digits)
            continue;
        if (c == '-' && !digits && !negative) {
            negative = true;
            continue;
        }
        if (c < '0' || c > '9')
            return 0; // not a number: as if no treatment were given
        digits = true;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

ReadResult readSummaryValues(const QString &path, const datacodes::SummaryVariables &codes,
                             SummaryFileData &data, bool reduceDates, const RecordHandler &onRecord,
                             platform::Feedback *feedback, ReaderTexts texts)
{
    SummaryHead head;
    std::vector<bool> dateColumn;
    int runs = 0;
    ReadResult result = scanSummaryFile(
        path, codes, head,
        [&](std::string_view line, const std::vector<double> &values) {
            const HeaderLayout &h = head.layout;
            if (dateColumn.empty()) {
                data.values.assign(size_t(h.variableCount()), {});
                // Room for as many runs as lines as long as the column header fit in the file:
                // the columns of a large file are not copied over and over as they grow. Data
                // lines reach the header's last column, so this does not reserve much more
                // than is used.
                if (h.variableCount() > 0) {
                    const qint64 lineBytes =
                        std::max<qint64>(qint64(line.size()), h.fieldEnd(h.variableCount() - 1)) +
                        2;
                    const size_t expected = size_t(head.fileSize / lineBytes) + 1;
                    for (std::vector<double> &column : data.values) {
                        column.reserve(expected);
                        adviseHugePages(column);
                    }
                }
                for (int c = 0; c < h.variableCount(); ++c)
                    dateColumn.push_back(h.variables[size_t(h.byColumn[size_t(c)])].code.endsWith(
                        QLatin1String("DAT"), Qt::CaseInsensitive));
            }
            // Dates stand in the first five columns and keep only their day of year. A file
            // with fewer dates has other values there, which keep their value.
            const size_t count = values.size();
            std::vector<double> *column = data.values.data();
            for (size_t c = 0; c < count; ++c) {
                if (c < 5 && reduceDates && dateColumn[c])
                    column[c].push_back(values[c] - std::trunc(values[c] / 1000) * 1000);
                else
                    column[c].push_back(values[c]);
            }
            onRecord(line, h, values, runs++);
        },
        feedback, texts);
    data.fileName = head.fileName;
    data.fileModified = head.fileModified;
    data.experimentTitle = head.experimentTitle;
    data.experimentCode = head.experimentCode;
    data.experimentCrop = head.experimentCrop;
    data.layout = std::move(head.layout);
    if (result.status.ok && !result.cancelled && data.values.empty())
        data.values.assign(size_t(data.layout.variableCount()), {});
    return result;
}

ReadResult readSummaryFile(const QString &path, const datacodes::SummaryVariables &codes,
                           SeasonalDataSet &data, platform::Feedback *feedback,
                           const ReadOptions &options)
{
    data = SeasonalDataSet();
    int previousTreatment = 0;
    std::string lastStation, lastSoil; // of the last data line
    ReadResult result = readSummaryValues(
        path, codes, data, options.reduceDates,
        [&](std::string_view line, const HeaderLayout &h, const std::vector<double> &, int run) {
            data.runs = run + 1;
            lastStation.assign(
                platform::fixed::columns(line, h.stationColumn, h.stationColumn + 7));
            lastSoil.assign(platform::fixed::columns(line, h.soilColumn, h.soilColumn + 9));
            if (h.treatmentColumn == 0)
                return;
            const int number =
                treatmentNumberAt(line, h.treatmentColumn - 3, h.treatmentColumn - 1);
            if (data.treatments.empty() || number != previousTreatment) {
                Treatment t;
                t.number = number;
                t.crop = textAt(line, h.cropColumn, h.cropColumn + 1);
                t.name = textAt(line, h.treatmentNameColumn, h.treatmentNameColumn + 18);
                t.field = fieldText(line, h);
                t.firstRun = run;
                data.treatments.push_back(t);
            }
            ++data.treatments.back().runCount;
            previousTreatment = number;
        },
        feedback);
    if (data.runs > 0) {
        // As textAt gives them: no column, no text.
        if (data.layout.stationColumn >= 1)
            data.lastStation =
                QString::fromLatin1(lastStation.data(), qsizetype(lastStation.size()));
        if (data.layout.soilColumn >= 1)
            data.lastSoil = QString::fromLatin1(lastSoil.data(), qsizetype(lastSoil.size()));
    }
    if (!result.status.ok || result.cancelled)
        return result;
    auto fail = [&](const QString &message) {
        result.status = platform::Status::failure(message, data.fileName);
        return result;
    };
    // A sequence run's summary numbers its runs; read as seasons it would lump the rotation's
    // years into replications of a few treatments.
    if (data.layout.runColumn > 0)
        return fail(sequenceSummaryText(data.fileName));
    if (data.treatments.empty() || data.layout.treatmentColumn == 0)
        return fail(noTreatmentRunsText(data.fileName));
    if (options.equalReplications) {
        for (const Treatment &t : data.treatments)
            if (t.runCount != data.treatments.front().runCount)
                return fail(unequalReplicationsText());
    }
    return result;
}

} // namespace summary
