// The stand-in model's readers: experiment file, batch file, cultivar file, daily weather file.
// A damaged file is refused with its line, never a crash.
// The bytes are split into lines once and handed to each reader from memory: reading the file
// itself is the text reader's own job, and the same file read four times per input would cost
// more than the readers do.
#include "crop_model_stand_in/core/batch_file.h"
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/weather.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <QDate>
#include <QDir>

KAVEL_FUZZ_TARGET(standin_files)
{
    using namespace standin;
    // Only named in refusals and taken apart for the experiment's name and kind.
    static const QString path =
        QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZ2601.MZX"));
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    // A refusal names the file, and a line of it when it names one.
    auto check = [&](const platform::Status &st, const char *what) {
        if (!st && (st.file != path || st.line < 0 || size_t(st.line) > lines.size() + 1))
            kavelfuzz::fail(std::string("a refused ") + what + " does not name its file and line");
    };
    Experiment experiment;
    check(readExperimentLines(path, lines, experiment), "experiment file");
    BatchFile batch;
    check(readBatchLines(path, lines, batch), "batch file");
    Cultivar cultivar;
    bool found = false;
    check(readCultivarLines(path, lines, "KV0001", cultivar, found), "cultivar file");
    Weather weather;
    const platform::Status read = weather.readLines(path, lines);
    check(read, "daily weather file");
    if (read)
        (void)weather.day(QDate(2026, 5, 1));
    return 0;
}
