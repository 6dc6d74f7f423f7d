// The observed-data editor's A and T file reader, and its writer on what it read: a file the
// checks let through is written, and what is written reads and writes again to the same bytes.
#include "formats/observed/atfile.h"
#include "formats/observed/document.h"
#include "fuzz/fuzz_support.h"

namespace
{

observed::Document placed(const observed::ObservedFile &file)
{
    observed::Document doc;
    for (observed::Section &s : doc.sections)
        s.reset(0, 0);
    observed::placeInto(doc, file);
    return doc;
}

} // namespace

KAVEL_FUZZ_TARGET(observed_files)
{
    // Read as the editor opens a file: its bytes through the one file road, then the byte
    // reader, so the input is read once.
    observed::ObservedFile file;
    const platform::Status st =
        observed::readObservedFile(kavelfuzz::writeInput("FUZZ0101.MZA", data, size), file);
    if (!st.ok)
        kavelfuzz::fail("a file just written cannot be read: " + st.describe().toStdString());
    if (file.sections.size() > static_cast<size_t>(observed::MaxSections))
        kavelfuzz::fail("more sections read than a file holds");

    observed::Document doc = placed(file);
    observed::FillWithZeros(doc);
    const observed::SavePlan plan = observed::checkForSave(doc);
    if (!plan.ok())
        return 0;
    observed::applyRoundings(doc, plan);
    const QString date = QStringLiteral("! File last edited");
    QByteArray first;
    if (!observed::writeBytes(doc, date, first).ok)
        kavelfuzz::fail("a document that passed the checks was not written");
    observed::Document again = placed(observed::readBytes(first));
    observed::FillWithZeros(again);
    const observed::SavePlan second = observed::checkForSave(again);
    if (!second.ok() || !second.roundings.empty())
        kavelfuzz::fail("a written file does not pass the checks when read back");
    QByteArray rewritten;
    if (!observed::writeBytes(again, date, rewritten).ok || rewritten != first)
        kavelfuzz::fail("a written file does not read back to the same bytes");
    return 0;
}
