#include "shell/core/suite_profile.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "tool_common/core/profile_lookup.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cctype>

namespace shell
{

namespace
{

std::string upperAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

QString stripTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}

// A value given natively (as the settings dialog may hold it) in the profile's own form.
QString toStoredForm(const QString &value, const QString &driveRoot)
{
    const QString trimmed = value.trimmed();
    if (trimmed.startsWith(QLatin1Char('/')))
        return storedPath(trimmed, driveRoot);
    return value;
}

// A native path that the profile's drive form cannot express (a folder outside the folder that
// stands for the drive) is written as it is: "C: \" + that path would name another folder.
bool isNativeOutsideDrive(const QString &value)
{
    return value.trimmed().startsWith(QLatin1Char('/'));
}

QString driveOf(const QString &path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') ? path.left(2) : QString();
}

// Path after the drive, without the leading "\".
QString relativeToDrive(const QString &path)
{
    QString rest = path.mid(driveOf(path).size());
    if (rest.startsWith(QLatin1Char('\\')))
        rest.remove(0, 1);
    return rest;
}

} // namespace

QString SuiteProfile::driveRoot() const
{
    if (!DriveRoot.isEmpty())
        return DriveRoot;
    return QFileInfo(QFileInfo(ProfilePath).absolutePath()).absolutePath();
}

platform::Status SuiteProfile::GetProPathData()
{
    std::vector<std::string> lines;
    const platform::Status st = toolcommon::readProfileLines(ProfilePath, lines);
    if (st.ok)
        ProfileLines = std::move(lines);
    return st;
}

platform::Status SuiteProfile::GetProPathData(platform::NoticeSink &messages)
{
    const platform::Status st = GetProPathData();
    if (!st.ok)
        messages.notify(platform::Notice::warning(st.message));
    return st;
}

void SuiteProfile::GetArguments(const CropTable &table, int rowNumber, ProfileLookup &result) const
{
    if (rowNumber < 1 || rowNumber > CropTableSize)
        return;
    const CropRow &row = table.atRow(rowNumber);
    const std::string program = row.ProgramCode.toStdString();
    const std::string directory = row.DirectoryCode.toStdString();
    const bool hasProgram = !row.ProgramCode.trimmed().isEmpty();
    const bool hasDirectory = !row.DirectoryCode.trimmed().isEmpty();
    for (const std::string &line : ProfileLines) {
        if (line.size() < 3)
            continue;
        const std::string code = toolcommon::profileCode(line);
        if (hasProgram && code == program)
            result.ModelCommand = platform::fromCp1252(toolcommon::programValue(line));
        if (hasDirectory && code == directory)
            result.DataPath = platform::fromCp1252(toolcommon::directoryValue(line));
    }
}

QString SuiteProfile::programEntry(const QString &programCode, const QString &modelCommand)
{
    if (isNativeOutsideDrive(modelCommand)) {
        // "/opt/kavel/Rovanta045 MZKAV045" as "/opt/kavel Rovanta045 MZKAV045": folder, blank,
        // program and arguments, the form the look-up joins again.
        const QString text = modelCommand.trimmed();
        const int slash =
            std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
        return programCode + QLatin1Char(' ') + stripTrailingSeparator(text.left(slash + 1)) +
               QLatin1Char(' ') + text.mid(slash + 1);
    }
    const QString drive = driveOf(modelCommand);
    // The folder ends at the program's last "\"; the arguments may hold others.
    const int blank = modelCommand.indexOf(QLatin1Char(' '), drive.size() + 1);
    const int lastSlash = modelCommand.left(blank).lastIndexOf(QLatin1Char('\\'));
    const QString folder = lastSlash < 0 ? QString() : modelCommand.left(lastSlash + 1);
    const QString file = modelCommand.mid(lastSlash + 1);
    QString relative = relativeToDrive(folder);
    if (relative.endsWith(QLatin1Char('\\')))
        relative.chop(1);
    QString line = programCode + QLatin1Char(' ') + drive + QStringLiteral(" \\") + relative +
                   QLatin1Char(' ') + file;
    line.replace(QStringLiteral("\\ "), QStringLiteral("\\"));
    return line;
}

QString SuiteProfile::directoryEntry(const QString &directoryCode, const QString &dataPath)
{
    if (isNativeOutsideDrive(dataPath))
        return directoryCode + QLatin1Char(' ') + stripTrailingSeparator(dataPath.trimmed());
    // A value of no drive (a relative folder) is kept as it stands: the drive form would turn
    // "Data" into " \Data", another folder.
    const QString value = dataPath.trimmed();
    if (!value.isEmpty() && driveOf(value).isEmpty() && !value.startsWith(QLatin1Char('\\')))
        return directoryCode + QLatin1Char(' ') + value;
    return directoryCode + QLatin1Char(' ') + driveOf(dataPath) + QStringLiteral(" \\") +
           relativeToDrive(dataPath);
}

