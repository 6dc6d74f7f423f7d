#pragma once
// Reading fixed-column lines of the model's input files: every failure stops with the file,
// the line and the field's columns.
#include <functional>
#include <string>
#include <vector>

namespace kelmar
{

class FieldLine
{
public:
    FieldLine() = default;
    FieldLine(std::string text, std::string file, int line, std::string key)
        : m_text(std::move(text)), m_file(std::move(file)), m_line(line), m_key(std::move(key))
    {
    }
    const std::string &text() const { return m_text; }
    int lineNumber() const { return m_line; }
    // Aw field, blank-padded to its width.
    std::string a(int first, int last) const;
    // Iw / Fw.d fields that must read; a failure stops with the field named. A blank field reads
    // as 0; on a line of a file whose lines stand whole (a FieldSource's), a field the line ends
    // before does not read either, unless the line is blank throughout.
    int i(int first, int last, const char *name) const;
    double f(int first, int last, int decimals, const char *name) const;
    // A YYDDD date field that must read: 0 and below (no date) pass; any other value must name
    // a day of its year, or the read stops with the file layer's bad-value number.
    int date(int first, int last, const char *name) const;
    // Fields of a table row: false when they do not read.
    bool tryI(int first, int last, int &value) const;
    bool tryF(int first, int last, int decimals, double &value) const;
    [[noreturn]] void fail(int number, const char *name, int first, int last,
                           const char *why = nullptr) const;

private:
    // Whether the line ends inside the field: a right-aligned value lost its last characters
    // ("5." of "5.0") and what is left is no value, though it would read as one.
    bool cutInside(int first, int last) const;
    // Stops when the line ends inside the field or, where lines stand whole and this one is not
    // blank, before it.
    void refuseCut(int first, int last, const char *name) const;

    std::string m_text, m_file;
    int m_line = 0;
    std::string m_key;
    bool m_endedRefused = false;
    friend class FieldSource;
};

// The lines of a file whose every line is written whole to its last field.
class FieldSource
{
public:
    FieldSource(const std::vector<std::string> &lines, std::string file, std::string key)
        : m_lines(lines), m_file(std::move(file)), m_key(std::move(key))
    {
    }
    // The next line; reading past the end stops with the file layer's end-of-file number.
    FieldLine next();
    bool atEnd() const { return m_next >= m_lines.size(); }
    void unread()
    {
        if (m_next > 0)
            --m_next;
    }
    // Rows up to the next header line ('@' or '*' its first character that is not a blank),
    // which is consumed as the next section's header; readRow reads each row with the fields
    // that stop at a value that does not read (and may end the table early by returning false).
    // A row beyond maxRows stops with "table longer than its maximum".
    void table(int maxRows, const char *what,
               const std::function<bool(const FieldLine &)> &readRow);

private:
    const std::vector<std::string> &m_lines;
    std::string m_file, m_key;
    size_t m_next = 0;
};

} // namespace kelmar
