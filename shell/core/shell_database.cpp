#include "shell/core/shell_database.h"

#include "formats/experiment/outline.h"

#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/kept_room.h"
#include "platform/text_io.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <string_view>

namespace shell
{

using platform::db::quoteIdentifier;

namespace
{

platform::Status sqlFailure(const QString &what, const QSqlError &error, const QString &file)
{
    return platform::Status::failure(what + QStringLiteral(": ") + error.text(), file);
}

platform::Status sqlFailure(const QString &what, const QString &why, const QString &file)
{
    return platform::Status::failure(what + QStringLiteral(": ") + why, file);
}

// Columns in table order; the select lists and the insert share this one list.
const QStringList &columnNames()
{
    static const QStringList names = [] {
        QStringList list{QStringLiteral("ExpNo"),  QStringLiteral("ExpName"),
                         QStringLiteral("TrtNo"),  QStringLiteral("TrtName"),
                         QStringLiteral("TrtSel"), QStringLiteral("AFile"),
                         QStringLiteral("TFile"),  QStringLiteral("ExpDesc")};
        list += outputs::experimentOutputNames();
        return list;
    }();
    return names;
}

const QString &selectList()
{
    static const QString list =
        QStringLiteral("rowid, ") + columnNames().join(QStringLiteral(", "));
    return list;
}

// The statement that makes an experiment table, as the database keeps it in its schema.
QString createTableStatement(const QString &tableName)
{
    static const QString columns = [] {
        QStringList list{
            QStringLiteral("ExpNo INTEGER"),      QStringLiteral("ExpName VARCHAR(50)"),
            QStringLiteral("TrtNo VARCHAR(8)"),   QStringLiteral("TrtName VARCHAR(25)"),
            QStringLiteral("TrtSel BOOLEAN"),     QStringLiteral("AFile VARCHAR(120)"),
            QStringLiteral("TFile VARCHAR(120)"), QStringLiteral("ExpDesc VARCHAR(120)")};
        // Lengths are declared, not enforced: a file name cut short would name another file.
        for (const QString &f : outputs::experimentOutputNames())
            list << f + QStringLiteral(" VARCHAR(120)");
        return list.join(QStringLiteral(", "));
    }();
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(tableName) + QStringLiteral(" (") +
           columns + QLatin1Char(')');
}

// Rows are read once, in order: a forward-only query does not keep a copy of every row.
QSqlQuery forwardQuery(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    return q;
}

// The experiment number a row keeps as text; none when the column is null or holds no number.
std::optional<int> expNoFrom(bool isNull, const QString &text)
{
    bool ok = false;
    const int n = isNull ? 0 : text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

ExperimentRecord recordFrom(const QSqlQuery &q)
{
    ExperimentRecord r;
    r.rowId = q.value(0).toLongLong();
    r.ExpNo = expNoFrom(q.value(1).isNull(), q.value(1).toString());
    r.ExpName = q.value(2).toString();
    r.TrtNo = q.value(3).toString();
    r.TrtName = q.value(4).toString();
    r.TrtSel = q.value(5).toInt() != 0;
    r.AFile = q.value(6).toString();
    r.TFile = q.value(7).toString();
    r.ExpDesc = q.value(8).toString();
    for (int k = 0; k < ExperimentOutputCount; ++k)
        r.outputFiles[k] = q.value(9 + k).toString();
    return r;
}

// The same from a row read on the engine's own handle: a whole list is read at every change
// of crop, and Qt's query builds a field description and a variant for each of the 35 columns.
ExperimentRecord recordFrom(const platform::db::BulkReader &q)
{
    ExperimentRecord r;
    // Row numbers are counts of rows, exact as doubles.
    r.rowId = static_cast<qint64>(q.toDouble(0));
    r.ExpNo = expNoFrom(q.isNull(1), q.toString(1));
    r.ExpName = q.toString(2);
    r.TrtNo = q.toString(3);
    r.TrtName = q.toString(4);
    r.TrtSel = q.toInt(5) != 0;
    r.AFile = q.toString(6);
    r.TFile = q.toString(7);
    r.ExpDesc = q.toString(8);
    for (int k = 0; k < ExperimentOutputCount; ++k)
        r.outputFiles[k] = q.toString(9 + k);
    return r;
}

std::vector<ExperimentRecord> readRecords(const QSqlDatabase &db, const QString &sql)
{
    std::vector<ExperimentRecord> out;
    platform::db::BulkReader q(db, sql);
    if (!q.status())
        return out;
    while (q.next())
        out.push_back(recordFrom(q));
    return out;
}

// Whether the line holds word, with the letters a-z of the line taken as upper case (word is
// upper case), looked at in place.
bool containsUpperCased(std::string_view line, std::string_view word)
{
    const auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    return std::search(line.begin(), line.end(), word.begin(), word.end(),
                       [&upper](char a, char b) { return upper(a) == b; }) != line.end();
}

// The folder's file names by their upper-cased form, listed once so that looking up the
// dozens of files beside each experiment stays linear in the folder's size.
class FolderIndex
{
public:
    explicit FolderIndex(const QString &folder)
    {
        // Of names that differ in case only, the one in capitals is found, else the first.
        const QStringList paths = platform::listFilesCaseInsensitive(folder, {QStringLiteral("*")});
        for (const QString &path : paths) {
            const QString n = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            const QString key = n.toUpper();
            if (!m_paths.contains(key) || n == key)
                m_paths.insert(key, path);
        }
    }
    // The full name of the file called name, ignoring case; empty when there is none.
    QString find(const QString &name) const { return m_paths.value(name.toUpper()); }

private:
    QHash<QString, QString> m_paths;
};

} // namespace

QString ExpTableName(const QString &displayName)
{
    return displayName.trimmed() + QStringLiteral(".DBF");
}

QString treatmentEntryText(const ExperimentRecord &record, bool sequence)
{
    return QLatin1Char('[') + record.TrtNo.left(sequence ? 2 : 3) + QStringLiteral("] ") +
           record.TrtName;
}

QString observedDataFile(const QString &experimentFile, QChar kind)
{
    const QFileInfo info(experimentFile);
    const QString ext = info.suffix();
    if (ext.isEmpty())
        return {};
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') +
           ext.left(2) + kind;
}

QStringList genericOutputFiles(const QString &folder)
{
    return platform::listFilesCaseInsensitive(folder, {QStringLiteral("*.OUT")});
}

ShellDatabase::~ShellDatabase() = default;

platform::Status ShellDatabase::SetupBDE(const QString &programFolder)
{
    m_fileName = QDir(programFolder).filePath(defaultFileName());
    if (!QDir(programFolder).exists())
        return platform::Status::failure(QStringLiteral("the program folder does not exist"),
                                         m_fileName);
    return openFile(m_fileName);
}

platform::Status ShellDatabase::openFile(const QString &fileName)
{
    m_fileName = fileName;
    const platform::Status st =
        m_connection.open(fileName, platform::db::Connection::Mode::CreateIfMissing);
    if (!st)
        return platform::Status::failure(
            QStringLiteral("cannot open the experiment database: ") + st.message, fileName);
    // A crop's experiment table is emptied and filled again on each choice of the crop, in one
    // transaction. With the engine's small default cache, a table of some thousand experiments
    // spilled to the file halfway and was read back, and each batch's savepoint kept its own
    // journal in a temporary file: thousands of writes and reads of the disk at each start.
    platform::db::exec(database(), QStringLiteral("PRAGMA cache_size = -32768"));
    platform::db::exec(database(), QStringLiteral("PRAGMA temp_store = MEMORY"));
    return st;
}

bool ShellDatabase::isOpen() const
{
    return m_connection.isOpen();
}

QSqlDatabase ShellDatabase::database() const
{
    return m_connection.database();
}

bool ShellDatabase::tableExists(const QString &tableName) const
{
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(tableName);
    return q.exec() && q.next();
}

platform::Status ShellDatabase::CreateOutputTable(const QString &tableName)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return platform::Status::failure(QStringLiteral("the experiment database is not open"),
                                         m_fileName);
    const QString create = createTableStatement(tableName);
    // Both statements or neither: a table is never left dropped.
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return platform::Status::failure(QStringLiteral("cannot begin: ") + tx.error(), m_fileName);
    // A table already made by this statement is only emptied: the list is refilled whenever
    // the user changes crops, and dropping and making it again changes the schema each time.
    // Emptied, it gives the rows the same numbers a new table would.
    QSqlQuery existing = forwardQuery(db);
    existing.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    existing.addBindValue(tableName);
    const bool same = existing.exec() && existing.next() && existing.value(0).toString() == create;
    existing.finish();
    platform::Status st;
    if (same) {
        st = platform::db::exec(db, QStringLiteral("DELETE FROM ") + quoteIdentifier(tableName));
    } else {
        st = platform::db::exec(db, QStringLiteral("DROP TABLE IF EXISTS ") +
                                        quoteIdentifier(tableName));
        if (st)
            st = platform::db::exec(db, create);
    }
    if (st)
        st = tx.commit();
    if (!st)
        return platform::Status::failure(QStringLiteral("cannot create table ") + tableName +
                                             QStringLiteral(": ") + st.message,
                                         m_fileName);
    return st;
}

platform::Status ShellDatabase::FillExperimentTable(const QString &tableName, const QString &folder,
                                                    const QStringList &experimentFiles,
                                                    platform::Feedback *feedback,
                                                    platform::NoticeSink *notices)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return platform::Status::failure(QStringLiteral("the experiment database is not open"),
                                         m_fileName);
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return platform::Status::failure(QStringLiteral("cannot begin: ") + tx.error(), m_fileName);
    platform::Status st = CreateOutputTable(tableName);
    if (st)
        st = insertExperiments(tableName, folder, experimentFiles, feedback, notices);
    if (st && platform::cancelled(feedback))
        st = platform::Status::failure(QStringLiteral("cancelled"), m_fileName);
    if (!st)
        return st; // rolled back: the table is as it was
    return tx.commit();
}

