#pragma once
// An output file of the model, committed per season: its earlier contents plus the season's
// block are written to a temporary file renamed over the target at the season's end, so a
// fatal stop leaves whole seasons.
#include <QByteArray>
#include <QString>
#include <string>

namespace kelmar::output
{

class OutputFile
{
public:
    // Opens for appending: the first open in a program run takes the file's contents on disk.
    void openAppend(const QString &path);
    // Opens from the beginning: earlier contents are dropped at the next commit.
    void openNew(const QString &path);
    bool isOpen() const { return m_open; }
    bool isEmpty() const { return m_content.isEmpty(); }
    const QString &path() const { return m_path; }
    void line(const std::string &text);
    // Writes the contents; throws StopError (KELMAR, cannot write) on failure.
    void commit();
    void remove();
    const QByteArray &content() const { return m_content; }

private:
    QString m_path;
    QByteArray m_content;
    bool m_open = false;
    bool m_loaded = false;
    bool m_dirty = false;
};

} // namespace kelmar::output
