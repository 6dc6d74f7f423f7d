#pragma once
// Short builders for schemas written as data: one letter per column type, so a table's column
// list reads like the table itself.
#include "platform/db/schema.h"

namespace platform::db::shorthand
{

inline Column col(const char *name, ColumnType type, int size = 0)
{
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}
// Text of at most `size` characters (0: the default width).
inline Column T(const char *name, int size = 0)
{
    return col(name, ColumnType::Text, size);
}
inline Column I(const char *name)
{
    return col(name, ColumnType::Integer);
}
inline Column L(const char *name)
{
    return col(name, ColumnType::Long);
}
inline Column S(const char *name)
{
    return col(name, ColumnType::Single);
}
inline Column D(const char *name)
{
    return col(name, ColumnType::Double);
}
inline Column Date(const char *name)
{
    return col(name, ColumnType::Date);
}

// `c` with a validation rule: the text it is stored under, the condition (%1 = the column) and
// the message a refused value gives.
inline Column ruled(Column c, const char *text, const QString &condition, const char *message)
{
    c.rule.text = QString::fromLatin1(text);
    c.rule.condition = condition;
    c.rule.message = QString::fromLatin1(message);
    return c;
}

} // namespace platform::db::shorthand
