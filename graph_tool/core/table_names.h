#pragma once
// Per-file table names. Tables are named by the file's place in the selection ("O1_OUT",
// "O1_List", "O1_File_Info" for the first output file; "T1", "T1_List", "T1_File_Info" for the
// first observed-data file), never by the file name, so two files whose names differ only in
// the extension, or names with dots, blanks or brackets, cannot collide in the database. The
// names shown to the user stay the files' names.
#include <QHash>
#include <QString>
#include <QStringList>

namespace penvik
{

class TableNames
{
public:
    // Prefix of the k-th output file (1-based) and of the k-th observed-data file.
    static QString outputPrefix(int k) { return QStringLiteral("O%1").arg(k); }
    static QString observedPrefix(int k) { return QStringLiteral("T%1").arg(k); }

    // Binds a shown name (output file name, T file name or its blank form) to a prefix.
    void bind(const QString &shownName, const QString &prefix)
    {
        m_prefixes.insert(shownName.toUpper(), prefix);
        if (!m_all.contains(prefix))
            m_all << prefix;
    }
    // The prefix of a shown name (ignoring case); empty when the name is not bound.
    QString prefix(const QString &shownName) const { return m_prefixes.value(shownName.toUpper()); }
    // Every prefix bound since the last clear, in binding order.
    const QStringList &prefixes() const { return m_all; }
    void clear()
    {
        m_prefixes.clear();
        m_all.clear();
    }

    // The tables of a prefix.
    static QString out(const QString &p) { return p + QStringLiteral("_OUT"); }
    static QString list(const QString &p) { return p + QStringLiteral("_List"); }
    static QString fileInfo(const QString &p) { return p + QStringLiteral("_File_Info"); }

private:
    QHash<QString, QString> m_prefixes;
    QStringList m_all;
};

} // namespace penvik
