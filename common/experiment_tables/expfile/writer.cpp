/*
 * Builds the text of an experiment file from database tables and saves it under a path. Rendering
 * appends every section to one line collector in a fixed order: details line, general, treatments,
 * the table sections, simulation controls. Problems met on the way are thrown, and the renderer
 * turns them into a failed status that carries the path. Saving starts only after a complete
 * rendering, so the target is not touched when a section fails.
 */
#include "common/experiment_tables/expfile/writer.h"

#include "formats/experiment/line_collector.h"

#include "common/experiment_tables/expfile/sections.h"
#include "formats/experiment/notes.h"
#include "formats/experiment/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace exptables
{

using namespace exptables;

using namespace expfile;

namespace
{

// Thrown inside the rendering only, to leave it from the check between loading and writing; the
// message becomes that of the failed status.
struct WriteFailure {
    QString message;
};

// Collects the file's lines; a value that does not fit its columns ends the writing.
using FileText = LineCollector;

QString comment(const WriteInputs &in, CommentSection s)
{
    return in.comments[s];
}

// The sections written from their tables, in file order.
constexpr CommentSection kTableSections[] = {
    CommentSection::Cultivars,         CommentSection::Fields,      CommentSection::SoilAnalysis,
    CommentSection::InitialConditions, CommentSection::Planting,    CommentSection::Irrigation,
    CommentSection::Fertilizers,       CommentSection::Residues,    CommentSection::Chemicals,
    CommentSection::Tillage,           CommentSection::Environment, CommentSection::Harvest,
};

// Options are built anew for each section, so a setting made for Fields or Environment cannot
// carry over into the next one. The options hold a pointer into the inputs, which must therefore
// outlive the call.
void writeTableSection(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                       CommentSection section)
{
    SectionOptions options = builderOptions(section);
    options.comments = comment(in, section);
    if (section == CommentSection::Environment)
        options.environmentZeros = in.environmentZeros;
    if (section == CommentSection::Fields) {
        options.fieldMasks = true;
        options.valuesAsRead = &in.valuesAsRead;
    }
    options.statements = in.statements;
    writeSection(out, db, section, options);
}

} // namespace

QString experimentCodeFromPath(const QString &path)
{
    // With no separator both searches give -1, so the name starts at 0 and the whole text is kept.
    // With mixed separators the later one counts.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(slash + 1);
    name.remove(QLatin1Char('.'));
    // The last character goes whatever it is: "Temp.txt" becomes "Temptxt" and then "Temptx". An
    // empty name stays empty.
    name.chop(1);
    return name;
}

WriteResult renderExperimentFile(const QSqlDatabase &db, const QString &path,
                                 const WriteInputs &inputs)
{
    WriteResult result;
    FileText out;
    try {
        DatabaseIdentification stored(db, inputs.statements);
        // The caller's source wins over the stored tables. It is asked once, so the details line
        // and the general section show the same values.
        IdentificationSource *source = inputs.identification ? inputs.identification : &stored;
        const IdentificationValues id = source->identification();
        writeDetailsLine(out, path, PrintExpDetailSection(id));
        GeneralOptions general;
        general.notes = inputs.notes;
        general.plotMasks = true;
        general.valuesAsRead = &inputs.valuesAsRead;
        general.comments = comment(inputs, CommentSection::General);
        writeGeneral(out, id, general);
        // A loader that cannot give its section (a level without number, a database error)
        // stops the writing: a file without that section would lose it for good.
        QStringList problems;
        // Must run after each loader and before its values are written. Several problems become
        // one message, one per line.
        const auto check = [&problems] {
            if (!problems.isEmpty())
                throw WriteFailure{problems.join(QLatin1Char('\n'))};
        };
        const TreatmentsValues treatments = printTreatmentData(db, problems, inputs.statements);
        check();
        writeTreatments(out, treatments.rows, comment(inputs, CommentSection::Treatments));
        for (const CommentSection section : kTableSections)
            writeTableSection(out, db, inputs, section);
        // The list of problems is empty again here, since the check above would have thrown
        // otherwise.
        const SimulationControlValues controls =
            printSimData(db, inputs.simDefaults, problems, inputs.statements);
        check();
        writeSimulationControls(out, controls, false,
                                comment(inputs, CommentSection::SimulationControls));
    } catch (const WriteFailure &failure) {
        result.status = platform::Status::failure(failure.message, path);
        return result;
    } catch (const LineDoesNotFit &failure) {
        result.status = platform::Status::failure(failure.message, path);
        return result;
    } catch (const SectionStop &stop) {
        result.status = platform::Status::failure(stop.message, path);
        return result;
    }
    // Reached only when every section was written; after a failure the contents stay empty.
    result.contents = out.bytes();
    return result;
}

WriteResult WriteFile(const QSqlDatabase &db, const QString &path, const WriteInputs &inputs)
{
    WriteResult result = renderExperimentFile(db, path, inputs);
    if (!result.status)
        return result;
    platform::AtomicTextWriter writer(path);
    writer.writeRaw(result.contents);
    // When the commit fails, the status changes but the rendered contents stay in the result.
    const platform::Status written = writer.commit();
    if (!written) {
        // The full path is given once; inside the cause the file goes by its name.
        QString cause = written.message;
        const QString name = QFileInfo(path).fileName();
        // The cause may spell the path with native or with the given separators, so both forms are
        // shortened.
        cause.replace(QDir::toNativeSeparators(path), name);
        cause.replace(path, name);
        if (!cause.endsWith(QLatin1Char('.')))
            cause += QLatin1Char('.');
        result.status = platform::Status::failure(QStringLiteral("Cannot save the file ") +
                                                      QDir::toNativeSeparators(path) +
                                                      QStringLiteral(": ") + cause,
                                                  path);
    }
    return result;
}

} // namespace exptables
