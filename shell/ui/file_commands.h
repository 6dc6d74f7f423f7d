#pragma once
// Edit and the station map of the data panel and the experiment pages: the program that edits
// a file by its kind, and the one-placemark KML file of a weather station opened in the map
// viewer.
#include "shell/core/edit_target.h"
#include "shell/ui/shell_context.h"

#include <QString>
#include <functional>

class QWidget;

namespace shell
{

// The result of opening a document and its name, for the main window's HandleError.
using OpenErrorHandler = std::function<void(quint32 &code, const QString &fileName)>;

// Starts the program that edits file (see editTarget). A program that is not there says "The
// specified file was not found."; the text editor goes through the shell's opening chain.
void editFile(QWidget *parent, const ShellContext &context, const QString &file, EditSource source,
              const QString &folder, const QString &profileCode);

// Writes KAVEL.KML into folder from the station line of file and opens it. A file of another
// kind is refused ("This is a non-Googleable file."); a file without a readable station line
// is named with the line, and no placemark is written.
void mapStation(QWidget *parent, const ShellContext &context, const QString &file,
                const QString &folder, const OpenErrorHandler &handleError);

} // namespace shell
