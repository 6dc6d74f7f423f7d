#pragma once
// The model's command line: model module, run-mode letter, batch file name and optionally the
// control file. The arguments may arrive one by one or all in one text.
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace standin
{

enum class RunMode {
    Batch = 'B',
    Sensitivity = 'E',
    Seasonal = 'N',
    Sequence = 'Q',
    Spatial = 'S'
};

struct CommandLine {
    QString module; // model module named by the profile, e.g. "MZKAV045"
    RunMode mode = RunMode::Batch;
    QString batchFile;   // as given: a name in the working folder or a full path
    QString controlFile; // empty when none was given
    bool moduleDefaulted = false;
};

// The run-mode letters the model accepts, in the order they are documented.
inline constexpr char runModeLetters[] = "BENQS";
char runModeLetter(RunMode mode);
// True for modes whose treatments are run as seasonal or sequence series with a summary output.
bool writesSeriesSummary(RunMode mode);

// args: the program's arguments without the program name.
platform::Status parseCommandLine(const QStringList &args, CommandLine &result);

} // namespace standin
