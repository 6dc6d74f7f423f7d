#include "experiment_builder/core/expfile/writer.h"

#include "experiment_builder/core/expfile/line_collector.h"

#include "experiment_builder/core/expfile/notes.h"
#include "experiment_builder/core/expfile/numbers.h"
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

struct WriteFailure {
    QString message;
};

QStringList textLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

// Collects the file's lines; a value that does not fit its columns ends the writing.
using FileText = LineCollector;

QSqlQuery query(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw WriteFailure{q.lastError().text()};
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw WriteFailure{q.lastError().text()};
    return q;
}

QString level(const QVariant &v, const char *section)
{
    if (v.isNull())
        throw WriteFailure{
            QStringLiteral("%1: a row without level number").arg(sectionName(section))};
    return v.toString();
}

// Texts of codes and dates: missing "-99", an empty text stays empty (blanks in the file).
QString code(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-99") : v.toString().trimmed();
}
QString number(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-99") : FormatValue(v);
}
QString rounded(const QVariant &v, int decimals, Rounding r = Rounding::HalfAwayFromZero)
{
    return v.isNull() ? QStringLiteral("-99") : roundedText(v.toDouble(), decimals, r);
}
QString whole(const QVariant &v)
{
    return rounded(v, 0, Rounding::HalfToEven);
}
QString name60(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-99") : v.toString().left(60);
}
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
    if (!in.notes.isEmpty()) {
        out.line(header::Notes);
        for (const std::string &l : notesFileLines(in.notes))
            out.line(l);
    }
    out.comments(comment(in, CommentSection::General));
}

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
    for (const FieldRow &r : f.rows)
        out.data(title::Fields, fieldLine2(),
                 {r.LNFLD, r.XCRD, r.YCRD, r.ELEV, r.AREA, r.SLEN, r.FLWR, r.SLAS,
                  // Trailing blanks of a stored history code would only push it out of its column.
                  QString::fromStdString(platform::rightTrimmed(r.FLHST.toStdString())), r.FHDUR});
    out.comments(comment(in, CommentSection::Fields));
}

void writeSoilAnalysis(FileText &out, const QSqlDatabase &db, const WriteInputs &in)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNSA, SADAT, SMHB, SMPX, SMKE, SANAME "
                                           "FROM SoilAnalysis ORDER BY LNSA, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::SoilAnalysis);
            any = true;
        }
        const QString lnsa = level(q.value(0), title::SoilAnalysis);
        out.line(soilAnalysisLine().header);
        out.data(title::SoilAnalysis, soilAnalysisLine(),
                 {lnsa, code(q.value(1)), code(q.value(2)), code(q.value(3)), code(q.value(4)),
                  name60(q.value(5))});
        QSqlQuery l = query(db,
                            QStringLiteral("SELECT SABL, SADM, SAOC, SANI, SAPHW, SAPHB, SAPX, "
                                           "SAKE, SASC FROM SoilLayers WHERE LNSA = ? "
                                           "ORDER BY SABL, rowid"),
                            {q.value(0)});
        bool header = false;
        while (l.next()) {
            if (!header) {
                out.line(soilLayerLine().header);
                header = true;
            }
            out.data(title::SoilAnalysis, soilLayerLine(),
                     {lnsa, number(l.value(0)), rounded(l.value(1), 1), rounded(l.value(2), 2),
                      rounded(l.value(3), 2), rounded(l.value(4), 1), rounded(l.value(5), 1),
                      rounded(l.value(6), 1), rounded(l.value(7), 1), rounded(l.value(8), 2)});
        }
    }
    if (any)
        out.comments(comment(in, CommentSection::SoilAnalysis));
}

void writeInitialConditions(FileText &out, const QSqlDatabase &db, const WriteInputs &in)
{
    QSqlQuery q =
        query(db, QStringLiteral("SELECT LNIC, PRCROP, IDAYIC, WRESR, WRESND, EFINOC, "
                                 "EFNFIX, ICWD, ICRES, ICREN, ICREP, ICRIP, ICRID, ICNAME "
                                 "FROM InitialConditions ORDER BY LNIC, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::InitialConditions);
            any = true;
        }
        const QString lnic = level(q.value(0), title::InitialConditions);
        std::vector<QString> v{lnic, code(q.value(1)), code(q.value(2))};
        for (int i = 3; i <= 12; ++i)
            v.push_back(number(q.value(i)));
        v.push_back(name60(q.value(13)));
        out.line(initialConditionsLine().header);
        out.data(title::InitialConditions, initialConditionsLine(), v);
        QSqlQuery l = query(db,
                            QStringLiteral("SELECT DLAYRI, SWINIT, INH4, INO3 FROM ICLayers "
                                           "WHERE LNIC = ? ORDER BY DLAYRI, rowid"),
                            {q.value(0)});
        bool header = false;
        while (l.next()) {
            if (!header) {
                out.line(initialLayerLine().header);
                header = true;
            }
            out.data(title::InitialConditions, initialLayerLine(),
                     {lnic, number(l.value(0)), rounded(l.value(1), 3), rounded(l.value(2), 1),
                      rounded(l.value(3), 1)});
        }
    }
    if (any)
        out.comments(comment(in, CommentSection::InitialConditions));
}

