/*
 * Maps the outcome of starting a program or opening a document to a result code, and a code to its
 * message. startResultCode and openResultCode learn only whether the start worked, so they look at
 * the file system afterwards to choose a reason, which HandleErrorText can then put into words.
 */
#include "tool_common/core/handle_error.h"

#include <QDir>
#include <QFileInfo>

namespace toolcommon
{

QString HandleErrorText(quint32 code)
{
    switch (code) {
    case OutOfResources:
        return QStringLiteral("The operating system is out of memory or resources.");
    case FileNotFound:
        return QStringLiteral("The specified file was not found.");
    case PathNotFound:
        return QStringLiteral("The specified path was not found.");
    case AccessDenied:
        return QStringLiteral("The operating system denied access to the specified file.");
    case OutOfMemory:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case InvalidExecutable:
        return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case SharingViolation:
        return QStringLiteral("A sharing violation occurred.");
    case AssociationIncomplete:
        return QStringLiteral("The filename association is incomplete or invalid.");
    case DdeTimeout:
        return QStringLiteral(
            "The DDE transaction could not be completed because the request timed out.");
    case DdeFailed:
        return QStringLiteral("The DDE transaction failed.");
    case DdeBusy:
        return QStringLiteral("The DDE transaction could not be completed because other DDE "
                              "transactions were being processed.");
    case NoAssociation:
        return QStringLiteral(
            "There is no application associated with the given filename extension.");
    case LibraryNotFound:
        return QStringLiteral("The specified dynamic-link library was not found.");
    // Covers StartedOk as well as numbers the enum does not name, such as 1.
    default:
        return {};
    }
}

quint32 startResultCode(const platform::LaunchResult &result, const QString &program)
{
    if (result.started)
        return StartedOk;
    const QFileInfo info(program);
    // A bare program name is looked up on PATH by the launcher; not starting means not found.
    if (!program.contains(QLatin1Char('/')))
        return FileNotFound;
    // The folder is tested first, because a file in a missing folder is missing too and would
    // otherwise be reported as FileNotFound.
    if (!info.absoluteDir().exists())
        return PathNotFound;
    if (!info.exists())
        return FileNotFound;
    // Has to come before the permission test, since folders often carry the execute permission and
    // would pass it.
    if (info.isDir())
        return InvalidExecutable;
    if (!info.isExecutable())
        return AccessDenied;
    // The file exists and may be executed, so no cause is left that the file system could show.
    return OutOfResources;
}

quint32 openResultCode(bool opened, const QString &document)
{
    if (opened)
        return StartedOk;
    // Links name no local file, so without this exception a failed web or mail link would be
    // reported as FileNotFound.
    const bool link = document.contains(QLatin1String("://")) ||
                      document.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    if (!link && !QFileInfo::exists(document))
        return FileNotFound;
    return NoAssociation;
}

} // namespace toolcommon
