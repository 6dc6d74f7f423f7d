/*
 * Fills the suite's version record from two macros, each with a default here that gives way to a
 * definition made before this point.
 */
#include "tool_common/core/main_form_services.h"

#ifndef KAVEL_FILE_VERSION
// QStringLiteral accepts only a string literal, so a definition passed by the build must include
// the quotes.
#define KAVEL_FILE_VERSION "4.5.0.2"
#endif
#ifndef KAVEL_PRODUCT_VERSION
#define KAVEL_PRODUCT_VERSION "4.5"
#endif

namespace toolcommon
{

QString suiteVersion()
{
    return QStringLiteral(KAVEL_FILE_VERSION);
}

VersionInfo programVersionInfo(const QString &programName, const QString &description)
{
    VersionInfo info;
    info.CompanyName = QStringLiteral("MIRTA");
    info.FileDescription = description;
    info.FileVersion = QStringLiteral(KAVEL_FILE_VERSION);
    info.InternalName = programName;
    info.LegalCopyright = QStringLiteral("Copyright (C) MIRTA consortium");
    info.OriginalFilename = programName;
    info.ProductName = QStringLiteral("KAVEL");
    info.ProductVersion = QStringLiteral(KAVEL_PRODUCT_VERSION);
    return info;
}

} // namespace toolcommon
