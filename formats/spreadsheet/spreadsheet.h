#pragma once
// The first worksheet of a spreadsheet file as rows of cell texts: ".xls" workbooks through
// libfreexl, ".xlsx" workbooks read from their XML parts. Numbers are written with "." as the
// decimal point; rows without any cell are left out.
#include "platform/status.h"

#include <QStringList>
#include <vector>

namespace spreadsheet
{

platform::Status readSpreadsheet(const QString &path, std::vector<QStringList> &rows);

} // namespace spreadsheet
