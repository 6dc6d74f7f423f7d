/*
 * Settles crop codes, crop names and titles from a position in a crop list; a position outside the
 * list counts as no choice and falls back to the text already held or an empty name. Nothing is
 * kept between calls, and list positions that come from a dialog or the wizard pass one shared
 * range check before they index the vector.
 */
#include "observed_data_editor/core/header_crop.h"

namespace fentro::headercrop
{

namespace
{
bool listed(const std::vector<crops::Crop> &crops, int index)
{
    return index >= 0 && index < static_cast<int>(crops.size());
}
} // namespace

QString codeAfterDialog(const std::vector<crops::Crop> &crops, const QString &ownCode, int before,
                        int chosen)
{
    const bool ownCodeListed = crops::indexOfCode(crops, ownCode) >= 0;
    // With own code "XX" missing from the list and before = chosen = 0, no condition holds and
    // "XX" stays; chosen = 3 differs from before, so that crop's code wins.
    if (listed(crops, chosen) && (chosen != before || ownCodeListed || ownCode.isEmpty()))
        return crops[static_cast<size_t>(chosen)].code;
    return ownCode;
}

HeaderCrop headerCrop(const std::vector<crops::Crop> &crops, const QString &ownCode, int dialogCrop)
{
    HeaderCrop out;
    out.code = ownCode;
    if (const int own = crops::indexOfCode(crops, ownCode); own >= 0)
        out.name = crops[static_cast<size_t>(own)].name;
    // Code and name change together, so a file's unlisted code is never paired with the dialog
    // crop's name.
    if (ownCode.isEmpty() && listed(crops, dialogCrop)) {
        out.code = crops[static_cast<size_t>(dialogCrop)].code;
        out.name = crops[static_cast<size_t>(dialogCrop)].name;
    }
    return out;
}

QString wizardCropCode(const std::vector<crops::Crop> &crops, int crop, const QString &current)
{
    return listed(crops, crop) ? crops[static_cast<size_t>(crop)].code : current;
}

QString wizardTitle(const std::vector<crops::Crop> &crops, int crop, observed::Kind kind)
{
    return observed::confirmedTitle(
        kind, listed(crops, crop) ? crops[static_cast<size_t>(crop)].name : QString());
}

Qt::Alignment treatmentAlignment(Qt::Alignment grid)
{
    return grid == Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
}

QString modeHint(observed::Kind kind)
{
    return kind == observed::Kind::A
               ? QStringLiteral("A file (Summary) |A File (Summary) Editing Mode")
               : QStringLiteral("T file (Time Series) |T File (Time Series) Editing Mode");
}

} // namespace fentro::headercrop
