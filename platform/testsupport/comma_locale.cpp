/*
 * Builds a small locale whose decimal point is a comma and switches the process's LC_NUMERIC to it
 * while a CommaDecimalLocale lives. makeCommaLocale writes a locale source and runs localedef on
 * it; the constructor then points LOCPATH at the result and loads it, recording a reason when a
 * step fails. Locale and environment belong to the whole process, so other threads see the change
 * too.
 */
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

bool makeCommaLocale(const QString &folder, const QString &name, std::string &reason)
{
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty()) {
        reason = "localedef not found";
        return false;
    }
    const QString source = folder + QStringLiteral("/comma.src");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(Source) < 0) {
        reason = "cannot write the locale source";
        return false;
    }
    // Closing flushes the source to disk before localedef, a separate process, reads it.
    file.close();
    platform::ProgramRun run;
    run.program = localedef;
    // With -c localedef writes its output even when it has warnings to give.
    run.arguments = {QStringLiteral("-c"),
                     QStringLiteral("-i"),
                     source,
                     QStringLiteral("-f"),
                     QStringLiteral("ANSI_X3.4-1968"),
                     folder + QLatin1Char('/') + name};
    run.timeoutMs = 60000;
    const platform::RunResult make = platform::runProgram(run);
    // The locale is made when its numeric part is there, whatever localedef warned about.
    if (!QFile::exists(folder + QLatin1Char('/') + name + QStringLiteral("/LC_NUMERIC"))) {
        reason =
            "the comma locale could not be made: " +
            (make.error + QLatin1Char(' ') + QString::fromLocal8Bit(make.output)).toStdString();
        return false;
    }
    return true;
}

CommaDecimalLocale::CommaDecimalLocale()
{
    // A null name only queries. The returned text may be overwritten by a later setlocale call, so
    // it is copied.
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = current ? current : "C";
    if (!m_dir.isValid()) {
        m_reason = "no temporary folder";
        return;
    }
    std::string why;
    const bool made = makeCommaLocale(m_dir.path(), QStringLiteral("xx_COMMA"), why);
    // qgetenv gives an empty array both for an unset and for an empty variable; the flag tells the
    // two apart when the destructor puts LOCPATH back.
    m_hadLocpath = qEnvironmentVariableIsSet("LOCPATH");
    m_oldLocpath = qgetenv("LOCPATH");
    // This must come before setlocale, which looks for the locale's files in the LOCPATH folder.
    qputenv("LOCPATH", m_dir.path().toLocal8Bit());
    if (!made || !std::setlocale(LC_NUMERIC, "xx_COMMA") ||
        std::localeconv()->decimal_point[0] != ',') {
        m_reason = made ? std::string("the comma locale does not load") : why;
        // The load may have succeeded without giving a comma, so the earlier locale is set again
        // here.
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
