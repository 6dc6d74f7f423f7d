/*
 * Computes which menu items are enabled after a command from constant tables of item and state
 * pairs. itemsOf picks a stage's table and apply lays it over the set from before, so wherever a
 * table leaves an item out the result depends on the stages applied earlier. initialItems gives
 * the set to start from.
 */
#include "soil_builder/core/menus/menu_stages.h"

#include <array>

namespace druma::menus
{

namespace
{

using enum Item;
constexpr bool on = true;
constexpr bool off = false;

// Of the profile items only the menu itself is switched; the entries under it keep their bits.
constexpr ItemState kNoFile[] = {{FileNew, on},     {FileOpen, on},    {FileClose, off},
                                 {FileSaveAs, off}, {FileSave, off},   {FilePrintPreview, off},
                                 {FilePrint, off},  {ProfileMenu, off}};
// FileClose, ProfilePreview and ProfilePrint are left out: applied to initialItems, this leaves
// FileClose enabled and the other two disabled.
constexpr ItemState kFileRead[] = {{FileNew, off},      {FileOpen, off},     {FilePrintPreview, on},
                                   {FilePrint, on},     {FileSave, off},     {FileSaveAs, on},
                                   {ProfileMenu, on},   {ProfileNew, on},    {ProfileEdit, on},
                                   {ProfileDelete, on}, {ProfileClose, off}, {ProfileSave, off},
                                   {ProfileSaveAs, off}};
constexpr ItemState kNewFileStarted[] = {
    {FileNew, off},   {FileOpen, off},         {FileClose, on},      {FileSaveAs, on},
    {FileSave, off},  {FilePrintPreview, off}, {FilePrint, off},     {ProfileMenu, on},
    {ProfileNew, on}, {ProfileEdit, off},      {ProfileDelete, off}, {ProfileClose, off}};
constexpr ItemState kProfileOpen[] = {
    {FileSave, on},       {ProfileNew, off},    {ProfileEdit, off},
    {ProfileDelete, off}, {ProfileClose, on},   {ProfileSaveAs, on},
    {ProfileSave, on},    {ProfilePreview, on}, {ProfilePrint, on}};
// Has to come after kProfileOpen, which turns FileSave on; in the other order FileSave would end
// enabled.
constexpr ItemState kNewFileProfile[] = {{FileSave, off}};
constexpr ItemState kFileOpened[] = {
    {FileNew, off},    {FileOpen, off},        {FileClose, on},     {FileSaveAs, on},
    {FileSave, on},    {FilePrintPreview, on}, {FilePrint, on},     {ProfileMenu, on},
    {ProfileEdit, on}, {ProfileDelete, on},    {ProfileClose, off}, {ProfileSaveAs, off},
    {ProfileSave, off}};
// Unlike kFileOpened, this turns ProfileClose on and leaves ProfileSaveAs as it was.
constexpr ItemState kFileSavedAs[] = {
    {FileNew, off},    {FileOpen, off},        {FileClose, on},    {FileSaveAs, on},
    {FileSave, on},    {FilePrintPreview, on}, {FilePrint, on},    {ProfileMenu, on},
    {ProfileEdit, on}, {ProfileDelete, on},    {ProfileClose, on}, {ProfileSave, off}};
constexpr ItemState kFileSaved[] = {{ProfileSave, off}};
constexpr ItemState kProfileDeleted[] = {{FileSave, on}};
// Names all 16 items, as kNewFileProfileClosed does, so nothing from earlier stages remains.
constexpr ItemState kProfileClosed[] = {
    {FileNew, off},       {FileOpen, off},        {FileClose, on},       {FileSaveAs, on},
    {FileSave, on},       {FilePrintPreview, on}, {FilePrint, on},       {ProfileMenu, on},
    {ProfileNew, on},     {ProfileEdit, on},      {ProfileDelete, on},   {ProfileClose, off},
    {ProfileSaveAs, off}, {ProfileSave, off},     {ProfilePreview, off}, {ProfilePrint, off}};
constexpr ItemState kNewFileProfileClosed[] = {
    {FileNew, on},        {FileOpen, off},         {FileClose, on},       {FileSaveAs, off},
    {FileSave, off},      {FilePrintPreview, off}, {FilePrint, off},      {ProfileMenu, on},
    {ProfileNew, on},     {ProfileEdit, off},      {ProfileDelete, off},  {ProfileClose, off},
    {ProfileSaveAs, off}, {ProfileSave, off},      {ProfilePreview, off}, {ProfilePrint, off}};
constexpr ItemState kProfileCheckFailed[] = {{ProfileClose, off}};
constexpr ItemState kProfileChecked[] = {{ProfileClose, on}};
constexpr ItemState kProfileSavedAs[] = {{ProfileSave, on}};

// In the order of Stage.
constexpr std::array<std::span<const ItemState>, StageCount> kStages = {
    kNoFile,         kFileRead,      kNewFileStarted,       kProfileOpen,
    kNewFileProfile, kFileOpened,    kFileSavedAs,          kFileSaved,
    kProfileDeleted, kProfileClosed, kNewFileProfileClosed, kProfileCheckFailed,
    kProfileChecked, kProfileSavedAs};

} // namespace

std::span<const ItemState> itemsOf(Stage stage)
{
    // The position in kStages is the enum's value, so a new stage needs its table at the matching
    // place; one left off the end still compiles and gives an empty span. A value past the last
    // stage makes at() throw.
    return kStages.at(std::size_t(stage));
}

ItemSet apply(ItemSet enabled, Stage stage)
{
    // enabled is a copy, so the caller has to keep the returned set.
    for (const ItemState &s : itemsOf(stage))
        enabled.set(std::size_t(index(s.item)), s.enabled);
    return enabled;
}

ItemSet initialItems()
{
    ItemSet all;
    all.set();
    all.reset(std::size_t(index(Item::ProfilePreview)));
    all.reset(std::size_t(index(Item::ProfilePrint)));
    return all;
}

} // namespace druma::menus
