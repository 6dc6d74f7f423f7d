// The model's output list OUTPUT.LST, as every program reads it: each entry is one line of a
// list, never its heading, and names a file by one word of at most fourteen characters, which
// ends at any blank.
#include "formats/outputs/output_list.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/fixed_format.h"

#include <string>

KAVEL_FUZZ_TARGET(output_list)
{
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    const std::vector<outputs::ListedFile> entries = outputs::listedFiles(lines);
    if (entries.size() > lines.size())
        kavelfuzz::fail("more output files listed than the list has lines");
    int previous = 1;
    for (const outputs::ListedFile &e : entries) {
        if (e.line <= previous || e.line > static_cast<int>(lines.size()))
            kavelfuzz::fail("an entry out of the file's line order");
        previous = e.line;
        const std::string bytes = e.name.toLatin1().toStdString();
        bool blankInside = false;
        for (size_t i = 0; i < bytes.size(); ++i)
            blankInside = blankInside || platform::fixed::headingBlank(bytes, i) != 0;
        if (e.name.size() > 14 || blankInside)
            kavelfuzz::fail("an output list entry that is no file name: " + e.name.toStdString());
    }
    return 0;
}