platform::Status SuiteProfile::UpdateKavelPro(const CropTable &table, int position,
                                              platform::NoticeSink &messages)
{
    if (position < 0 || position >= CropTableSize || table.isSeparator(position))
        return platform::Status::success();
    std::vector<std::string> lines;
    platform::Status st = platform::readTextLines(ProfilePath, lines);
    if (!st.ok)
        return st;

    const CropRow &row = table.atPosition(position);
    const int rowNumber = position + 1;
    const std::string programCode = upperAscii(row.ProgramCode.toStdString());
    const std::string directoryCode = upperAscii(row.DirectoryCode.toStdString());
    const QString root = driveRoot();
    QString &command = RowModelCommand[rowNumber];
    QString &dataPath = RowDataPath[rowNumber];

    bool programFound = false;
    bool directoryFound = false;
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    for (const std::string &raw : lines) {
        const std::string line = platform::rightTrimmed(raw);
        const std::string code = upperAscii(line.substr(0, 3));
        if (line.size() >= 3 && code == programCode) {
            programFound = true;
            // A row that holds no value keeps the entry it has rather than a broken one.
            out.push_back(command.trimmed().isEmpty()
                              ? line
                              : platform::toCp1252(programEntry(QString::fromStdString(programCode),
                                                                toStoredForm(command, root)))
                                    .toStdString());
        } else if (line.size() >= 3 && code == directoryCode) {
            directoryFound = true;
            out.push_back(
                dataPath.trimmed().isEmpty()
                    ? line
                    : platform::toCp1252(directoryEntry(QString::fromStdString(directoryCode),
                                                        toStoredForm(dataPath, root)))
                          .toStdString());
        } else {
            out.push_back(raw);
        }
    }

    const QString name = row.DisplayName.trimmed();
    const QString profileFolder =
        storedPath(QFileInfo(ProfilePath).absolutePath(), root) + QLatin1Char('\\');
    if (!programFound) {
        messages.notify(platform::Notice::info(
            QStringLiteral("The profile entry for the executable for ") + name +
            QStringLiteral(" does not exist.\nAdding an entry to the profile "
                           "named ") +
            QString::fromStdString(programCode) + QLatin1Char('.')));
        if (dataPath.trimmed().isEmpty())
            dataPath = profileFolder;
        if (command.trimmed().isEmpty())
            command = profileFolder;
        out.push_back(platform::toCp1252(programEntry(QString::fromStdString(programCode),
                                                      toStoredForm(command, root)))
                          .toStdString());
    }
    if (!directoryFound && !row.DirectoryCode.trimmed().isEmpty()) {
        messages.notify(platform::Notice::info(
            QStringLiteral("The profile entry for the path for ") + name +
            QStringLiteral(" does not exist.\nAdding an entry to the profile "
                           "named ") +
            QString::fromStdString(directoryCode) + QLatin1Char('.')));
        if (dataPath.trimmed().isEmpty())
            dataPath = profileFolder;
        out.push_back(platform::toCp1252(directoryEntry(QString::fromStdString(directoryCode),
                                                        toStoredForm(dataPath, root)))
                          .toStdString());
    }
    const platform::Status written = platform::writeTextLines(ProfilePath, out);
    // The file now holds the row's command, whichever build chose it.
    if (written.ok)
        ProfileModelCommand.erase(rowNumber);
    return written;
}

bool SuiteProfile::WriteKAVELProFile(const CropTable &table, platform::NoticeSink &messages,
                                     platform::Status *status)
{
    if (status)
        *status = platform::Status::success();
    if (!QFileInfo::exists(ProfilePath))
        return false;
    if (!messages.ask(platform::Notice::question(QStringLiteral("Update KAVELPRO.V45?"))))
        return false;
    for (int p = 0; p <= LastRewrittenPosition; ++p) {
        const platform::Status st = UpdateKavelPro(table, p, messages);
        if (!st.ok) {
            if (status)
                *status = st;
            return false;
        }
    }
    const platform::Status st = GetProPathData(messages);
    if (status)
        *status = st;
    return true;
}

const QString &SuiteProfile::sharedModelCommand(int rowNumber) const
{
    const auto kept = ProfileModelCommand.find(rowNumber);
    return kept != ProfileModelCommand.end() ? kept->second
                                             : RowModelCommand[static_cast<size_t>(rowNumber)];
}

