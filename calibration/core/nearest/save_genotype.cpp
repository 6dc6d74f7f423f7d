/*
 * Adds an estimated coefficient set to a cultivar file as one new line. The typed entry, the
 * coefficients, the file's existence and its listed cultivars are checked in that order, and the
 * line is built and appended only when all of them pass. A refusal carries its reason in status,
 * while a duplicate is told by the outcome alone, because status then still holds the success of
 * the read.
 */
#include "calibration/core/nearest/save_genotype.h"

#include "formats/cultivar/cultivar_file.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>

namespace calibration::nearest
{

QString checkCultivarEntry(const QString &id, const QString &name)
{
    const QString i = id.trimmed();
    bool idOk = !i.isEmpty() && i.size() <= 6;
    // isLetterOrNumber alone accepts letters of other scripts, so the limit of 128 keeps the ID to
    // ASCII. A blank inside fails too: "AB 12" is refused, while " AB12 " passes as "AB12".
    for (const QChar c : i)
        idOk = idOk && c.unicode() < 128 && c.isLetterOrNumber();
    if (!idOk)
        return QStringLiteral("The cultivar ID must have 1 to 6 letters or digits.");
    const QString n = name.trimmed();
    bool nameOk = !n.isEmpty() && n.size() <= 15;
    for (const QChar c : n)
        nameOk = nameOk && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (!nameOk)
        return QStringLiteral("The cultivar name must have 1 to 15 characters.");
    return {};
}

SaveOutcome saveEstimatedCultivar(const QString &cultivarFile, const QString &id,
                                  const QString &name, const QStringList &coefficients,
                                  platform::Status &status)
{
    status = {};
    if (const QString why = checkCultivarEntry(id, name); !why.isEmpty()) {
        status = platform::Status::failure(why);
        return SaveOutcome::Refused;
    }
    // The count must be exactly six and no entry may be blank; whether an entry is a number is not
    // tested here.
    bool complete = coefficients.size() == 6;
    for (const QString &c : coefficients)
        complete = complete && !c.trimmed().isEmpty();
    if (!complete) {
        status = platform::Status::failure(
            QStringLiteral("There are no estimated coefficients to save; estimate them first."));
        return SaveOutcome::Refused;
    }
    if (!QFileInfo::exists(cultivarFile)) {
        status = platform::Status::failure(
            QStringLiteral("Inpath:%1 Does not exist.").arg(QDir::toNativeSeparators(cultivarFile)),
            cultivarFile);
        return SaveOutcome::Refused;
    }
    std::vector<std::string> lines;
    if (status = platform::readTextLines(cultivarFile, lines); !status)
        return SaveOutcome::Refused;
    const std::vector<cultivarfile::CultivarEntry> listed = cultivarfile::readCultivarList(lines);
    // A match on either field is enough: with "IB0001" listed, "ib0001" is a duplicate under
    // whatever name.
    for (const cultivarfile::CultivarEntry &c : listed)
        if (c.id.trimmed().compare(id.trimmed(), Qt::CaseInsensitive) == 0 ||
            c.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return SaveOutcome::Duplicate;
    std::string line;
    if (status = cultivarfile::cultivarLine(
            {id.trimmed(), name.trimmed(), estimatedEcotype(), coefficients}, line);
        !status)
        return SaveOutcome::Refused;
    if (status = cultivarfile::appendCultivarLine(cultivarFile, line); !status)
        return SaveOutcome::Refused;
    return SaveOutcome::Saved;
}

} // namespace calibration::nearest
