// The calibration programs' readers: the experiments of a crop folder with the observed values
// of a treatment (the input is the experiment file, and after a line "=A=" its A file), the
// GLUE run-control file and work note (what reads is written back and reads the same; a
// refusal names the file and line), and the treatment rows of an imported model batch file.
#include "calibration/core/nearest/observed.h"
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/glue_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>

namespace
{

QString writeFile(const QString &folder, const char *name, const std::string &bytes)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != qint64(bytes.size()))
        kavelfuzz::fail("cannot write " + path.toStdString());
    return path;
}

bool wholeNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

void observed(const std::string &input)
{
    const std::string marker = "=A=\n";
    const size_t split = input.find(marker);
    // The crop folder is made once; it only ever holds these two files.
    static const QString folder = [] {
        const QString f = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("calibration"));
        QDir().mkpath(f);
        return f;
    }();
    // Each file keeps what the input before wrote: it is written again only when its part of
    // the input changed (a mutation mostly touches one of them).
    static std::optional<std::string> lastExperiment, lastObserved;
    const std::string experiment = input.substr(0, split);
    if (experiment != lastExperiment) {
        writeFile(folder, "FUZZ2601.MZX", experiment);
        lastExperiment = experiment;
    }
    if (split != std::string::npos) {
        const std::string observed = input.substr(split + marker.size());
        if (observed != lastObserved) {
            writeFile(folder, "FUZZ2601.MZA", observed);
            lastObserved = observed;
        }
    } else if (lastObserved) {
        QFile::remove(QDir(folder).filePath(QStringLiteral("FUZZ2601.MZA")));
        lastObserved.reset();
    }
    platform::Notices problems;
    const std::vector<calibration::nearest::ListedExperiment> experiments =
        calibration::nearest::listExperiments(folder, QStringLiteral("*.MZX"), problems);
    for (const platform::Notice &n : problems)
        if (n.where.file.isEmpty())
            kavelfuzz::fail("a problem of the experiment list names no file");
    // At most four treatments in all, each experiment's files read once for its own.
    size_t left = 4;
    for (const auto &e : experiments) {
        if (left == 0)
            return;
        const std::vector<calibration::nearest::ListedTreatment> treatments(
            e.treatments.begin(), e.treatments.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(left, e.treatments.size())));
        left -= treatments.size();
        for (const calibration::nearest::ObservedRead &r :
             calibration::nearest::readObserved(e.path, treatments)) {
            if (!r.error.isEmpty())
                continue;
            if (!wholeNumber(r.cells.anthesis) || !wholeNumber(r.cells.maturity))
                kavelfuzz::fail("observed days after planting that are no whole numbers");
            bool yieldOk = false, biomassOk = false;
            r.cells.yield.toDouble(&yieldOk);
            r.cells.biomass.toDouble(&biomassOk);
            if (!yieldOk || !biomassOk)
                kavelfuzz::fail("an observed yield or biomass that is no number");
        }
    }
}

void runControl(const QString &path, const std::vector<std::string> &lines)
{
    const size_t lineCount = lines.size();
    calibration::wizard::RunControl control;
    const platform::Status st = calibration::wizard::readRunControlLines(path, lines, control);
    if (!st) {
        // The line named is the one that should hold the value: never past the first missing
        // line, save in an empty file, which lacks the title line before it too.
        if (st.file != path || (st.line != 2 && st.line != 3) ||
            size_t(st.line) > std::max<size_t>(lineCount + 1, 2))
            kavelfuzz::fail("a refused run-control file does not name its file and line");
        return;
    }
    if (control.flag < 0 || control.flag > 3)
        return; // only the wizard's own modes are written back
    if (!calibration::wizard::writeRunControl(path, control.runs, control.flag - 1))
        kavelfuzz::fail("a run-control file that reads cannot be rewritten");
    calibration::wizard::RunControl again;
    if (!calibration::wizard::readRunControl(path, again) || again.runs != control.runs ||
        again.flag != control.flag)
        kavelfuzz::fail("a rewritten run-control file reads otherwise");
}

void workNote(const QString &path, const std::vector<std::string> &lines)
{
    const QString name = calibration::wizard::workNoteOfLines(lines);
    if (name.isEmpty() || name.contains(QLatin1Char('\r')) || name.trimmed() != name)
        return;
    // The note written depends on the name alone: a name that went round the file just before
    // (a mutation mostly leaves the first line alone) would again.
    static QString lastName;
    if (name == lastName)
        return;
    if (!calibration::wizard::writeWorkNote(path, name))
        kavelfuzz::fail("a work note cannot be rewritten");
    if (calibration::wizard::readWorkNote(path) != name)
        kavelfuzz::fail("a rewritten work note names another batch file");
    lastName = name;
}

void importedBatch(const std::vector<std::string> &lines)
{
    std::vector<calibration::wizard::ImportedRow> rows;
    calibration::wizard::importedRowsOfLines(lines, rows);
    if (rows.size() > lines.size())
        kavelfuzz::fail("more imported rows than lines");
    for (const auto &r : rows)
        if (r.fileName.size() > 92 || r.treatment.size() > 12)
            kavelfuzz::fail("an imported row wider than its columns");
}

} // namespace

KAVEL_FUZZ_TARGET(calibration_files)
{
    const std::string input = kavelfuzz::text(data, size);
    observed(input);
    // The run-control file, work note and batch file are read from memory, each from the lines
    // split once; what is written back is read from the file.
    static const QString folder = kavelfuzz::scratchFolder();
    // The run-control writer rewrites a file that is there: it is made once.
    static const QString runControlPath = writeFile(folder, "RunControl.csv", std::string());
    static const QString workNotePath = QDir(folder).filePath(QStringLiteral("work.note"));
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    runControl(runControlPath, lines);
    workNote(workNotePath, lines);
    importedBatch(lines);
    return 0;
}
