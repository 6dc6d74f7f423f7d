/*
 * Reads a batch file's settings back from its marked lines and works out which batch file a model
 * command line refers to. readBatchSettings matches lines to settings through a small table of
 * names and member pointers, so a further setting needs a struct field and a table row. The other
 * two functions look only at the command line's text and open no file.
 */
#include "shell/core/batch_reader.h"

#include "tool_common/run/model_run.h"

#include "platform/process.h"

#include <QFileInfo>

namespace shell
{

BatchSettings readBatchSettings(const std::vector<std::string> &lines)
{
    BatchSettings s;
    struct Name {
        const char *text;
        QString BatchSettings::*member;
        bool whole; // a path or command line: never cut
    };
    const Name names[] = {
        {"! Directory", &BatchSettings::directory, true},
        {"! Command", &BatchSettings::commandLine, true},
        {"! Crop", &BatchSettings::crop, false},
        {"! Experiment", &BatchSettings::experiment, false},
        {"! ExpNo", &BatchSettings::expNo, false},
        {"! Debug", &BatchSettings::debug, true},
    };
    for (const std::string &line : lines) {
        for (const auto &[name, member, whole] : names) {
            if (line.find(name) == std::string::npos)
                continue;
            // Only the first colon divides: in "! Directory : C:\Data" the drive's colon stays in
            // the value.
            const size_t colon = line.find(':');
            // The cut comes before the leading blanks are dropped, so they count towards the 80:
            // after five blanks at most 75 characters remain.
            const size_t length = whole ? std::string::npos : 80;
            QString value = colon == std::string::npos
                                ? QString()
                                : QString::fromLatin1(line.substr(colon + 1, length).c_str());
            qsizetype lead = 0;
            while (lead < value.size() && value.at(lead) == QLatin1Char(' '))
                ++lead;
            s.*member = value.mid(lead);
        }
    }
    return s;
}

QString referencedBatchFile(const QString &commandLine)
{
    const QStringList parameters =
        platform::splitCommandLine(toolcommon::run::splitModelCommandLine(commandLine).parameters);
    QStringList rest = parameters.mid(1);
    if (!rest.isEmpty() &&
        rest.last().compare(toolcommon::run::controlFileName(), Qt::CaseInsensitive) == 0)
        rest.removeLast();
    // Joining with one blank puts a name that was split at its blanks together again.
    return rest.join(QLatin1Char(' '));
}

bool commandLineNamesBatchFile(const QString &commandLine, const QString &batchFile)
{
    return commandLine.toUpper().contains(QFileInfo(batchFile).fileName().toUpper());
}

} // namespace shell
