#include "sunflower_model/core/field_reader.h"

#include "sunflower_model/core/stop.h"

#include "platform/fixed_format.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <cstdio>

namespace kelmar
{

using namespace platform::fixed;

std::string FieldLine::a(int first, int last) const
{
    return field(m_text, first, last);
}

void FieldLine::fail(int number, const char *name, int first, int last, const char *why) const
{
    std::string detail = std::string("Field ") + name + ", columns " + std::to_string(first) + "-" +
                         std::to_string(last);
    if (why)
        detail += std::string(": ") + why;
    else
        detail += ": \"" + std::string(columns(m_text, first, last)) + "\" is not a number";
    raiseStop(m_key, number, m_file, m_line, detail);
}

bool FieldLine::cutInside(int first, int last) const
{
    const int end = static_cast<int>(platform::rightTrimmedView(m_text).size());
    return end >= first && end < last;
}

void FieldLine::refuseCut(int first, int last, const char *name) const
{
    if (cutInside(first, last))
        fail(FileLayer::NotANumber, name, first, last, "the line is cut short");
    // A line that stops before the field lost it: only a field written blank reads as 0. A
    // line blank throughout is a row of zeros where a table takes one.
    const int end = static_cast<int>(platform::rightTrimmedView(m_text).size());
    if (m_endedRefused && end > 0 && end < first) {
        const std::string why = "the line ends at column " + std::to_string(end) + ", before it";
        fail(FileLayer::NotANumber, name, first, last, why.c_str());
    }
}

int FieldLine::i(int first, int last, const char *name) const
{
    refuseCut(first, last, name);
    int v = 0;
    if (!tryI(first, last, v))
        fail(FileLayer::NotANumber, name, first, last);
    return v;
}

double FieldLine::f(int first, int last, int decimals, const char *name) const
{
    refuseCut(first, last, name);
    double v = 0;
    if (!tryF(first, last, decimals, v))
        fail(FileLayer::NotANumber, name, first, last);
    return v;
}

int FieldLine::date(int first, int last, const char *name) const
{
    const int v = i(first, last, name);
    if (v <= 0)
        return v;
    // The value as YYDDD (or YYYYDDD), leading zeros included: "  120" is day 120 of year 00.
    char text[16];
    std::snprintf(text, sizeof text, v < 100000 ? "%05d" : "%07d", v);
    int year = 0, day = 0;
    if (platform::rows::dayOfYear(text, year, day) != platform::rows::Field::Value) {
        const std::string why =
            "\"" + trimmed(columns(m_text, first, last)) + "\" is no day of the year";
        fail(FileLayer::BadValue, name, first, last, why.c_str());
    }
    return v;
}

bool FieldLine::tryI(int first, int last, int &value) const
{
    return !cutInside(first, last) && readInt(columns(m_text, first, last), value);
}

bool FieldLine::tryF(int first, int last, int decimals, double &value) const
{
    return !cutInside(first, last) && readReal(columns(m_text, first, last), decimals, value);
}

FieldLine FieldSource::next()
{
    if (m_next >= m_lines.size())
        raiseStop(m_key, FileLayer::EndOfFile, m_file, static_cast<int>(m_lines.size()),
                  "The file ends where a further line was expected");
    const std::string &text = m_lines[m_next];
    ++m_next;
    FieldLine line(text, m_file, static_cast<int>(m_next), m_key);
    line.m_endedRefused = true;
    return line;
}

void FieldSource::table(int maxRows, const char *what,
                        const std::function<bool(const FieldLine &)> &readRow)
{
    int rows = 0;
    while (true) {
        FieldLine row = next();
        // The next section's header ends the table; any other line is a row, and a row whose
        // field does not read stops there, naming it: ending the table at it would read every
        // later line as the one the file has further on.
        const size_t first = row.text().find_first_not_of(' ');
        if (first != std::string::npos && (row.text()[first] == '@' || row.text()[first] == '*'))
            return;
        if (!readRow(row))
            return;
        if (++rows > maxRows)
            raiseStop(m_key, FileLayer::TableTooLong, m_file, row.lineNumber(),
                      std::string("The ") + what + " table has more than " +
                          std::to_string(maxRows) + " rows");
    }
}

} // namespace kelmar
