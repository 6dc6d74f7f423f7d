#pragma once
// The soil builder's start-up as a plan: from the start mode and the items of the command line,
// which soil file the start reads and which file and profile command follows it. The main
// window carries the plan out (reading, asking, the commands themselves).
#include <QString>

namespace druma::startup
{

struct StartRequest {
    bool byCaller = false;   // started with one to four command-line items
    QString soilFolder;      // the soil folder as settled: a folder, or the word New
    QString callerFileName;  // item 3: the soil file to open in the soil folder
    QString callerProfileId; // item 4: a profile identifier, or the word New
};

// How the start comes by its soil file.
enum class FileStep {
    None,          // the soil folder is New: no file is read
    ReadStartFile, // the start file is in the soil folder: it is read
    AskForFile,    // it is not: the user is asked to find one (No ends the program)
};

// The file command that ends the start.
enum class FileCommand {
    ShowStartMessage, // the regular mode: the start message, or the logo when it is off
    NewFile,          // File New, with its first profile
    OpenFile,         // File Open of the caller's file
    KeepFoundFile,    // the file the user found in place of the caller's stays open
};

enum class ProfileCommand {
    None,
    NewProfile,  // Profile New
    EditProfile, // Profile Edit of profileId, without the picker
};

struct StartPlan {
    bool readOptions = false; // the regular mode: OptionSoil.txt gives the folders
    QString startFileName;    // the file looked for in the soil folder; empty when it is New
    FileStep fileStep = FileStep::None;
    FileCommand fileCommand = FileCommand::ShowStartMessage;
    ProfileCommand profileCommand = ProfileCommand::None;
    QString profileId; // the profile EditProfile opens
};

// The file the start looks for in the soil folder: the caller's, else SOIL.SOL; none when the
// soil folder is New.
QString startFileName(const StartRequest &request);

// The plan; startFileFound says whether the soil folder holds startFileName(request) as a plain
// file name (a name with a folder in it is never taken from the command line).
StartPlan planStart(const StartRequest &request, bool startFileFound);

} // namespace druma::startup
