/*
 * Turns the choices made on the pages into a request for the experiment writer, and supplies the
 * texts and file names shown around that step. checkCreation comes first, since variedRequest
 * copies the choice without checking it. The filter, the proposed name and the search for a
 * leftover cultivar file are then all derived from the finished request, so they agree with what
 * the writer is given.
 */
#include "sensitivity_analysis/core/experiment_creation.h"

#include "formats/cultivar/cultivar_file.h"

#include <QDir>
#include <QFileInfo>

namespace castiv
{

QString noTreatmentsText()
{
    return QStringLiteral("No treatments were selected.");
}

QString nothingTickedText(VariedFactor factor)
{
    switch (factor) {
    case VariedFactor::Cultivar:
        return QStringLiteral("No cultivars were selected.");
    case VariedFactor::Soil:
        return QStringLiteral("No soils were selected.");
    case VariedFactor::WeatherStation:
        return QStringLiteral("No weather files were selected.");
    default:
        return {};
    }
}

bool treatmentsBeforeLevels(VariedFactor factor)
{
    return factor == VariedFactor::Cultivar;
}

platform::Status checkCreation(const CreationChoice &choice)
{
    // Either list being empty gives the same message.
    if (choice.treatments.empty() || choice.levels.isEmpty())
        return platform::Status::failure(noTreatmentsText());
    return {};
}

// The template number is cut out by position. Column constants count from 1 and include both ends,
// while mid counts from 0 and takes a length: columns 3 to 8 would become mid(2, 6). An empty
// template entry gives an empty number.
VariedRequest variedRequest(const CreationChoice &choice, const QString &targetPath)
{
    VariedRequest r;
    r.dataFolder = choice.paths.dataFolder;
    r.targetPath = targetPath;
    r.factor = choice.factor;
    r.levels = choice.levels;
    r.treatments = choice.treatments;
    r.cropCode = choice.crop.code.toUpper();
    r.builderFolder = QDir(choice.suiteFolder).filePath(QStringLiteral("Tools/Ostrel"));
    r.copyObservedData = choice.copyObservedData;
    r.cultivarFile = choice.cultivarFile;
    r.coefficient = choice.coefficient;
    // The template list shows the cultivar line's first columns: the number stands in its
    // columns.
    r.templateId =
        choice.templateEntry.mid(cultivarfile::culcol::IdFirst - 1,
                                 cultivarfile::culcol::IdLast - cultivarfile::culcol::IdFirst + 1);
    return r;
}

QString variedFileFilter(const Crop &crop, const VariedRequest &request)
{
    return crop.name.trimmed() + QStringLiteral(" Experimental files (*.") +
           QFileInfo(sourceExperimentPath(request)).suffix() + QLatin1Char(')');
}

QString proposedVariedName(const VariedRequest &request)
{
    return QFileInfo(sourceExperimentPath(request)).fileName();
}

QString staleTemporaryCultivar(const VariedRequest &request)
{
    const QString temporary = temporaryCultivarPath(request);
    // Canonical paths resolve links and relative parts, so two spellings of one file compare equal
    // and the crop's own cultivar file is not offered for deletion. Existence is tested first
    // because a missing file has an empty canonical path.
    if (request.cultivarFile.isEmpty() || !QFileInfo::exists(temporary) ||
        QFileInfo(temporary).canonicalFilePath() ==
            QFileInfo(request.cultivarFile).canonicalFilePath())
        return {};
    return temporary;
}

QString writtenText(const VariedResult &result, const QString &path)
{
    // The path is filled in last, so a percent sign with a digit in it is not taken for a place
    // marker.
    return QStringLiteral("%1 treatments written to %2")
        .arg(result.treatmentCount)
        .arg(QDir::toNativeSeparators(path));
}

} // namespace castiv
