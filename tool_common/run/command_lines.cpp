/*
 * Builds the argument lists the suite's programs are started with and reads the comma-separated
 * form back. The joining builders return a list of one string, in which an item's position is its
 * meaning; the analysis builders pass their names on as they are. For reading,
 * readSuiteCommandLine only rejoins the arguments and leaves the cutting to readSuiteCommandText.
 */
#include "tool_common/run/command_lines.h"

namespace toolcommon::run
{

QStringList graphProgramArguments(const QString &suiteFolder, const QString &folder,
                                  const QStringList &fileNames)
{
    QString text = suiteFolder + QLatin1Char(',') + folder;
    // The comma goes in front of each name, so an empty list leaves just the two folders with no
    // trailing comma.
    for (const QString &name : fileNames)
        text += QLatin1Char(',') + name;
    return {text};
}

QStringList seasonalAnalysisArguments(const QStringList &fileNames)
{
    return fileNames;
}
QStringList sequenceAnalysisArguments(const QStringList &fileNames)
{
    return fileNames;
}
QStringList weatherManagerArguments()
{
    return {};
}

QStringList experimentBuilderArguments(const QString &suiteFolder, const QString &folder,
                                       const QString &fileName)
{
    return {suiteFolder + QLatin1Char(',') + folder + QLatin1Char(',') + fileName};
}

QStringList newExperimentArguments(const QString &suiteFolder, const QString &folder)
{
    return {suiteFolder + QLatin1Char(',') + folder + QStringLiteral(",New")};
}

QStringList soilBuilderArguments(const QString &suiteFolder, const QString &folder,
                                 const QString &fileName, const QString &profileId)
{
    return {suiteFolder + QLatin1Char(',') + folder + QLatin1Char(',') + fileName +
            QLatin1Char(',') + profileId};
}

QStringList newSoilFileArguments(const QString &suiteFolder)
{
    return {suiteFolder + QStringLiteral(",New")};
}

QStringList observedDataEditorArguments(const QString &fullFileName)
{
    return {fullFileName};
}
QStringList sensitivityArguments(const QString &expTableName)
{
    return {expTableName};
}

SuiteCommandLine readSuiteCommandText(const QString &text)
{
    SuiteCommandLine line;
    line.text = text;
    // Splitting an empty text would give one empty item, not an empty list.
    if (text.isEmpty())
        return line;
    line.items = text.split(QLatin1Char(','));
    // Empty items are kept so that later ones hold their position: "/s,,New" gives three. Quotes
    // go before the trim, so blanks just inside them are dropped too.
    for (QString &item : line.items)
        item = item.remove(QLatin1Char('"')).trimmed();
    return line;
}

SuiteCommandLine readSuiteCommandLine(const QStringList &arguments)
{
    return readSuiteCommandText(arguments.join(QLatin1Char(' ')));
}

} // namespace toolcommon::run
