#include "weather_manager/ui/station_commands.h"

#include "platform/outside_window.h"
#include "platform/text_io.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/station_navigation.h"
#include "weather_manager/ui/import_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/table_page.h"

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

namespace skyrel
{

using platform::Status;

namespace
{
const QString PrmFilter = QStringLiteral("PRM files (*.prm *.PRM);;All files (*)");

// Line n (from 1) of a text file as it stands there; empty when the file has no such line.
QString lineOfFile(const QString &path, int n)
{
    std::vector<std::string> lines;
    if (n < 1 || !platform::readTextLines(path, lines) || static_cast<size_t>(n) > lines.size())
        return {};
    return QString::fromLatin1(lines[static_cast<size_t>(n) - 1]);
}
} // namespace

// The window's public station commands hand over to this object.
void MainWindow::importWeatherFiles(weather::ImportFileKind kind)
{
    m_commands->importWeatherFiles(kind);
}

void MainWindow::importStationFiles(const weather::WeatherStation &chosen, const QString &code,
                                    const QString &folder, weather::ImportFileKind kind)
{
    m_commands->importStationFiles(chosen, code, folder, kind);
}

void MainWindow::mergeWeatherFile()
{
    m_commands->mergeWeatherFile();
}

void MainWindow::createBlankStation(const QString &code)
{
    m_commands->createBlankStation(code);
}

void StationCommands::takeStation(const QString &code)
{
    m_window.releaseTables();
    m_window.m_station = Station(code);
    m_window.state().StationCode = m_window.m_station.Code;
    m_window.m_loaded = true;
}

void StationCommands::newBlankStation()
{
    const QString file = m_window.chooseFile(QStringLiteral("Input a 4-character Climate Station"),
                                             m_window.state().DatabaseDir, PrmFilter, true);
    if (!file.isEmpty())
        createBlankStation(QFileInfo(file).completeBaseName());
}

void StationCommands::createBlankStation(const QString &code)
{
    if (createStation(code, false)) {
        m_window.m_settings.addRecentStation(m_window.m_station.prmPath(m_window.state()));
        m_window.refreshRecent();
    }
}

bool StationCommands::createStationAndImport(const QString &code)
{
    return createStation(code, true);
}

bool StationCommands::createStation(const QString &code, bool askLocation)
{
    MainWindow &w = m_window;
    if (!isValidStationCode(code)) {
        warning(&w, QStringLiteral("A station code has one to four letters or digits."));
        return false;
    }
    if (QFileInfo::exists(Station(code).prmPath(w.state()))) {
        information(&w, QStringLiteral("The station you have chosen already exists; please "
                                       "choose a different\r4-character acronym."));
        return false;
    }
    if (!w.settleUnpostedEdits())
        return false;
    w.exportQuestion();
    takeStation(code);
    Station &station = w.m_station;
    if (askLocation) {
        StationParametersDialog location(w.state(), &w);
        location.setLocation(code);
        if (location.exec() == QDialog::Accepted) {
            station.Latitude = location.latitude();
            station.Longitude = location.longitude();
            station.SiteName = location.location();
            station.Elevation = location.elevation();
        }
    }
    Status st = station.writePRMHeaderFile(w.state());
    if (st)
        st = station.writeCLIHeaderFile(w.state());
    if (!st)
        warning(&w, st.message);
    w.refreshStation();
    w.editStationInformation();
    return true;
}

QString StationCommands::askImportCode(const QString &proposed)
{
    const QString file =
        m_window.chooseFile(QStringLiteral("Save Climate Station as (Input a 4-character acronym)"),
                            m_window.state().DatabaseDir, PrmFilter, true, proposed);
    const QString code = stationCodeOfFile(file);
    if (!file.isEmpty() && !isValidStationCode(code)) {
        warning(&m_window,
                QStringLiteral("A station code has one to four letters or digits: ") + code);
        return QString();
    }
    return code;
}

void StationCommands::importWeatherFiles(weather::ImportFileKind kind)
{
    MainWindow &w = m_window;
    if (!w.settleUnpostedEdits())
        return;
    w.exportQuestion();
    ImportFilesDialog files(w.state(), w.state().ImportDir, kind, w.desktop(), &w);
    QObject::connect(&files, &ImportFilesDialog::viewRequested, &w, &MainWindow::openInTextEditor);
    files.scan(true);
    const int answer = files.exec();
    writeManagerSettings(*w.m_store, w.m_settings);
    if (answer != QDialog::Accepted || files.chosen().empty())
        return;
    ImportStationDialog stationDialog(
        files.chosen(), [this](const QString &proposed) { return askImportCode(proposed); }, &w);
    // The files are read from the folder the dialog scanned.
    const QString folder = files.folder();
    stationDialog.importStation = [this, folder, kind](const ImportStationDialog::Choice &c) {
        importStationFiles(c.station, c.code, folder, kind);
    };
    if (stationDialog.exec() != QDialog::Accepted)
        return;
    if (QFileInfo(w.state().DatabaseDir).isDir())
        QDir::setCurrent(w.state().DatabaseDir);
    writeManagerSettings(*w.m_store, w.m_settings);
}

void StationCommands::importStationFiles(const weather::WeatherStation &chosen, const QString &code,
                                         const QString &folder, weather::ImportFileKind kind)
{
    MainWindow &w = m_window;
    QStringList paths;
    for (const QString &f : chosen.files)
        paths << QDir(folder).filePath(f);
    Station station(code);
    ImportOutcome outcome;
    const Status st = w.runLong(QStringLiteral("Importing ") + station.Code,
                                [&](const QSqlDatabase &db, platform::Feedback &fb) {
                                    fb.message(chosen.text);
                                    return skyrel::importStation(db, w.state(), w.m_host, station,
                                                                 paths, kind, &fb, outcome);
                                });
    if (!st) {
        // A repeated date is mended by hand: the file opens in the text editor at once, whose
        // caption then names the line and whose Find key is pressed, where the session lets one
        // program reach another's window (X11; elsewhere the message above has named the lines).
        if (st.message.startsWith(QLatin1String("Date problem on day")) && !st.file.isEmpty()) {
            if (const qint64 editor = w.openInTextEditor(st.file); editor > 0)
                platform::markWindowOfProcessWhenShown(
                    editor, QStringLiteral("Error in line ") + lineOfFile(st.file, st.line),
                    platform::keysymF3, &w);
        }
        return;
    }
    w.m_log.write(QStringLiteral("Imported weather files for ") + station.Code);
    // Each imported station becomes the current one and gets its parameters estimated.
    w.loadStation(station.prmPath(w.state()));
    w.estimateParameters(0);
    w.editStationInformation();
}

void StationCommands::importOldStation()
{
    MainWindow &w = m_window;
    if (!w.settleUnpostedEdits())
        return;
    w.exportQuestion();
    const QString file = w.chooseFile(QStringLiteral("Select a Climate File"), w.state().ClimateDir,
                                      QStringLiteral("SKZ v.3 climate files (*.CLI *.cli)"), false);
    if (file.isEmpty())
        return;
    w.m_log.write(QStringLiteral("Imported Weather Station ") + file);
    const QString code = QFileInfo(file).completeBaseName();
    if (!isValidStationCode(code)) {
        warning(&w, QStringLiteral("A station code has one to four letters or digits: ") + code);
        return;
    }
    takeStation(code);
    Station &station = w.m_station;
    Status st = station.ImportCLIFile(file, w.state());
    if (!st) {
        warning(&w, st);
        w.refreshStation();
        return;
    }
    const QString archive =
        QDir(w.state().ClimateDir).filePath(station.Code + QStringLiteral(".WTD"));
    const bool hasArchive = QFileInfo::exists(archive);
    if (hasArchive) {
        w.runLong(QStringLiteral("Importing ") + QFileInfo(archive).fileName(),
                  [&](const QSqlDatabase &db, platform::Feedback &fb) {
                      return MergeRawWeatherFile(db, w.state(), w.m_host, w.m_station, archive,
                                                 &fb);
                  });
    } else {
        information(&w, QStringLiteral("Import file ") + archive + QStringLiteral(" not found."));
    }
    w.refreshStation();
    w.m_settings.addRecentStation(w.m_station.prmPath(w.state()));
    w.refreshRecent();
    w.editStationInformation();
    if (hasArchive && w.m_station.Observed.Opened)
        w.estimateParameters(0);
    w.editStationInformation();
}

void StationCommands::mergeWeatherFile()
{
    MainWindow &w = m_window;
    if (!w.m_loaded) {
        warning(&w, QStringLiteral("You must open a station to merge data."));
        return;
    }
    // The merge estimates the parameters again, which rewrites the station's files.
    if (!w.settleUnpostedEdits())
        return;
    const QString file =
        w.chooseFile(QStringLiteral("Select a weather File"), w.state().ImportDir,
                     QStringLiteral("KAVEL weather files (*.wth *.WTH);;All files (*)"), false);
    if (file.isEmpty())
        return;
    if (!confirm(&w, QStringLiteral("Import and merge in the weather file ") +
                         QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) +
                         QStringLiteral("?")))
        return;
    if (!QFileInfo::exists(file)) {
        information(&w, QStringLiteral("KAVEL import file not found!"));
        return;
    }
    w.m_log.write(QStringLiteral("Imported weather file ") + file);
    const Status st =
        w.runLong(QStringLiteral("Merging ") + QFileInfo(file).fileName(),
                  [&](const QSqlDatabase &db, platform::Feedback &fb) {
                      return MergeWeatherFile(db, w.state(), w.m_host, w.m_station, file, &fb);
                  });
    if (!st)
        return;
    w.estimateParameters(0);
    w.editStationInformation();
}

