/*
 * Renders a whole experiment as text from the database and the caller's inputs, then saves it to
 * disk. Rendering goes section by section into one line collector held in memory: identification
 * and general data first, then treatments, cultivars, fields, the table-driven sections and the
 * simulation controls with the end mark. Loaders report trouble through a shared message list that
 * is checked after their section, while values that do not fit and stopped sections arrive as
 * exceptions; both end as a failed status. The file on disk is touched only once the complete text
 * exists.
 */
#include "experiment_builder/core/expfile/writer.h"

#include "experiment_builder/core/expfile/line_collector.h"

#include "experiment_builder/core/expfile/notes.h"
#include "experiment_builder/core/expfile/numbers.h"
#include "experiment_builder/core/expfile/sections.h"
#include "platform/cp1252.h"
#include "platform/text_io.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace ostrel::expfile
{

using namespace ostrel::simctl;

using namespace expfile;

namespace
{

// Thrown and caught within renderExperimentFile, where its message becomes the failed status; it
// does not reach callers.
struct WriteFailure {
    QString message;
};

QStringList textLines(const QString &text)
{
    // The two-character break stands first in the pattern, so "a\r\nb" splits into two lines and
    // not three. Empty pieces are kept: "a\n" gives "a" and "", and an empty text gives one empty
    // line, which callers that want nothing for it have to catch themselves.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

// Collects the file's lines; a value that does not fit its columns ends the writing.
using FileText = LineCollector;

QString comment(const WriteInputs &in, CommentSection s)
{
    return in.comments[s];
}

void writeGeneral(FileText &out, const IdentificationValues &id, const WriteInputs &in)
{
    const GeneralInfoValues g = PrintGeneralInfo(id);
    const PlotInfoValues plot = PrintPlotData(id);
    // The people, address and site blocks are always written, "-99" standing for a blank box,
    // so the section line always heads them and the notes never stand without it.
    out.line(title::General);
    // A box of several lines gives several lines, each with the file's own line end (the boxes
    // hand over bare line feeds).
    const auto block = [&out](const char *head, const QString &text) {
        out.line(head);
        for (const QString &l : textLines(text))
            out.text(l);
    };
    block(header::People, g.PEOPLE);
    block(header::Address, g.ADDRESS);
    block(header::Site, g.SITE);
    if (plot.present) {
        out.line(plotLine().header);
        out.data(title::General, plotLine(), {plot.values.begin(), plot.values.end()});
    }
    // Without notes the header is left out too, so the heading never stands over nothing.
    if (!in.notes.isEmpty()) {
        out.line(header::Notes);
        for (const std::string &l : notesFileLines(in.notes))
            out.line(l);
    }
    out.comments(comment(in, CommentSection::General));
}

// An absent section writes nothing, not even its title or comments. Absence alone is no error
// here; the caller tells a section without data from a failed load by looking at the messages
// after the call.
void writeTreatments(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                     QStringList &messages)
{
    const TreatmentsValues t = printTreatmentData(db, messages);
    if (!t.present)
        return;
    out.empty();
    out.line(title::Treatments);
    out.line(treatmentLine().header);
    for (const TreatmentRow &r : t.rows) {
        // Values carry no column names, so their order has to follow the columns of
        // treatmentLine(): the five leading values first, then the levels in the order the row
        // holds them.
        std::vector<QString> v{r.TRTNO, r.ROTNO, r.ROTOPT, r.CRPNO, r.TITLET};
        for (const int l : r.levels)
            v.push_back(QString::number(l));
        out.data(title::Treatments, treatmentLine(), v);
    }
    out.comments(comment(in, CommentSection::Treatments));
}

void writeCultivars(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                    QStringList &messages)
{
    const CultivarsValues c = printCultivarData(db, messages);
    if (!c.present)
        return;
    out.empty();
    out.line(title::Cultivars);
    out.line(cultivarLine().header);
    for (const CultivarRow &r : c.rows)
        out.data(title::Cultivars, cultivarLine(),
                 {r.LNCU, r.CODE.trimmed(), r.VARNO.trimmed(), r.CNAME.trimmed()});
    out.comments(comment(in, CommentSection::Cultivars));
}

// Fields take two passes over the same rows: all first lines under one header, then all second
// lines under another. The reader expects this grouping, as it takes every line up to the next "@"
// header as a first line.
void writeFields(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                 QStringList &messages)
{
    const FieldsValues f = MyprintFields(db, messages);
    if (!f.present)
        return;
    out.empty();
    out.line(title::Fields);
    out.line(fieldLine1().header);
    for (const FieldRow &r : f.rows)
        out.data(title::Fields, fieldLine1(),
                 {r.LNFLD, r.FLDNAM.trimmed(), r.WSTA.trimmed(), r.SLOPE, r.FLOB, r.DFDRN.trimmed(),
                  r.FLDD, r.SFDRN, r.FLST.trimmed(), r.SLTX, r.SLDP, r.SLNO, r.FLNAME});
    out.line(fieldLine2().header);
    // The level number is repeated at the start of each second line because the reader uses it to
    // find the row that line completes. Keeping the row order of the first pass matters when a
    // number occurs twice: the n-th second line goes to the n-th first line.
    for (const FieldRow &r : f.rows)
        out.data(title::Fields, fieldLine2(),
                 {r.LNFLD, r.XCRD, r.YCRD, r.ELEV, r.AREA, r.SLEN, r.FLWR, r.SLAS,
                  // Trailing blanks of a stored history code would only push it out of its column.
                  QString::fromStdString(platform::rightTrimmed(r.FLHST.toStdString())), r.FHDUR});
    out.comments(comment(in, CommentSection::Fields));
}

// The sections written from their tables, in file order.
constexpr CommentSection kTableSections[] = {
    CommentSection::SoilAnalysis, CommentSection::InitialConditions, CommentSection::Planting,
    CommentSection::Irrigation,   CommentSection::Fertilizers,       CommentSection::Residues,
    CommentSection::Chemicals,    CommentSection::Tillage,           CommentSection::Environment,
    CommentSection::Harvest,
};

// Unlike the loaders above, this takes no message list, so the caller runs no check after it. The
// zeros option is passed on for the environment section alone.
void writeTableSection(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                       CommentSection section)
{
    SectionOptions options = builderOptions(section);
    options.comments = comment(in, section);
    if (section == CommentSection::Environment)
        options.environmentZeros = in.environmentZeros;
    writeSection(out, db, section, options);
}

void writeSimulationControls(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                             QStringList &messages)
{
    const SimulationControlValues s = printSimData(db, in.simDefaults, messages);
    // The position in this array is the link to the data: entry b describes l.blocks[b], so both
    // must keep the same order and length. The array is static and holds addresses, so the layouts
    // must outlive every call.
    static const std::array<const LineLayout *, 10> blocks{
        &simGeneralLine(),   &simOptionsLine(),   &simMethodsLine(),     &simManagementLine(),
        &simOutputsLine(),   &autoPlantingLine(), &autoIrrigationLine(), &autoNitrogenLine(),
        &autoResiduesLine(), &autoHarvestLine()};
    if (s.present) {
        out.empty();
        out.line(title::SimulationControls);
        for (const SimLevel &l : s.levels) {
            for (size_t b = 0; b < blocks.size(); ++b) {
                // Blocks 0 to 4 are the general to outputs lines; block 5, automatic planting,
                // opens the automatic management part and so gets the extra heading. Moving
                // entries in the array means moving this index as well.
                if (b == 5) {
                    out.empty();
                    out.line(header::AutomaticManagement);
                }
                std::vector<QString> v{l.LNSIM};
                for (const QString &t : l.blocks[b])
                    v.push_back(t.trimmed());
                out.line(blocks[b]->header);
                out.data(title::SimulationControls, *blocks[b], v);
            }
            out.empty();
        }
    }
    // This part stands outside the test for present controls, so the section's comments and the
    // end mark are written even when there are no levels.
    out.empty();
    out.comments(comment(in, CommentSection::SimulationControls));
    out.line(std::string(1, EndOfFileMark));
}

} // namespace

// Takes the last path component, removes every dot and drops the final character:
// "C:\exp\ABCD0101.WHX" becomes "ABCD0101WHX" and then "ABCD0101WH".
QString experimentCodeFromPath(const QString &path)
{
    // A path without separators gives -1 here, so mid(slash + 1) starts at 0 and keeps the whole
    // text.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(slash + 1);
    name.remove(QLatin1Char('.'));
    name.chop(1);
    return name;
}

std::vector<std::string> commentLines(const QString &comments)
{
    // Each kept line goes back with the one "!" the reader took off, so comment lines come back
    // exactly as they were read, "!!" lines and empty lines included.
    std::vector<std::string> lines;
    // Splitting an empty text would give one empty line and so a lone "!" in the file; no comments
    // must give no lines.
    if (comments.isEmpty())
        return lines;
    for (const QString &l : textLines(comments))
        lines.push_back('!' + platform::toCp1252(l).toStdString());
    return lines;
}

// Builds the contents in memory without writing to disk. The contents are set only after every
// section has succeeded, so a failed result carries a status and no partial text.
WriteResult renderExperimentFile(const QSqlDatabase &db, const QString &path,
                                 const WriteInputs &inputs)
{
    WriteResult result;
    FileText out;
    try {
        DatabaseIdentification stored(db);
        // The caller's source wins over the database one. Only a plain pointer is kept, so the
        // caller's object must live until this call returns.
        IdentificationSource *source = inputs.identification ? inputs.identification : &stored;
        const IdentificationValues id = source->identification();
        const ExpDetailsValues e = PrintExpDetailSection(id);
        const qsizetype slash =
            std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        const QString fileName = path.mid(slash + 1);
        // For this name, in any letter case, the code comes from the identification values;
        // derived from the file name, "TEMP.TXT" would put "TEMPTX" in the heading.
        const bool preview = fileName.compare(QLatin1String("TEMP.TXT"), Qt::CaseInsensitive) == 0;
        QString code;
        if (preview) {
            code = e.INSTE + e.SITEE + e.EXPTNO + e.CODE;
        } else {
            // Reached when the path is empty or ends in a separator.
            if (fileName.isEmpty())
                throw WriteFailure{QStringLiteral("no file name given")};
            code = experimentCodeFromPath(fileName);
        }
        out.text(QLatin1String(title::ExpDetails) + QLatin1Char(' ') + code + QLatin1Char(' ') +
                 e.ENAME);
        out.empty();
        writeGeneral(out, id, inputs);
        // A loader that cannot give its section (a level without number, a database error)
        // stops the writing: a file without that section would lose it for good.
        QStringList problems;
        // The list is shared by all loaders and never cleared, yet each check sees only the
        // section just written, since any earlier message has already ended the run. A new loader
        // call needs its own check directly after it.
        const auto check = [&problems] {
            if (!problems.isEmpty())
                throw WriteFailure{problems.join(QLatin1Char('\n'))};
        };
        writeTreatments(out, db, inputs, problems);
        check();
        writeCultivars(out, db, inputs, problems);
        check();
        writeFields(out, db, inputs, problems);
        check();
        for (const CommentSection section : kTableSections)
            writeTableSection(out, db, inputs, section);
        writeSimulationControls(out, db, inputs, problems);
        check();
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
    result.contents = out.bytes();
    return result;
}

// Rendering comes first and returns early on failure, so an existing file stays as it was when a
// section cannot be written.
WriteResult WriteFile(const QSqlDatabase &db, const QString &path, const WriteInputs &inputs)
{
    WriteResult result = renderExperimentFile(db, path, inputs);
    if (!result.status)
        return result;
    platform::AtomicTextWriter writer(path);
    writer.writeRaw(result.contents);
    const platform::Status written = writer.commit();
    if (!written) {
        // The file is named once; the cause says what stood in the way.
        QString cause = written.message;
        // The final message already gives the path in native form, so its repetition inside the
        // cause is replaced.
        cause.replace(path, QStringLiteral("the file"));
        if (!cause.endsWith(QLatin1Char('.')))
            cause += QLatin1Char('.');
        result.status = platform::Status::failure(QStringLiteral("Cannot save the file ") +
                                                      QDir::toNativeSeparators(path) +
                                                      QStringLiteral(": ") + cause,
                                                  path);
    }
    return result;
}

} // namespace ostrel::expfile
