/*
 * Reads a file in blocks and hands each line, without its end, to a callback; CR, LF and CR LF
 * each end one line. The unfinished line and the note of a CR just seen outlive a block, so either
 * may be split between two reads.
 */
#include "platform/each_line.h"

#include <QFile>

namespace platform
{

Status forEachLine(const QString &path, const std::function<bool(const QByteArray &)> &visit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot read the file: ") + file.errorString(), path);
    QByteArray pending;
    bool lastWasCr = false;
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return Status::failure(QStringLiteral("Cannot read the file: ") + file.errorString(),
                                   path);
        if (n == 0)
            break;
        for (qint64 i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n' && lastWasCr) {
                lastWasCr = false;
                continue;
            }
            lastWasCr = c == '\r';
            if (c == '\r' || c == '\n') {
                // Stopping early is the visitor's choice and counts as success.
                if (!visit(pending))
                    return Status::success();
                pending.clear();
            } else {
                pending.append(c);
            }
        }
    }
    if (!pending.isEmpty())
        visit(pending);
    return Status::success();
}

} // namespace platform
