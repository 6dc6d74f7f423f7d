#pragma once
// Reader of the model batch file: a "$BATCH(crop)" line, "!" lines with the run's settings, the
// "@FILEX" header and one row per treatment: the experiment file's full name, then TRTNO, RP,
// SQ, OP and CO.
#include "platform/status.h"

#include <QString>
#include <string>
#include <vector>

namespace standin
{

struct BatchRow {
    std::string experiment; // the name as written (a native or a stored Windows path)
    int trtno = 0;
    int rp = 0;
    int sq = 0;
    int op = 0;
    int co = 0;
    int line = 0; // line of the batch file, for messages
};

struct BatchFile {
    QString path;
    std::string crop; // the text between "$BATCH(" and ")"
    std::vector<BatchRow> rows;
};

platform::Status readBatchFile(const QString &path, BatchFile &batch);
// The same on the lines of a file already read; path names it.
platform::Status readBatchLines(const QString &path, const std::vector<std::string> &lines,
                                BatchFile &batch);

} // namespace standin
