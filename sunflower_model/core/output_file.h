#pragma once
// An output file of the model, committed per season. Only the season's block is held in
// memory; at the season's end it is appended to the file on disk (a file started anew is
// written to a temporary name and renamed into place). A season that fails, or a commit
// that cannot be written, leaves the file at its last committed size: earlier whole seasons,
// nothing of the failed one.
#include <QByteArray>
#include <QString>
#include <string>

namespace kelmar::output
{

class OutputFile
{
public:
    // Opens for appending: the first open of a path in a program run takes the file on disk
    // as committed.
    void openAppend(const QString &path);
    // Opens from the beginning: the file's earlier contents are replaced at the next commit.
    void openNew(const QString &path);
    bool isOpen() const { return m_open; }
    // True when neither the committed file nor the season's block holds anything.
    bool isEmpty() const { return m_committedSize == 0 && m_pending.isEmpty(); }
    const QString &path() const { return m_path; }
    void line(const std::string &text);
    // Both halves at once; throws StopError (KELMAR, cannot write) with the file as it was.
    void commit();
    // First half of a commit: the season's block reaches the disk (appended, or in the
    // temporary file of a file started anew). On failure the file is put back and StopError
    // thrown.
    void stage();
    // Second half: a file started anew is renamed into place; the block becomes committed.
    void settle();
    // Undoes a staged block: the file goes back to its last committed size.
    void rollBack();
    void remove();
    // The season's block not yet committed.
    const QByteArray &pending() const { return m_pending; }

private:
    QString temporaryPath() const { return m_path + QStringLiteral(".tmp"); }
    // Stops with the file and the cause the system gave.
    [[noreturn]] void cannotWrite(const QString &cause) const;
    // The file on disk back as it was before the append: at its committed size, or gone when
    // the append made it.
    void putBack();

    QString m_path;
    QByteArray m_pending;
    qint64 m_committedSize = 0;
    bool m_open = false;
    bool m_known = false;   // m_committedSize reflects the file on disk
    bool m_replace = false; // the next commit replaces the file's contents
    bool m_staged = false;
    bool m_createdByStage = false; // the staged append made the file
};

} // namespace kelmar::output
