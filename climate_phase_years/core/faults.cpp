/*
 * Turns an error code into its fixed message and packs it with the file, line and detail into the
 * fault that the readers return or report.
 */
#include "climate_phase_years/core/faults.h"

namespace olbrek
{

QString errorText(int code)
{
    switch (code) {
    case RR_DaysAreNotContinuous:
        return QStringLiteral("RR_DaysAreNotContinuous.");
    case ERR_YearsAreNotContinuous:
        return QStringLiteral("ERR_YearsAreNotContinuous.");
    case ERR_ReadFromFile:
        return QStringLiteral("ERR_ReadFromFile.");
    case ERR_WriteToFile:
        return QStringLiteral("ERR_WriteToFile.");
    case ERR_CloseFile:
        return QStringLiteral("ERR_CloseFile.");
    case ERR_StringToIntConvert:
        return QStringLiteral("ERR_StringToIntConvert.");
    case ERR_StringToDoubleConvert:
        return QStringLiteral("ERR_StringToDoubleConvert.");
    case TERR_Parameters:
        return QStringLiteral("TERR_Parameters.");
    // Codes run with gaps, so -6, or the 0 of a default Fault, ends here and makeFault's notice
    // has no text.
    default:
        return {};
    }
}

Fault makeFault(int code, const QString &file, int line, const QString &detail)
{
    Fault f;
    f.code = code;
    f.notice = platform::Notice::info(errorText(code), QStringLiteral("Olbrek"));
    // Replaces the whole place, so callers set where.column only afterwards.
    f.notice.where = platform::Status::failure(detail, file, line);
    return f;
}

} // namespace olbrek
