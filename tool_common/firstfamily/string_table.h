#pragma once
// The numbered texts of a first-family program and the routine that puts them on a window.
//
// A program ships its texts as a tab-separated resource ("number<TAB>text" per line, '#'
// starts a comment line). Windows are designed with English texts; a window and each of its
// controls may carry the number of their text in the dynamic property "tag" (a menu item may
// instead carry the number as its text, a tool tip as its tool-tip text). LoadFormStrings then
// replaces the design texts by the table's texts. A number without a text leaves the design
// text, so a missing entry never blanks a control.
#include "platform/status.h"

#include <QHash>
#include <QString>

#include <optional>

class QWidget;

namespace firstfamily
{

// The property that carries a control's text number.
inline constexpr char kTagProperty[] = "tag";

class StringTable
{
public:
    StringTable() = default;

    // Reads a table from a file or a Qt resource path (":/Ostrel.tsv"). A malformed line
    // (no tab, a number outside 1..32767, a number given twice) fails with file and line, and
    // the table is left empty.
    static StringTable fromFile(const QString &path, platform::Status *status = nullptr);
    static StringTable fromTsv(const QByteArray &bytes, const QString &name,
                               platform::Status *status = nullptr);

    // The text of number n, or nothing when the table has no entry for it.
    std::optional<QString> text(int n) const;
    // The text of n, or `fallback` when there is none.
    QString text(int n, const QString &fallback) const;
    bool contains(int n) const { return m_texts.contains(n); }
    qsizetype size() const { return m_texts.size(); }
    void insert(int n, const QString &text) { m_texts.insert(n, text); }

private:
    QHash<int, QString> m_texts;
};

// Conversions of a number text, as the windows' numbers have always been read.
// Strict: the whole text (blanks around it allowed) is a number, rounded half to even, within
// -32768..32767; anything else fails.
std::optional<int> strictNumber(const QString &text);
// Lenient: the number at the start of the text (blanks skipped; reading stops at the first
// character that cannot continue it), rounded half to even; 0 when the text does not begin
// with a number or the result lies outside -32768..32767.
int lenientNumber(const QString &text);

// Replaces the design texts of a window and its controls by the table's texts. Each step
// stands alone and a failing one (no number, no entry, no text to set) is skipped silently:
// - the window: strict "tag" -> title;
// - a QLabel: strict "tag" -> text;
// - a menu (QMenu title, QAction text): strict "tag", or the strict text itself -> text;
//   a tool tip of an action that is a number -> tool tip;
// - a QTabBar: each tab's data (its tag) strict -> tab text; its tool tip strict -> tool tip;
// - a QTreeWidget or QTableWidget: each header's Qt::UserRole data strict -> header text;
// - any other widget: lenient "tag" > 0 -> its text or title; lenient tool tip > 0 -> tool tip.
void LoadFormStrings(QWidget *window, const StringTable &table);

} // namespace firstfamily
