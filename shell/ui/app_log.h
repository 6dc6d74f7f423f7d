#pragma once
// The shell's application log: a text file beside the program, named after it with ".LOG",
// cleared at each start; each line numbered and stamped with date and time.
#include <QFile>
#include <QString>

namespace shell
{

class AppLog
{
public:
    // Starts a new log at path (an old one is replaced).
    void open(const QString &path);
    void line(const QString &text);
    QString path() const { return m_file.fileName(); }

private:
    QFile m_file;
    int m_count = 0;
};

} // namespace shell
