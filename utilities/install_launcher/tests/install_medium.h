#pragma once
// A small installation folder written by the tests: the suite tree KAVEL45/ with two programs,
// the profile and a demo file, its manifest, and the documents beside the launcher.
#include "utilities/install_launcher/core/install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installtest
{

inline void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The medium's files; programs carry `version` so a second medium can replace them.
inline void writeMedium(const QString &medium, const QByteArray &version = "1")
{
    using Kind = kavelinstall::ManifestEntry::Kind;
    const QString tree = medium + QStringLiteral("/KAVEL45");
    writeFile(tree + "/KAVEL45", "#!/bin/sh\necho shell " + version + "\n", true);
    writeFile(tree + "/Tools/Kelmar/Kelmar", "#!/bin/sh\necho model " + version + "\n", true);
    writeFile(tree + "/KAVELPRO.v45", "*KAVEL PROFILE\r\nWED C: \\KAVEL45\\Weather\r\n");
    writeFile(tree + "/Sunflower/KELMAR.INP", "*KELMAR SIMULATION INPUT\r\n");
    const std::vector<kavelinstall::ManifestEntry> entries{
        {Kind::Replace, "KAVEL45"},
        {Kind::Replace, "Tools/Kelmar/Kelmar"},
        {Kind::Keep, "KAVELPRO.v45"},
        {Kind::Keep, "Sunflower/KELMAR.INP"},
    };
    writeFile(medium + "/KAVEL45.manifest", kavelinstall::manifestBytes(entries));
    writeFile(medium + "/kavel45.html", "<h1>Welcome to KAVEL v4.5</h1><p>Install it.</p>");
    writeFile(medium + "/installv45.html", "<h1 id=\"start\">Installing</h1><p>Steps.</p>");
    writeFile(medium + "/ReadMev45.html", "<h1 id=\"news\">Read me</h1>");
    writeFile(medium + "/KAVEL v4.5 License & Warranty Agreement.pdf", "%PDF-1.4\n%%EOF\n");
}

} // namespace installtest
