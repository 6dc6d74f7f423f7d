// Closing every open editor keeps the flag of the one Save must show again.
#include "experiment_builder/core/frame/section_forms.h"

#include <gtest/gtest.h>
#include <vector>

using ostrel::frame::SectionForm;
using ostrel::frame::SectionForms;

TEST(EditorSupport, UnloadSectionFormsClosesAllAndKeepsTheOpenFlag)
{
    SectionForms forms;
    std::vector<int> closedOrder;
    // The form is captured by value because the returned function runs long after this call has
    // ended; forms and the order list are shared by reference.
    auto closer = [&](SectionForms::Form f) {
        return [&forms, &closedOrder, f] {
            closedOrder.push_back(f);
            // At this point the flag is lost, so the unload has to remember which form had it and
            // set it again once all are closed.
            forms.clearOpenFlag(f); // an editor clears its own flag when it closes
            forms.closed(f);
            return true;
        };
    };
    for (auto f :
         {SectionForm::additionalInformation, SectionForm::fertilizer, SectionForm::identification})
        forms.opened(f, closer(f));
    forms.setOpenFlag(SectionForm::fields);
    // Only one form holds the flag at a time: setting it for fertilizer takes it from fields,
    // which then reads 0, while a set flag reads -1.
    forms.setOpenFlag(SectionForm::fertilizer);
    EXPECT_EQ(forms.openFlag(SectionForm::fields), 0);
    forms.UnloadSectionForms();
    EXPECT_EQ(closedOrder, (std::vector<int>{SectionForm::identification, SectionForm::fertilizer,
                                             SectionForm::additionalInformation}));
    EXPECT_FALSE(forms.isOpen(SectionForm::fertilizer));
    EXPECT_EQ(forms.openFlag(SectionForm::fertilizer), -1);
    EXPECT_EQ(forms.flaggedForm(), SectionForm::fertilizer);
}

TEST(EditorSupport, AWindowThatRefusesToCloseStopsTheUnload)
{
    SectionForms forms;
    std::vector<int> asked;
    forms.opened(SectionForm::irrigation, [&] {
        asked.push_back(SectionForm::irrigation);
        // A false result means the window stays open, so the closer does not call closed.
        return false; // its OK refused a row
    });
    forms.opened(SectionForm::additionalInformation, [&] {
        asked.push_back(SectionForm::additionalInformation);
        forms.closed(SectionForm::additionalInformation);
        return true;
    });
    forms.setOpenFlag(SectionForm::irrigation);
    EXPECT_FALSE(forms.UnloadSectionForms());
    // Irrigation is asked first although it was opened first, so the closing order is not simply
    // the reverse of opening. The refusal ends the round before the second form is asked, and both
    // stay open.
    EXPECT_EQ(asked, std::vector<int>{SectionForm::irrigation});
    EXPECT_TRUE(forms.isOpen(SectionForm::irrigation));
    EXPECT_TRUE(forms.isOpen(SectionForm::additionalInformation));
    EXPECT_EQ(forms.flaggedForm(), SectionForm::irrigation);
}
