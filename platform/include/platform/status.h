#pragma once
// Outcome of reading or writing a file: ok, or what went wrong where.
#include <QString>

namespace platform
{

struct Status {
    bool ok = true;
    QString file;    // the file concerned, native path
    int line = 0;    // 1-based line, 0 when not tied to a line
    int column = 0;  // 1-based column, 0 when not tied to a column
    QString message; // what was expected or what failed

    static Status success() { return {}; }
    static Status failure(const QString &message, const QString &file = {}, int line = 0,
                          int column = 0)
    {
        return Status{false, file, line, column, message};
    }
    explicit operator bool() const { return ok; }
    // "file, line N, column C: message" with the parts that are known.
    QString describe() const;
};

} // namespace platform
