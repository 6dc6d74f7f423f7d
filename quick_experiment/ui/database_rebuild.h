#pragma once
// Halvo's database built anew for File > New and File > Open, behind the please-wait window:
// the window paints while the look-ups read the suite's files, and closing it cancels. A
// failure or a cancel leaves the previous database as it was and is reported here.
#include "platform/status.h"
#include "soil_builder/core/soilfile/soil_file.h"

#include <QSqlDatabase>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace halvo::ui
{

// The soil file to read when SOIL.SOL cannot be: asks "Cannot open file <path> Do you want to
// find it yourself?" and offers a file dialog for *.SOL; empty for No or Cancel.
QString askForSoilFile(QWidget *parent, const QString &unreadablePath);

// What the look-ups found that later windows read.
struct BuiltDatabase {
    platform::Status status;
    QString genotypeFolder;
    QString soilFolder;
    druma::soilfile::Document soilDocument; // SOIL.SOL as read
};

// Runs halvo::db::CreateDataBaseX with the kit's please-wait window as its feedback. Warnings
// of the look-ups are shown as they come; a failure shows the cause followed by
// ".  Close the application and start again." (the program goes on without an experiment); a
// cancel shows nothing.
BuiltDatabase rebuildDatabase(QWidget *parent, const QSqlDatabase &db, const QString &suiteFolder,
                              const QString &driveRoot);

} // namespace halvo::ui
