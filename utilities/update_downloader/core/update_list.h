#pragma once
// The update list "KAVEL.inf" the update server offers: the date of the update set and one
// section per file with its name, description, version and target folder, optionally its size
// and SHA-256. Read by a small INI reader of our own: values are taken as written (a trailing
// "\" is part of the value, as in "path=\Tools\"), sections and keys ignoring case.
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace selvak
{

inline constexpr const char *UpdateListName = "KAVEL.inf";

// Sections of key=value lines; ";" and "#" lines are comments. Later keys of one section win.
class IniText
{
public:
    static IniText parse(const QByteArray &bytes);
    bool hasSection(const QString &section) const;
    // Section names, lower-cased, in sorted order.
    QStringList sections() const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;

private:
    std::map<QString, std::map<QString, QString>> m_sections; // lower-cased names
};

struct UpdateFile {
    int number = 0;      // the file's section
    QString url;         // file name on the server and locally
    QString description; // descr
    QString version;
    QString path;         // the list's path as written
    QString targetFolder; // resolved, native, with a trailing separator
    std::optional<qint64> size;
    QByteArray sha256; // lower-case hex, empty when the list gives none
};

struct UpdateList {
    QString date = QStringLiteral(" ");
    std::vector<UpdateFile> files;
    // Rows not offered: "File <n> (<url>): <why>", for the log and the user.
    QStringList refused;
};

// The target folder of a list path below the program folder: empty is the program folder,
// "\Tools\" and "Tools\" are <program folder>/Tools/. A drive letter, an absolute path, ".."
// or a character the update script cannot hold inside double quotes is refused (nullopt).
std::optional<QString> resolveTargetFolder(const QString &programFolder, const QString &path);
// A file name the server and the update folder can both hold: letters, digits, ".", "_", "-",
// not beginning with ".".
bool isPlainUpdateName(const QString &name);

// Reads the list; a file that cannot be read fails naming it. count 0, no files section or
// no usable row give an empty list (the caller says "There were no updates available.").
platform::Status readUpdateList(const QString &path, const QString &programFolder,
                                UpdateList &list);

inline constexpr const char *NoUpdatesMessage = "There were no updates available.";
// What the user is told of the list's rows that are not offered: how many, then each with its
// reason, a line each.
QString refusedEntriesText(const QStringList &refused);

} // namespace selvak
