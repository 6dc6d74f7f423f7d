#pragma once
// Checks on listings of a folder that other files may join: a test names the entries it is
// about, and they must be there in the same order relative to each other, whatever else the
// listing holds between or around them.
#include <QDebug>
#include <QString>
#include <algorithm>
#include <iterator>

namespace testsupport
{

// True when every entry of `expected` appears in `actual`, each after the one before it.
template <typename Actual, typename Expected>
bool containsInOrder(const Actual &actual, const Expected &expected)
{
    auto at = std::begin(actual);
    const auto end = std::end(actual);
    for (const auto &entry : expected) {
        at = std::find(at, end, entry);
        if (at == end)
            return false;
        ++at;
    }
    return true;
}

// The two listings as text, for the failure message.
template <typename Actual, typename Expected>
QString inOrderMismatch(const Actual &actual, const Expected &expected)
{
    QString text;
    QDebug(&text).nospace() << "expected, in this order: " << expected
                            << "\nthe listing is: " << actual;
    return text;
}

} // namespace testsupport
