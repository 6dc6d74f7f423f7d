#pragma once
// The suite profile file KAVELPRO.v45 as the shell keeps it: its entry lines in memory, the
// look-up of a crop-table row's program and directory entries, the drive-letter repair, the
// rewrite of a row's entries and the commented listing KAVELPRO.TXT.
//
// Values keep the file's own form ("C:\KAVEL45\Maize"); nativePath() maps them onto this
// system ("<folder holding the suite>/KAVEL45/Maize"). Every rewrite goes through the atomic
// writer, so a failure leaves the old file whole.
#include "platform/notice.h"
#include "platform/status.h"
#include "shell/core/crop_table.h"
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace shell
{

// Results of GetArguments: the program entry (drive, folder, "\", program, and a blank and the
// arguments when there are any) and the directory entry (drive and folder).
struct ProfileLookup {
    QString ModelCommand;
    QString DataPath;
};

// A program entry taken apart for starting it: the native program path and its arguments.
struct ProgramCommand {
    QString program;
    QStringList arguments;
    bool isEmpty() const { return program.isEmpty(); }
};

class SuiteProfile
{
public:
    QString ProfilePath; // native path of the profile file
    // The folder that stands for the profile's drive; empty: the folder holding the profile's
    // folder (the suite folder's parent).
    QString DriveRoot;
    // The entry lines (the file's lines after the title line), right-trimmed.
    std::vector<std::string> ProfileLines;
    // Per row number (index 0 unused): the row's program entry (" " when the profile has none)
    // and its data folder, as the scan found them and the settings dialog edits them.
    std::array<QString, CropTableSize + 1> RowModelCommand;
    std::array<QString, CropTableSize + 1> RowDataPath;
    // The model commands the profile gave rows whose model the second build's simulation dialog
    // changed: the choice holds for that build's run only, so the settings both builds share
    // and the profile listing keep these.
    std::map<int, QString> ProfileModelCommand;
    // The row's model command as the shared settings and the listing keep it.
    const QString &sharedModelCommand(int rowNumber) const;

    int ProfileLineCount() const { return static_cast<int>(ProfileLines.size()); }

    // Reads the profile into ProfileLines. A missing file shows "Cannot find file <path>." and
    // keeps the lines held before.
    platform::Status GetProPathData(platform::NoticeSink &messages);
    // Same, without a message (tests, tools).
    platform::Status GetProPathData();

    // Looks up row rowNumber (1 to 77): the last line whose code equals the row's program code
    // exactly sets ModelCommand, the last with its directory code sets DataPath; a result keeps
    // its value when no line matches. Blank codes never match.
    void GetArguments(const CropTable &table, int rowNumber, ProfileLookup &result) const;

    // Rewrites the two entries of the row at position (0 to 75) from RowModelCommand and
    // RowDataPath: every line whose code equals a code of the row, ignoring case, is replaced;
    // a missing entry is appended after the information box the shell has always shown. The
    // lines in memory are not re-read (call GetProPathData).
    platform::Status UpdateKavelPro(const CropTable &table, int position,
                                    platform::NoticeSink &messages);

    // Asks "Update KAVELPRO.V45?" and on Yes rewrites positions 0 to 73, then re-reads.
    // Returns false when nothing was written (No, or no profile file).
    bool WriteKAVELProFile(const CropTable &table, platform::NoticeSink &messages,
                           platform::Status *status = nullptr);

    // Writes the commented listing of every row's entries into the profile's name with the
    // extension ".TXT".
    platform::Status Write_KAVELPro(const CropTable &table) const;

    // The listing file's path.
    QString listingPath() const;
    QString driveRoot() const;

    // Entry lines of a row, as the rewrite and the listing build them. Values in the profile's
    // drive form give "MZD C: \KAVEL45\Maize"; a native path (one outside the folder that stands
    // for the drive) is written as it is ("MZD /data/Maize"). Every value the look-up gives is
    // written so that the look-up gives it back unchanged (a program without a folder, a folder
    // with a leading blank, "C:OUT" without the root folder).
    static QString programEntry(const QString &programCode, const QString &modelCommand);
    static QString directoryEntry(const QString &directoryCode, const QString &dataPath);
};

// Drive-letter repair: when an MMZ entry names another drive than newDrive ("C:"), every
// occurrence of that drive in every line but the title becomes newDrive, after the information
// box that tells the user. An empty newDrive (systems without drive letters, where every drive
// letter maps onto the same folder) changes nothing. Returns whether the file was rewritten.
bool CheckProPathData(const QString &profilePath, const QString &newDrive,
                      platform::NoticeSink &messages, platform::Status *status = nullptr);

// The drive of the running program for the repair: its drive letter on Windows, empty here.
QString currentProgramDrive();

// A stored profile value ("C:\KAVEL45\Maize") as a native path below driveRoot.
QString nativePath(const QString &storedValue, const QString &driveRoot);
// A native path below driveRoot in the profile's own form ("C:\KAVEL45\Maize"); a path outside
// driveRoot is returned unchanged.
QString storedPath(const QString &nativePath, const QString &driveRoot);
// A ModelCommand ("C:\KAVEL45\Rovanta045 MZKAV045") taken apart: the native program path (up
// to the first blank after the last "\") and its blank-separated arguments. A native command
// ("/data/bin\Rovanta045 MZKAV045", as read from a native entry) is not mapped.
ProgramCommand programCommand(const QString &modelCommand, const QString &driveRoot);

} // namespace shell
