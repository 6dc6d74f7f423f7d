#pragma once
#include <QString>

namespace platform
{

// The suite folder: KAVEL45_HOME when set; else the nearest folder from programDir upwards
// holding KAVELPRO.v45 (any case); else ~/KAVEL45. programDir defaults to the running
// program's folder.
QString suiteFolder(const QString &programDir = {});

// The folder that holds the suite folder; stored drive letters map onto it.
QString driveRoot(const QString &suite = {});

// The running program's own folder (its "program folder").
QString programFolder();

// The name of the suite profile file.
inline QString profileFileName()
{
    return QStringLiteral("KAVELPRO.v45");
}

} // namespace platform
