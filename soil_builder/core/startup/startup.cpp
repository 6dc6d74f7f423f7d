#include "soil_builder/core/startup/startup.h"

#include "soil_builder/core/startup/start_values.h"

namespace druma::startup
{

QString startFileName(const StartRequest &request)
{
    if (isNew(request.soilFolder))
        return {};
    // A caller's file is read in place of SOIL.SOL; asking for SOIL.SOL first would only stand
    // in the caller's way.
    if (request.byCaller && !request.callerFileName.isEmpty())
        return request.callerFileName;
    return QStringLiteral("SOIL.SOL");
}

StartPlan planStart(const StartRequest &request, bool startFileFound)
{
    StartPlan plan;
    plan.readOptions = !request.byCaller;
    plan.startFileName = startFileName(request);
    if (plan.startFileName.isEmpty())
        plan.fileStep = FileStep::None;
    else
        plan.fileStep = startFileFound ? FileStep::ReadStartFile : FileStep::AskForFile;
    if (!request.byCaller)
        return plan; // the start message; the items of a command line are not acted on

    if (plan.fileStep == FileStep::AskForFile)
        // The file the user found is the one to work on: starting a new file would drop it.
        plan.fileCommand = FileCommand::KeepFoundFile;
    else if (plan.fileStep == FileStep::ReadStartFile && !request.callerFileName.isEmpty())
        plan.fileCommand = FileCommand::OpenFile;
    else
        plan.fileCommand = FileCommand::NewFile;

    if (request.callerProfileId.isEmpty())
        plan.profileCommand = ProfileCommand::None;
    else if (isNew(request.callerProfileId))
        plan.profileCommand = ProfileCommand::NewProfile;
    else if (plan.fileCommand == FileCommand::KeepFoundFile)
        // The caller's identifier names a profile of the file it named, not of the one found.
        plan.profileCommand = ProfileCommand::None;
    else {
        plan.profileCommand = ProfileCommand::EditProfile;
        plan.profileId = request.callerProfileId;
    }
    return plan;
}

} // namespace druma::startup
