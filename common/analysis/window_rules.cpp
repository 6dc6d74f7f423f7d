/*
 * Decides, without showing anything, which page may open, how the recent list changes and what the
 * command line asks for. The functions keep no state between calls. The recent list is stored as
 * one string: recentFromStored splits it, withRecent puts the opened file first and storedRecent
 * joins it again, so the separator must be the same in both directions. startUp looks at the first
 * argument only and reads the file's lines only when it is a list.
 */
#include "common/analysis/window_rules.h"

#include "platform/text_io.h"

#include <QFileInfo>

namespace analysis
{

bool pageOpens(Page page, bool fileLoaded)
{
    return page == Page::Home || fileLoaded;
}

QStringList recentFromStored(const QString &stored, int max)
{
    // Empty parts go before the cut, so they don't use up places of max.
    return stored.split(QLatin1Char('|'), Qt::SkipEmptyParts).mid(0, max);
}

QString storedRecent(const QStringList &recent)
{
    return recent.join(QLatin1Char('|'));
}

QStringList withRecent(QStringList recent, const QString &path, int max)
{
    // Removed before it is put in front, so that a reopened file has one place and the others keep
    // their order.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > max)
        recent.removeLast();
    return recent;
}

StartUp startUp(const QStringList &arguments, bool takesFileLists)
{
    StartUp s;
    if (arguments.isEmpty())
        return s;
    const QFileInfo first(arguments.first());
    if (!first.isFile())
        return s;
    // The extension is compared in any case. Where lists aren't taken, an .INP file is opened like
    // any other file.
    if (!takesFileLists || first.suffix().compare(QLatin1String("INP"), Qt::CaseInsensitive) != 0) {
        s.kind = StartUp::Kind::OpenFile;
        s.file = first.absoluteFilePath();
        return s;
    }
    std::vector<std::string> lines;
    // The kind is set only after the read, so a list that can't be read leaves Nothing.
    if (!platform::readTextLines(first.absoluteFilePath(), lines).ok)
        return s;
    s.kind = StartUp::Kind::FileList;
    for (const std::string &l : lines) {
        // A relative name is resolved against the current folder, not the folder of the list.
        const QString name = QString::fromLatin1(platform::rightTrimmed(l).c_str()).trimmed();
        if (!name.isEmpty() && QFileInfo(name).isFile())
            s.files << QFileInfo(name).absoluteFilePath();
    }
    return s;
}

} // namespace analysis
