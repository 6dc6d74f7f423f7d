/*
 * Reads a typed date box by trimming the text, parsing it with the user's pattern and testing its
 * year, then yields the stored text or, for commands, the kind of outcome.
 */
#include "experiment_builder/core/editors/date_box.h"

#include "experiment_builder/core/frame/file_date.h"
#include "formats/experiment/dates.h"

#include <QDate>

namespace ostrel::editors
{

std::optional<QString> dateBoxValue(const QString &text, const QString &pattern)
{
    const QString t = text.trimmed();
    // An empty but present QString marks a blank box, so checkDateBox, which tests only for
    // presence, lets it pass.
    if (t.isEmpty())
        return QString();
    const QDate date = QDate::fromString(t, pattern);
    if (!date.isValid() || !frame::dateFitsFile(date))
        return std::nullopt;
    return expfile::fileDateText(date);
}

QString checkDateBox(const QString &text, const QString &pattern)
{
    return dateBoxValue(text, pattern) ? QString() : QStringLiteral("Invalid date.");
}

DateBoxReading readDateBox(const QString &text, const QString &pattern)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QDate date = QDate::fromString(t, pattern);
    if (!date.isValid())
        return {DateBoxReading::NotADate, {}};
    if (!frame::dateFitsFile(date))
        return {DateBoxReading::OutOfRange, {}};
    return {DateBoxReading::Date, expfile::fileDateText(date)};
}

} // namespace ostrel::editors
