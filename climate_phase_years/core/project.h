#pragma once
// Projects: every sub-folder of the program folder, each with a project file of its own name
// and the extension ".ini" whose section "INI" names the year lists and the automatic files.
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace olbrek
{

// The text a field gets for a key the project file lacks.
inline QString missingValueText()
{
    return QStringLiteral("Missing Value");
}

struct ProjectFields {
    QString Cold, Nuetral, Warm, AutoSep, AutoInt;
};

// Full paths of the sub-folders of programFolder, by name.
QStringList listProjects(const QString &programFolder);
// The project file of a project folder: the folder's last name with its extension (after the
// last dot) replaced by ".ini", found ignoring case.
QString projectFileName(const QString &projectFolder);
// Reads the five keys of section "INI" (names and section ignoring case; a value in quotes
// loses them). A stored Windows path is mapped onto driveRoot; an absent key gives
// missingValueText(). Backslashes are kept as written: they are no escapes.
platform::Status readProjectFile(const QString &path, const QString &driveRoot,
                                 ProjectFields &fields);
// The same on the lines of a project file already read.
void readProjectLines(const std::vector<std::string> &lines, const QString &driveRoot,
                      ProjectFields &fields);

// The fields' start texts, as stored paths ("C:\KAVEL45\Tools\Olbrek\...") mapped onto
// driveRoot.
ProjectFields startTexts(const QString &driveRoot);

} // namespace olbrek
