/*
 * Turns year and number into the experiment code and back, checks single boxes, and reads and
 * writes the first rows of GeneralInfo and PlotInfo. The checks return a message or an empty text
 * and change nothing. kPlotColumns, kPlotMaximum and the `plot` array run in parallel, so loading
 * and storing depend on one index meaning the same box in each, and the loader's SELECT must list
 * its columns in that order too.
 */
#include "experiment_builder/core/editors/identification_codes.h"
#include "common/experiment_tables/db/temp_database.h"

#include "formats/experiment/numbers.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/years.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;

QString composeExperimentCode(const QString &year, const QString &number, const QString &current)
{
    if (year.size() != 4)
        return current;
    const QString n = number.trimmed();
    // 1978 and "5" give 78 and 05, so 7805. Three or more characters count like a blank box and
    // give 00.
    const QString part = n.size() == 1   ? QStringLiteral("0") + n
                         : n.size() == 2 ? n
                                         : QStringLiteral("00");
    return year.mid(2, 2) + part;
}

YearAndNumber splitExperimentCode(const QString &code)
{
    YearAndNumber out;
    bool ok = false;
    // Text that is no number is read as 00, so the year still gets filled in. The number has no
    // such fallback: 7805 gives 5, 7800 gives 0, and "78" alone gives an empty number.
    const int yy = code.left(2).toInt(&ok);
    out.year = QString::number(platform::completeYear(ok ? yy : 0));
    const int n = code.mid(2).trimmed().toInt(&ok);
    out.number = ok ? QString::number(n) : QString();
    return out;
}

QString checkCode(const QString &text, bool institute)
{
    const QString t = text.trimmed();
    bool plain = true;
    // isLetterOrNumber accepts letters and digits of other scripts as well, so the test below 128
    // is what limits the code to ASCII.
    for (const QChar c : t)
        plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
    if (t.isEmpty() || (t.size() == 2 && plain))
        return {};
    return institute ? QStringLiteral("Institude Code should be two characters.")
                     : QStringLiteral("Site Code should be two characters.");
}

QString checkYear(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() < 4)
        return QStringLiteral("Enter a four digit year.");
    bool ok = false;
    const int year = t.toInt(&ok);
    // The file keeps two digits of the year: they must read back as the same year.
    if (!ok || t.size() != 4 || year < 1910 || year > 3000 ||
        platform::completeYear(year % 100) != year)
        return QStringLiteral("Year is incorrect.");
    return {};
}

QString checkNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && n <= 99 ? QString() : QStringLiteral("Invalid entry.");
}

QString checkPlotValue(const QString &text, double maximum)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<double> v = platform::parseNumber(t);
    // An empty optional never equals -99.0, so text that is no number goes on to the last line and
    // is refused there. -99 must pass before the range test, which would refuse it as negative.
    if (v == -99.0)
        return {};
    return v && *v >= 0 && *v <= maximum ? QString() : QStringLiteral("Invalid entry.");
}

GeneralAndPlot loadGeneralAndPlot(const QSqlDatabase &db)
{
    GeneralAndPlot out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral(
            "SELECT PEOPLE, ADDRESS, SITE FROM GeneralInfo ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        out.people = q.value(0).toString();
        out.address = q.value(1).toString();
        out.site = q.value(2).toString();
    }
    if (q.exec(QStringLiteral("SELECT PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, HARM "
                              "FROM PlotInfo ORDER BY rowid LIMIT 1")) &&
        q.next())
        for (int i = 0; i < 10; ++i) {
            const QVariant v = q.value(i);
            out.plot[size_t(i)] = v.isNull() ? QString()
                                  : kPlotMaximum[size_t(i)] > 0 && v.typeId() != QMetaType::QString
                                      ? expfile::numberText(v.toDouble())
                                      : v.toString();
        }
    return out;
}

namespace
{

QVariant textValue(const QString &t)
{
    // A typed null variant is bound as SQL Null, so a cleared box stores Null and not an empty
    // string.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

Status upsertFirst(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                   const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table)))
        return Status::failure(exptables::refusalText(q.lastError()));
    // The first row by rowid is updated, the same one loadGeneralAndPlot reads; only an empty
    // table gets a new row. `values` must match `columns` in number and order, because the marks
    // are filled by position.
    const bool exists = q.next();
    const QVariant rowid = exists ? q.value(0) : QVariant();
    QStringList marks, sets;
    for (const QString &c : columns) {
        marks << QStringLiteral("?");
        sets << c + QStringLiteral(" = ?");
    }
    QSqlQuery w(db);
    w.prepare(exists ? QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(table, sets.join(QStringLiteral(", ")))
                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))));
    for (const QVariant &v : values)
        w.addBindValue(v);
    if (exists)
        w.addBindValue(rowid);
    if (!w.exec())
        return Status::failure(exptables::refusalText(w.lastError()));
    return Status::success();
}

} // namespace

Status storeGeneralAndPlot(const QSqlDatabase &db, const GeneralAndPlot &values)
{
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    if (Status s = upsertFirst(
            db, QStringLiteral("GeneralInfo"),
            {QStringLiteral("PEOPLE"), QStringLiteral("ADDRESS"), QStringLiteral("SITE")},
            {textValue(values.people), textValue(values.address), textValue(values.site)});
        !s)
        return s;
    QStringList columns;
    QVariantList plot;
    for (size_t i = 0; i < 10; ++i) {
        columns << QString::fromLatin1(kPlotColumns[i]);
        const QString t = values.plot[i].trimmed();
        // PLAY and HARM have the maximum 0 and are stored as text; reading them as numbers would
        // lose what was typed.
        if (kPlotMaximum[i] == 0) {
            plot << textValue(t);
            continue;
        }
        const std::optional<double> v = platform::parseNumber(t);
        plot << (v ? QVariant(*v) : QVariant());
    }
    // Returning here skips the commit, which covers the GeneralInfo row written above as well.
    if (Status s = upsertFirst(db, QStringLiteral("PlotInfo"), columns, plot); !s)
        return s;
    return tx.commit();
}

QList<CropChoice> cropChoices(const QSqlDatabase &db)
{
    QList<CropChoice> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT Name, CODE, KAVEL_Folder FROM CropLookup WHERE CODE IN "
                              "(SELECT Code FROM CodeLookup WHERE Type = 'Crop and Weed "
                              "Species') ORDER BY Name")))
        while (q.next())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                        q.value(2).toString().trimmed()});
    return out;
}

QString newFileFolder(const QString &suiteFolder, exptables::FileType type,
                      const QString &cropFolder)
{
    // Experimental leaves the switch and ends in the crop's folder. Without a crop folder the
    // result is empty, not the suite folder itself.
    switch (type) {
    case exptables::FileType::Sequence:
        return suiteFolder + QStringLiteral("/Sequence");
    case exptables::FileType::Seasonal:
        return suiteFolder + QStringLiteral("/Seasonal");
    case exptables::FileType::Spatial:
        return suiteFolder + QStringLiteral("/Spatial");
    case exptables::FileType::Experimental:
        break;
    }
    return cropFolder.isEmpty() ? QString() : suiteFolder + QLatin1Char('/') + cropFolder;
}

} // namespace ostrel::editors
