/*
 * Runs the experiment reader on real files and a real database, then lets a test query what was
 * stored. Lines given to the fixture are joined into bytes, written to a file in the test's own
 * directory and read by a newly built reader, which is handed the database, the read state, the
 * message sink and the simulation-controls double. That double writes through the same database
 * connection, so its rows can be queried beside the reader's. Repeated reads within one test share
 * the tables and the messages, so a test that needs a clean start clears them itself.
 */
#pragma once
// A fresh temporary database for each test, a file written from the test's own text, and the
// reader wired to a message sink and simulation-controls readers the test can inspect.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expread/experiment_reader.h"
#include "common/experiment_tables/tests/common/missing_value.h"
#include "platform/testsupport/gtest_print.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Simulation-controls readers that record what they are handed. General lines store a
// SimulationControl row so that level blocks leave a trace in the database.
class RecordingSimReaders : public exptables::SimControlReaders
{
public:
    // A QSqlDatabase is a handle: copies refer to one connection, so these inserts land in the
    // database the test queries.
    explicit RecordingSimReaders(QSqlDatabase db) : m_db(std::move(db)) {}

    void readSimDefaults() override { ++defaultsLoaded; }
    // Supplies the ExpDetails row that the identification tests read back and compare with the
    // state.
    void expDetailsRead(const exptables::ExpIdentification &id) override
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "INSERT INTO ExpDetails (INSTE, SITEE, EXPTNO, CODE, ENAME) VALUES (?,?,?,?,?)"));
        // Values are bound by position, so this list must keep the order of the columns named in
        // the INSERT.
        for (const QString &v : {id.INSTE, id.SITEE, id.EXPTNO, id.CODE, id.ENAME})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The line is recorded before anything else, so a line that is refused still appears in
    // blocks. A line containing FAILHARD makes the call return false, which lets a test provoke a
    // failure from the file's text.
    bool readBlock(exptables::SimBlock block, const std::string &line, int) override
    {
        blocks.emplace_back(block, line);
        if (line.find("FAILHARD") != std::string::npos)
            return false;
        if (block == exptables::SimBlock::General) {
            QSqlQuery q(m_db);
            q.prepare(
                QStringLiteral("INSERT INTO SimulationControl (LNSIM, TITSIM) VALUES (?, ?)"));
            // The level is the number in the first three characters: " 1 GE" gives 1, and a line
            // with no number there gives 0. A line shorter than three characters is fine, since
            // substr stops at its end.
            q.addBindValue(std::atoi(line.substr(0, 3).c_str()));
            q.addBindValue(QString::fromStdString(line));
            q.exec(); // a repeated level is refused, as the real reader reports
        }
        // A refused insert also ends here, so a repeated level does not count as a failed block.
        return true;
    }
    QVariant defaultValue(const QString &field) const override
    {
        // Built once, on the first call. The value types differ on purpose of comparison: YRSIM is
        // text, NYRS an integer and RSEED a double, and PWDINF keeps its two trailing blanks.
        static const std::map<QString, QVariant> values = {
            {"NYRS", 1},         {"NREPSQ", 1},       {"ISIMI", "S"},
            {"YRSIM", "-99"},    {"RSEED", 2150.0},   {"TITSIM", "Default Simulation Control."},
            {"Crop_Model", ""},  {"ISWWAT", "Y"},     {"ISWNIT", "Y"},
            {"ISWSYM", "Y"},     {"ISWPHO", "N"},     {"ISWPOT", "N"},
            {"ISWDIS", "N"},     {"ISCHEM", "N"},     {"ISTILL", "N"},
            {"ISCO2", "W"},      {"MEWTH", "M"},      {"MESIC", "M"},
            {"MELI", "E"},       {"MEEVP", "R"},      {"MEINF", "S"},
            {"MEPHO", "C"},      {"HYDRO", "R"},      {"NSWIT", 1},
            {"MESOM", "G"},      {"MESEV", "S"},      {"MESOL", "2"},
            {"IPLTI", "R"},      {"IIRRI", "R"},      {"IFERI", "R"},
            {"IRESI", "N"},      {"IHARI", "M"},      {"IOX", "N"},
            {"IDETO", "Y"},      {"IDETS", "Y"},      {"FROP", 1},
            {"IDETG", "Y"},      {"IDETC", "N"},      {"IDETW", "Y"},
            {"IDETN", "Y"},      {"IDETP", "Y"},      {"IDETD", "N"},
            {"VBOSE", "Y"},      {"CHOUT", "N"},      {"OPOUT", "Y"},
            {"PWDINF", "-99  "}, {"PWDINL", "-99  "}, {"SWPLTL", 40.0},
            {"SWPLTH", 100.0},   {"SWPLTD", 30.0},    {"PTX", 40.0},
            {"PTTN", 10.0},      {"DSOIL", 30.0},     {"THETAC", 50.0},
            {"IEPT", 100.0},     {"IOFF", "GS000"},   {"IAME", "IR001"},
            {"AIRAMT", 10.0},    {"EFFIRR", 1.0},     {"DSOILN", 30.0},
            {"SOILNC", 50.0},    {"SOILNX", 25.0},    {"NCODE", "FE001"},
            {"NEND", "GS000"},   {"RIP", 100.0},      {"NRESDL", 1.0},
            {"DRESMG", 20.0},    {"HDLAY", 0.0},      {"HLATE", "-99  "},
            {"HPP", 100.0},      {"HRP", 0.0},
        };
        const auto it = values.find(field);
        // An unknown field gives an invalid QVariant and adds nothing to the table.
        return it == values.end() ? QVariant() : it->second;
    }

    int defaultsLoaded = 0;
    std::vector<std::pair<exptables::SimBlock, std::string>> blocks;

