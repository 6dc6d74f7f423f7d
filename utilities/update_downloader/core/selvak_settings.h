#pragma once
// The update downloader's settings: the suite's read-only key KAVEL46 (skin, the update
// server's defaults) and the program's own selvak.ini in its folder (the connection fields,
// the check boxes and the window's place), written owner-only at close. No server and no
// password are built in: the password comes only from the INI, which the program never writes
// it to, and without one the login is anonymous.
#include "platform/settings_store.h"
#include "platform/status.h"

#include <QRect>
#include <QString>

namespace selvak
{

inline constexpr const char *SettingsFileName = "selvak.ini";
inline constexpr const char *NoServerMessage = "No update server is set.";

struct ConnectionFields {
    QString hostName;
    QString port = QStringLiteral("21");
    QString userName;
    QString password; // read only
    QString account;
    QString hostDir;
    QString hostFile;
    QString localFile;
    QString resumeAt = QStringLiteral("0");
    QString dataPortRangeStart = QStringLiteral("0");
    QString dataPortRangeEnd = QStringLiteral("0");
    // Certificates (PEM) trusted for the secured login in place of the system's; empty: the
    // system's.
    QString caFile;
    bool passiveMode = false;
    bool authSsl = false;
    bool displayData = false;
    bool syncMode = false;
    bool noAutoResumeAt = false;
    bool binaryMode = false;
};

struct SelvakSettings {
    ConnectionFields fields;
    QString skinName; // KAVEL46 Profile/SkinName
    QRect window;     // empty: the design size, centred
};

// KAVEL46's Configuration\Update values give the defaults of the INI's Data keys.
SelvakSettings readSettings(const QString &iniPath, const platform::SettingsStore &registry);
// Every key but PassWord; the file is readable by its owner only.
platform::Status writeSettings(const QString &iniPath, const SelvakSettings &settings);

} // namespace selvak
