#pragma once
// Services that several host programs add to their main form: the crop acronyms of
// DETAIL.CDE, the problem-report mail link and the program's own database file.
#include "formats/codes/code_tables.h"
#include "platform/db/database.h"
#include "platform/status.h"
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

namespace toolcommon
{

struct CropAcronym {
    QString code; // columns 1-9, trimmed
    QString name; // columns 10-25, blanks kept
};

// The "*CROP AND WEED" section of DETAIL.CDE in suiteFolder (found ignoring case, read by the
// suite's code-table reader), up to the next line starting with "*"; empty and "@" lines are
// passed over. A missing or malformed file fails naming it (and the line).
platform::Status LoadCropAcronyms(const QString &suiteFolder, std::vector<CropAcronym> &crops);
// The same list from DETAIL.CDE's entries already read.
std::vector<CropAcronym> cropAcronymsFrom(const std::vector<datacodes::DetailCode> &codes);
// The sequence analysis program's label of a crop: upper-cased code, a blank and the trimmed
// name, at most 24 characters.
QString cropLabel(const CropAcronym &crop);

// The suite's one mail link: mailto:<to>?<name>=<value>&... with the header fields in the order
// given. The address is trimmed and every part is encoded, so text in a setting or a box cannot
// add recipients or headers.
QUrl mailLink(const QString &to, const std::vector<std::pair<QString, QString>> &fields);

// The problem report: a mail link to contact with the subject "Error in <program>" and a body
// greeting firstName. Parts are encoded so the link stays one well-formed address.
QUrl problemReportLink(const QString &contact, const QString &programName,
                       const QString &firstName);

// Opens the host's database file <programFolder>/<baseName>.db (an SQLite file) on connection,
// creating an empty one when it is missing.
platform::Status SetupBDE(platform::db::Connection &connection, const QString &programFolder,
                          const QString &baseName);

} // namespace toolcommon
