/*
 * Renews the CO2 record in the standard-data folder in two steps: a download to an intermediate
 * file, then a conversion of that file into the target. The download runs as long work of the
 * host, and its outcome comes back through local variables. A cancelled or failed download ends
 * the update before the settings or the target are touched.
 */
#include "shell/ui/co2_update.h"

#include "shell/core/co2_record.h"
#include "shell/ui/main_menu.h"

#include "platform/files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

namespace shell
{

namespace
{

// The download lands in the program's folder; a suite installed read-only downloads into the
// system's temporary folder instead.
QString downloadPath(const ProgramSettings &settings)
{
    // An empty, missing or read-only program folder fails this test and gives the temporary
    // folder.
    const QFileInfo folder(settings.ProgramFolder);
    const QString base =
        folder.isDir() && folder.isWritable() ? settings.ProgramFolder : QDir::tempPath();
    return QDir(base).filePath(QString::fromLatin1(Co2DownloadName));
}

} // namespace

void updateCO2Record(MenuHost &host)
{
    ProgramSettings &settings = host.settings();
    const QString folder =
        host.context().native(host.context().lookUp(Rows::StandardData).DataPath);
    const QString target = platform::pathInFolder(folder, QString::fromLatin1(Co2RecordName));
    const QString address = co2Address();
    const QString download = downloadPath(settings);

    platform::TransferResult transfer;
    bool cancelled = false;
    host.runLongWork(
        QStringLiteral("Downloading the CO2 record"),
        [&](platform::NoticeSink &, platform::Feedback &feedback) {
            // The work itself reports success even when the download fails; the real outcome
            // travels in transfer, which is examined once runLongWork has returned.
            transfer = downloadCO2Record(address, download, &feedback);
            return platform::Status::success();
        },
        &cancelled);
    // Cancelling is tested before failure, so a cancelled transfer removes its partial file and
    // ends without an error message.
    if (cancelled || transfer.cancelled) {
        QFile::remove(download);
        return;
    }
    if (!transfer.ok) {
        host.information(QStringLiteral("Unable to download the file ") + address +
                         QStringLiteral(".\n\n") + transfer.error);
        return;
    }
    host.information(QStringLiteral("The file ") + address +
                     QStringLiteral("\n was downloaded successfully.\n\nPreparing to update ") +
                     QDir::toNativeSeparators(target));

    // The standard-data folder stays the working data folder after the update.
    settings.DataPath = folder;
    // DataPath is already set at this point, so it keeps the new folder even when the conversion
    // below fails.
    QStringList leftOut;
    const platform::Status st =
        ConvertCO2File(download, address, target, QDate::currentDate(), &leftOut);
    if (!st) {
        host.warning(st.line > 0 || st.file == address ? st.describe() : st.message);
        return;
    }
    // Skipped months do not make the conversion fail. The last arg call fills %2 and %3 together,
    // so a percent sign in the path is not taken for a placeholder.
    if (!leftOut.isEmpty())
        host.information(
            QStringLiteral("The record has no value (-99.99) for %1 month(s); "
                           "they were left out of %2: %3")
                .arg(leftOut.size())
                .arg(QDir::toNativeSeparators(target), leftOut.join(QStringLiteral(", "))));
    host.log(QStringLiteral("CO2 record updated: ") + QDir::toNativeSeparators(target));
}

} // namespace shell
