#pragma once
// The lines of a fuzz input, split as platform::splitLines splits a file read (a line ends at LF,
// CR or CR LF; a last line without an end is kept), into strings kept from one input to the next.
// A fuzz run feeds one process thousands of inputs a second, and a fresh string for every line
// of a large input was most of the work of the targets that read whole files. The replay program
// checks every input it feeds against platform::splitLines.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <QByteArray>
#include <string>
#include <vector>

namespace kavelfuzz
{

// Valid until the next call.
inline const std::vector<std::string> &inputLines(const uint8_t *data, size_t size)
{
    static std::vector<std::string> lines;
    static std::vector<std::string> spare; // strings of longer inputs, kept for their room
    const char *text = reinterpret_cast<const char *>(data);
    size_t count = 0;
    platform::forEachLine(text, size, [&](const char *first, size_t length) {
        if (count == lines.size()) {
            if (spare.empty()) {
                lines.emplace_back();
            } else {
                lines.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        lines[count++].assign(first, length);
    });
    while (lines.size() > count) {
        spare.push_back(std::move(lines.back()));
        lines.pop_back();
    }
#ifndef KAVEL_FUZZ_ENTRY
    if (lines != platform::splitLines(QByteArray::fromRawData(text, static_cast<qsizetype>(size))))
        fail("the lines of an input differ from the lines a file read gives");
#endif
    return lines;
}

// The number of lines a file read gives of the input, for a target that checks the line a
// reader names.
inline size_t inputLineCount(const uint8_t *data, size_t size)
{
    size_t count = 0;
    platform::forEachLine(reinterpret_cast<const char *>(data), size,
                          [&](const char *, size_t) { ++count; });
    return count;
}

} // namespace kavelfuzz
