/*
 * Copies host settings into fixed slots for editing and back again, through pairs of getters and
 * setters. Slots and entries are matched by position alone, so a save needs a fill before it with
 * the same bindings; saving unfilled slots would write empty text over the settings.
 */
#include "tool_common/core/setup_values.h"

namespace toolcommon
{

namespace
{

using Cells = std::array<QString, SetupBindings::MaxEntries>;

void fillSlots(Cells &cells, const std::vector<SetupBinding> &entries)
{
    cells.fill(QString());
    // Entries past the seventh are ignored here and in saveSlots; with fewer entries, the
    // remaining slots keep the empty text just set.
    for (size_t i = 0; i < entries.size() && i < cells.size(); ++i)
        cells[i] = entries[i].get();
}

void saveSlots(const Cells &cells, const std::vector<SetupBinding> &entries)
{
    for (size_t i = 0; i < entries.size() && i < cells.size(); ++i)
        entries[i].set(cells[i]);
}

} // namespace

SetupBindings analysisHostBindings(ProgramSettings &s)
{
    auto bind = [](const char *label, QString &value) {
        // Both closures refer to the field itself, so the bindings must not outlive the settings
        // object they were made from.
        return SetupBinding{QString::fromLatin1(label), [&value] { return value; },
                            [&value](const QString &v) { value = v; }};
    };
    SetupBindings b;
    b.directories.push_back(bind("KAVELPRO Directory", s.SuiteFolder));
    b.files.push_back(bind("KAVELPRO File", s.ProfilePath));
    b.files.push_back(bind("Text Editor", s.TextEditor));
    b.files.push_back(bind("Default Price File", s.DefaultPriceFile));
    b.settings.push_back(bind("EMail Contact", s.EMailContact));
    return b;
}

void SetupValues::fill(const SetupBindings &bindings)
{
    fillSlots(DirectoryValues, bindings.directories);
    fillSlots(FileValues, bindings.files);
    fillSlots(SettingValues, bindings.settings);
}

void SetupValues::save(const SetupBindings &bindings) const
{
    saveSlots(DirectoryValues, bindings.directories);
    saveSlots(FileValues, bindings.files);
    saveSlots(SettingValues, bindings.settings);
}

} // namespace toolcommon
