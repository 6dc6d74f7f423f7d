#pragma once
// What the settings dialog's Models and Data pages compute without a window (the models a crop
// may run with come from GetModels of the data browsers): the command line for a chosen model,
// and the rewrite of the data kinds' directory entries in the suite profile.
#include "platform/status.h"
#include "shell/core/crop_table.h"
#include "shell/core/data_browsers.h"
#include "shell/core/data_lists.h"
#include "shell/core/suite_profile.h"

#include <QString>
#include <QStringList>
#include <array>

namespace shell
{

// The command line with the chosen model: the first five characters of its module, wherever
// they occur (ignoring case), become the model code. Unchanged when the model code is in the
// command line already or when there is no module.
QString commandLineForModel(const QString &commandLine, const QString &modelCode);

// Second build: the model chosen in the simulation dialog becomes the crop's model for the
// rest of the run. In every profile line (in memory) of the crop's program code, the model
// module's first five characters are replaced, ignoring case, by the model code; then the
// row's model command: with one or two words, the first five characters of its second word are
// replaced likewise; four words stay as they are; any other count leaves it too and returns
// "The argument count was not supported." (else an empty text).
QString chooseCropModel(SuiteProfile &profile, const QString &programCode, int rowNumber,
                        const QString &modelCode);

// The data kinds the Data page's update writes into the profile, in the order it writes them:
// each data folder with the crop-table position whose directory code it uses.
struct ProfileDataKind {
    DataFolder folder;
    int position;
};
const std::array<ProfileDataKind, 9> &profileDataKinds();

// For each data kind whose folder (native) is set: the row's data path takes the folder, and
// every profile line whose code (ignoring case) is the kind's directory code becomes a
// directory entry for it, keeping the line's own code. One atomic rewrite; nothing is written
// when no folder is set. The lines in memory are not re-read (call GetProPathData).
platform::Status updateProfileDataFolders(SuiteProfile &profile, const CropTable &table,
                                          const DataFolders &folders);

} // namespace shell
