/*
 * Handles the console questions of the generators and turns an answer into a file name and a
 * station code. The streams are passed in, but the closing pause looks at the process's own
 * terminal.
 */
#include "fourier_generator/core/dialogue.h"

#include "platform/fixed_format.h"

#include <QDir>
#include <QFileInfo>

#include <istream>
#include <ostream>
#include <unistd.h>

namespace wxgen::dialogue
{

std::optional<std::string> ask(std::istream &in, std::ostream &out, const std::string &question)
{
    // endl flushes, so the question is visible before the read blocks.
    out << question << std::endl;
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string unquoted(const std::string &answer)
{
    // One pair of quotes is removed, and only when both ends match; blanks inside it stay.
    std::string s = platform::fixed::trimmed(answer, " \t");
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

QString findIgnoringCase(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QFileInfo info(name);
    if (info.isFile())
        return name;
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

std::string codeOf(const QString &fileName)
{
    std::string code = QFileInfo(fileName).fileName().left(4).toStdString();
    code.resize(4, ' ');
    return code;
}

void pauseOnTerminal(std::istream &in, std::ostream &out)
{
    // Both ends must be terminals, or a redirected run would wait for a line or swallow one.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return;
    out << "Press Enter to close." << std::endl;
    std::string line;
    std::getline(in, line);
}

} // namespace wxgen::dialogue
