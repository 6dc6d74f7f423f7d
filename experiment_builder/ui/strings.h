#pragma once
// Ostrel's string table, read once from the program's resource.
#include "tool_common/firstfamily/string_table.h"

namespace ostrel::ui
{

const firstfamily::StringTable &strings();
// The text of number n, or the design text when the table has none.
QString text(int n, const QString &designText = {});

} // namespace ostrel::ui
