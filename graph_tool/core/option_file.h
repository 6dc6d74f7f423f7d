#pragma once
// Option.txt in the program folder: the plot options (line 1, eight numbers in print zones of
// 14 columns) and the folders (line 2, "@1", "@data" or "@data,output").
#include "graph_tool/core/program_state.h"
#include "platform/notice.h"

#include <QByteArray>
#include <QString>

namespace penvik
{

inline constexpr const char *OptionFileName = "Option.txt";

// The options dialog's defaults: observed data 1, statistics 1, date axis 1, time series 1,
// lines 1, simulated vs observed 0, gridlines 0, marker size 1.
void setDefaultOptions(ProgramState &state);

enum class OptionRead { Ok, Missing, Failed };

// LoadOptionFile (withFolders true) or ReloadOptionValues (false). Out-of-range values take
// their default and a missing folder line counts as none, each with a notice. "@1" makes the
// suite folder the data folder when it holds DATA.CDE.
OptionRead readOptionFile(ProgramState &state, const QString &suiteFolder, bool withFolders,
                          platform::NoticeSink &notices);
// The message for a missing option file; the program then ends.
QString missingOptionFileMessage(const ProgramState &state);

// The two lines of the file from the saved copies, CRLF-ended.
QByteArray optionFileBytes(const ProgramState &state, bool defaultsChosen);
// SaveOptionFile: written atomically.
platform::Status SaveOptionFile(const ProgramState &state, bool defaultsChosen);

// A number as the option line writes it: sign position, digits, trailing blank (" 1 ", " .5 ").
QString optionNumber(double value);

} // namespace penvik
