/*
 * Turns entries of the suite's code table into crop records and labels, composes mailto links and
 * opens a program's database file. Loading crops reads the table first, then passes its entries
 * through the same filter that callers holding entries already can use directly. Problem reports
 * are likewise a fixed set of fields handed to the general mail link. The functions keep no state
 * between calls.
 */
#include "tool_common/core/host_services.h"

#include "formats/codes/code_tables.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include <QDir>
#include <QUrlQuery>

namespace toolcommon
{

platform::Status LoadCropAcronyms(const QString &suiteFolder, std::vector<CropAcronym> &crops)
{
    // Emptied before the read, so a failed load leaves no crops from an earlier one.
    crops.clear();
    std::vector<datacodes::DetailCode> codes;
    if (platform::Status s = datacodes::readDetailCodes(suiteFolder, codes); !s)
        return s;
    crops = cropAcronymsFrom(codes);
    return platform::Status::success();
}

std::vector<CropAcronym> cropAcronymsFrom(const std::vector<datacodes::DetailCode> &codes)
{
    std::vector<CropAcronym> crops;
    for (const datacodes::DetailCode &c : codes) {
        // The heading is matched as a prefix ignoring case, so text after those words does not
        // matter. Entries under other headings are skipped and do not end the loop.
        if (!c.type.startsWith(QLatin1String("CROP AND WEED"), Qt::CaseInsensitive))
            continue;
        // An indented "*" line reads as an entry; it ends the crop list all the same.
        if (c.code.startsWith(QLatin1Char('*')))
            break;
        crops.push_back({c.code, c.description.left(16)});
    }
    return crops;
}

QString cropLabel(const CropAcronym &crop)
{
    // The cut comes last and counts the code and the blank: a 9-character code leaves 14
    // characters for the name.
    return (crop.code.toUpper() + QLatin1Char(' ') + crop.name.trimmed()).left(24);
}

QUrl mailLink(const QString &to, const std::vector<std::pair<QString, QString>> &fields)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to.trimmed());
    QUrlQuery query;
    for (const auto &[name, value] : fields)
        query.addQueryItem(name, value);
    url.setQuery(query);
    return url;
}

QUrl problemReportLink(const QString &contact, const QString &programName, const QString &firstName)
{
    return mailLink(contact,
                    {{QStringLiteral("subject"), QStringLiteral("Error in ") + programName},
                     {QStringLiteral("Body"),
                      firstName + QStringLiteral(",\v\vAlthough ") + programName +
                          QStringLiteral(" usually works flawlessly, I had a tiny problem:")}});
}

platform::Status SetupBDE(platform::db::Connection &connection, const QString &programFolder,
                          const QString &baseName)
{
    const QString file = QDir(programFolder).filePath(baseName + QStringLiteral(".db"));
    // An absent folder ends the call before connection is touched; the failure names the database
    // file that was wanted.
    if (!QDir(programFolder).exists())
        return platform::Status::failure(QStringLiteral("the program folder does not exist"), file);
    return connection.open(file, platform::db::Connection::Mode::CreateIfMissing);
}

} // namespace toolcommon
