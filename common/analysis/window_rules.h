#pragma once
// What the analysis programs' main windows decide before they show anything: which page opens
// for the state the program is in, how the recent-analyses list changes, and what the command
// line asks for at start-up.
#include <QString>
#include <QStringList>

namespace analysis
{

enum class Page { Home = 0, Simulation = 1, Economic = 2 };

// Home always opens; the analysis pages only once a summary file is loaded.
bool pageOpens(Page page, bool fileLoaded);

// The recent analyses as stored ("|" between names), at most max of them.
QStringList recentFromStored(const QString &stored, int max);
QString storedRecent(const QStringList &recent);
// The list after path was opened: path first, an earlier place of it dropped, at most max.
QStringList withRecent(QStringList recent, const QString &path, int max);

// What the first command-line argument asks for: nothing (none, or not an existing file), one
// summary file to open, or (where a program takes them) the file list of an .INP file.
struct StartUp {
    enum class Kind { Nothing, OpenFile, FileList } kind = Kind::Nothing;
    QString file;      // OpenFile: the absolute name
    QStringList files; // FileList: the existing files the list names, absolute, in its order
};
StartUp startUp(const QStringList &arguments, bool takesFileLists);

} // namespace analysis
