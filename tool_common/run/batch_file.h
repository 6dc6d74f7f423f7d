#pragma once
// The model batch file KAVBatch.v45: which treatments of which experiment files the crop model
// runs. Fixed columns, CRLF lines; the model and the sensitivity program read the same layout.
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace toolcommon::run
{

// One row of the simulation dialog's treatment list, as text columns.
struct TreatmentRow {
    bool checked = true;
    QString trtNo;      // "TrtNo"
    QString treatment;  // "Treatment"
    QString experiment; // "Experiment": file name without folder
    QString s;          // "S"
    QString c;          // "C"
    QString o;          // "O"
};

// Cuts the eight-character treatment key (treatment, replication or sequence, option and crop
// component numbers) into the list columns. A sequence experiment numbers its treatments in two
// columns and its sequence in two; every other crop uses three and one.
TreatmentRow treatmentRowFromKey(const QString &key, const QString &treatmentName,
                                 const QString &experimentName, bool sequence);

// The integer in the first six characters of a list column, blanks trimmed.
bool listValue(const QString &columnText, int &value);

// "$BATCH(...)" names the crop upper-cased, or SEQUENCE for the sequence kind.
bool isSequenceCrop(const QString &cropName);

struct BatchFile {
    QString cropName;    // the crop table's display name as held (13 characters)
    QString dataFolder;  // the crop data folder, native, without a trailing separator
    QString commandLine; // the model command line with run mode and batch file
    QString debugCommandLine;
    std::vector<TreatmentRow> rows; // the whole list; only checked rows are written
};

// The lines every model batch file begins with ("$BATCH(...)" to the "@FILEX" header) and one
// row: the experiment path in 92 columns, then TRTNO, RP, SQ, OP and CO right-aligned in 7
// columns each. Every program that writes a batch for the model writes it with these.
struct BatchHeader {
    QString batchName; // inside "$BATCH(...)": the crop upper-cased, or SEQUENCE
    QString directory;
    QString commandLine;
    QString cropName;
    QString experiment;
    QString expNo; // may be empty
    QString debug; // may be empty
};
std::vector<std::string> batchHeaderLines(const BatchHeader &header);
// The column header that precedes the rows: "@FILEX", 88 blanks, "TRTNO     RP     SQ     OP CO".
std::string batchColumnHeader();
std::string batchRowLine(const QString &experimentPath, int trtno, int rp, int sq, int op, int co);

// Position (from 1) of the first checked row; 0 when none is checked.
int firstCheckedRow(const std::vector<TreatmentRow> &rows);

// The file's bytes. A treatment column that is not a number is refused with a message that
// names the experiment file and the treatment.
platform::Status batchFileBytes(const BatchFile &batch, QByteArray &bytes);

// Writes the file atomically (temporary name, then rename).
platform::Status writeBatchFile(const QString &path, const BatchFile &batch);

} // namespace toolcommon::run
