// Which crop the header names after the header dialog and the wizard, the treatment numbers'
// alignment and the mode button's hints.
#include "observed_data_editor/core/header_crop.h"

#include <gtest/gtest.h>

using namespace fentro;
using namespace fentro::headercrop;

namespace
{
const std::vector<crops::Crop> kCrops = {{QStringLiteral("MZ"), QStringLiteral("Maize")},
                                         {QStringLiteral("SB"), QStringLiteral("Soybean")}};
}

TEST(HeaderCrop, DialogCropReplacesTheOwnCodeUnlessAnUnlistedCodeIsLeftAlone)
{
    const struct {
        const char *own;
        int before, chosen;
        const char *code;
    } cases[] = {
        {"MZ", 0, 1, "SB"},  // another crop chosen
        {"MZ", 0, 0, "MZ"},  // left alone on a listed code
        {"SB", 0, 0, "MZ"},  // a listed own code follows the dialog
        {"", 1, 1, "SB"},    // no code yet: the dialog's
        {"XY", 0, 0, "XY"},  // left alone: the unlisted code stays
        {"XY", 0, 1, "SB"},  // chosen: it replaces the unlisted code
        {"MZ", 0, -1, "MZ"}, // no crop chosen
        {"MZ", 0, 2, "MZ"},  // past the list
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeAfterDialog(kCrops, QLatin1String(c.own), c.before, c.chosen),
                  QLatin1String(c.code))
            << c.own << " " << c.before << " " << c.chosen;
}

TEST(HeaderCrop, TheHeaderIsComposedWithTheOwnCodeElseTheDialogsCrop)
{
    const struct {
        const char *own;
        int dialog;
        const char *code, *name;
    } cases[] = {
        {"SB", 0, "SB", "Soybean"}, {"XY", 0, "XY", ""}, {"", 1, "SB", "Soybean"},
        {"", -1, "", ""},           {"", 5, "", ""},
    };
    for (const auto &c : cases) {
        const HeaderCrop crop = headerCrop(kCrops, QLatin1String(c.own), c.dialog);
        EXPECT_EQ(crop.code, QLatin1String(c.code)) << c.own << c.dialog;
        EXPECT_EQ(crop.name, QLatin1String(c.name)) << c.own << c.dialog;
    }
}

TEST(HeaderCrop, WizardCropAndTitle)
{
    EXPECT_EQ(wizardCropCode(kCrops, 1, QStringLiteral("MZ")), QStringLiteral("SB"));
    EXPECT_EQ(wizardCropCode(kCrops, -1, QStringLiteral("XY")), QStringLiteral("XY"));
    EXPECT_EQ(wizardCropCode(kCrops, 2, QStringLiteral("XY")), QStringLiteral("XY"));
    EXPECT_EQ(wizardTitle(kCrops, 0, observed::Kind::A),
              QStringLiteral("My Maize experiment observed (A) data"));
    EXPECT_EQ(wizardTitle(kCrops, 1, observed::Kind::T),
              QStringLiteral("My Soybean experiment time course (T) data"));
    EXPECT_EQ(wizardTitle(kCrops, -1, observed::Kind::A),
              QStringLiteral("My  experiment observed (A) data"));
}

TEST(HeaderCrop, TreatmentAlignmentAndModeHints)
{
    EXPECT_EQ(treatmentAlignment(Qt::AlignRight), Qt::AlignRight);
    EXPECT_EQ(treatmentAlignment(Qt::AlignLeft), Qt::AlignLeft);
    EXPECT_EQ(treatmentAlignment(Qt::AlignHCenter), Qt::AlignLeft);
    EXPECT_EQ(modeHint(observed::Kind::A),
              QStringLiteral("A file (Summary) |A File (Summary) Editing Mode"));
    EXPECT_EQ(modeHint(observed::Kind::T),
              QStringLiteral("T file (Time Series) |T File (Time Series) Editing Mode"));
}
