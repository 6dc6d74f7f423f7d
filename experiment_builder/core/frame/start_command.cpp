/*
 * Turns the program's start arguments into a mode, a suite folder and a start path, and works out
 * file codes and whether a notice is shown. parseStartCommand relies on startPathMeansNew to tell
 * a request for a new experiment from a file to open, and extensionFor builds on detailsCodeFor.
 * The functions keep nothing between calls; what lasts is in the files they read and write.
 */
#include "experiment_builder/core/frame/start_command.h"

#include "platform/numbers.h"
#include "platform/text_io.h"
#include "tool_common/run/command_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

#include <string>
#include <vector>

namespace ostrel::frame
{

bool startPathMeansNew(const QString &path)
{
    const QString p = path.trimmed();
    return p.right(4).compare(QLatin1String("\\NEW"), Qt::CaseInsensitive) == 0 ||
           p.right(4).compare(QLatin1String("/NEW"), Qt::CaseInsensitive) == 0;
}

StartCommand parseStartCommand(const QStringList &arguments, const QString &defaultSuiteFolder)
{
    const toolcommon::run::SuiteCommandLine line = toolcommon::run::readSuiteCommandLine(arguments);
    StartCommand c;
    c.commandLine = line.text;
    c.suiteFolder = defaultSuiteFolder;
    if (line.isEmpty())
        return c;
    c.suiteFolder = line.item(0);
    // New holds until both a folder and a file item are there, so the early returns below leave
    // startFilePath empty.
    c.mode = StartMode::New;
    if (line.items.size() < 3)
        return c;
    const QString folder = line.item(1);
    const QString file = line.item(2);
    if (folder.isEmpty())
        return c;
    const bool endsWithSeparator =
        folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
    c.startFilePath = endsWithSeparator ? folder + file : folder + QLatin1Char('/') + file;
    const bool newWord = file.compare(QLatin1String("New"), Qt::CaseInsensitive) == 0;
    // Items D:\Exp and new give the path D:\Exp/new and mode New. The path is filled in either
    // way, so callers go by the mode, not by an empty path.
    c.mode = newWord || startPathMeansNew(c.startFilePath) ? StartMode::New : StartMode::Open;
    return c;
}

platform::Status writeCommandFile(const QString &programFolder, const QString &commandLine)
{
    const QString path = QDir(programFolder).filePath(QStringLiteral("CommandOstrel.txt"));
    const std::vector<std::string> lines{commandLine.toLocal8Bit().toStdString()};
    return platform::writeTextLines(path, lines);
}

QString detailsCodeFor(exptables::FileType type, const QString &cropCode)
{
    switch (type) {
    case exptables::FileType::Sequence:
        return QStringLiteral("sq");
    case exptables::FileType::Seasonal:
        return QStringLiteral("sn");
    case exptables::FileType::Spatial:
        return QStringLiteral("gs");
    case exptables::FileType::Experimental:
        break;
    }
    return cropCode.toLower();
}

QString extensionFor(exptables::FileType type, const QString &cropCode)
{
    // Only the crop branch keeps the case as given: MZ gives MZx here, while detailsCodeFor gives
    // mz.
    return (type == exptables::FileType::Experimental ? cropCode : detailsCodeFor(type, cropCode)) +
           QLatin1Char('x');
}

bool noticeWanted(const QString &noticeFile)
{
    QFile file(noticeFile);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray first = file.readLine();
    if (first.isEmpty())
        return true; // nothing readable: show it
    // The leading number of the line, blanks skipped ("1", " 1", "1.0" all read as 1).
    const QByteArray t = first.trimmed();
    // A sign counts only as the first character, and the scan stops at anything else: "1 yes"
    // reads as 1 and "-1" as -1. The cast keeps isdigit defined for bytes above 127.
    qsizetype n = 0;
    while (n < t.size() && (std::isdigit(static_cast<unsigned char>(t[n])) || t[n] == '.' ||
                            (n == 0 && (t[n] == '-' || t[n] == '+'))))
        ++n;
    return platform::parseNumber(std::string_view(t.constData(), size_t(n))) == 1.0;
}

bool switchNoticeOff(const QString &noticeFile)
{
    return platform::writeTextLines(noticeFile, std::vector<std::string>{"0"}).ok;
}

} // namespace ostrel::frame
