#pragma once
// Reads a text file line by line without holding it whole: a line ends at CR, LF or CR LF.
// visit gets each line's bytes and returns false to stop early, so a long file is not read past
// the line a caller looks for (a weather file's title, a code in a code table).
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform
{

Status forEachLine(const QString &path, const std::function<bool(const QByteArray &)> &visit);

} // namespace platform
