#pragma once
// The lines of an experiment file as a writer collects them: section and header lines as they
// stand, data lines laid out by the file's one layout, comment lines from a section's notes.
// A value that does not fit its columns stops the writing with the section and level named.
#include "formats/experiment/layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace expfile
{

// Thrown by LineCollector::data: "<SECTION>, level <n>: <field>: value '<v>' does not fit ...".
struct LineDoesNotFit {
    QString message;
};

// "TREATMENTS" of "*TREATMENTS    ----FACTOR LEVELS----".
QString sectionName(const char *title);

// The lines of a text, split at any line end (CR LF, LF or CR).
QStringList textLines(const QString &text);

// The comment lines of a section as written: "!" before each stored line; none for a null text,
// one "!" for an empty one.
std::vector<std::string> commentLines(const QString &comments);

class LineCollector
{
public:
    void line(const std::string &l) { m_lines.push_back(l); }
    void line(const char *l) { m_lines.emplace_back(l); }
    // A text line, in the file's Windows-1252 bytes.
    void text(const QString &t);
    void empty() { m_lines.emplace_back(); }
    // A data line of `section` laid out from its values; throws LineDoesNotFit.
    void data(const char *section, const LineLayout &layout, const std::vector<QString> &values);
    // The section's notes as "!" lines.
    void comments(const QString &comments);

    const std::vector<std::string> &lines() const { return m_lines; }
    // The lines, each ended by CR LF.
    QByteArray bytes() const;

private:
    std::vector<std::string> m_lines;
};

} // namespace expfile
