#pragma once
// Small helpers shared by the shell's core and window tests.
#include "platform/notice.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for Qt strings.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest
{

// Writes a file whole, its folder made first; false when it cannot be written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records what the core said; answers questions from a script (Yes when it runs out).
class RecordingMessages : public platform::NoticeSink
{
public:
    QStringList informations, warnings, questions, logLines;
    QList<bool> answers;
    void notify(const platform::Notice &n) override
    {
        (n.severity == platform::Severity::Information ? informations : warnings) << n.text;
    }
    bool ask(const platform::Notice &n) override
    {
        questions << n.text;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void log(const QString &text) override { logLines << text; }
};

} // namespace shelltest
