// The installer's manifest, read from the medium before anything is copied: a manifest that reads
// names only files inside the suite tree and reads back the same from what it is written as; one
// that is refused names the manifest and a line of it.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"
#include "utilities/install_launcher/core/install.h"

#include <QDir>

KAVEL_FUZZ_TARGET(installer_manifest)
{
    const QString path = kavelfuzz::writeInput("KAVEL45.manifest", data, size);
    std::vector<kavelinstall::ManifestEntry> entries;
    const platform::Status st = kavelinstall::readManifest(path, entries);
    if (!st) {
        const size_t lines =
            platform::splitLines(QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                         static_cast<qsizetype>(size)))
                .size();
        if (st.file != path || st.line < 1 || static_cast<size_t>(st.line) > lines)
            kavelfuzz::fail("a refused manifest does not name its file and line");
        return 0;
    }
    for (const kavelinstall::ManifestEntry &e : entries) {
        const QString clean = QDir::cleanPath(e.path);
        if (e.path.isEmpty() || QDir::isAbsolutePath(e.path) || clean != e.path ||
            clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) ||
            e.path.contains(QLatin1Char('\\')))
            kavelfuzz::fail("a manifest entry leads outside the suite tree: " +
                            e.path.toStdString());
    }
    const QByteArray written = kavelinstall::manifestBytes(entries);
    const QString again =
        kavelfuzz::writeInput("again.manifest", reinterpret_cast<const uint8_t *>(written.data()),
                              static_cast<size_t>(written.size()));
    std::vector<kavelinstall::ManifestEntry> back;
    if (!kavelinstall::readManifest(again, back) || back != entries)
        kavelfuzz::fail("a written manifest does not read back as the entries it holds");
    return 0;
}
