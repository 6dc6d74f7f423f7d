/*
 * Gathers output lines in call order as bytes without line ends, and adds CR LF only when bytes()
 * joins them. A data line goes through layOut first; a failure throws before anything is appended,
 * so the lines collected earlier stay as they were.
 */
#include "formats/experiment/line_collector.h"

#include <QRegularExpression>

namespace expfile
{

QStringList textLines(const QString &text)
{
    // CR LF must come first in the pattern: with "\r" or "\n" tried before it, one Windows line
    // end would split twice and yield an extra empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

std::vector<std::string> commentLines(const QString &comments)
{
    // Each kept line goes back with the one "!" the reader took off, so comment lines come back
    // exactly as they were read, "!!" lines and empty lines included.
    std::vector<std::string> lines;
    if (comments.isNull())
        return lines;
    for (const QString &l : textLines(comments))
        lines.push_back('!' + fileBytes(l));
    return lines;
}

QString sectionName(const char *title)
{
    return QString::fromLatin1(title + 1).section(QStringLiteral("  "), 0, 0);
}

void LineCollector::text(const QString &t)
{
    m_lines.push_back(fileBytes(t));
}

void LineCollector::data(const char *section, const LineLayout &layout,
                         const std::vector<QString> &values)
{
    const LineResult r = layOut(layout, values);
    if (!r.ok) {
        // A layout that opens with a level column has the level as its first value, so the message
        // can name it.
        if (layout.fields.front().align == Align::Level)
            throw LineDoesNotFit{QStringLiteral("%1, level %2: %3")
                                     .arg(sectionName(section), values.front().trimmed(), r.error)};
        throw LineDoesNotFit{QStringLiteral("%1: %2").arg(sectionName(section), r.error)};
    }
    m_lines.push_back(r.line);
}

void LineCollector::comments(const QString &comments)
{
    for (std::string &l : commentLines(comments))
        m_lines.push_back(std::move(l));
}

QByteArray LineCollector::bytes() const
{
    QByteArray out;
    for (const std::string &l : m_lines) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n");
    }
    return out;
}

} // namespace expfile
