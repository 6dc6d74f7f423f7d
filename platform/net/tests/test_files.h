#pragma once
// The files the transfer tests serve and receive.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace nettest
{

// A file's bytes, or "<missing>" so that a comparison shows the file was not there.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace nettest
