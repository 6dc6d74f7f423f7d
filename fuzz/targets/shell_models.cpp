// The simulation code file as the shell's model box reads it: from the "@MODEL" line on, every
// line naming the crop gives a model module from its first five columns. Every module listed is
// text of such a line, and the one selected is one of them.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/cp1252.h"
#include "shell/core/data_browsers.h"

KAVEL_FUZZ_TARGET(shell_models)
{
    const QString path = kavelfuzz::writeInput("SIMULATION.CDE", data, size);
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    const shell::ModelList models =
        shell::GetModels(path, QStringLiteral("*.MZX"), QStringLiteral("Rovanta045 MZCER045"));
    if (models.items.isEmpty() != (models.selected < 0) ||
        models.selected >= static_cast<int>(models.items.size()))
        kavelfuzz::fail("the model selected is not one listed");
    if (size_t(models.items.size()) > lines.size())
        kavelfuzz::fail("more models than lines");
    for (const QString &item : models.items) {
        bool found = false;
        for (const std::string &line : lines)
            found = found || platform::fromCp1252(std::string_view(line).substr(0, 5)) == item;
        if (!found)
            kavelfuzz::fail("a model listed is not the first columns of a line");
    }
    return 0;
}
