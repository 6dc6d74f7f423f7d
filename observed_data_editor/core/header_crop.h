#pragma once
// Which crop the header names after the header dialog, a crop change or the wizard, the
// alignment the treatment numbers follow, and the mode button's hints.
#include "formats/observed/document.h"
#include "observed_data_editor/core/crops.h"

#include <QString>
#include <vector>

namespace fentro::headercrop
{

// The crop code after the header dialog's OK: a crop chosen in the dialog replaces the file's
// own code; left alone (`chosen` equal to `before`), a code the crop list lacks stays.
QString codeAfterDialog(const std::vector<crops::Crop> &crops, const QString &ownCode, int before,
                        int chosen);

// The code and crop name the header is composed with: an opened file keeps its own code, even
// one the crop list lacks (then without a name); a header without one takes the dialog's crop.
struct HeaderCrop {
    QString code;
    QString name;
};
HeaderCrop headerCrop(const std::vector<crops::Crop> &crops, const QString &ownCode,
                      int dialogCrop);

// After the wizard, OK or Cancel: the code its crop gives (the current one when it chose none),
// and the title a default title is replaced with.
QString wizardCropCode(const std::vector<crops::Crop> &crops, int crop, const QString &current);
QString wizardTitle(const std::vector<crops::Crop> &crops, int crop, observed::Kind kind);

// Right-justified grids keep the treatment numbers right-aligned; the others put them left.
Qt::Alignment treatmentAlignment(Qt::Alignment grid);

// The mode button's hint: the short part (before "|") for the tool tip, the rest for the
// status panel.
QString modeHint(observed::Kind kind);

} // namespace fentro::headercrop
