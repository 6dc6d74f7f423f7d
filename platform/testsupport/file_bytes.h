#pragma once
// A file's bytes as a test compares them; an unreadable file reads as empty.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport
{

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testsupport
