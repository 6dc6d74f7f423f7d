// The stand-in's list form of a batch run: the run file, and after a line "=EXP.LST=" the
// experiment list it names (a fixed list when the input has none). A run file that reads gives
// rows that each name a line of the run file and an experiment file of the list; a
// refused one names the run file or the list, and a line of the run file when one is at fault.
#include "crop_model_stand_in/core/list_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>

KAVEL_FUZZ_TARGET(standin_list_run)
{
    const std::string input = kavelfuzz::text(data, size);
    const std::string marker = "=EXP.LST=\n";
    const size_t split = input.find(marker);
    const std::string run = split == std::string::npos ? input : input.substr(0, split);
    const std::string list = split == std::string::npos
                                 ? std::string("*EXP.LST\r\n 1 DEMO2601 MZX DEMO\r\n"
                                               " 2 DEMO2602 MZX SECOND\r\n")
                                 : input.substr(split + marker.size());
    const QString folder = kavelfuzz::scratchFolder();
    const QString listPath = kavelfuzz::writeInput(
        "EXP.LST", reinterpret_cast<const uint8_t *>(list.data()), list.size());
    const QString path = kavelfuzz::writeInput(
        "FUZZ.run", reinterpret_cast<const uint8_t *>(run.data()), run.size());
    const size_t runLines = platform::splitLines(QByteArray::fromStdString(run)).size();

    standin::BatchFile batch;
    const platform::Status st = standin::readListRun(path, batch);
    if (!st) {
        if (st.file != path && st.file != listPath)
            kavelfuzz::fail("a refused run names neither the run file nor its list");
        if (st.file == path && st.line != 0 && (st.line < 1 || size_t(st.line) > runLines))
            kavelfuzz::fail("a refused run names a line outside the run file");
        return 0;
    }
    if (batch.rows.empty())
        kavelfuzz::fail("a run that reads names no treatment");
    int previous = 0;
    for (const standin::BatchRow &row : batch.rows) {
        if (row.line <= previous || size_t(row.line) > runLines)
            kavelfuzz::fail("a row that names no line of its own");
        previous = row.line;
        if (row.trtno < 1)
            kavelfuzz::fail("a row with no treatment");
        // "<file name>.<extension>" from the list's second and third words.
        if (row.experiment.size() < 3 || row.experiment.find('.') == std::string::npos ||
            row.experiment.find_first_of(" \t") != std::string::npos)
            kavelfuzz::fail("an experiment name not made of the list's words: " + row.experiment);
    }
    return 0;
}