void writePlanting(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                   QStringList &messages)
{
    const PlantingValues p = printPlantingData(db, messages);
    if (!p.present)
        return;
    out.empty();
    out.line(title::Planting);
    out.line(plantingLine().header);
    for (const auto &r : p.rows) {
        std::vector<QString> v;
        for (size_t i = 0; i < 15; ++i)
            v.push_back(r[i].trimmed());
        v.push_back(r[15]);
        out.data(title::Planting, plantingLine(), v);
    }
    out.comments(comment(in, CommentSection::Planting));
}

bool dated(const QVariant &date)
{
    const QString t = date.toString().trimmed();
    return !date.isNull() && !t.isEmpty() && t != QLatin1String("-99");
}

void writeIrrigation(FileText &out, const QSqlDatabase &db, const WriteInputs &in)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNIR, EFFIRX, DSOILX, THETCX, IEPTX, IOFFX, "
                                           "IAMEX, AIRAMX, IRNAME FROM Irrigation "
                                           "ORDER BY LNIR, rowid"));
    if (!q.next())
        return;
    // The IIRV column is in use when any application of the experiment has a value in it.
    QSqlQuery iirv = query(db, QStringLiteral("SELECT COUNT(*) FROM IrrigApplications WHERE "
                                              "IIRV IS NOT NULL AND IIRV <> 0 AND IIRV <> -99"));
    const bool withIirv = iirv.next() && iirv.value(0).toLongLong() > 0;
    const LineLayout &apps = irrigationApplicationLine(withIirv);
    out.empty();
    out.line(title::Irrigation);
    do {
        // A level without number sorts first; leaving it and the levels after it out would lose
        // the whole section, so the write is refused as in every other section.
        const QString lnir = level(q.value(0), title::Irrigation);
        QString efir = rounded(q.value(1), 2);
        if (efir.isEmpty() || (!q.value(1).isNull() && q.value(1).toDouble() == -99))
            efir = QStringLiteral("-99");
        out.line(irrigationLevelLine().header);
        out.data(title::Irrigation, irrigationLevelLine(),
                 {lnir, efir, number(q.value(2)), number(q.value(3)), number(q.value(4)),
                  code(q.value(5)), code(q.value(6)), number(q.value(7)), name60(q.value(8))});
        QSqlQuery a =
            query(db,
                  QStringLiteral("SELECT IDLAPL, IRRCOD, AMT, IIRV FROM IrrigApplications "
                                 "WHERE LNIR = ? ORDER BY rowid"),
                  {q.value(0)});
        bool header = false;
        while (a.next()) {
            // An application without a date cannot be placed in time; it is left out alone.
            if (!dated(a.value(0)))
                continue;
            if (!header) {
                out.line(apps.header);
                header = true;
            }
            std::vector<QString> v{lnir, a.value(0).toString().trimmed(), code(a.value(1)),
                                   rounded(a.value(2), 1)};
            if (withIirv)
                v.push_back(whole(a.value(3)));
            out.data(title::Irrigation, apps, v);
        }
    } while (q.next());
    out.comments(comment(in, CommentSection::Irrigation));
}

void writeFertilizers(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                      QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNFER, FDAY, IFTYPE, FERCOD, DFERT, ANFER, "
                                           "APFER, AKFER, ACFER, AOFER, FOCOD FROM Fertilization "
                                           "ORDER BY rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Fertilizers);
            out.line(fertilizerLine().header);
            any = true;
        }
        const QString l = level(q.value(0), title::Fertilizers);
        out.data(title::Fertilizers, fertilizerLine(),
                 {l, code(q.value(1)), code(q.value(2)), code(q.value(3)), whole(q.value(4)),
                  whole(q.value(5)), whole(q.value(6)), whole(q.value(7)), whole(q.value(8)),
                  whole(q.value(9)), code(q.value(10)),
                  Find_FERNAME(db, q.value(0).toInt(), messages)});
    }
    if (any)
        out.comments(comment(in, CommentSection::Fertilizers));
}

