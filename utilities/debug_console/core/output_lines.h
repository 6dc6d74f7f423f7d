#pragma once
// Turns a program's standard output, as it arrives, into list lines: a line feed (alone or
// after a carriage return) starts a new line, a carriage return alone overwrites the last line
// (progress counters), and a line longer than 256 characters wraps onto the next list line.
#include <QByteArray>
#include <QString>
#include <functional>

namespace munteo
{

class OutputLines
{
public:
    static constexpr int MaxLine = 256;
    // replaceLast: the line overwrites the list's last line instead of adding one.
    using Sink = std::function<void(const QString &line, bool replaceLast)>;
    explicit OutputLines(Sink sink) : m_sink(std::move(sink)) {}
    void feed(const QByteArray &bytes);
    // The run ended: the last line is finished (an empty one after a final line end).
    void finish();

private:
    void flush();
    Sink m_sink;
    QByteArray m_line;
    bool m_newLine = true;
    bool m_afterCarriageReturn = false;
    bool m_cut = false; // the last line was cut at MaxLine
};

} // namespace munteo
