#pragma once
// Messages of the experiment-file reader. The reader never opens a window: it hands each
// message as a notice to a sink, which the main window turns into a message box and tests
// record.
#include "platform/notice.h"

#include <QString>

namespace exptables
{

// The warning of a read whose simulation controls fell back to their defaults (the text of
// the main window's hidden warning label).
inline constexpr const char *kSimControlErrorText =
    "There is an error in Simulation Control section. Simulation Control will be changed to "
    "default.";

// What the Open command shows after a read that set ReadState::EnvNegativeValueFlag (it clears
// the flag first; Save and Save As neither test nor clear it).
inline platform::Notice envNegativeValueMessage()
{
    return platform::Notice::critical(
        QStringLiteral("Negative value was encounted on import of Environmental Modification "
                       "data. \n\rPlease enter correct values."),
        QStringLiteral("Error"));
}

} // namespace exptables
