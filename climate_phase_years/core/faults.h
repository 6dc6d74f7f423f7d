#pragma once
// The program's error codes and texts. A fault carries its code and a notice whose text is the
// code's message and whose place names the file and line.
#include "platform/notice.h"

namespace olbrek
{

enum ErrorCode {
    RR_DaysAreNotContinuous = -1,
    ERR_YearsAreNotContinuous = -2,
    ERR_ReadFromFile = -3,
    ERR_WriteToFile = -4,
    ERR_CloseFile = -5,
    ERR_StringToIntConvert = -10,
    ERR_StringToDoubleConvert = -11,
    TERR_Parameters = -50,
};

// "ERR_ReadFromFile." and the others; empty for a code without a text.
QString errorText(int code);

struct Fault {
    int code = 0;
    platform::Notice notice;
};

// An information notice with the code's text, naming the file (and line, when known); detail
// says what went wrong there.
Fault makeFault(int code, const QString &file, int line = 0, const QString &detail = {});

} // namespace olbrek
