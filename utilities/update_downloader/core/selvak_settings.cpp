#include "utilities/update_downloader/core/selvak_settings.h"

#include <QFile>
#include <QSettings>

namespace selvak
{

SelvakSettings readSettings(const QString &iniPath, const platform::SettingsStore &registry)
{
    SelvakSettings s;
    s.skinName = registry.readString(QStringLiteral("Profile"), QStringLiteral("SkinName"));
    const QString update = QStringLiteral("Configuration\\Update");
    const QString host = registry.readString(update, QStringLiteral("FTPHOST")).trimmed();
    const int port = registry.readInteger(update, QStringLiteral("FTPPort"), 21);
    const QString user =
        registry.readString(update, QStringLiteral("FTPUSERID"), QStringLiteral("KAVEL4"));

    const QSettings ini(iniPath, QSettings::IniFormat);
    auto text = [&](const char *key, const QString &fallback) {
        return ini.value(QStringLiteral("Data/") + QLatin1String(key), fallback).toString();
    };
    auto flag = [&](const char *key) {
        return ini.value(QStringLiteral("Data/") + QLatin1String(key), 0).toInt() == 1;
    };
    ConnectionFields &f = s.fields;
    f.hostName = text("HostName", host);
    f.port = text("Port", QString::number(port));
    f.userName = text("UserName", user);
    f.password = text("PassWord", {});
    f.account = text("Account", {});
    f.hostDir = text("HostDir", {});
    f.hostFile = text("HostFile", {});
    f.localFile = text("LocalFile", {});
    f.resumeAt = text("ResumeAt", QStringLiteral("0"));
    f.dataPortRangeStart = text("DataPortRangeStart", QStringLiteral("0"));
    f.dataPortRangeEnd = text("DataPortRangeEnd", QStringLiteral("0"));
    f.caFile = text("CAFile", {});
    f.passiveMode = flag("PassiveMode");
    f.authSsl = flag("AuthSSLEnabled");
    f.displayData = flag("DisplayData");
    f.syncMode = flag("SyncMode");
    f.noAutoResumeAt = flag("NoAutoResumeAt");
    f.binaryMode = flag("BinaryMode");
    const int width = ini.value(QStringLiteral("Window/Width"), 0).toInt();
    const int height = ini.value(QStringLiteral("Window/Height"), 0).toInt();
    if (width > 0 && height > 0)
        s.window = QRect(ini.value(QStringLiteral("Window/Left"), 0).toInt(),
                         ini.value(QStringLiteral("Window/Top"), 0).toInt(), width, height);
    return s;
}

platform::Status writeSettings(const QString &iniPath, const SelvakSettings &s)
{
    if (!QFile::exists(iniPath)) {
        QFile create(iniPath);
        if (create.open(QIODevice::WriteOnly))
            create.close();
        QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        QSettings ini(iniPath, QSettings::IniFormat);
        const ConnectionFields &f = s.fields;
        auto put = [&](const char *key, const QVariant &v) {
            ini.setValue(QStringLiteral("Data/") + QLatin1String(key), v);
        };
        put("HostName", f.hostName);
        put("Port", f.port);
        put("UserName", f.userName);
        put("Account", f.account);
        put("HostDir", f.hostDir);
        put("HostFile", f.hostFile);
        put("LocalFile", f.localFile);
        put("ResumeAt", f.resumeAt);
        put("DataPortRangeStart", f.dataPortRangeStart);
        put("DataPortRangeEnd", f.dataPortRangeEnd);
        put("CAFile", f.caFile);
        put("PassiveMode", int(f.passiveMode));
        put("AuthSSLEnabled", int(f.authSsl));
        put("DisplayData", int(f.displayData));
        put("SyncMode", int(f.syncMode));
        put("NoAutoResumeAt", int(f.noAutoResumeAt));
        put("BinaryMode", int(f.binaryMode));
        if (s.window.isValid()) {
            ini.setValue(QStringLiteral("Window/Top"), s.window.top());
            ini.setValue(QStringLiteral("Window/Left"), s.window.left());
            ini.setValue(QStringLiteral("Window/Width"), s.window.width());
            ini.setValue(QStringLiteral("Window/Height"), s.window.height());
        }
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return platform::Status::failure(QStringLiteral("Cannot write %1").arg(iniPath),
                                             iniPath);
    }
    // The file may hold a password the user put there: only its owner reads it.
    QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::WriteOwner);
    return platform::Status::success();
}

} // namespace selvak
