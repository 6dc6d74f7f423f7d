#include "host_services.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include <QDir>
#include <QUrlQuery>

namespace toolcommon
{

platform::Status LoadCropAcronyms(const QString &suiteFolder, std::vector<CropAcronym> &crops)
{
    crops.clear();
    const QString path =
        platform::findFileCaseInsensitive(suiteFolder, QStringLiteral("Detail.cde"));
    if (path.isEmpty())
        return platform::Status::failure(QStringLiteral("file not found"),
                                         QDir(suiteFolder).filePath(QStringLiteral("DETAIL.CDE")));
    std::vector<std::string> lines;
    const platform::Status st = platform::readTextLines(path, lines);
    if (!st.ok)
        return st;
    bool inSection = false;
    for (const std::string &raw : lines) {
        const QString line = platform::fromCp1252(raw);
        if (!inSection) {
            inSection =
                line.left(14).compare(QLatin1String("*CROP AND WEED"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('*')))
            break;
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('@')))
            continue;
        crops.push_back({line.left(2), line.mid(9, 16)});
    }
    return platform::Status::success();
}

QString cropLabel(const CropAcronym &crop)
{
    return (crop.code.toUpper() + QLatin1Char(' ') + crop.name.trimmed()).left(24);
}

QUrl problemReportLink(const QString &contact, const QString &programName, const QString &firstName)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(contact.trimmed());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Error in ") + programName);
    query.addQueryItem(QStringLiteral("Body"),
                       firstName + QStringLiteral(",\v\vAlthough ") + programName +
                           QStringLiteral(" usually works flawlessly, I had a tiny problem:"));
    url.setQuery(query);
    return url;
}

platform::Status SetupBDE(platform::db::Connection &connection, const QString &programFolder,
                          const QString &baseName)
{
    const QString file = QDir(programFolder).filePath(baseName + QStringLiteral(".db"));
    if (!QDir(programFolder).exists())
        return platform::Status::failure(QStringLiteral("the program folder does not exist"), file);
    return connection.open(file, platform::db::Connection::Mode::CreateIfMissing);
}

} // namespace toolcommon
