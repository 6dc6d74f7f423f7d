#pragma once
// What the Setup dialog edits: up to seven entries on each of its tabs "Directories", "Files"
// and "Settings", each bound to one setting of the host. The dialog edits copies (the slots)
// and writes them back on Save only.
#include "tool_common/core/program_settings.h"
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace toolcommon
{

struct SetupBinding {
    QString label;
    std::function<QString()> get;
    std::function<void(const QString &)> set;
};

struct SetupBindings {
    static constexpr int MaxEntries = 7;
    std::vector<SetupBinding> directories;
    std::vector<SetupBinding> files;
    std::vector<SetupBinding> settings;
};

// The entries of the seasonal and sequence analysis programs: "KAVELPRO Directory";
// "KAVELPRO File", "Text Editor", "Default Price File"; "EMail Contact".
SetupBindings analysisHostBindings(ProgramSettings &settings);

class SetupValues
{
public:
    std::array<QString, SetupBindings::MaxEntries> DirectoryValues;
    std::array<QString, SetupBindings::MaxEntries> FileValues;
    std::array<QString, SetupBindings::MaxEntries> SettingValues;

    // Each showing fills the slots from the settings; slots without an entry are empty.
    void fill(const SetupBindings &bindings);
    // Save: every listed entry's slot goes back to its setting, tab by tab in list order.
    void save(const SetupBindings &bindings) const;
};

} // namespace toolcommon
