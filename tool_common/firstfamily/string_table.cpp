/*
 * Parses tab-separated numbered texts into a hash and copies them onto a window and its
 * descendants. The file reader hands raw bytes to the parser, which returns either the whole table
 * or, at the first malformed line, an empty one with a failure status. LoadFormStrings sets the
 * window title, then sends each action or widget to a loader that picks where its number is kept
 * by kind. Numbers are read strictly or leniently, but both ways share one scanner and one
 * rounding step. A failed conversion or lookup ends in nullopt, and the design text then stays.
 */
#include "tool_common/firstfamily/string_table.h"

#include "platform/numbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

namespace firstfamily
{

StringTable StringTable::fromFile(const QString &path, platform::Status *status)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (status)
            *status = platform::Status::failure(
                QStringLiteral("cannot read the file: ") + file.errorString(), path);
        return {};
    }
    return fromTsv(file.readAll(), path, status);
}

StringTable StringTable::fromTsv(const QByteArray &bytes, const QString &name,
                                 platform::Status *status)
{
    StringTable table;
    // Success is set up front so that a status object reused after an earlier failure does not
    // keep it.
    if (status)
        *status = platform::Status::success();
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Splitting at '\n' leaves the '\r' of a CRLF line behind, and it would otherwise become
        // the last character of the text.
        if (line.endsWith('\r'))
            line.chop(1);
        // '#' counts in the first column only: a line with a blank before it goes on to the number
        // check and fails.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // Skipped lines are counted too, so the number matches the line in the file.
        const int lineNo = int(i) + 1;
        // The first tab ends the number; later tabs stay part of the text.
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        const int n = tab < 0 ? 0 : line.left(tab).trimmed().toInt(&ok);
        const auto fail = [&](const QString &why) {
            if (status)
                *status = platform::Status::failure(why, name, lineNo);
            // Returns a fresh table, not the one being filled, so entries read before the bad line
            // are dropped as well.
            return StringTable{};
        };
        if (tab < 0)
            return fail(QStringLiteral("expected a number, a tab and the text"));
        if (!ok || n < 1 || n > 32767)
            return fail(QStringLiteral("expected a text number from 1 to 32767"));
        // Checked before the insert, because QHash::insert would silently replace the first text.
        if (table.m_texts.contains(n))
            return fail(QStringLiteral("text number %1 is given twice").arg(n));
        // Blanks at either end belong to the text; the file is UTF-8.
        table.m_texts.insert(n, QString::fromUtf8(line.mid(tab + 1)));
    }
    return table;
}

std::optional<QString> StringTable::text(int n) const
{
    const auto it = m_texts.constFind(n);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

QString StringTable::text(int n, const QString &fallback) const
{
    return m_texts.value(n, fallback);
}

namespace
{

std::optional<int> roundToShort(double value)
{
    // A NaN would pass the range test below, since both comparisons are false for it, and reach
    // the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and fails. Testing before the cast matters, as converting a double that int cannot hold is
    // undefined.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return int(r);
}

// Length of the number at the start of s (after `from`): sign, digits, one point, exponent.
qsizetype numberPrefix(const QString &s, qsizetype from)
{
    qsizetype i = from;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    // Digits on both sides of the point count together, so "7." and ".5" are numbers while "-" and
    // "." give length 0.
    qsizetype digits = 0;
    // isDigit() accepts the decimal digits of every script; the limit of 128 keeps only 0 to 9.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        // j looks ahead, and i moves only once an exponent digit is found. "1e3" gives length 3,
        // but "1e" and "1e+" give 1 and leave the rest unread.
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    return i - from;
}

} // namespace

std::optional<int> strictNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || numberPrefix(t, 0) != t.size())
        return std::nullopt;
    const std::optional<double> v = platform::parseNumber(t);
    if (!v)
        return std::nullopt;
    return roundToShort(*v);
}

int lenientNumber(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const qsizetype len = numberPrefix(text, start);
    if (len == 0)
        return 0;
    const std::optional<double> v = platform::parseNumber(QStringView(text).mid(start, len));
    // A number that is readable but out of range, such as "40000", also gives 0.
    return v ? roundToShort(*v).value_or(0) : 0;
}

namespace
{

std::optional<QString> strictText(const StringTable &table, const QVariant &number)
{
    if (!number.isValid())
        return std::nullopt;
    const std::optional<int> n = strictNumber(number.toString());
    return n ? table.text(*n) : std::nullopt;
}

std::optional<QString> lenientText(const StringTable &table, const QVariant &number)
{
    if (!number.isValid())
        return std::nullopt;
    const int n = lenientNumber(number.toString());
    // 0 stands for "no number" here, so zero and negative results are never looked up.
    return n > 0 ? table.text(n) : std::nullopt;
}

void loadAction(QAction *action, const StringTable &table)
{
    const QVariant tag = action->property(kTagProperty);
    // A tag that is set wins even if the table lacks its number; the action's text is not tried as
    // a second choice.
    if (auto t = strictText(table, tag.isValid() ? tag : QVariant(action->text())))
        action->setText(*t);
    if (auto t = strictText(table, action->toolTip()))
        action->setToolTip(*t);
}

// Each special kind returns from its own branch, so the lenient reading at the end is reached only
// by the remaining widgets.
void loadWidget(QWidget *w, const StringTable &table)
{
    const QVariant tag = w->property(kTagProperty);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (auto t = strictText(table, tag))
            label->setText(*t);
        return; // a label's tool tip is never translated
    }
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        if (auto t = strictText(table, tag.isValid() ? tag : QVariant(menu->title())))
            menu->setTitle(*t);
        return;
    }
    if (auto *tabs = qobject_cast<QTabBar *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (auto t = strictText(table, tabs->tabData(i)))
                tabs->setTabText(i, *t);
            if (auto t = strictText(table, tabs->tabToolTip(i)))
                tabs->setTabToolTip(i, *t);
        }
        return;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int c = 0; header && c < header->columnCount(); ++c)
            if (auto t = strictText(table, header->data(c, Qt::UserRole)))
                header->setText(c, *t);
        return;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(w)) {
        // A column without a header item of its own yields null and is passed over.
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem *header = grid->horizontalHeaderItem(c))
                if (auto t = strictText(table, header->data(Qt::UserRole)))
                    header->setText(*t);
        return;
    }
    // A numbered widget that is neither a button nor a group box has no text set here, but its
    // tool tip is still handled below.
    if (auto t = lenientText(table, tag)) {
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(*t);
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            box->setTitle(*t);
    }
    if (auto t = lenientText(table, w->toolTip()))
        w->setToolTip(*t);
}

} // namespace

void LoadFormStrings(QWidget *window, const StringTable &table)
{
    if (!window)
        return;
    if (auto t = strictText(table, window->property(kTagProperty)))
        window->setWindowTitle(*t);
    // findChildren searches the whole tree below the window, so controls nested in frames are
    // reached too.
    const QList<QObject *> children = window->findChildren<QObject *>();
    for (QObject *child : children) {
        if (auto *action = qobject_cast<QAction *>(child))
            loadAction(action, table);
        else if (auto *w = qobject_cast<QWidget *>(child))
            loadWidget(w, table);
    }
}

} // namespace firstfamily
