#pragma once
// What every program does first, the console programs included: its names and the one locale
// rule. The desktop programs go on through toolcommon::ProgramStart, which does this too.
#include <QString>

namespace platform
{

// Names the application (the title of its messages, the agent of its transfers) and the
// organisation, and applies the locale rule: the user's regional settings are left as they
// are, and numbers in files are read and written with "." by the suite's own routines whatever
// the locale. The C library's number form, which a Qt application takes from the environment,
// is set back to ".", so that a printf- or strtod-style call in the program or a library it
// uses never writes or reads a decimal comma.
void startProgram(const QString &applicationName);

// The locale rule alone.
void applyLocaleRule();

} // namespace platform
