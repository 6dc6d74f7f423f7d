#pragma once
#include <QString>

namespace platform
{

// The suite folder: KAVEL45_HOME when set; else the nearest folder from programDir upwards
// holding KAVELPRO.v45 (any case); else ~/KAVEL45. programDir defaults to the running
// program's folder.
QString suiteFolder(const QString &programDir = {});

// A path kept in the settings beside the suite folder it was kept for (storedSuite): one inside
// that folder names the same place in suite, the folder the program started in, so that two
// suite folders under one user each keep their own files. Any other path stays as it is.
QString pathForSuite(const QString &path, const QString &storedSuite, const QString &suite);

// The suite folder a kept path lies in, for a program that keeps no suite folder beside its
// paths: the nearest existing folder from the path upwards that holds KAVELPRO.v45 (any case);
// empty when there is none.
QString suiteFolderOf(const QString &path);

// The folder that holds the suite folder; stored drive letters map onto it.
QString driveRoot(const QString &suite = {});

// The running program's own folder (its "program folder").
QString programFolder();

// Where a program keeps its temporary databases and work files: `preferred` (its program folder)
// when it can be written; else a folder of the program (`programName`) in the user's own data
// place, made when needed (under the test runner, one in the temporary folder). Empty when
// neither can be written.
QString workFolder(const QString &preferred, const QString &programName);
// The user's own place of that program, which workFolder falls back on; not made here.
QString userWorkFolder(const QString &programName);
// Whether a file can be made in folder (made and removed again): false for a read-only mount
// or a folder the user may not write, whatever its modes say.
bool folderIsWritable(const QString &folder);

// The name of the suite profile file.
inline QString profileFileName()
{
    return QStringLiteral("KAVELPRO.v45");
}

} // namespace platform
