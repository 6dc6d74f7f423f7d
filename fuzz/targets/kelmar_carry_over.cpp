// TMP.DAT, the state one run of a sequence hands to the next. A damaged file stops naming
// TMP.DAT and its line; the run it would start begins the day after the day it names, so that
// day must exist. A file that reads is written back: the written file reads, keeps every value
// the first read gave (the day and the run number too), and a second write gives the first
// write's bytes.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/carry_over.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/stop.h"

#include <QDir>
#include <QFile>

namespace
{

kelmar::State demoLayers()
{
    kelmar::State s;
    s.soil.layerCount = 5; // the demo soil's layers
    const double thickness[] = {15, 15, 30, 30, 60};
    double bottom = 0;
    for (size_t l = 0; l < 5; ++l) {
        s.soil.thickness[l] = thickness[l];
        bottom += thickness[l];
        s.soil.depth[l] = bottom;
    }
    s.soil.profileDepth = bottom;
    return s;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        kavelfuzz::fail("a written TMP.DAT does not open");
    return f.readAll();
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_carry_over)
{
    const QString path = kavelfuzz::writeInput("TMP.DAT", data, size);
    kelmar::State s = demoLayers();
    try {
        kelmar::carryover::ReadCarryOverState(s, path);
    } catch (const kelmar::StopError &error) {
        const kelmar::Stop &stop = error.stop();
        if (stop.file != "TMP.DAT")
            kavelfuzz::fail("a stop names \"" + stop.file + "\", not TMP.DAT");
        if (stop.line < 1)
            kavelfuzz::fail("a stop (" + stop.detail + ") names no line");
        return 0;
    }
    int year = 0, day = 0;
    kelmar::dates::SplitYearDay(s.controls.SDATE, year, day);
    if (year < 1 || day < 1 || day > kelmar::dates::DaysInYear(year))
        kavelfuzz::fail("TMP.DAT was read with a last simulated day that does not exist: " +
                        std::to_string(s.controls.SDATE));
    // A run writes the file on its last day: here the day the file names.
    s.currentDate = s.controls.SDATE;
    const QString again = QDir(kavelfuzz::scratchFolder()).filePath("TMP2.DAT");
    try {
        kelmar::carryover::WriteCarryOverState(s, again);
        const QByteArray firstWrite = contents(again);
        kelmar::State t = demoLayers();
        kelmar::carryover::ReadCarryOverState(t, again);
        // The file holds the day as YYDDD: a day written with four year digits comes back in
        // the century the suite's two-digit rule gives it.
        using kelmar::dates::toYYDDD;
        if (toYYDDD(t.controls.SDATE) != toYYDDD(s.controls.SDATE) ||
            t.run.runNumber != s.run.runNumber)
            kavelfuzz::fail("TMP.DAT does not read back to its last day and run number");
        t.currentDate = t.controls.SDATE;
        const auto read = kelmar::carryover::carryOverLines(s);
        const auto reread = kelmar::carryover::carryOverLines(t);
        if (read != reread)
            kavelfuzz::fail("TMP.DAT does not read back to what was written");
        kelmar::carryover::WriteCarryOverState(t, again);
        const QByteArray secondWrite = contents(again);
        if (secondWrite != firstWrite)
            kavelfuzz::fail("a second write of TMP.DAT differs from the first, at " +
                            kavelfuzz::firstDifferingLine(firstWrite, secondWrite));
    } catch (const kelmar::StopError &error) {
        kavelfuzz::fail("a written TMP.DAT does not read: " + error.stop().detail);
    }
    return 0;
}
