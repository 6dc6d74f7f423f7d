#include "shell/ui/app_log.h"

#include <QDateTime>
#include <QLocale>

namespace shell
{

void AppLog::open(const QString &path)
{
    if (m_file.isOpen())
        m_file.close();
    m_count = 0;
    m_file.setFileName(path);
    // A log that cannot be written only costs the log, never the start.
    (void)m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void AppLog::line(const QString &text)
{
    if (!m_file.isOpen())
        return;
    ++m_count;
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_file.write(QStringLiteral("%1 %2 %3\r\n").arg(m_count, 5).arg(stamp, text).toLocal8Bit());
    m_file.flush();
}

} // namespace shell
