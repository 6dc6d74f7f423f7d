#pragma once
// How a failed comparison shows Qt's text, list and variant values.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(" | ").toStdString() << ']';
}
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (v.isNull())
        *os << "NULL";
    else
        *os << v.typeName() << ' ' << v.toString().toStdString();
}
QT_END_NAMESPACE