void writeResidues(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                   QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNRES, RESDAY, RESCOD, RESIDUE, RESN, RESP, "
                                           "RESK, RINP, DEPRES, RMET FROM Residue "
                                           "ORDER BY LNRES, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Residues);
            out.line(residueLine().header);
            any = true;
        }
        const QString l = level(q.value(0), title::Residues);
        out.data(title::Residues, residueLine(),
                 {l, code(q.value(1)), code(q.value(2)), whole(q.value(3)), rounded(q.value(4), 2),
                  rounded(q.value(5), 2), rounded(q.value(6), 2), whole(q.value(7)),
                  whole(q.value(8)), code(q.value(9)),
                  Find_RESNAME(db, q.value(0).toInt(), messages)});
    }
    if (any)
        out.comments(comment(in, CommentSection::Residues));
}

void writeChemicals(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                    QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNCHE, CDATE, CHCOD, CHAMT, CHMET, CHDEP, CHT "
                                           "FROM Chemicals ORDER BY LNCHE, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Chemicals);
            out.line(chemicalLine().header);
            any = true;
        }
        const QString l = level(q.value(0), title::Chemicals);
        // A depth rounds to a whole number; zero is written "0", not left blank.
        out.data(title::Chemicals, chemicalLine(),
                 {l, code(q.value(1)), code(q.value(2)), rounded(q.value(3), 2), code(q.value(4)),
                  rounded(q.value(5), 0), code(q.value(6)),
                  Find_CHNAME(db, q.value(0).toInt(), messages)});
    }
    if (any)
        out.comments(comment(in, CommentSection::Chemicals));
}

void writeTillage(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                  QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNTIL, TDATE, TIMPL, TDEP FROM Tillage "
                                           "ORDER BY LNTIL, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Tillage);
            out.line(tillageLine().header);
            any = true;
        }
        const QString l = level(q.value(0), title::Tillage);
        out.data(title::Tillage, tillageLine(),
                 {l, code(q.value(1)), code(q.value(2)), whole(q.value(3)),
                  Find_TillNAME(db, q.value(0).toInt(), messages)});
    }
    if (any)
        out.comments(comment(in, CommentSection::Tillage));
}

// One weather variable of an environment modification: its factor code and its value.
void writeEnvironment(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                      QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNENV, WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, "
                                           "TXFAC, TXADJ, TMFAC, TMADJ, PRCFAC, PRCADJ, CO2FAC, "
                                           "CO2ADJ, DPTFAC, DPTADJ, WNDFAC, WNDADJ FROM EnvironMod "
                                           "ORDER BY LNENV, rowid"));
    static constexpr std::array<EnvKind, 8> kinds{
        EnvKind::Day,  EnvKind::Day, EnvKind::Temperature, EnvKind::Temperature,
        EnvKind::Rain, EnvKind::Co2, EnvKind::Temperature, EnvKind::Temperature};
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Environment);
            out.line(environmentLine().header);
            any = true;
        }
        std::vector<QString> v{level(q.value(0), title::Environment), code(q.value(1))};
        const QSqlRecord record = q.record();
        for (int i = 0; i < 8; ++i) {
            const QString asRead = in.environmentZeros.value(environmentZeroKey(
                q.value(0).toInt(), q.value(1).toString().trimmed(), record.fieldName(3 + 2 * i)));
            envPair(v, q.value(2 + 2 * i), q.value(3 + 2 * i), kinds[static_cast<size_t>(i)],
                    asRead);
        }
        v.push_back(Find_EnvNAME(db, q.value(0).toInt(), messages));
        out.data(title::Environment, environmentLine(), v);
    }
    if (any)
        out.comments(comment(in, CommentSection::Environment));
}

void writeHarvest(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                  QStringList &messages)
{
    QSqlQuery q = query(db, QStringLiteral("SELECT LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC "
                                           "FROM Harvest ORDER BY LNHAR, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Harvest);
            out.line(harvestLine().header);
            any = true;
        }
        QString stage = q.value(2).toString().trimmed();
        if (stage.isEmpty())
            stage = QStringLiteral("GS000");
        out.data(title::Harvest, harvestLine(),
                 {level(q.value(0), title::Harvest), code(q.value(1)), stage, code(q.value(3)),
                  code(q.value(4)), rounded(q.value(5), 1), rounded(q.value(6), 1),
                  Find_HarNAME(db, q.value(0).toInt(), messages)});
    }
    if (any)
        out.comments(comment(in, CommentSection::Harvest));
}