private:
    QSqlDatabase m_db;
};

class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can rely on an
        // open database.
        ASSERT_TRUE(dir.isValid());
        const platform::Status st =
            exptables::CreateDataBaseX(conn, dir.filePath(QStringLiteral("OSTRELTEMP2.db")));
        ASSERT_TRUE(st.ok) << st.message.toStdString();
        // The handle exists only once the database has been created, and the double needs it, so
        // these steps keep this order.
        db = conn.database();
        sim = std::make_unique<RecordingSimReaders>(db);
    }

    // Writes the text (lines joined by CRLF) under the file name and reads it.
    platform::Status read(const std::vector<std::string> &lines,
                          const QString &name = QStringLiteral("ABCD0701.MZX"))
    {
        std::string bytes;
        for (const std::string &l : lines)
            bytes += l + "\r\n";
        return readBytes(bytes, name);
    }
    platform::Status readBytes(const std::string &bytes,
                               const QString &name = QStringLiteral("ABCD0701.MZX"))
    {
        // Kept in the fixture because tests compare it with the file named in a status or message.
        path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // WriteOnly truncates, so a second read under the same name sees only the new bytes.
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Closing flushes the bytes to disk before the reader opens the file.
        f.close();
        // The state is prepared before each read, but messages is not cleared: notices add up
        // until the test clears them.
        state.prepareForRead();
        exptables::ExperimentReader reader(db, state, messages, *sim);
        return reader.ReadFile(path);
    }

    // Rows of a query, each as its values in column order; numbers of any type compare by value.
    std::vector<QVariantList> rows(const QString &sql) { return normalised(rawRows(sql)); }
    // Works on its own copy. Expected rows written by hand can go through it too, so that both
    // sides of a comparison have the same form: an int 1 and a 64-bit 1 both become 1.0.
    static std::vector<QVariantList> normalised(std::vector<QVariantList> rows)
    {
        for (QVariantList &row : rows) {
            for (QVariant &v : row) {
                const int id = v.metaType().id();
                if (v.isNull())
                    v = QVariant();
                else if (v.metaType().id() == QMetaType::QByteArray)
                    v = QString::fromLatin1(v.toByteArray());
                else if (true && (id == QMetaType::Int || id == QMetaType::LongLong ||
                                  id == QMetaType::Double || id == QMetaType::Float))
                    v = v.toDouble();
            }
        }
        return rows;
    }
    // Values keep the types the database driver gives them. A failed query is reported and yields
    // no rows.
    std::vector<QVariantList> rawRows(const QString &sql)
    {
        std::vector<QVariantList> out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            out.push_back(row);
        }
        return out;
    }
    // First column of the first row; an empty result gives an invalid QVariant.
    QVariant value(const QString &sql)
    {
        const auto r = rawRows(sql);
        return r.empty() || r.front().isEmpty() ? QVariant() : r.front().front();
    }
    qint64 count(const QString &table) { return platform::db::rowCount(db, table); }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto &m : messages.notices)
            out.push_back(m.text);
        return out;
    }

    // Members are destroyed in reverse order, so the double, the handle and the connection go
    // before the directory holding the database file is removed.
    QTemporaryDir dir;
    platform::db::Connection conn;
    QSqlDatabase db;
    std::unique_ptr<RecordingSimReaders> sim;
    exptables::ReadState state;
    platform::CollectingSink messages;
    QString path;
};

// A line with each text placed from its 1-based column, blanks between.
inline std::string at(std::initializer_list<std::pair<int, std::string>> parts)
{
    // Parts are placed in the order given: {1, "ab"} and {5, "x"} give "ab  x". A part that starts
    // inside existing text overwrites it, and one that runs past the end lengthens the line.
    // Columns must be at least 1.
    std::string line;
    for (const auto &[column, text] : parts) {
        if (line.size() < static_cast<size_t>(column - 1))
            line.resize(static_cast<size_t>(column - 1), ' ');
        line.replace(static_cast<size_t>(column - 1), text.size(), text);
    }
    return line;
}
// Its code agrees with ABCD0701.MZX, the default file name of read and readBytes.
inline const std::string kIdLine = "*EXP.DETAILS: ABCD0701MZ TEST";

namespace exptables
{
// Must stay in the namespace of the type, where GoogleTest finds it by argument-dependent lookup
// and prints readable fields when a comparison fails.
inline void PrintTo(const ExpIdentification &id, std::ostream *os)
{
    *os << '[' << id.INSTE.toStdString() << '|' << id.SITEE.toStdString() << '|'
        << id.EXPTNO.toStdString() << '|' << id.CODE.toStdString() << '|' << id.ENAME.toStdString()
        << ']';
}
} // namespace exptables
