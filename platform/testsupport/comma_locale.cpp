#include "platform/testsupport/comma_locale.h"

#include "platform/process.h"

#include <QFile>
#include <QStandardPaths>
#include <clocale>
#include <cstdlib>

namespace testsupport
{

namespace
{

// Only the numeric category matters; the character set is plain ASCII.
const char *const Source = "comment_char %\n"
                           "escape_char /\n"
                           "LC_CTYPE\n"
                           "copy \"POSIX\"\n"
                           "END LC_CTYPE\n"
                           "LC_NUMERIC\n"
                           "decimal_point \"<U002C>\"\n"
                           "thousands_sep \"<U002E>\"\n"
                           "grouping 3;3\n"
                           "END LC_NUMERIC\n";

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
{
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = current ? current : "C";
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty() || !m_dir.isValid()) {
        m_reason = "localedef not found";
        return;
    }
    const QString source = m_dir.filePath(QStringLiteral("comma.src"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(Source) < 0) {
        m_reason = "cannot write the locale source";
        return;
    }
    file.close();
    platform::ProgramRun run;
    run.program = localedef;
    run.arguments = {QStringLiteral("-c"),
                     QStringLiteral("-i"),
                     source,
                     QStringLiteral("-f"),
                     QStringLiteral("ANSI_X3.4-1968"),
                     m_dir.filePath(QStringLiteral("xx_COMMA"))};
    run.timeoutMs = 60000;
    const platform::RunResult make = platform::runProgram(run);
    m_hadLocpath = qEnvironmentVariableIsSet("LOCPATH");
    m_oldLocpath = qgetenv("LOCPATH");
    qputenv("LOCPATH", m_dir.path().toLocal8Bit());
    if (!std::setlocale(LC_NUMERIC, "xx_COMMA") || std::localeconv()->decimal_point[0] != ',') {
        m_reason =
            "the comma locale could not be made: " +
            (make.error + QLatin1Char(' ') + QString::fromLocal8Bit(make.output)).toStdString();
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        return;
    }
    m_active = true;
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
    if (m_hadLocpath)
        qputenv("LOCPATH", m_oldLocpath);
    else
        qunsetenv("LOCPATH");
}

} // namespace testsupport
