// Closing every open editor keeps the flag of the one Save must show again.
#include "experiment_builder/core/frame/section_forms.h"

#include <gtest/gtest.h>
#include <vector>

using ostrel::frame::SectionForms;

TEST(EditorSupport, UnloadSectionFormsClosesAllAndKeepsTheOpenFlag)
{
    SectionForms forms;
    std::vector<int> closedOrder;
    auto closer = [&](SectionForms::Form f) {
        return [&forms, &closedOrder, f] {
            closedOrder.push_back(f);
            forms.clearOpenFlag(f); // an editor clears its own flag when it closes
            forms.closed(f);
            return true;
        };
    };
    for (auto f :
         {SectionForms::frmAddInfo, SectionForms::frmFertEdit, SectionForms::frmExpidentify})
        forms.opened(f, closer(f));
    forms.setOpenFlag(SectionForms::frmFields);
    forms.setOpenFlag(SectionForms::frmFertEdit);
    EXPECT_EQ(forms.openFlag(SectionForms::frmFields), 0);
    forms.UnloadSectionForms();
    EXPECT_EQ(closedOrder, (std::vector<int>{SectionForms::frmExpidentify,
                                             SectionForms::frmFertEdit, SectionForms::frmAddInfo}));
    EXPECT_FALSE(forms.isOpen(SectionForms::frmFertEdit));
    EXPECT_EQ(forms.openFlag(SectionForms::frmFertEdit), -1);
    EXPECT_EQ(forms.flaggedForm(), SectionForms::frmFertEdit);
}

TEST(EditorSupport, AWindowThatRefusesToCloseStopsTheUnload)
{
    SectionForms forms;
    std::vector<int> asked;
    forms.opened(SectionForms::frmIrrigation, [&] {
        asked.push_back(SectionForms::frmIrrigation);
        return false; // its OK refused a row
    });
    forms.opened(SectionForms::frmAddInfo, [&] {
        asked.push_back(SectionForms::frmAddInfo);
        forms.closed(SectionForms::frmAddInfo);
        return true;
    });
    forms.setOpenFlag(SectionForms::frmIrrigation);
    EXPECT_FALSE(forms.UnloadSectionForms());
    EXPECT_EQ(asked, std::vector<int>{SectionForms::frmIrrigation});
    EXPECT_TRUE(forms.isOpen(SectionForms::frmIrrigation));
    EXPECT_TRUE(forms.isOpen(SectionForms::frmAddInfo));
    EXPECT_EQ(forms.flaggedForm(), SectionForms::frmIrrigation);
}
