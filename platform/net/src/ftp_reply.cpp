#include "platform/ftp_reply.h"

namespace platform
{

namespace
{

// The code a line begins with, or -1 when it begins with no three digits.
int codeOf(QStringView line)
{
    if (line.size() < 3)
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = line[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        code = code * 10 + (c.unicode() - '0');
    }
    return code;
}

} // namespace

bool ftpReplyLine(QStringView line, int &openCode, FtpReply &reply)
{
    const int code = codeOf(line);
    const QChar after = line.size() > 3 ? line[3] : QChar();
    if (openCode != 0) {
        // Inside a reply of several lines only its own code and a space end it.
        if (code != openCode || after != QLatin1Char(' '))
            return false;
        openCode = 0;
    } else {
        if (code < 0)
            return false;
        if (after == QLatin1Char('-') && code != 0) {
            openCode = code;
            return false;
        }
        // A line of the code alone is a reply without text.
        if (line.size() > 3 && after != QLatin1Char(' '))
            return false;
    }
    reply.code = code;
    reply.text = line.size() > 4 ? line.mid(4).toString() : QString();
    return true;
}

void FtpReplyReader::take(const char *data, size_t size, const LineHook &each)
{
    m_pending.append(data, static_cast<qsizetype>(size));
    qsizetype start = 0;
    qsizetype end;
    while ((end = m_pending.indexOf('\n', start)) >= 0) {
        qsizetype length = end - start;
        if (length > 0 && m_pending[end - 1] == '\r')
            --length;
        const qsizetype from = start;
        start = end + 1;
        if (length == 0)
            continue;
        const QString line = QString::fromUtf8(m_pending.constData() + from, length);
        const bool ended = ftpReplyLine(line, m_openCode, m_reply);
        each(line, ended ? &m_reply : nullptr);
    }
    m_pending.remove(0, start);
}

void FtpReplyReader::clear()
{
    m_pending.clear();
    m_openCode = 0;
    m_reply = FtpReply();
}

} // namespace platform
