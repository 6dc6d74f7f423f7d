#include "crop_model_stand_in/core/command_line.h"

#include "platform/process.h"

#include <cstring>

namespace standin
{

namespace
{

const char defaultModule[] = "MZKAV045";

bool isModeLetter(const QString &word, RunMode &mode)
{
    if (word.size() != 1)
        return false;
    const char c = word.at(0).toUpper().toLatin1();
    if (c == 0 || std::strchr(runModeLetters, c) == nullptr)
        return false;
    mode = static_cast<RunMode>(c);
    return true;
}

} // namespace

char runModeLetter(RunMode mode)
{
    return static_cast<char>(mode);
}

bool writesSeriesSummary(RunMode mode)
{
    return mode == RunMode::Seasonal || mode == RunMode::Sequence;
}

platform::Status parseCommandLine(const QStringList &args, CommandLine &result)
{
    result = CommandLine{};
    QStringList words = args;
    RunMode mode{};
    // Separate arguments are taken as they are, so a batch path holding blanks survives. Any
    // other shape (everything in one text, or the debugger's quoted "mode batch" part) is joined
    // and split again into words.
    const bool separate = words.size() >= 3 && isModeLetter(words.at(1).trimmed(), mode) &&
                          !words.at(2).trimmed().isEmpty();
    if (!separate)
        words = platform::splitCommandLine(args.join(QLatin1Char(' ')));
    for (QString &w : words)
        w = w.trimmed();
    words.removeAll(QString());
    // The debugger form carries the mode and batch file in one quoted text: split that too.
    if (words.size() == 2 && words.at(1).contains(QLatin1Char(' ')))
        words = QStringList{words.at(0)} + words.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    int first = 0;
    if (words.size() == 2 && words.at(1).endsWith(QLatin1String(".run"), Qt::CaseInsensitive)) {
        // The list form, "<module> batch.run": the run file names list numbers and treatments,
        // run as in mode B.
        result.module = words.at(0);
        result.mode = RunMode::Batch;
        result.batchFile = words.at(1);
        return platform::Status::success();
    }
    if (words.size() >= 2 && isModeLetter(words.at(0), mode) && !isModeLetter(words.at(1), mode)) {
        // No module given: "B KAVBatch.v45".
        result.module = QString::fromLatin1(defaultModule);
        result.moduleDefaulted = true;
    } else if (words.size() >= 3) {
        result.module = words.at(0);
        first = 1;
    } else {
        return platform::Status::failure(
            QStringLiteral("Expected the model module, a run-mode letter (B, E, N, Q or S) and the "
                           "batch file name; got \"%1\".")
                .arg(args.join(QLatin1Char(' '))));
    }
    if (!isModeLetter(words.at(first), mode))
        return platform::Status::failure(
            QStringLiteral("Unknown run mode \"%1\": expected one of B, E, N, Q or S.")
                .arg(words.at(first)));
    result.mode = mode;
    if (words.size() <= first + 1)
        return platform::Status::failure(QStringLiteral("The batch file name is missing."));
    result.batchFile = words.at(first + 1);
    if (words.size() > first + 2)
        result.controlFile = words.at(first + 2);
    if (words.size() > first + 3)
        return platform::Status::failure(
            QStringLiteral("Too many arguments after the control file: \"%1\".")
                .arg(words.mid(first + 3).join(QLatin1Char(' '))));
    return platform::Status::success();
}

} // namespace standin
