// The seasonal and the sequence program's main windows side by side: each line gives what one
// and the other shows.
#include "tool_common/analysis/analysis_main_window.h"

namespace analysis::ui
{

// Any kind other than Seasonal takes the sequence program's values, so a third AnalysisKind would
// silently pass as a sequence program.
AnalysisProgram analysisProgram(AnalysisKind kind)
{
    const bool seasonal = kind == AnalysisKind::Seasonal;
    // The seasonal text comes first in every call. Both are read as Latin-1, so a non-ASCII
    // character from a UTF-8 source would turn into several wrong ones.
    auto pick = [seasonal](const char *s, const char *q) {
        return QString::fromLatin1(seasonal ? s : q);
    };
    AnalysisProgram p;
    p.toolName = pick("Lomeda", "Zidador");
    p.title = pick("Seasonal Analysis", "Sequence Analysis");
    p.objectName = pick("lomedaMainWindow", "zidadorMainWindow");
    p.size = seasonal ? QSize(760, 520) : QSize(760, 540);
    p.homeTitle = pick("Seasonal Analysis Tool", "Rotation Analysis Tool");
    p.defaultPriceFile = pick("Default.PRI", "Default.PRQ");
    p.outputKind = pick("seasonal", "sequence");
    p.outputFolderKey = pick("ASD", "AQD");
    p.descriptionWidth =
        seasonal ? datacodes::SeasonalDescriptionWidth : datacodes::SequenceDescriptionWidth;
    p.reportCaption = pick("Save Seasonal Report as ..", "Save Sequence Report as ..");
    p.openHint = pick("Open an existing file", "");
    // The letter after & is the menu's access key, so the two programs differ here: O for
    // seasonal, F for sequence.
    p.profileText = pick("Pr&ofile select", "Pro&file Select");
    p.profileHint = pick("Select KAVELPRO Profile", "");
    p.setupText = pick("&Setup", "&Setup...");
    p.setupHint = pick("Change printer setup", "");
    p.presentationText = pick("&Lomeda Powerpoint", "S&ustain Powerpoint");
    // One flag sets all four: true for the seasonal program, false for the sequence program.
    p.printCommand = p.moreHelpCommands = p.presentationListed = p.separatorWithRecent = seasonal;
    p.biophysicalHint = pick("Biophysical analysis", "");
    p.economicHint = pick("Economic analysis", "");
    return p;
}

} // namespace analysis::ui
