#include "shell/core/suite_profile.h"

#include "formats/profile/profile_file.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cctype>

namespace shell
{

namespace
{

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
    if (trimmed.startsWith(QLatin1Char('/'))) {
        // Only a folder below the drive's folder changes form; any other keeps its blanks.
        const QString stored = storedPath(trimmed, driveRoot);
        return stored == trimmed ? value : stored;
    }
    return value;
}

// A native path (a folder outside the folder that stands for the drive) is not mapped.
bool isNativeOutsideDrive(const QString &value)
{
    return value.trimmed().startsWith(QLatin1Char('/'));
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
    const platform::Status st = suiteprofile::readProfileLines(ProfilePath, lines);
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
    // Every row is looked up against every line: the codes are made once and compared in place.
    const auto blank = [](const QString &code) {
        return std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isSpace(); });
    };
    // A line's code is its first three characters (suiteprofile::profileCode): a code of another
    // length matches no line. The table's codes are plain letters, made here without a copy.
    const auto codeOf = [&](const QString &code) {
        std::string bytes;
        if (blank(code) || code.size() > 3)
            return bytes;
        if (std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            return code.size() == 3 ? std::string{char(code[0].unicode()), char(code[1].unicode()),
                                                  char(code[2].unicode())}
                                    : bytes;
        bytes = code.toStdString();
        return bytes.size() == 3 ? bytes : std::string();
    };
    const std::string program = codeOf(row.ProgramCode);
    const std::string directory = codeOf(row.DirectoryCode);
    if (program.empty() && directory.empty())
        return;
    const auto matches = [](const std::string &line, const std::string &code) {
        return !code.empty() && line[0] == code[0] && line[1] == code[1] && line[2] == code[2];
    };
    // The last line with a code gives its value: the lines are searched from the end and only
    // the values taken are converted.
    const std::string *programLine = nullptr;
    const std::string *directoryLine = nullptr;
    for (auto line = ProfileLines.crbegin(); line != ProfileLines.crend(); ++line) {
        if (line->size() < 3)
            continue;
        if (!programLine && matches(*line, program))
            programLine = &*line;
        if (!directoryLine && matches(*line, directory))
            directoryLine = &*line;
        if ((programLine || program.empty()) && (directoryLine || directory.empty()))
            break;
    }
    if (programLine)
        result.ModelCommand = suiteprofile::programText(*programLine);
    if (directoryLine)
        result.DataPath = suiteprofile::directoryText(*directoryLine);
}

QString SuiteProfile::programEntry(const QString &programCode, const QString &modelCommand)
{
    // A command never starts with a blank once read (the look-up takes the first blank for the
    // separator after the folder) nor ends with one (the line loses its trailing blanks, tabs
    // and carriage returns); any other character is the command's own.
    const QString command =
        platform::fixed::trimmed(platform::fixed::trimmed(modelCommand, platform::fixed::Spaces,
                                                          platform::fixed::Ends::Left),
                                 " \t\r", platform::fixed::Ends::Right);
    // A row without a program is listed as the bare root, as it always was.
    if (command.isEmpty())
        return programCode + QStringLiteral("  \\");
    const int blank = command.indexOf(QLatin1Char(' '));
    const QString head = blank < 0 ? command : command.left(blank);
    // The ways to write it, most usual first: the folder ends at the program's last "\" (the
    // arguments may hold others), or after its last "/" (a native folder, whose blank the
    // look-up drops), or the command stands whole (a program without a folder). The first one
    // the look-up reads back as the command is written.
    std::vector<QString> forms;
    const int backslash = head.lastIndexOf(QLatin1Char('\\'));
    if (backslash >= 0)
        forms.push_back(command.left(backslash) + QLatin1Char(' ') + command.mid(backslash + 1));
    const int slash = head.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        forms.push_back(command.left(slash + 1) + QLatin1Char(' ') + command.mid(slash + 1));
    if (blank < 0)
        forms.push_back(command);
    const std::string wanted = platform::toCp1252(command).toStdString();
    const QString code = programCode + QLatin1Char(' ');
    for (QString &form : forms) {
        // The drive is written "C: "; the look-up drops a blank in the third column.
        if (form.size() >= 3 && (command[1] == QLatin1Char(':') || form[2] == QLatin1Char(' ')))
            form.insert(2, QLatin1Char(' '));
        const std::string line =
            platform::rightTrimmed(platform::toCp1252(code + form).toStdString());
        if (suiteprofile::programValue(line) == wanted)
            return code + form;
    }
    // A command the look-up cannot give back (a program and arguments without any folder):
    // the first way still names the same program.
    return forms.empty() ? code + command : code + forms.front();
}

QString SuiteProfile::directoryEntry(const QString &directoryCode, const QString &dataPath)
{
    // A row without a folder is listed as the bare root, as it always was.
    if (dataPath.trimmed().isEmpty())
        return directoryCode + QStringLiteral("  \\");
    // The value is written as it stands, blanks and all; the look-up drops the blank after each
    // ":", so the drive's "C:" is written "C: " (the profile's own form) and every other ":"
    // followed by a blank gets one more.
    QString value;
    value.reserve(dataPath.size() + 2);
    for (int i = 0; i < dataPath.size(); ++i) {
        value += dataPath[i];
        if (dataPath[i] == QLatin1Char(':') &&
            (i == 1 || (i + 1 < dataPath.size() && dataPath[i + 1] == QLatin1Char(' '))))
            value += QLatin1Char(' ');
    }
    return directoryCode + QLatin1Char(' ') + value;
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
    const std::string programCode = platform::fixed::upper(row.ProgramCode.toStdString());
    const std::string directoryCode = platform::fixed::upper(row.DirectoryCode.toStdString());
    const QString root = driveRoot();
    QString &command = RowModelCommand[rowNumber];
    QString &dataPath = RowDataPath[rowNumber];

    bool programFound = false;
    bool directoryFound = false;
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    for (std::string &raw : lines) {
        // A line is compared without its trailing blanks; only a line replaced is copied.
        const std::string_view trimmed = platform::rightTrimmedView(raw);
        if (trimmed.size() < 3) {
            out.push_back(std::move(raw));
            continue;
        }
        const std::string code = platform::fixed::upper(suiteprofile::profileCode(trimmed));
        if (code != programCode && code != directoryCode) {
            out.push_back(std::move(raw));
            continue;
        }
        const std::string line(trimmed);
        if (code == programCode) {
            programFound = true;
            // A row that holds no value keeps the entry it has rather than a broken one.
            out.push_back(command.trimmed().isEmpty()
                              ? line
                              : platform::toCp1252(programEntry(QString::fromStdString(programCode),
                                                                toStoredForm(command, root)))
                                    .toStdString());
        } else {
            directoryFound = true;
            out.push_back(
                dataPath.trimmed().isEmpty()
                    ? line
                    : platform::toCp1252(directoryEntry(QString::fromStdString(directoryCode),
                                                        toStoredForm(dataPath, root)))
                          .toStdString());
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
    const std::string drive = platform::fixed::upper(newDrive.toStdString());
    std::string oldDrive;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string upper = platform::fixed::upper(lines[i]);
        if (suiteprofile::profileCode(upper) != "MMZ" || upper.find(drive) != std::string::npos)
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
                if (standsAlone && platform::fixed::upper(line[pos]) == oldDrive[0] &&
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
