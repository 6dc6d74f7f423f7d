// The observed-data editor's table imports (text, comma-separated, dBase, spreadsheet): each
// reader either fills the grid or fails, and a failed import leaves the grid as it was.
#include "formats/observed/document.h"
#include "fuzz/fuzz_support.h"
#include "observed_data_editor/core/tables.h"

namespace
{

using namespace fentro;

std::vector<QStringList> cells(const observed::Section &s)
{
    std::vector<QStringList> out;
    for (int r = 0; r < s.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < s.columnCount(); ++c)
            row << s.cell(r, c);
        out.push_back(row);
    }
    return out;
}

} // namespace

KAVEL_FUZZ_TARGET(observed_imports)
{
    for (const char *name : {"FUZZ.TXT", "FUZZ.CSV", "FUZZ.DBF", "FUZZ.XLSX"}) {
        const QString path = kavelfuzz::writeInput(name, data, size);
        const auto kind = tables::importKindOf(path);
        if (!kind)
            kavelfuzz::fail(std::string("no import reader for ") + name);
        observed::Section section;
        section.reset(2, 2);
        section.setCell(0, 0, QStringLiteral("kept"));
        const auto before = cells(section);
        const platform::Status st = tables::importTable(path, *kind, section);
        if (!st.ok && cells(section) != before)
            kavelfuzz::fail(std::string("a failed import changed the grid: ") + name);
    }
    return 0;
}
