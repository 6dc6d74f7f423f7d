#pragma once
// The cultivar batch file that hands the wizard's choice to the calibration procedures: line 1
// "$BATCH(CULTIVAR):" + crop code + cultivar text, line 2 one blank, then the model batch file's
// column header and one row per chosen treatment (experiment path in 92 columns, TRTNO, RP, SQ,
// OP and CO right-aligned in 7 columns each). Written whole to a temporary name and renamed.
#include "platform/status.h"
#include <QString>
#include <string>
#include <vector>

namespace calibration::wizard
{

// The name offered in the save dialog: the cultivar text after its first blank (from its start
// when it has none), at most 20 characters, trimmed, blanks and "/" made "_"; the treatment
// writer also makes "." "_", the import does not.
QString defaultBatchName(const QString &cultivarText, bool fromImport);
// The file a batch is saved to: the chosen path, with "." + extension ("MZC") added when the
// name has no extension, so the batch is listed under "Existing Control Files".
QString batchFilePath(const QString &chosen, const QString &extension);

struct BatchRow {
    QString experimentPath;
    int treatment = 0;
};

// The treatment number of a tree node "[12] Name": the text between the first "[" and "]",
// trimmed, at most 6 characters; false when it is not a whole number.
bool treatmentOfNode(const QString &nodeText, int &treatment);

QByteArray cultivarBatchBytes(const QString &cropCode, const QString &cultivarText,
                              const std::vector<BatchRow> &rows);
platform::Status writeCultivarBatch(const QString &path, const QString &cropCode,
                                    const QString &cultivarText, const std::vector<BatchRow> &rows);

// A row of the "Variety Selection" dialog's list for an imported model batch file.
struct ImportedRow {
    QString fileName;  // columns 1-92, trimmed
    QString treatment; // columns 94-105, trimmed
};
// The rows after the first "@FILEX" line (blank lines passed over); a missing file gives none
// and a failure naming it.
platform::Status importedRows(const QString &modelBatchPath, std::vector<ImportedRow> &rows);
// The same on the lines of a model batch file already read.
void importedRowsOfLines(const std::vector<std::string> &lines, std::vector<ImportedRow> &rows);
// A cultivar batch file made of line 1 for the crop and cultivar, a blank line 2, and the model
// batch file's lines from its first "@FILEX" line to its end, unchanged. A file without an
// "@FILEX" line is refused, naming it.
platform::Status importModelBatch(const QString &modelBatchPath, const QString &path,
                                  const QString &cropCode, const QString &cultivarText);

// Crop code and cultivar from line 1: the text after its first ":".
QString batchCultivarText(const QString &batchPath);

} // namespace calibration::wizard
