/*
 * Reads the program's start settings from the command line and two small text files in the program
 * folder, and writes the command record and the start-message switch. Each function stands alone
 * and keeps no state; file trouble comes back as a status or a failure text, so the caller decides
 * what to do about it.
 */
#include "soil_builder/core/startup/start_values.h"

#include "platform/text_io.h"
#include "tool_common/run/command_lines.h"

#include <QFile>

namespace druma::startup
{

StartValues parseCommandLine(const QStringList &arguments)
{
    const toolcommon::run::SuiteCommandLine line = toolcommon::run::readSuiteCommandLine(arguments);
    StartValues v;
    // Kept before the early returns, so the text is available even when the line is blank or has
    // too many items.
    v.commandLine = line.text;
    if (line.isBlank())
        return v;
    if (line.items.size() >= 5) {
        v.tooManyItems = true;
        return v;
    }
    v.CommandLineStart = true;
    v.SuiteFolder = line.item(0);
    v.SoilFolder = line.item(1);
    v.StartFileName = line.item(2);
    v.StartProfileId = line.item(3);
    return v;
}

bool isNew(const QString &item)
{
    return item.compare(QLatin1String("New"), Qt::CaseInsensitive) == 0;
}

platform::Status writeCommandRecord(const QString &programFolder, const QString &commandLine)
{
    return platform::writeFileAtomically(programFolder + QLatin1Char('/') + commandRecordName(),
                                         commandLine.toLocal8Bit() + "\r\n");
}

platform::Status readOptions(const QString &programFolder, const QString &suiteFolder,
                             Options &options)
{
    const QString path = programFolder + QLatin1Char('/') + optionsFileName();
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(path, lines); !s)
        return s;
    // The first line with "@" as its very first character decides; lines before it are skipped and
    // later ones aren't read. Without such a line, options stays as the caller passed it.
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLocal8Bit(platform::rightTrimmed(lines[i]).c_str());
        if (!line.startsWith(QLatin1Char('@')))
            continue;
        const QStringList parts = line.mid(1).split(QLatin1Char(','));
        // A missing entry, an empty one and "1" all come out empty. "@1,New" therefore gives the
        // suiteFolder argument and the soil folder "New", while "@1" alone leaves the soil folder
        // empty.
        const auto folder = [&](int k) {
            const QString f = k < parts.size() ? parts[k].trimmed() : QString();
            return f.isEmpty() || f == QLatin1String("1") ? QString() : f;
        };
        options.suiteFolder = folder(0).isEmpty() ? suiteFolder : folder(0);
        options.soilFolder = folder(1);
        return {};
    }
    return platform::Status::failure(QStringLiteral("The file has no \"@\" line."), path);
}

DontOpenOption readDontOpenOption(const QString &programFolder)
{
    DontOpenOption option;
    QFile f(programFolder + QLatin1Char('/') + dontOpenOptionName());
    if (!f.open(QIODevice::ReadOnly)) {
        option.failure = f.errorString();
        return option;
    }
    // An empty file opens without error, so it needs its own test to report a failure text.
    if (f.size() == 0) {
        option.failure = QStringLiteral("Input past end of file");
        return option;
    }
    // The file says whether to show, the field whether not to, hence the negation. Only the first
    // character counts.
    option.dontShow = !f.readLine().startsWith('1');
    return option;
}

// Writes the form readDontOpenOption expects: show as true stores "1", which reads back as
// dontShow false.
platform::Status writeShowStartMessage(const QString &programFolder, bool show)
{
    return platform::writeFileAtomically(programFolder + QLatin1Char('/') + dontOpenOptionName(),
                                         show ? QByteArray("1\r\n") : QByteArray("0\r\n"));
}

} // namespace druma::startup
