#pragma once
// The desktop's opener for files and links. On a desktop without an application for a file's
// type the opener still starts and then fails out of sight; asking the desktop's type table first
// lets a window fall back to the suite's own viewer instead of showing nothing.
#include <QString>
#include <QUrl>

namespace toolcommon
{

// False when the desktop has no opener at all, or, for a local file, no application for its
// type. Links other than local files count as openable whenever the opener exists.
bool desktopOpens(const QUrl &url);

// Hands url to the desktop when it will open it; false otherwise (nothing was started).
bool openWithDesktop(const QUrl &url);

} // namespace toolcommon
