// The File and Profile menus through the stages the commands run, from the menus as the window
// builds them: the whole enabled set after each road. The expected sets are read off the
// window's commands as they switched the items one by one before the stage table.
#include "soil_builder/core/menus/menu_stages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace druma::menus;
using enum Item;
using enum Stage;

namespace
{

ItemSet setOf(std::initializer_list<Item> items)
{
    ItemSet set;
    for (Item item : items)
        set.set(std::size_t(index(item)));
    return set;
}

const ItemSet kFileOpen = setOf({FileClose, FileSaveAs, FileSave, FilePrintPreview, FilePrint,
                                 ProfileMenu, ProfileNew, ProfileEdit, ProfileDelete});
const ItemSet kProfileOpen =
    setOf({FileClose, FileSaveAs, FileSave, FilePrintPreview, FilePrint, ProfileMenu, ProfileClose,
           ProfileSaveAs, ProfileSave, ProfilePreview, ProfilePrint});
const ItemSet kRegularStart = setOf({FileClose, FileSaveAs, FilePrintPreview, FilePrint,
                                     ProfileMenu, ProfileNew, ProfileEdit, ProfileDelete});

ItemSet without(ItemSet set, Item item)
{
    return set.reset(std::size_t(index(item)));
}

ItemSet with(ItemSet set, Item item)
{
    return set.set(std::size_t(index(item)));
}

} // namespace

TEST(MenuStages, EnabledItemsAfterEachRoad)
{
    struct Case {
        const char *road;
        std::vector<Stage> stages;
        ItemSet enabled;
    };
    const Case cases[] = {
        {"regular start", {FileRead}, kRegularStart},
        // The start file did not read: the Profile menu is off, its items as built.
        {"start file unreadable",
         {NoFile},
         setOf({FileNew, FileOpen, ProfileNew, ProfileEdit, ProfileDelete, ProfileClose,
                ProfileSaveAs, ProfileSave})},
        {"caller's file", {FileRead, FileOpened}, kFileOpen},
        {"file closed",
         {FileRead, FileOpened, NoFile},
         setOf({FileNew, FileOpen, ProfileNew, ProfileEdit, ProfileDelete})},
        {"file closed, another opened", {FileRead, FileOpened, NoFile, FileOpened}, kFileOpen},
        {"profile edited", {FileRead, FileOpened, ProfileOpen}, kProfileOpen},
        {"profile edited and closed",
         {FileRead, FileOpened, ProfileOpen, ProfileClosed},
         kFileOpen},
        {"profile edited, file saved",
         {FileRead, FileOpened, ProfileOpen, FileSaved},
         without(kProfileOpen, ProfileSave)},
        // Save As with the profile open keeps Profile Edit beside Close, as it always has.
        {"profile edited, saved, file saved as",
         {FileRead, FileOpened, ProfileOpen, ProfileChecked, FileSavedAs},
         with(with(without(kProfileOpen, ProfileSave), ProfileEdit), ProfileDelete)},
        {"file saved as", {FileRead, FileOpened, FileSavedAs}, with(kFileOpen, ProfileClose)},
        {"new profile", {FileRead, FileOpened, ProfileOpen}, kProfileOpen},
        {"caller's new file",
         {FileRead, NewFileStarted, ProfileOpen, NewFileProfile},
         setOf({FileClose, FileSaveAs, ProfileMenu, ProfileClose, ProfileSaveAs, ProfileSave,
                ProfilePreview, ProfilePrint})},
        {"new file's profile closed",
         {FileRead, NewFileStarted, ProfileOpen, NewFileProfile, ProfileClosed,
          NewFileProfileClosed},
         setOf({FileNew, FileClose, ProfileMenu, ProfileNew})},
        {"profile save refused",
         {FileRead, FileOpened, ProfileOpen, ProfileCheckFailed},
         without(kProfileOpen, ProfileClose)},
        {"refused, then passed",
         {FileRead, FileOpened, ProfileOpen, ProfileCheckFailed, ProfileChecked},
         kProfileOpen},
        // Profile Save As: its checks pass, Edit runs on the new name, then Save is on.
        {"profile saved as",
         {FileRead, FileOpened, ProfileOpen, ProfileChecked, ProfileOpen, ProfileSavedAs},
         kProfileOpen},
        {"profile deleted", {FileRead, ProfileDeleted}, with(kRegularStart, FileSave)},
    };
    for (const Case &c : cases) {
        ItemSet enabled = initialItems();
        for (Stage stage : c.stages)
            enabled = apply(enabled, stage);
        EXPECT_EQ(enabled.to_string(), c.enabled.to_string()) << c.road;
    }
}

// A stage names an item once: a second entry would hide which state it means.
TEST(MenuStages, EachStageNamesAnItemOnce)
{
    for (int s = 0; s < StageCount; ++s) {
        ItemSet seen;
        for (const ItemState &state : itemsOf(Stage(s))) {
            EXPECT_FALSE(seen.test(std::size_t(index(state.item))))
                << "stage " << s << ", item " << index(state.item);
            seen.set(std::size_t(index(state.item)));
        }
        EXPECT_FALSE(itemsOf(Stage(s)).empty()) << "stage " << s;
    }
}