void writeSimulationControls(FileText &out, const QSqlDatabase &db, const WriteInputs &in,
                             QStringList &messages)
{
    const SimulationControlValues s = printSimData(db, in.simDefaults, messages);
    static const std::array<const LineLayout *, 10> blocks{
        &simGeneralLine(),   &simOptionsLine(),   &simMethodsLine(),     &simManagementLine(),
        &simOutputsLine(),   &autoPlantingLine(), &autoIrrigationLine(), &autoNitrogenLine(),
        &autoResiduesLine(), &autoHarvestLine()};
    if (s.present) {
        out.empty();
        out.line(title::SimulationControls);
        for (const SimLevel &l : s.levels) {
            for (size_t b = 0; b < blocks.size(); ++b) {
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
    out.empty();
    out.comments(comment(in, CommentSection::SimulationControls));
    out.line(std::string(1, EndOfFileMark));
}

} // namespace

QString environmentZeroKey(int level, const QString &date, const QString &column)
{
    return QString::number(level) + QLatin1Char('|') + date + QLatin1Char('|') + column.toUpper();
}

void envPair(std::vector<QString> &v, const QVariant &factor, const QVariant &value, EnvKind kind,
             const QString &zeroAsRead)
{
    const bool missing = factor.isNull() || value.isNull();
    const QString code = missing ? QStringLiteral("A") : factor.toString().trimmed();
    v.push_back(code);
    // An unchanged zero goes back in the form it was read ("0" or "0.0"), so open then save
    // changes no byte of the line.
    if (!missing && !zeroAsRead.isEmpty() && value.toDouble() == 0) {
        v.push_back(zeroAsRead);
        return;
    }
    switch (kind) {
    case EnvKind::Day:
    case EnvKind::Rain: {
        if (value.isNull()) {
            v.push_back(QStringLiteral("0.0"));
            break;
        }
        const double x = value.toDouble();
        // A zero the file did not hold (typed, or made by the editor) is written "0.0", the form
        // a missing value has.
        if (x == 0) {
            v.push_back(QStringLiteral("0.0"));
            break;
        }
        // A multiplier below 10 needs its second decimal.
        const int decimals = code == QLatin1String("M") && x < 10 ? 2 : 1;
        v.push_back(kind == EnvKind::Day ? roundedText(x, decimals, Rounding::HalfAwayFromZero)
                                         : fixedText(x, decimals, Rounding::HalfAwayFromZero));
        break;
    }
    case EnvKind::Temperature:
        v.push_back(missing ? QStringLiteral("0")
                            : roundedText(value.toDouble(), 1, Rounding::HalfToEven));
        break;
    case EnvKind::Co2:
        v.push_back(missing ? QStringLiteral("0")
                            : roundedText(value.toDouble(), 0, Rounding::HalfToEven));
        break;
    }
}

QString experimentCodeFromPath(const QString &path)
{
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
    if (comments.isEmpty())
        return lines;
    for (const QString &l : textLines(comments))
        lines.push_back('!' + platform::toCp1252(l).toStdString());
    return lines;
}

WriteResult renderExperimentFile(const QSqlDatabase &db, const QString &path,
                                 const WriteInputs &inputs)
{
    WriteResult result;
    FileText out;
    try {
        DatabaseIdentification stored(db);
        IdentificationSource *source = inputs.identification ? inputs.identification : &stored;
        const IdentificationValues id = source->identification();
        const ExpDetailsValues e = PrintExpDetailSection(id);
        const qsizetype slash =
            std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        const QString fileName = path.mid(slash + 1);
        const bool preview = fileName.compare(QLatin1String("TEMP.TXT"), Qt::CaseInsensitive) == 0;
        QString code;
        if (preview) {
            code = e.INSTE + e.SITEE + e.EXPTNO + e.CODE;
        } else {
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
        writeSoilAnalysis(out, db, inputs);
        writeInitialConditions(out, db, inputs);
        writePlanting(out, db, inputs, problems);
        check();
        writeIrrigation(out, db, inputs);
        writeFertilizers(out, db, inputs, problems);
        writeResidues(out, db, inputs, problems);
        writeChemicals(out, db, inputs, problems);
        writeTillage(out, db, inputs, problems);
        writeEnvironment(out, db, inputs, problems);
        writeHarvest(out, db, inputs, problems);
        check();
        writeSimulationControls(out, db, inputs, problems);
        check();
    } catch (const WriteFailure &failure) {
        result.status = platform::Status::failure(failure.message, path);
        return result;
    } catch (const LineDoesNotFit &failure) {
        result.status = platform::Status::failure(failure.message, path);
        return result;
    }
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
    const platform::Status written = writer.commit();
    if (!written) {
        // The file is named once; the cause says what stood in the way.
        QString cause = written.message;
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
