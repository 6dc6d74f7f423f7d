#pragma once
// What profile page 1's source files share: the marks of a failed or empty box and the forms in
// which the page shows and stores the profile row's values.
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/pages/site_rules.h"

#include <QString>
#include <QVariant>

namespace druma::ui::siteparts
{

inline const QString kRed = QStringLiteral("color: rgb(255, 0, 0);");
inline const QString kEmptyMark = QStringLiteral("background-color: rgb(255, 224, 192);");

inline QString fieldText(const QVariant &v, bool number)
{
    if (v.isNull())
        return QString();
    if (number)
        return QString::fromStdString(platform::numberText(v.toDouble(), true));
    return v.toString();
}

// Descriptions keep "(" and ")" as "{" and "}", as the reader stores them: the profile
// picker's entries put the identifier in parentheses.
inline QString storedText(const QString &text, int length)
{
    QString t = text.trimmed().left(length);
    t.replace(QLatin1Char('('), QLatin1Char('{')).replace(QLatin1Char(')'), QLatin1Char('}'));
    return t;
}

inline QVariant numberOrText(const QString &text)
{
    if (const auto v = pages::wholeNumber(text))
        return *v;
    return platform::leadingNumber(text);
}

} // namespace druma::ui::siteparts