QString SuiteProfile::listingPath() const
{
    const QFileInfo info(ProfilePath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral(".TXT");
}

platform::Status SuiteProfile::Write_KAVELPro(const CropTable &table) const
{
    platform::AtomicTextWriter out(listingPath());
    out.writeLine(std::string_view("*PROFILE: General KAVEL Profile"));
    out.writeLine(std::string_view(""));
    out.writeLine(std::string_view("@EXT D Commandline/Path"));
    const QString root = driveRoot();
    for (int p = 0; p <= LastListedPosition; ++p) {
        if (table.isSeparator(p))
            continue;
        const CropRow &row = table.atPosition(p);
        out.writeLine(std::string_view("!"));
        out.writeRaw(platform::toCp1252(QStringLiteral("! File type : ") + row.DisplayName));
        out.writeLine(std::string_view(""));
        out.writeRaw(platform::toCp1252(QStringLiteral("! File ext. : ") + row.FileMask));
        out.writeLine(std::string_view(""));
        out.writeLine(std::string_view("!"));
        out.writeRaw(platform::toCp1252(
            programEntry(row.ProgramCode, toStoredForm(sharedModelCommand(p + 1), root))));
        out.writeLine(std::string_view(""));
        out.writeRaw(platform::toCp1252(
            directoryEntry(row.DirectoryCode, toStoredForm(RowDataPath[p + 1], root))));
        out.writeLine(std::string_view(""));
    }
    return out.commit();
}

bool CheckProPathData(const QString &profilePath, const QString &newDrive,
                      platform::NoticeSink &messages, platform::Status *status)
{
    if (status)
        *status = platform::Status::success();
    std::vector<std::string> lines;
    const platform::Status st = platform::readTextLines(profilePath, lines);
    if (!st.ok) {
        const platform::Status missing = platform::Status::failure(
            QStringLiteral("Cannot find file ") + profilePath + QStringLiteral("."), profilePath);
        messages.notify(platform::Notice::warning(missing.message));
        if (status)
            *status = missing;
        return false;
    }
    if (newDrive.isEmpty())
        return false;
    const std::string drive = upperAscii(newDrive.toStdString());
    std::string oldDrive;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string upper = upperAscii(lines[i]);
        if (upper.compare(0, 3, "MMZ") != 0 || upper.find(drive) != std::string::npos)
            continue;
        const size_t colon = upper.find(':', 1);
        if (colon == std::string::npos)
            continue;
        oldDrive = upper.substr(colon - 1, 2);
    }
    if (oldDrive.empty())
        return false;
    const QString oldText = QString::fromStdString(oldDrive);
    messages.notify(platform::Notice::info(
        QStringLiteral("KAVEL is adjusting KAVELPRO.V45 to current installed "
                       "installation by \rchanging all occurrences of ") +
        oldText + QStringLiteral(" to ") + QString::fromStdString(drive) +
        QStringLiteral(" in the file KAVELPRO.V45.\r\rPlease close and restart "
                       "KAVEL for the changes to take place.")));
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i > 0) {
            for (size_t pos = 0; pos + 1 < line.size(); ++pos) {
                // Only a letter that stands alone before its colon is a drive: the "r:" of
                // "Weather:" in a comment is left alone.
                const bool standsAlone =
                    pos == 0 || !std::isalnum(static_cast<unsigned char>(line[pos - 1]));
                if (standsAlone &&
                    std::toupper(static_cast<unsigned char>(line[pos])) == oldDrive[0] &&
                    line[pos + 1] == ':') {
                    line[pos] = drive[0];
                    ++pos;
                }
            }
        }
        out.push_back(std::move(line));
    }
    const platform::Status written = platform::writeTextLines(profilePath, out);
    if (status)
        *status = written;
    return written.ok;
}

QString currentProgramDrive()
{
#ifdef Q_OS_WIN
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.size() >= 2 && dir[1] == QLatin1Char(':') ? dir.left(2).toUpper() : QString();
#else
    return {};
#endif
}

QString nativePath(const QString &storedValue, const QString &driveRoot)
{
    const QString trimmed = storedValue.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QDir::cleanPath(platform::nativeFromStored(trimmed, driveRoot));
}

QString storedPath(const QString &nativePathValue, const QString &driveRoot)
{
    const QString path = QDir::cleanPath(nativePathValue.trimmed());
    const QString root = QDir::cleanPath(driveRoot);
    if (path == root)
        return QStringLiteral("C:\\");
    if (!path.startsWith(root + QLatin1Char('/')))
        return nativePathValue;
    QString relative = path.mid(root.size());
    relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("C:") + stripTrailingSeparator(relative);
}

ProgramCommand programCommand(const QString &modelCommand, const QString &driveRoot)
{
    ProgramCommand result;
    const QString text = modelCommand.trimmed();
    if (text.isEmpty())
        return result;
    if (isNativeOutsideDrive(text)) {
        // A native entry: the look-up joined its folder and program with "\".
        const int slash =
            std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
        const int blank = text.indexOf(QLatin1Char(' '), slash + 1);
        QString program = blank < 0 ? text : text.left(blank);
        result.program = QDir::cleanPath(program.replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (blank >= 0)
            result.arguments = text.mid(blank + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return result;
    }
    const int lastSlash =
        std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
    const int blank = text.indexOf(QLatin1Char(' '), lastSlash + 1);
    const QString program = blank < 0 ? text : text.left(blank);
    if (blank >= 0)
        result.arguments = text.mid(blank + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    result.program = nativePath(program, driveRoot);
    // A profile written for Windows names "Rovanta045.EXE"; here the program has no suffix.
    if (!QFileInfo::exists(result.program) &&
        result.program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = platform::resolvePathCaseInsensitive(result.program.chopped(4));
        if (QFileInfo::exists(bare))
            result.program = bare;
    }
    return result;
}

} // namespace shell