platform::Status ShellDatabase::PopulateExperiments(const QString &tableName, const QString &folder,
                                                    const QStringList &experimentFiles,
                                                    platform::Feedback *feedback,
                                                    platform::NoticeSink *notices)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return platform::Status::failure(QStringLiteral("the experiment database is not open"),
                                         m_fileName);
    platform::Status st;
    {
        platform::db::Transaction tx(db);
        if (!tx.isActive())
            return platform::Status::failure(QStringLiteral("cannot begin: ") + tx.error(),
                                             m_fileName);
        st = insertExperiments(tableName, folder, experimentFiles, feedback, notices);
        if (st)
            st = tx.commit();
    }
    if (!st)
        platform::db::exec(db, QStringLiteral("DELETE FROM ") + quoteIdentifier(tableName));
    return st;
}

platform::Status ShellDatabase::insertExperiments(const QString &tableName, const QString &folder,
                                                  const QStringList &experimentFiles,
                                                  platform::Feedback *feedback,
                                                  platform::NoticeSink *notices)
{
    // One statement on the engine's own handle for every row: Qt's binding renames the 34
    // placeholders on every prepare and builds a variant per value. The rows go a batch at a
    // time (most of their 34 values are Null, which costs nothing in a batch); the table has no
    // rule a row could break, so a failure is the engine's and names the file being read.
    platform::db::BulkInserter insert(database(), tableName, columnNames(), 256);
    if (!insert.status())
        return sqlFailure(QStringLiteral("cannot store an experiment"), insert.status().message,
                          m_fileName);
    auto fail = [](const platform::Status &st) { return st; };

    const FolderIndex index(folder);
    platform::KeptRoom<std::vector<std::string>, struct ExperimentListLines> room;
    std::vector<std::string> &lines = *room;
    QByteArray bytes;
    const int total = static_cast<int>(experimentFiles.size());
    for (int i = 0; i < total && !platform::cancelled(feedback); ++i) {
        const QString &name = experimentFiles[i];
        const QString listed = QFileInfo(name).fileName();
        QString full = index.find(listed);
        if (full.isEmpty())
            full = QDir(folder).filePath(listed);
        const QString stem = QFileInfo(full).completeBaseName();
        ExperimentRecord base;
        base.ExpName = QFileInfo(name).fileName();
        bool anyTreatment = false;
        // A null text is stored as Null, an empty one as empty, as Qt's binding does.
        auto bindText = [&](int column, const QString &value) {
            value.isNull() ? insert.bindNull(column) : insert.bindText(column, value);
        };
        auto store = [&](const ExperimentRecord &r) -> bool {
            r.ExpNo ? insert.bindInt(0, *r.ExpNo) : insert.bindNull(0);
            bindText(1, r.ExpName);
            bindText(2, r.TrtNo);
            bindText(3, r.TrtName);
            r.ExpNo ? insert.bindInt(4, r.TrtSel ? 1 : 0) : insert.bindNull(4);
            bindText(5, r.AFile);
            bindText(6, r.TFile);
            bindText(7, r.ExpDesc);
            for (int k = 0; k < ExperimentOutputCount; ++k)
                bindText(8 + k, r.outputFiles[size_t(k)]);
            return insert.insertRow();
        };

        if (QFileInfo(full).isFile()) {
            ExperimentRecord files = base;
            for (int k = 0; k < ExperimentOutputCount; ++k)
                files.outputFiles[k] = index.find(stem + outputs::extensions()[3 + k]);
            const QString ext = QFileInfo(full).suffix();
            if (!ext.isEmpty()) {
                const QString a = index.find(stem + QLatin1Char('.') + ext.left(2) + 'A');
                const QString t = index.find(stem + QLatin1Char('.') + ext.left(2) + 'T');
                if (a != full)
                    files.AFile = a;
                if (t != full)
                    files.TFile = t;
            }
            // The lines are split into the strings of the file read before, kept for the next.
            const platform::Status st = platform::readFileBytes(full, bytes);
            if (!st.ok)
                return fail(st);
            platform::splitLines(bytes, lines);
            QString description;
            for (const std::string &line : lines) {
                if (line.compare(0, 3, "*TR") == 0)
                    break;
                if (containsUpperCased(line, "*EXP."))
                    description = platform::fromCp1252(platform::fixed::columns(line, 25, 84));
            }
            // The treatment lines as every program reads them: a line whose key (columns 1-8)
            // does not hold its four numbers is named and not listed, since its name would be
            // cut from the wrong columns; so are the lines of a second list of treatments.
            const expfile::ExperimentOutline outline =
                expfile::readOutline(lines, full, expfile::OutlineParts::Names);
            if (notices)
                for (const platform::Notice &problem : outline.problems)
                    notices->notify(platform::Notice::warning(
                        QStringLiteral("Line %1 of %2 is not listed: %3")
                            .arg(problem.where.line)
                            .arg(QDir::toNativeSeparators(full), problem.text),
                        {},
                        platform::Status::failure({}, full, problem.where.line,
                                                  problem.where.column)));
            for (const expfile::OutlineTreatment &t : outline.treatments) {
                ExperimentRecord r = files;
                r.ExpDesc = description;
                r.ExpNo = i + 1;
                r.TrtNo = t.key;
                r.TrtName = t.name;
                r.TrtSel = false;
                if (!store(r))
                    return fail(sqlFailure(QStringLiteral("cannot store a treatment"),
                                           insert.status().message, full));
                anyTreatment = true;
            }
        }
        if (!anyTreatment && !store(base))
            return fail(sqlFailure(QStringLiteral("cannot store an experiment"),
                                   insert.status().message, full));
        if (feedback)
            feedback->progress(total ? (i + 1) * 100 / total : 100);
    }
    if (const platform::Status done = insert.finish(); !done)
        return sqlFailure(QStringLiteral("cannot store an experiment"), done.message, m_fileName);
    return platform::Status::success();
}

