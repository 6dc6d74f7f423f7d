#pragma once
// "Save Genotype": the estimated coefficients appended as a new cultivar to the maize cultivar
// file MZSIM045.CUL of the profile's genotype folder, in the cultivar file's own layout with the
// ecotype "IB0001".
#include "platform/status.h"
#include <QString>
#include <QStringList>

namespace calibration::nearest
{

inline QString estimatedCultivarFileName()
{
    return QStringLiteral("MZSIM045.CUL");
}
inline QString estimatedEcotype()
{
    return QStringLiteral("IB0001");
}

// The identifier must have 1 to 6 letters or digits, the name 1 to 15 characters (no control
// characters). Returns the message to show, empty when both are fine.
QString checkCultivarEntry(const QString &id, const QString &name);

enum class SaveOutcome { Saved, Duplicate, Refused };
// Appends the cultivar unless a cultivar line of the file already has this identifier or name
// (compared ignoring case and surrounding blanks); the file is then left untouched. Refused with a
// message for a missing file, a bad entry, missing coefficients or a write failure.
SaveOutcome saveEstimatedCultivar(const QString &cultivarFile, const QString &id,
                                  const QString &name, const QStringList &coefficients,
                                  platform::Status &status);

inline QString duplicateText()
{
    return QStringLiteral("The cultivar already exist");
}

} // namespace calibration::nearest
