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
inline constexpr int kOk = 1001;
inline constexpr int kFullName = 1047;
inline constexpr int kVersion = 1085;
inline constexpr int kSplashTitle = 2067;
inline constexpr int kDescription = 2069;
inline constexpr int kFunding = 2070;
inline constexpr int kDevelopedBy = 4165;
// The organisations beside the logos, top to bottom, and the logos' tips.
inline constexpr int kMaker1 = 4095;
inline constexpr int kMaker2 = 4166;
inline constexpr int kMaker3 = 3193;
inline constexpr int kMaker4 = 3231;
inline constexpr int kLogoTip1 = 4221;
inline constexpr int kLogoTip2 = 4222;
inline constexpr int kLogoTip3 = 4223;
inline constexpr int kLogoTip4 = 4224;
inline constexpr int kClose = 4225;
inline constexpr int kFileMenu = 4304;
inline constexpr int kExit = 4305;
inline constexpr int kHelpMenu = 4306;
inline constexpr int kAbout = 4307;
} // namespace number

} // namespace halvo::ui
