#pragma once
// Halvo's database built anew for File > New and File > Open: the look-ups read the suite's
// files on a worker thread with a connection of its own, behind a progress window with Cancel.
// A failure or a cancel leaves the previous database as it was and is reported here.
#include "formats/soil/soil_file.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace toolcommon
{
class Desktop;
}

namespace halvo::ui
{

// The soil file to read when SOIL.SOL cannot be: asks "Cannot open file <path> Do you want to
// find it yourself?" and offers a file dialog for *.SOL; empty for No or Cancel.
QString askForSoilFile(QWidget *parent, toolcommon::Desktop &desktop,
                       const QString &unreadablePath);

// What the look-ups found that later windows read.
struct BuiltDatabase {
    platform::Status status;
    QString genotypeFolder;
    QString soilFolder;
    soilfile::Document soilDocument; // SOIL.SOL as read
};

// Runs halvo::db::CreateDataBaseX on the file of db behind a progress window. Warnings
// of the look-ups are shown as they come; a failure shows the cause followed by
// ".  Close the application and start again." (the program goes on without an experiment); a
// cancel shows nothing.
// The file question goes to desktop, the main window's service.
BuiltDatabase rebuildDatabase(QWidget *parent, toolcommon::Desktop &desktop, const QSqlDatabase &db,
                              const QString &suiteFolder, const QString &driveRoot);

} // namespace halvo::ui
