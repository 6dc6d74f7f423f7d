/*
 * Rewrites an observed-data file so that its rows follow the treatments of a varied experiment.
 * copyObserved reads the source, passes its lines through renumberObserved and writes the result;
 * nothing is written unless every data line's number could be read. renumberObserved works on
 * lines alone and knows no file, so copyObserved adds the path to its failures.
 */
#include "sensitivity_analysis/core/observed_copies.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace castiv
{

namespace
{

// Only the first character decides, so a row starting with the blanks of a right-aligned number
// counts as data.
bool isData(const std::string &line)
{
    const std::string t = platform::rightTrimmed(line);
    return !t.empty() && t[0] != '!' && t[0] != '@' && t[0] != '*' && t[0] != '$';
}

std::string numberField(int n)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < 6 ? 6 - s.size() : 0, ' ') + s;
}

} // namespace

QString observedFilePath(const QString &experimentPath, QChar kind)
{
    if (experimentPath.isEmpty())
        return {};
    const QChar last = experimentPath.back();
    return experimentPath.left(experimentPath.size() - 1) +
           (last.isLower() ? kind.toLower() : kind.toUpper());
}

RenumberedLines renumberObserved(const std::vector<std::string> &lines,
                                 const std::vector<int> &newTreatments)
{
    RenumberedLines out;
    size_t i = 0;
    while (i < lines.size()) {
        // Any line that is not data, even a blank one, ends the current block, and the next block
        // is grouped afresh.
        if (!isData(lines[i])) {
            out.lines.push_back(lines[i++]);
            continue;
        }
        // One block of data lines: grouped by treatment, then written in the new order.
        std::map<int, std::vector<const std::string *>> byTreatment;
        for (; i < lines.size() && isData(lines[i]); ++i) {
            bool ok = false;
            const int trno = QString::fromLatin1(lines[i].substr(0, 6)).trimmed().toInt(&ok);
            if (!ok) {
                out.status = platform::Status::failure(
                    QStringLiteral("The treatment number is not a whole number."), {},
                    static_cast<int>(i) + 1, 1);
                out.lines.clear();
                return out;
            }
            // Pointers suffice because the input lines stay unchanged for the whole call.
            byTreatment[trno].push_back(&lines[i]);
        }
        // With newTreatments {2, 2} the rows of treatment 2 are written twice, first as 1, then as
        // 2. Source treatments not named there are dropped, and a new treatment whose source has
        // no rows in this block gets none.
        for (size_t n = 0; n < newTreatments.size(); ++n) {
            const auto rows = byTreatment.find(newTreatments[n]);
            if (rows == byTreatment.end())
                continue;
            for (const std::string *row : rows->second)
                out.lines.push_back(numberField(static_cast<int>(n) + 1) +
                                    (row->size() > 6 ? row->substr(6) : std::string()));
        }
    }
    return out;
}

platform::Status copyObserved(const QString &from, const QString &to,
                              const std::vector<int> &newTreatments, bool *written)
{
    // Cleared first, so each early return below leaves it false.
    if (written)
        *written = false;
    if (!QFileInfo::exists(from))
        return {};
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(from, lines); !s)
        return s;
    RenumberedLines r = renumberObserved(lines, newTreatments);
    if (!r.status) {
        r.status.file = QDir::toNativeSeparators(from);
        return r.status;
    }
    if (platform::Status s = platform::writeTextLines(to, r.lines); !s)
        return s;
    if (written)
        *written = true;
    return {};
}

} // namespace castiv
