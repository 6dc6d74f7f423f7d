#pragma once
// The raw grid written out in the formats the data import window offers (HTML table,
// comma-separated text, blank-separated text, workbook, document), and the line-end repair of text
// files that end their lines with line feeds only.
#include "platform/status.h"
#include "weather_manager/core/raw_data.h"

namespace skyrel
{

// Document: a rich-text table (the .DOC the window offers), which word processors open.
enum class GridFormat { Html, Csv, Text, Workbook, Document };

// Every row of the grid, the header row first (headers trimmed); written atomically.
platform::Status saveGrid(const weather::RawGrid &grid, const QString &path, GridFormat format);

// True when the file's first line ends in a line feed without a carriage return before it.
bool isUnixTextFile(const QString &path);
// Keeps the file as <name>.BAK (replacing an older one) and writes its lines again with
// carriage return and line feed under its own name.
platform::Status convertUnixTextFile(const QString &path);

} // namespace skyrel
