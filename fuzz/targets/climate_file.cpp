// The Fourier weather generator's climate file (815 fixed-column lines): a file that reads is
// written, and that text reads again and writes to the same lines; a failure says what was
// expected and names a line of the file, the one after its end, or none for a missing table.
#include "fourier_generator/core/climate_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

KAVEL_FUZZ_TARGET(climate_file)
{
    // Read from memory: the lines a file read of the same bytes gives.
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    wxgen::climatefile::Parameters p;
    wxgen::climatefile::ReadError error;
    if (!wxgen::climatefile::read(lines, p, error)) {
        if (error.line < 0 || error.line > static_cast<int>(lines.size()) + 1 ||
            error.message.empty())
            kavelfuzz::fail(
                "a refused climate file without a reason, or with a line it does not have");
        return 0;
    }
    const std::vector<std::string> written = wxgen::climatefile::write(p);
    wxgen::climatefile::Parameters again;
    if (!wxgen::climatefile::read(written, again, error))
        kavelfuzz::fail("a climate file written from what read does not read: line " +
                        std::to_string(error.line) + ": " + error.message);
    if (wxgen::climatefile::write(again) != written)
        kavelfuzz::fail("a climate file does not settle when written again");
    return 0;
}
