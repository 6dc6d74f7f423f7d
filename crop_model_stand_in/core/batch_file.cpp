/*
 * Reads a batch file into a crop name and a list of treatment rows. The path overload loads the
 * text and hands its lines to the line overload, which does all the parsing in one pass. A flag
 * set by the @FILEX header decides whether an ordinary line counts as a row, and the first bad row
 * ends the pass with a failure that carries its line number.
 */
#include "crop_model_stand_in/core/batch_file.h"

#include "platform/fixed_format.h"

#include "platform/text_io.h"

namespace standin
{

using namespace platform::fixed;

platform::Status readBatchFile(const QString &path, BatchFile &batch)
{
    // Reset before the read, so a file that can't be read leaves no rows of an earlier batch, only
    // the path.
    batch = BatchFile{};
    batch.path = path;
    std::vector<std::string> lines;
    if (platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    return readBatchLines(path, lines, batch);
}

platform::Status readBatchLines(const QString &path, const std::vector<std::string> &lines,
                                BatchFile &batch)
{
    batch = BatchFile{};
    batch.path = path;
    // Stays set once the header is met; later $BATCH, comment and other @ lines are passed over
    // without ending the rows.
    bool inRows = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        // The line without trailing blanks, and the start of it that tells what kind of line it
        // is: read in place, as most lines are passed over.
        const std::string_view line = platform::rightTrimmedView(lines[i]);
        const size_t first = line.find_first_not_of(" \t\r\n");
        // Six characters are enough to hold $BATCH or @FILEX whole, and upper case lets either be
        // written in any case.
        const std::string head =
            upper(first == std::string_view::npos ? std::string_view() : line.substr(first, 6));
        if (head.rfind("$BATCH", 0) == 0) {
            const auto open = line.find('(');
            const auto close = line.find(')', open == std::string::npos ? 0 : open);
            // "$BATCH(MAIZE)" gives MAIZE; without both brackets the crop stays as it was.
            if (open != std::string::npos && close != std::string::npos)
                batch.crop = trimmed(line.substr(open + 1, close - open - 1));
            continue;
        }
        if (head.empty() || head[0] == '!' || head[0] == '*')
            continue;
        if (head.rfind("@FILEX", 0) == 0) {
            inRows = true;
            continue;
        }
        // Must follow the @FILEX test, which would otherwise never be reached.
        if (head[0] == '@' || !inRows)
            continue;
        // The name fills 92 columns, but a longer one is written whole and pushes the numbers
        // right; taking the five numbers from the end works for both and keeps blanks in names.
        std::vector<std::string> w = words(line);
        // One word at least for the name, and five numbers.
        if (w.size() < 6)
            return platform::Status::failure(
                QStringLiteral("Expected an experiment file name followed by TRTNO, RP, SQ, OP "
                               "and CO."),
                path, lineNo);
        int values[5];
        for (int k = 0; k < 5; ++k) {
            const std::string &text = w[w.size() - 5 + static_cast<size_t>(k)];
            if (!parseInt(text, values[k]))
                return platform::Status::failure(
                    QStringLiteral("\"%1\" is not a whole number (TRTNO, RP, SQ, OP and CO are "
                                   "expected after the experiment file name).")
                        .arg(QString::fromLatin1(text.c_str())),
                    path, lineNo);
        }
        std::string name(line);
        size_t cut = name.size();
        // Each round steps left over one number to the blank before it. For "A B.MZX 1 1 0 0 0"
        // cut goes 17, 15, 13, 11, 9, 7, leaving "A B.MZX".
        for (int k = 0; k < 5; ++k) {
            cut = name.find_last_not_of(' ', cut - 1);
            cut = name.find_last_of(' ', cut);
        }
        BatchRow row;
        row.experiment = trimmed(name.substr(0, cut));
        row.trtno = values[0];
        row.rp = values[1];
        row.sq = values[2];
        row.op = values[3];
        row.co = values[4];
        row.line = lineNo;
        // Rows stored before a failure remain in batch, so callers must check the status.
        if (row.trtno < 1)
            return platform::Status::failure(
                QStringLiteral("Treatment number %1 is not valid; treatments count from 1.")
                    .arg(row.trtno),
                path, lineNo);
        batch.rows.push_back(row);
    }
    // Tested before the empty list, since a missing header also leaves no rows and is the more
    // exact reason.
    if (!inRows)
        return platform::Status::failure(
            QStringLiteral("The header line \"@FILEX\" is missing, so no treatment can be read."),
            path);
    if (batch.rows.empty())
        return platform::Status::failure(QStringLiteral("The batch file names no treatment."),
                                         path);
    return platform::Status::success();
}

} // namespace standin
