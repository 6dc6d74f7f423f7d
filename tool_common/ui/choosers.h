#pragma once
// The file, folder and text questions the settings dialogs ask. Each dialog holds one set, so
// window tests can answer them without a modal dialog; the standard set asks the desktop
// service the dialog was handed.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace toolcommon
{

class Desktop;

struct Choosers {
    // An existing file; filters in Qt form ("Name (*.x);;All Files (*)"), the first selected.
    // Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &start,
                          const QString &filters)>
        openFile;
    // A folder; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &start)> folder;
    // A line of text; nothing when cancelled.
    std::function<std::optional<QString>(QWidget *parent, const QString &title,
                                         const QString &prompt, const QString &value)>
        text;

    // A skin file (a style sheet) through openFile, as an absolute path; empty when cancelled.
    QString skinFile(QWidget *parent, const QString &start) const;

    // The dialogs of a desktop service, which must outlive the set.
    static Choosers standard(Desktop &desktop);
};

// Where a file or folder dialog opens for the path a field holds: the path itself when it
// exists, else its nearest existing folder; an empty or relative path, or one whose folders
// are all gone, opens in fallback (the suite's folder), never in the terminal's working folder.
QString dialogStart(const QString &path, const QString &fallback);

} // namespace toolcommon
