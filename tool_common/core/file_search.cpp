/*
 * Picks one of the files in a folder that match a mask.
 */
#include "tool_common/core/file_search.h"

#include "platform/files.h"
#include <QFileInfo>

namespace toolcommon
{

bool FileSearch(const QString &folder, const QString &mask, QString &result,
                QRandomGenerator *random)
{
    const QStringList matches = platform::listFilesCaseInsensitive(folder, {mask});
    if (matches.isEmpty())
        return false;
    // A single match needs no draw, so random is left untouched and its sequence does not advance.
    const int index = matches.size() == 1 ? 0 : static_cast<int>(random->bounded(matches.size()));
    result = QFileInfo(matches[index]).absoluteFilePath();
    return true;
}

} // namespace toolcommon
