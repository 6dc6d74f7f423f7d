// The model's output list Output.lst, which the quick-experiment program reads to offer the
// files of a run: every entry is one file name of at most 15 characters, never a list head, and
// a list names no more files than it has lines.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"
#include "quick_experiment/core/simulation/simulation.h"

KAVEL_FUZZ_TARGET(output_list)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList entries = halvo::simulation::readOutputList(bytes);
    if (static_cast<size_t>(entries.size()) > platform::splitLines(bytes).size())
        kavelfuzz::fail("more output files listed than the list has lines");
    for (const QString &e : entries)
        if (e.isEmpty() || e.size() > 15 || e.contains(QLatin1Char(' ')) ||
            e.startsWith(QLatin1String("@FILENAME")))
            kavelfuzz::fail("an output list entry that is no file name: " + e.toStdString());
    return 0;
}
