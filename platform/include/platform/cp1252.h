#pragma once
// File bytes are Windows-1252 text; these turn them into text to show and back.
#include <QByteArray>
#include <QString>

namespace platform
{

QString fromCp1252(const QByteArray &bytes);
QString fromCp1252(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
QByteArray toCp1252(const QString &text);

} // namespace platform
