/*
 * Picks the file type from the extension's first two letters.
 */
#include "common/experiment_tables/session/file_type.h"

namespace exptables
{

FileType fileTypeOf(const QString &path)
{
    // "TEST.SNX" gives "SNX", then "SN", then "sn", so Seasonal.
    const QString ext = path.trimmed().right(3).left(2).toLower();
    if (ext == QLatin1String("sn"))
        return FileType::Seasonal;
    if (ext == QLatin1String("sq"))
        return FileType::Sequence;
    if (ext == QLatin1String("gs"))
        return FileType::Spatial;
    return FileType::Experimental;
}

} // namespace exptables
