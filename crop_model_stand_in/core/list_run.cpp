/*
 * Builds the rows of a batch from a run file of number pairs. readListRun first loads EXP.LST into
 * a map from list number to experiment file name, then resolves each non-blank line of the run
 * file through that map. The list is read leniently and the run file strictly: a list line of
 * another form is passed over, while such a run line ends the read with a failure that names the
 * line.
 */
#include "crop_model_stand_in/core/list_run.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace standin
{

using namespace platform::fixed;

bool isListRunFile(const QString &name)
{
    return name.endsWith(QLatin1String(".run"), Qt::CaseInsensitive);
}

platform::Status readListRun(const QString &path, BatchFile &batch)
{
    // Clears what an earlier read left. After a failure further down, batch can still hold the
    // rows that came before the bad line, so the status must be checked before the rows are used.
    batch = BatchFile{};
    batch.path = path;
    const QString folder = QFileInfo(path).absolutePath();
    const QString listPath = platform::findFileCaseInsensitive(folder, QStringLiteral("EXP.LST"));
    if (listPath.isEmpty())
        return platform::Status::failure(
            QStringLiteral("EXP.LST, which names the experiments of the run file, was not found."),
            QDir(folder).filePath(QStringLiteral("EXP.LST")));

    // " 1 ABCD0801 MZX NAME": number, file name, extension.
    std::vector<std::string> listLines;
    if (platform::Status st = platform::readTextLines(listPath, listLines); !st)
        return st;
    std::map<int, std::string> experiments;
    for (const std::string &line : listLines) {
        const std::string head = trimmed(line);
        if (head.empty() || head[0] == '*' || head[0] == '@' || head[0] == '!')
            continue;
        const std::vector<std::string> w = words(line);
        int number = 0;
        // The line " 1 ABCD0801 MZX NAME" maps 1 to "ABCD0801.MZX". When a list number occurs
        // twice, emplace keeps the first entry.
        if (w.size() >= 3 && parseInt(w[0], number))
            experiments.emplace(number, w[1] + "." + w[2]);
    }

    std::vector<std::string> lines;
    if (platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::vector<std::string> w = words(lines[i]);
        if (w.empty())
            continue;
        int number = 0, treatment = 0;
        if (w.size() != 2 || !parseInt(w[0], number) || !parseInt(w[1], treatment))
            return platform::Status::failure(
                QStringLiteral("Expected a list number and a treatment number."), path, lineNo);
        const auto found = experiments.find(number);
        if (found == experiments.end())
            return platform::Status::failure(
                QStringLiteral("List number %1 is not in %2.").arg(number).arg(listPath), path,
                lineNo);
        // Only the lower bound is tested, because the experiment itself is not opened here.
        if (treatment < 1)
            return platform::Status::failure(
                QStringLiteral("Treatment number %1 is not valid; treatments count from 1.")
                    .arg(treatment),
                path, lineNo);
        BatchRow row;
        row.experiment = found->second;
        row.trtno = treatment;
        row.rp = 1;
        row.line = lineNo;
        batch.rows.push_back(row);
    }
    if (batch.rows.empty())
        return platform::Status::failure(QStringLiteral("The run file names no treatment."), path);
    return platform::Status::success();
}

} // namespace standin