void StationCommands::mergeRawWeatherData(const QString &path)
{
    MainWindow &w = m_window;
    if (!QFileInfo::exists(path)) {
        information(&w, QStringLiteral("MIRTA weather files for station ") + w.m_station.Code +
                            QStringLiteral(" not found."));
        return;
    }
    const Status st =
        w.runLong(QStringLiteral("Merging ") + QFileInfo(path).fileName(),
                  [&](const QSqlDatabase &db, platform::Feedback &fb) {
                      return MergeRawWeatherFile(db, w.state(), w.m_host, w.m_station, path, &fb);
                  });
    if (!st)
        return;
    fillBlankRecords();
    w.estimateParameters(0);
    w.editStationInformation();
}

void StationCommands::fillBlankRecords()
{
    MainWindow &w = m_window;
    if (!w.needStation())
        return;
    const QString table = skyrel::tableName(w.m_station.Code, TableKind::Observed);
    if (!w.m_database.tableExists(table)) {
        w.tableReady(TableKind::Observed, TableUse::Records);
        return;
    }
    int added = 0;
    w.runLong(QStringLiteral("Filling missing days"),
              [&](const QSqlDatabase &db, platform::Feedback &fb) {
                  return FillBlankRecords(db, table, added, &fb);
              });
    if (added > 0)
        w.m_log.write(QStringLiteral("Inserted %1 empty records into %2").arg(added).arg(table));
}

void StationCommands::insertBlankRecord(TableKind kind, int date)
{
    MainWindow &w = m_window;
    const QString table = skyrel::tableName(w.m_station.Code, kind);
    if (!confirm(&w, QStringLiteral("Do you want to insert a blank record here?")))
        return;
    w.releaseTables();
    int inserted = 0;
    const Status st = insertBlankRecordBefore(w.database(), table, date, inserted);
    if (!st)
        information(&w, st.message);
    w.refreshStation();
    w.showTablePage(kind);
    if (inserted)
        w.tablePage(kind)->selectDate(inserted);
}

} // namespace skyrel