std::vector<ExperimentRecord> ShellDatabase::records(const QString &tableName) const
{
    // Table order is insertion order.
    return readRecords(database(), QStringLiteral("SELECT ") + selectList() +
                                       QStringLiteral(" FROM ") + quoteIdentifier(tableName) +
                                       QStringLiteral(" ORDER BY rowid"));
}

platform::Status ShellDatabase::treatmentsOf(const QString &tableName, int expNo,
                                             std::vector<ExperimentRecord> &records) const
{
    records.clear();
    QSqlQuery q = forwardQuery(database());
    if (!q.prepare(QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") +
                   quoteIdentifier(tableName) + QStringLiteral(" WHERE ExpNo = ? ORDER BY rowid")))
        return sqlFailure(QStringLiteral("cannot read the treatments of ") + tableName,
                          q.lastError(), m_fileName);
    q.addBindValue(expNo);
    if (!q.exec())
        return sqlFailure(QStringLiteral("cannot read the treatments of ") + tableName,
                          q.lastError(), m_fileName);
    while (q.next())
        records.push_back(recordFrom(q));
    return platform::Status::success();
}

platform::Status ShellDatabase::tickedExperiments(const QString &tableName,
                                                  std::set<int> &expNos) const
{
    expNos.clear();
    QSqlQuery q = forwardQuery(database());
    if (!q.exec(QStringLiteral("SELECT DISTINCT ExpNo FROM ") + quoteIdentifier(tableName) +
                QStringLiteral(" WHERE TrtSel <> 0 AND ExpNo IS NOT NULL")))
        return sqlFailure(QStringLiteral("cannot read the ticked treatments of ") + tableName,
                          q.lastError(), m_fileName);
    while (q.next())
        expNos.insert(q.value(0).toInt());
    return platform::Status::success();
}

