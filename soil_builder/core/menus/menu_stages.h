#pragma once
// Which File and Profile menu items are enabled: one table per stage the soil builder's commands
// bring it to, over the items named by enum, so a misspelt item does not compile.
#include <bitset>
#include <span>

namespace druma::menus
{

// The items the commands switch, in menu order; Exit and the Help items are always enabled.
enum class Item {
    FileNew,
    FileOpen,
    FileClose,
    FileSaveAs,
    FileSave,
    FilePrintPreview,
    FilePrint,
    ProfileMenu, // the Profile menu as a whole
    ProfileNew,
    ProfileEdit,
    ProfileDelete,
    ProfileClose,
    ProfileSaveAs,
    ProfileSave,
    ProfilePreview,
    ProfilePrint,
};
inline constexpr int ItemCount = int(Item::ProfilePrint) + 1;
using ItemSet = std::bitset<ItemCount>; // bit i: item i is enabled

inline constexpr int index(Item item)
{
    return int(item);
}

// Where a command leaves the program. Most stages name every item; a stage that follows a
// command mid-way (a check, a save) names only the items it changes, the rest keep what the
// stage before gave them.
enum class Stage {
    NoFile,               // no file open: the start file did not read, or File Close
    FileRead,             // the start read its soil file
    NewFileStarted,       // File New emptied the tables; its first profile follows
    ProfileOpen,          // Profile New or Edit: the profile's pages show
    NewFileProfile,       // File New's first profile: the file has nothing to save yet
    FileOpened,           // File Open read a soil file
    FileSavedAs,          // File Save As wrote the file
    FileSaved,            // File Save wrote the file: Profile Save has nothing left to do
    ProfileDeleted,       // Profile Delete removed a profile: the file has changes to save
    ProfileClosed,        // Profile Close
    NewFileProfileClosed, // Profile Close of a new file's first profile: the file starts again
    ProfileCheckFailed,   // Profile Save or Save As refused page 1: Close waits for a fix
    ProfileChecked,       // page 1 passed Profile Save's checks
    ProfileSavedAs,       // Profile Save As named the profile: Save works on the new name
};
inline constexpr int StageCount = int(Stage::ProfileSavedAs) + 1;

struct ItemState {
    Item item;
    bool enabled;
};

// The items a stage sets, with their state.
std::span<const ItemState> itemsOf(Stage stage);
// The enabled items after stage, from those enabled before it.
ItemSet apply(ItemSet enabled, Stage stage);
// The items as the main window builds its menus: all enabled but Profile Preview and Print.
ItemSet initialItems();

} // namespace druma::menus
