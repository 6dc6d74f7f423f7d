/*
 * Analyses a batch of seasonal summary files and stores one row per ticked file in a database
 * table. analyse() takes the entries in order and passes each ticked file through reading, prices,
 * returns and strategy ranking, then collects the means of the chosen variables. The first file
 * that reads fixes the value columns, and later files are fitted to them. The RunResult then goes
 * to storeTable(), which derives both the columns and the rows from it.
 */
#include "seasonal_analysis/core/multifile/multifile.h"

#include "common/statistics/stats.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/fixed_format.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace lomeda::multifile
{

bool validTableName(const QString &name)
{
    // size() counts UTF-16 units, so a character outside the basic plane uses two of the 64.
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    // SQLite reserves this prefix in any letter case and refuses to create such a table.
    return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QString invalidTableNameText()
{
    return QStringLiteral("Invalid table name.");
}

QString proposedTableName(const QString &firstFile)
{
    QString base;
    QFile f(firstFile);
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray line = f.readLine();
        line.replace('\r', QByteArray()).replace('\n', QByteArray());
        // Latin-1 maps each byte to one character, so the column positions hold whatever bytes the
        // line contains.
        base = QString::fromLatin1(platform::fixed::columns(
            std::string_view(line.constData(), size_t(line.size())), 23, 30));
    } else {
        base = QFileInfo(firstFile).fileName();
    }
    // Only the last extension goes: "a.b.SNX" becomes "a.b.xlsx".
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    // The table's name names the workbook it is exported to, so the box proposes that file.
    return base + QStringLiteral(".xlsx");
}

QString progressText(const QString &path, int index, int count)
{
    // The index starts at 0, so the last one is count - 1: three entries read "0 of 2", "1 of 2"
    // and "2 of 2".
    return QStringLiteral("%1 %2 of %3").arg(QFileInfo(path).fileName()).arg(index).arg(count - 1);
}

QString ValueField::name() const
{
    // Treatment 3 with code HWAM gives "V_3_HWAM".
    return (QStringLiteral("V_") + QString::number(treatment) + QLatin1Char('_') + code).trimmed();
}

std::vector<ValueField> valueFields(const summary::SeasonalDataSet &first, const QStringList &codes)
{
    std::vector<ValueField> fields;
    // Codes form the outer loop, so a variable's treatments stay side by side: codes A and B with
    // treatments 1 and 2 give V_1_A, V_2_A, V_1_B, V_2_B. Record values and table columns follow
    // this order.
    for (const QString &code : codes)
        for (const summary::Treatment &t : first.treatments)
            fields.push_back({t.number, code.trimmed()});
    return fields;
}

int mostEfficient(const economics::Strategy &s)
{
    int chosen = -1;
    // Starting below every finite number lets a treatment win even when all figures are losses: of
    // -40 and -10, -10 is chosen.
    double best = -std::numeric_limits<double>::infinity();
    for (size_t t = 0; t < s.efficient.size(); ++t)
        if (s.efficient[t] && s.meanMinusGini[t] > best) {
            best = s.meanMinusGini[t];
            chosen = int(t);
        }
    return chosen;
}

namespace
{

// The mean of a variable (by code) for a treatment (by number); none when either is missing.
std::optional<double> meanOf(const summary::SeasonalDataSet &data, const ValueField &field)
{
    // Variables are looked up by code in each file, because their position may differ from the
    // first file's.
    int listIndex = -1;
    for (int i = 0; i < data.variableCount(); ++i)
        if (data.variables()[size_t(i)].code.trimmed().compare(field.code, Qt::CaseInsensitive) ==
            0) {
            listIndex = i;
            break;
        }
    if (listIndex < 0)
        return std::nullopt;
    // The field holds a treatment number, not a position, so it is compared with each treatment's
    // own number.
    for (int t = 0; t < data.treatmentCount(); ++t)
        if (data.treatments[size_t(t)].number == field.treatment)
            return stats::tukeyPercentiles(data.treatmentValues(listIndex, t)).mean;
    return std::nullopt;
}

} // namespace

RunResult analyse(const std::vector<FileEntry> &files, const QStringList &codes,
                  const datacodes::SummaryVariables &codeTable, const Hooks &hooks,
                  platform::Feedback *feedback)
{
    RunResult run;
    const int count = int(files.size());
    bool fieldsSet = false;
    for (int i = 0; i < count; ++i) {
        if (feedback) {
            feedback->message(progressText(files[size_t(i)].path, i, count));
            // Integer division rounds down: three files report 0, 33 and 66, and the 100 comes
            // after the loop.
            feedback->progress(count > 0 ? 100 * i / count : 0);
        }
        // Cancel is looked at once per entry, before it is read, so a file already in work is
        // finished first. The fields and the analysed count stay set; only the records are
        // dropped.
        if (platform::cancelled(feedback)) {
            run.cancelled = true;
            run.records.clear();
            return run;
        }
        if (!files[size_t(i)].ticked)
            continue;
        // Counted before reading, so files that fail to read are included.
        ++run.analysed;
        FileRecord record;
        record.fileName = QFileInfo(files[size_t(i)].path).fileName();
        summary::SeasonalDataSet data;
        const summary::ReadResult r =
            summary::readSummaryFile(files[size_t(i)].path, codeTable, data);
        record.read = r.status.ok;
        if (!r.status.ok) {
            // A file that does not read gets its name only; the run goes on.
            if (hooks.readFailed)
                hooks.readFailed(r.status.message);
            // This record has no values yet; the loop after the last file pads it to the number of
            // fields.
            run.records.push_back(record);
            continue;
        }
        // The value fields come from the first file that reads.
        if (!fieldsSet) {
            run.fields = valueFields(data, codes);
            fieldsSet = true;
        }
        // The hooks run in a fixed order for each file: data first, then prices, notices of
        // refused returns, and the strategy.
        if (hooks.fileRead)
            hooks.fileRead(data);
        record.station = data.lastStation.trimmed();
        record.soil = data.lastSoil.trimmed();
        const stats::PriceTable prices =
            hooks.prices ? hooks.prices(data) : stats::PriceTable(size_t(data.treatmentCount()));
        const economics::Returns returns = economics::calculateReturns(data, prices);
        if (hooks.returnsFailed)
            for (const QString &notice : economics::returnsNotices(data, returns))
                hooks.returnsFailed(notice);
        // Passing the full treatment count keeps the strategy's indexes equal to positions in
        // data.treatments, which the lookup of the best name relies on.
        const economics::Strategy strategy =
            economics::rankStrategies(returns.perTreatment, size_t(data.treatmentCount()));
        if (hooks.strategy)
            hooks.strategy(data, strategy);
        const int best = mostEfficient(strategy);
        // With no efficient treatment the name stays empty and the record is still kept.
        if (best >= 0)
            record.efficient = data.treatments[size_t(best)].name.trimmed();
        // If the first file had treatments 1 and 2, a later file's treatment 3 gets no column, and
        // a later file without treatment 2 leaves that value empty.
        for (const ValueField &f : run.fields)
            record.values.push_back(meanOf(data, f));
        run.records.push_back(record);
    }
    // Records of files read before the first good one get empty value fields.
    for (FileRecord &r : run.records)
        r.values.resize(run.fields.size());
    if (feedback)
        feedback->progress(100);
    return run;
}

platform::Status storeTable(const QSqlDatabase &db, const QString &table, const RunResult &run)
{
    if (!validTableName(table))
        return platform::Status::failure(invalidTableNameText());
    namespace pdb = platform::db;
    // Dropping, creating and filling share this transaction. Every early return below leaves
    // before commit(), so the old table is not replaced by a partly filled one.
    pdb::Transaction transaction(db);
    if (!transaction.isActive())
        return platform::Status::failure(transaction.error());
    const QString quoted = pdb::quoteIdentifier(table);
    platform::Status st = pdb::exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + quoted);
    if (!st)
        return st;
    // The names here and the definitions below must keep the same order, as the rows are bound by
    // position.
    QStringList columns{QStringLiteral("FileName"), QStringLiteral("WSTA"),
                        QStringLiteral("ID_SOIL"), QStringLiteral("Efficient")};
    // The declared sizes are the fields' display widths; nothing is cut to them.
    QStringList definitions{
        QStringLiteral("\"FileName\" VARCHAR(20)"), QStringLiteral("\"WSTA\" VARCHAR(8)"),
        QStringLiteral("\"ID_SOIL\" VARCHAR(10)"), QStringLiteral("\"Efficient\" VARCHAR(20)")};
    for (const ValueField &f : run.fields) {
        columns << f.name();
        definitions << pdb::quoteIdentifier(f.name()) + QStringLiteral(" REAL");
    }
    // Both texts go into one arg() call, which does not rescan inserted text, so a "%1" inside a
    // table name stays as it is.
    st = pdb::exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted, definitions.join(", ")));
    if (!st)
        return st;
    QStringList quotedColumns, marks;
    // One mark per column: two codes and three treatments give 4 + 6 = 10.
    for (const QString &c : columns) {
        quotedColumns << pdb::quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted, quotedColumns.join(", "), marks.join(", "));
    for (const FileRecord &r : run.records) {
        QVariantList values{r.fileName};
        // A file that did not read stores NULL in these three columns, and its row holds just the
        // file name.
        if (r.read)
            values << r.station << r.soil << r.efficient;
        else
            values << QVariant() << QVariant() << QVariant();
        // Walks the fields rather than the record's values, so each row binds exactly as many
        // values as there are marks; a missing mean becomes NULL, not 0.
        for (size_t k = 0; k < run.fields.size(); ++k)
            values << (k < r.values.size() && r.values[k] ? QVariant(*r.values[k]) : QVariant());
        st = pdb::exec(db, insert, values);
        if (!st)
            return st;
    }
    return transaction.commit();
}

} // namespace lomeda::multifile