std::vector<ExperimentRecord> ShellDatabase::selectedTreatments(const QString &tableName) const
{
    return readRecords(database(), QStringLiteral("SELECT ") + selectList() +
                                       QStringLiteral(" FROM ") + quoteIdentifier(tableName) +
                                       QStringLiteral(" WHERE TrtSel <> 0 ORDER BY rowid"));
}

bool ShellDatabase::anySelected(const QString &tableName) const
{
    QSqlQuery q(database());
    return q.exec(QStringLiteral("SELECT 1 FROM ") + quoteIdentifier(tableName) +
                  QStringLiteral(" WHERE TrtSel <> 0 LIMIT 1")) &&
           q.next();
}

platform::Status ShellDatabase::setSelected(const QString &tableName, qint64 rowId, bool selected)
{
    return setSelected(tableName, {{rowId, selected}});
}

platform::Status ShellDatabase::setSelected(const QString &tableName,
                                            const std::vector<std::pair<qint64, bool>> &changes)
{
    QSqlDatabase db = database();
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return platform::Status::failure(QStringLiteral("cannot begin: ") + tx.error(), m_fileName);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(tableName) +
              QStringLiteral(" SET TrtSel = ? WHERE rowid = ?"));
    for (const auto &[rowId, selected] : changes) {
        q.addBindValue(selected ? 1 : 0);
        q.addBindValue(rowId);
        if (!q.exec())
            return sqlFailure(QStringLiteral("cannot change the selection"), q.lastError(),
                              m_fileName);
    }
    return tx.commit();
}

