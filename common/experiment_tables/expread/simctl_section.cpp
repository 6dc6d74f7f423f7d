// The simulation-controls section: each level is a block of ten sub-blocks, handed line by line
// to the simulation-controls readers. When a level cannot be read at all, the section becomes
// one level of the default simulation controls.
#include "common/experiment_tables/expread/experiment_reader.h"
#include "formats/experiment/field_rules.h"
#include "platform/db/database.h"

#include <QSqlError>

namespace exptables
{

using namespace exptables;
using namespace expfile;

namespace
{

bool isAutomaticManagementLine(const std::string &line)
{
    const std::string_view head = std::string_view(line).substr(0, 8);
    return head == "@  AUTOM" || head == "@ AUTOMA" || head == "@AUTOMAT" || head == "@   AUTO" ||
           head == "@    AUT";
}

} // namespace

void ExperimentReader::simulationLevelBlock()
{
    if (m_simFallbackDone) {
        // The section is already the defaults; further levels would only be mixed into them.
        otherLine();
        return;
    }
    QString &member = m_work.comments[expfile::CommentSection::SimulationControls];
    // A level's line that cannot be stored even as the defaults ends the section's read.
    auto readLine = [&](SimBlock block) {
        if (!m_sim.readBlock(block, cur(), curFileLine()))
            throw ReadFailure{QStringLiteral("The defaults of a simulation-control level could "
                                             "not be stored")};
    };
    // One sub-block: the lines after its header up to the next line that begins with "@".
    // False when the block ends inside it (end of the lines or a section line).
    auto subBlock = [&](SimBlock block) {
        while (true) {
            collectComments(member);
            if (sectionEnds())
                return false;
            readLine(block);
            if (!moveOnInSection(member))
                return false;
            if (curStartsWith('@'))
                return true;
        }
    };
    auto nextSubBlock = [&](SimBlock block) {
        moveOn(); // the line that ended the previous sub-block is this one's header
        return subBlock(block);
    };
    try {
        moveOn();
        if (!subBlock(SimBlock::General))
            return;
        for (SimBlock b :
             {SimBlock::Options, SimBlock::Methods, SimBlock::Management, SimBlock::Outputs}) {
            if (!nextSubBlock(b))
                return;
        }
        if (!isAutomaticManagementLine(cur()))
            return;
        if (!moveOnInSection(member))
            return;
        for (SimBlock b : {SimBlock::AutoPlanting, SimBlock::AutoIrrigation, SimBlock::AutoNitrogen,
                           SimBlock::AutoResidues}) {
            if (!nextSubBlock(b))
                return;
        }
        if (!moveOnInSection(member))
            return;
        readLine(SimBlock::AutoHarvest);
        moveOn();
    } catch (const ReadFailure &) {
        // The user is told only that the section became the defaults; the message names the
        // file and the line where the section stopped.
        report(platform::Severity::Warning, QString(), QString::fromLatin1(kSimControlErrorText));
        simDefaultsFallback();
        // The rest of the section is not read; the sections after it are.
        while (!atEnd() && !curStartsWith('*'))
            otherLine();
    }
}

void ExperimentReader::simDefaultsFallback()
{
    m_simFallbackDone = true;
    QVariant yrsim = m_sim.defaultValue(QStringLiteral("YRSIM"));
    QSqlQuery planting(m_db);
    if (!planting.exec(QStringLiteral("SELECT YRPLT FROM Planting ORDER BY rowid LIMIT 1")))
        throw ReadFailure{planting.lastError().text()};
    // The start becomes the first planting date as a start date read from the file would be,
    // so the saved file reads back to the same start.
    if (planting.next() && !planting.value(0).isNull())
        yrsim = startDateOf(planting.value(0).toString(), yrsim);
    for (const SimBlock block : kSimBlocks) {
        const SimBlockColumns t = simBlockColumns(block);
        QSqlQuery clear(m_db);
        if (!clear.exec(
                QStringLiteral("DELETE FROM %1").arg(platform::db::quoteIdentifier(t.table))))
            throw ReadFailure{clear.lastError().text()};
        RowInsert &row =
            insert(t.table, QStringList{QStringLiteral("LNSIM"), t.titleColumn} + t.fields);
        row.set(QStringLiteral("LNSIM"), 1);
        row.set(t.titleColumn, t.code);
        for (const QString &field : t.fields)
            row.set(field, field == QLatin1String("YRSIM") ? yrsim : m_sim.defaultValue(field));
        storeOrFail(row);
    }
}

} // namespace exptables
