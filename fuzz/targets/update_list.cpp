// The update downloader's list KAVEL.inf: whatever the server sends, every file offered has a
// plain name and a target folder inside the program folder, and a checksum is 64 hex digits.
#include "utilities/update_downloader/core/update_list.h"
#include "fuzz/fuzz_support.h"

#include <QDir>

KAVEL_FUZZ_TARGET(update_list)
{
    const QString path = kavelfuzz::writeInput("KAVEL.inf", data, size);
    const QString program = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("suite"));
    selvak::UpdateList list;
    if (!selvak::readUpdateList(path, program, list))
        return 0;
    const QString inside = QDir::cleanPath(program) + QLatin1Char('/');
    for (const selvak::UpdateFile &f : list.files) {
        if (!selvak::isPlainUpdateName(f.url))
            kavelfuzz::fail("an update file offered under a name that is not plain");
        const QString target = QDir::cleanPath(QDir::fromNativeSeparators(f.targetFolder));
        if (target + QLatin1Char('/') != inside && !(target + QLatin1Char('/')).startsWith(inside))
            kavelfuzz::fail("an update file offered outside the program folder: " +
                            f.targetFolder.toStdString());
        if (!f.sha256.isEmpty() && (f.sha256.size() != 64 || f.sha256.toLower() != f.sha256 ||
                                    QByteArray::fromHex(f.sha256).toHex() != f.sha256))
            kavelfuzz::fail("a checksum that is not 64 lower-case hex digits");
    }
    return 0;
}
