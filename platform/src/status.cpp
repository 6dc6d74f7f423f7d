#include "platform/status.h"

namespace platform
{

QString Status::describe() const
{
    if (ok)
        return {};
    QString where = file;
    if (line > 0)
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("line %1").arg(line);
    if (column > 0)
        where += QStringLiteral(", column %1").arg(column);
    return where.isEmpty() ? message : where + QStringLiteral(": ") + message;
}

} // namespace platform