platform::Status ShellDatabase::setExperimentSelected(const QString &tableName, int expNo,
                                                      bool selected)
{
    QSqlQuery q(database());
    q.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(tableName) +
              QStringLiteral(" SET TrtSel = ? WHERE ExpNo = ?"));
    q.addBindValue(selected ? 1 : 0);
    q.addBindValue(expNo);
    if (!q.exec())
        return sqlFailure(QStringLiteral("cannot change the selection"), q.lastError(), m_fileName);
    return platform::Status::success();
}

platform::Status ShellDatabase::setAllSelected(const QString &tableName, bool selected)
{
    QSqlQuery q(database());
    q.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(tableName) +
              QStringLiteral(" SET TrtSel = ? WHERE ExpNo IS NOT NULL"));
    q.addBindValue(selected ? 1 : 0);
    if (!q.exec())
        return sqlFailure(QStringLiteral("cannot change the selection"), q.lastError(), m_fileName);
    return platform::Status::success();
}

ShellDatabase::ExperimentFiles ShellDatabase::experimentFiles(const QString &tableName,
                                                              int expNo) const
{
    ExperimentFiles out;
    bool dataDone = false;
    bool outputsDone = false;
    std::vector<ExperimentRecord> records;
    // A table that cannot be read has no files to show; the list above already said why.
    (void)treatmentsOf(tableName, expNo, records);
    for (const ExperimentRecord &r : records) {
        if (!dataDone && (!r.AFile.isEmpty() || !r.TFile.isEmpty())) {
            if (!r.AFile.isEmpty())
                out.dataFiles << r.AFile;
            if (!r.TFile.isEmpty())
                out.dataFiles << r.TFile;
            dataDone = true;
        }
        if (!outputsDone) {
            for (const QString &o : r.outputFiles)
                if (!o.isEmpty())
                    out.outputFiles << o;
            outputsDone = !out.outputFiles.isEmpty();
        }
    }
    return out;
}

std::vector<ExperimentListRow> ShellDatabase::ReadExperiments(const QString &tableName,
                                                              const QString &folder,
                                                              platform::NoticeSink &messages) const
{
    std::vector<ExperimentListRow> rows;
    const FolderIndex index(folder);
    // The list needs three of the records' 35 columns, and only the first row of each
    // experiment (the table holds one row per treatment): a row's texts are read only when the
    // row is listed or named in a warning.
    platform::db::BulkReader q(database(), QStringLiteral("SELECT ExpNo, ExpName, ExpDesc FROM ") +
                                               quoteIdentifier(tableName) +
                                               QStringLiteral(" ORDER BY rowid"));
    int last = 0;
    while (q.status() && q.next()) {
        const std::optional<int> expNo = expNoFrom(q.isNull(0), q.toString(0));
        int number = 0;
        if (expNo)
            number = *expNo;
        else
            messages.notify(
                platform::Notice::warning(QStringLiteral("There is an error in the file ") +
                                          q.toString(1) + QStringLiteral(". Fix!")));
        if (number <= last)
            continue;
        last = number;
        ExperimentListRow row;
        row.ExpNo = number;
        row.ExpName = q.toString(1);
        row.ExpDesc = q.toString(2);
        const QString full = index.find(row.ExpName);
        if (!full.isEmpty())
            row.modified = QLocale::c().toString(QFileInfo(full).lastModified(),
                                                 QStringLiteral("h:mm:ss, ddd, d MMM yyyy"));
        rows.push_back(row);
    }
    return rows;
}

} // namespace shell
