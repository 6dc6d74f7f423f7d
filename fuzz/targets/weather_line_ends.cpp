// The raw-data import's check for text files that end their lines with line feeds only, and the
// rewrite that gives them carriage returns: the rewrite keeps the file as <name>.BAK byte for
// byte and writes the same lines again, which then no longer count as line-feed-only.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"
#include "weather_manager/core/raw_grid_files.h"

#include <QDir>
#include <QFile>

namespace
{

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

KAVEL_FUZZ_TARGET(weather_line_ends)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = kavelfuzz::writeInput("RAWDATA.TXT", data, size);
    const qsizetype lf = input.left(64 * 1024).indexOf('\n');
    const bool unix = lf >= 0 && (lf == 0 || input[lf - 1] != '\r');
    if (skyrel::isUnixTextFile(path) != unix)
        kavelfuzz::fail("the first line's end is judged wrongly");
    if (!unix)
        return 0;
    const platform::Status converted = skyrel::convertUnixTextFile(path);
    if (!converted)
        kavelfuzz::fail("a readable file is not rewritten: " + converted.describe().toStdString());
    const QString backup = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("RAWDATA.BAK"));
    if (contents(backup) != input)
        kavelfuzz::fail("the kept copy is not the file as it was");
    const QByteArray rewritten = contents(path);
    if (platform::splitLines(rewritten) != platform::splitLines(input))
        kavelfuzz::fail("the rewritten file holds other lines: " +
                        kavelfuzz::firstDifferingLine(platform::splitLines(input),
                                                      platform::splitLines(rewritten)));
    if (skyrel::isUnixTextFile(path))
        kavelfuzz::fail("the rewritten file still ends its first line with a line feed only");
    return 0;
}
