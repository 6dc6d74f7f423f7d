#pragma once
// Halvo's string table, read once from the program's resource.
#include "tool_common/firstfamily/string_table.h"

namespace halvo::ui
{

const firstfamily::StringTable &strings();
// The text of number n, or the design text when the table has none.
QString text(int n, const QString &designText);

// Text numbers the windows and messages use.
namespace number
{
inline constexpr int kErrorInFile = 2024;
inline constexpr int kOverwrite = 4189;
inline constexpr int kOpenedByOther = 4217;
inline constexpr int kProgramName = 4300;
inline constexpr int kProgramPurpose = 4301;
inline constexpr int kVersion = 4302;
inline constexpr int kOk = 4303;
inline constexpr int kFileMenu = 4304;
inline constexpr int kExit = 4305;
inline constexpr int kHelpMenu = 4306;
inline constexpr int kAbout = 4307;
inline constexpr int kLogoTip = 4308;
inline constexpr int kOkTip = 4309;
} // namespace number

} // namespace halvo::ui
