/*
 * Names the program to Qt and fixes the C library's number format.
 */
#include "platform/program_start.h"

#include <QCoreApplication>
#include <clocale>

namespace platform
{

void applyLocaleRule()
{
    // Undone if QCoreApplication is constructed later, since on Unix that loads the user's locale.
    std::setlocale(LC_NUMERIC, "C");
}

void startProgram(const QString &applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setOrganizationName(QStringLiteral("MIRTA"));
    applyLocaleRule();
}

} // namespace platform
