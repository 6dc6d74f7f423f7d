#include "utilities/debug_console/core/output_lines.h"

namespace munteo
{

void OutputLines::flush()
{
    m_sink(QString::fromLocal8Bit(m_line), !m_newLine);
    m_newLine = false;
    m_line.clear();
}

void OutputLines::feed(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // A line end right after a long line was cut belongs to that line: no empty line.
        const bool endsCutLine = m_cut && m_line.isEmpty();
        if (c == '\n') {
            // Programs here end lines with a line feed alone; after a carriage return it only
            // says that the next line is a new one.
            if (!m_afterCarriageReturn && !endsCutLine)
                flush();
            m_newLine = true;
            m_afterCarriageReturn = false;
            m_cut = false;
        } else if (c == '\r') {
            if (!endsCutLine)
                flush();
            m_afterCarriageReturn = true;
            m_cut = false;
        } else {
            m_afterCarriageReturn = false;
            m_cut = false;
            m_line.append(c);
            if (m_line.size() >= MaxLine) {
                // A long line wraps: its rest goes on a new list line instead of overwriting it.
                m_newLine = true;
                flush();
                m_newLine = true;
                m_cut = true;
            }
        }
    }
}

void OutputLines::finish()
{
    flush();
}

} // namespace munteo
