/*
 * Moves the experiment's codes and name between ExpDetails and an Identification, and derives the
 * file name, path and caption from them. loadIdentification and storeIdentification work on the
 * first row by rowid, so they agree on which row counts. The path is built in two steps:
 * targetFileName turns the codes into a name or an empty string, and composeTargetPath puts a
 * folder before it. IdentificationModel gives the writer the codes it was built with, laid over
 * what the database holds.
 */
#include "experiment_builder/core/frame/identification.h"
#include "common/experiment_tables/db/temp_database.h"

#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::frame
{

namespace
{

// Limited to ASCII: isLetterOrNumber alone would also accept accented letters. An empty text
// passes, so callers test the length first.
bool lettersAndDigits(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

QVariant textOrNullValue(const QString &text)
{
    // An empty text becomes a NULL that still has the string type, so an unset code is stored as
    // missing and not as "".
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

Identification loadIdentification(const QSqlDatabase &db, exptables::FileType type)
{
    Identification id;
    QSqlQuery q(db);
    // With an empty table or a failed query the fields stay empty; the caller gets no separate
    // error.
    if (q.exec(QStringLiteral(
            "SELECT INSTE, SITEE, EXPTNO, CODE, ENAME FROM ExpDetails ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        id.INSTE = q.value(0).toString().trimmed();
        id.SITEE = q.value(1).toString().trimmed();
        id.EXPTNO = q.value(2).toString().trimmed();
        // For the other file types CODE holds a type mark such as "sq", which must not be taken
        // for a crop, so cropCode stays empty.
        if (type == exptables::FileType::Experimental)
            id.cropCode = q.value(3).toString().trimmed().toUpper();
        id.ENAME = q.value(4).toString();
    }
    return id;
}

platform::Status storeIdentification(const QSqlDatabase &db, const Identification &id,
                                     exptables::FileType type)
{
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return platform::Status::failure(tx.error());
    QSqlQuery q(db);
    // The rowid is fetched first because it decides between UPDATE and INSERT, and it keeps the
    // update to that one row when the table has several.
    if (!q.exec(QStringLiteral("SELECT rowid FROM ExpDetails ORDER BY rowid LIMIT 1")))
        return platform::Status::failure(exptables::refusalText(q.lastError()));
    const bool exists = q.next();
    const QVariant rowid = exists ? q.value(0) : QVariant();
    QSqlQuery w(db);
    w.prepare(exists ? QStringLiteral("UPDATE ExpDetails SET INSTE = :i, SITEE = :s, EXPTNO = :e, "
                                      "CODE = :c, ENAME = :n WHERE rowid = :r")
                     : QStringLiteral("INSERT INTO ExpDetails (INSTE, SITEE, EXPTNO, CODE, ENAME) "
                                      "VALUES (:i, :s, :e, :c, :n)"));
    w.bindValue(QStringLiteral(":i"), textOrNullValue(id.INSTE));
    w.bindValue(QStringLiteral(":s"), textOrNullValue(id.SITEE));
    w.bindValue(QStringLiteral(":e"), textOrNullValue(id.EXPTNO));
    w.bindValue(QStringLiteral(":c"), textOrNullValue(detailsCodeFor(type, id.cropCode)));
    w.bindValue(QStringLiteral(":n"), textOrNullValue(id.ENAME.left(70)));
    // The INSERT text has no :r placeholder, so the rowid is bound for the UPDATE alone.
    if (exists)
        w.bindValue(QStringLiteral(":r"), rowid);
    if (!w.exec())
        return platform::Status::failure(exptables::refusalText(w.lastError()));
    return tx.commit();
}

int missingIdentificationMessage(const Identification &id, exptables::FileType type)
{
    // This asks only whether a value is there, not whether it is usable. A site code "A" gives 0
    // here, yet targetFileName returns an empty name for it, so callers must still test the path.
    if (type == exptables::FileType::Experimental && id.cropCode.trimmed().isEmpty())
        return kSpecifyCrop;
    if (id.INSTE.trimmed().isEmpty())
        return kSpecifyInstitute;
    if (id.SITEE.trimmed().isEmpty())
        return kSpecifySite;
    if (id.EXPTNO.trimmed().isEmpty())
        return kSpecifyExperiment;
    return 0;
}

QString targetFileName(const Identification &id, exptables::FileType type)
{
    // Sizes are taken without trimming, so "AB " counts as three characters and gives no name.
    // With AB, CD, 0101 and crop mz the result is "ABCD0101.MZX".
    if (id.INSTE.size() != 2 || id.SITEE.size() != 2 || id.EXPTNO.size() != 4)
        return {};
    const QString codes = id.INSTE + id.SITEE + id.EXPTNO;
    if (!lettersAndDigits(codes))
        return {};
    if (type == exptables::FileType::Experimental &&
        (id.cropCode.size() != 2 || !lettersAndDigits(id.cropCode)))
        return {};
    return (codes + QLatin1Char('.') + extensionFor(type, id.cropCode)).toUpper();
}

QString composeTargetPath(const Identification &id, exptables::FileType type,
                          const QString &currentFilePath, const QString &newFileFolder)
{
    const QString name = targetFileName(id, type);
    if (name.isEmpty())
        return {};
    QString folder;
    // An open file alone decides the folder: if its path has no slash the result is empty, and
    // newFileFolder is not used instead. With "C:\data\old.mzx" open on Windows the folder is
    // "C:/data".
    if (!currentFilePath.isEmpty()) {
        const QString native = QDir::fromNativeSeparators(currentFilePath);
        const int slash = native.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            folder = native.left(slash);
    } else {
        folder = newFileFolder;
    }
    if (folder.isEmpty())
        return {};
    return QDir::cleanPath(folder) + QLatin1Char('/') + name;
}

int fileTypeTextNumber(exptables::FileType type)
{
    switch (type) {
    case exptables::FileType::Sequence:
        return 4156;
    case exptables::FileType::Seasonal:
        return 4157;
    case exptables::FileType::Spatial:
        return 4153;
    // Experimental shares the final return, which also answers for a value outside the
    // enumeration.
    case exptables::FileType::Experimental:
        break;
    }
    return 4155;
}

QString captionWithFile(const QString &caption, const QString &targetPath,
                        const QString &fileTypeCaption)
{
    // "Fields - /data/ABCD0101.MZX (Experimental)": the window's name, a dash between blanks,
    // the file and its kind apart, whatever form the editor's own caption has ("Fields-").
    QString titled = lookups::CaptionWithoutFile(caption);
    while (titled.endsWith(QLatin1Char('-')) || titled.endsWith(QLatin1Char(' ')))
        titled.chop(1);
    if (!targetPath.isEmpty())
        titled += QStringLiteral(" - ") + QDir::toNativeSeparators(targetPath);
    if (!fileTypeCaption.isEmpty())
        titled += QLatin1Char(' ') + fileTypeCaption;
    return titled;
}

IdentificationModel::IdentificationModel(QSqlDatabase db, Identification id,
                                         exptables::FileType type)
    : m_db(std::move(db)), m_id(std::move(id)), m_type(type)
{
}

exptables::IdentificationValues IdentificationModel::identification()
{
    exptables::DatabaseIdentification stored(m_db);
    // Read again at each call, so people, address and plot values are current. The five fields set
    // below then replace the stored ones, with the same CODE rule and 70-character cut as
    // storeIdentification, so the file and the table agree.
    exptables::IdentificationValues v = stored.identification();
    v.INSTE = m_id.INSTE;
    v.SITEE = m_id.SITEE;
    v.EXPTNO = m_id.EXPTNO;
    v.CODE = detailsCodeFor(m_type, m_id.cropCode);
    v.ENAME = m_id.ENAME.left(70);
    return v;
}

} // namespace ostrel::frame
