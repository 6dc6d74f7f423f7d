/*
 * Turns file names, dialog filters and byte forms of the document into the decisions made around
 * opening and saving. On the way in, the extension picks between a table import, an observed file
 * and an unrecognized one. On the way out, the start path and the chosen filter shape the file
 * name, and comparisons of opened, saved and current bytes tell whether something changed. All
 * functions are stateless and touch neither dialogs nor file contents; the caller asks the
 * questions and does the writing.
 */
#include "observed_data_editor/core/open_save.h"

#include <QDir>
#include <QFileInfo>

namespace fentro::opensave
{

QStringList openFilterEntries()
{
    return {QStringLiteral("All files (*)"),
            QStringLiteral("CSV files (*.csv)"),
            QStringLiteral("Excel Worksheet (*.xls *.xlsx)"),
            QStringLiteral("dBase IV file (*.dbf)"),
            QStringLiteral("Text files (*.txt)"),
            QStringLiteral("PRN files (*.prn)"),
            QStringLiteral("A files (*.??a *.??A)"),
            QStringLiteral("T files (*.??t *.??T)")};
}

SaveFilter defaultSaveFilter()
{
    return {QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)"), 1};
}

SaveFilter cropSaveFilter(const QString &cropCode, QChar kindLetter)
{
    const QString own = cropCode + kindLetter;
    return {QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)|%1 files (*.%1)").arg(own),
            3};
}

QString saveDialogStart(const QString &saveFolder, const QString &openFolder,
                        const QString &fileName, const QString &currentFile)
{
    // A file opened from anywhere is saved where it lies, not in the crop's folder.
    const QString current = currentFile.trimmed();
    // A bare or relative name has no folder of its own to rely on, so it falls through to the
    // folders below.
    if (!current.isEmpty() && QDir::isAbsolutePath(current))
        return current;
    return QDir(saveFolder.trimmed().isEmpty() ? openFolder : saveFolder).filePath(fileName);
}

QString withFilterExtension(const QString &chosenName, const QString &selectedFilter,
                            const QString &cropCode)
{
    if (chosenName.isEmpty() || !QFileInfo(chosenName).suffix().isEmpty())
        return chosenName;
    // The last pair of parentheses holds the patterns, so a description may contain parentheses of
    // its own.
    const qsizetype open = selectedFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = selectedFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return chosenName;
    const QString pattern =
        selectedFilter.mid(open + 1, close - open - 1).trimmed().section(QLatin1Char(' '), 0, 0);
    if (!pattern.startsWith(QLatin1String("*.")))
        return chosenName;
    QString extension = pattern.mid(2);
    // "??a": the kind letter after the crop's two.
    const QString crop = cropCode.trimmed().toUpper();
    if (extension.size() == 3 && extension.startsWith(QLatin1String("??")) && crop.size() == 2 &&
        crop != QLatin1String("??"))
        extension = crop + extension.right(1).toUpper();
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) ||
        extension.contains(QLatin1Char('?')))
        return chosenName;
    // A name typed with a trailing dot has an empty suffix too; one dot is enough.
    return chosenName.endsWith(QLatin1Char('.')) ? chosenName + extension
                                                 : chosenName + QLatin1Char('.') + extension;
}

namespace
{
// An extension shorter than three characters gives a null character, which equals neither A nor T.
QChar extensionLetter(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext.size() >= 3 ? ext[2] : QChar();
}
} // namespace

LoadChoice loadChoice(const QString &fileName)
{
    // The import extensions must be tested first: "TXT" has T as its third letter and would
    // otherwise be taken for a T file.
    if (const std::optional<tables::ImportKind> kind = tables::importKindOf(fileName))
        return {LoadWay::Import, *kind};
    const QChar letter = extensionLetter(fileName);
    if (letter == QLatin1Char('A') || letter == QLatin1Char('T'))
        return {LoadWay::ObservedFile, tables::ImportKind::Text};
    return {};
}

observed::Kind observedKindOf(const QString &fileName)
{
    return extensionLetter(fileName) == QLatin1Char('T') ? observed::Kind::T : observed::Kind::A;
}

bool headerAsOpened(const QByteArray &openedBytes, const QByteArray &composedHeader)
{
    // Trimming both sides drops the carriage return that a CRLF file leaves before the line feed,
    // so the line ending does not count as a difference.
    return openedBytes.left(openedBytes.indexOf('\n')).trimmed() == composedHeader.trimmed();
}

bool writesOpenedBytes(const QByteArray &openedComparable, const QByteArray &nowComparable)
{
    return !openedComparable.isEmpty() && nowComparable == openedComparable;
}

QString notReadQuestion(const QString &fileName, const observed::ObservedFile &file)
{
    QStringList lines;
    int last = -1;
    // One line can raise several problems; neighbouring problems with the same line number are
    // listed once.
    for (const platform::rows::Problem &p : file.problems.problems())
        if (p.rowRefused && p.line != last) {
            lines << QString::number(p.line);
            last = p.line;
        }
    QStringList parts;
    if (!lines.isEmpty()) {
        // Long lists are cut: 12 refused lines give the first ten numbers and " and 2 more".
        constexpr qsizetype Shown = 10;
        QString listed = lines.mid(0, Shown).join(QStringLiteral(", "));
        if (lines.size() > Shown)
            listed += QStringLiteral(" and %1 more").arg(lines.size() - Shown);
        parts << (lines.size() == 1 ? QStringLiteral("the row of line ") + listed
                                    : QStringLiteral("the rows of lines ") + listed);
    }
    if (!file.dropped.isEmpty())
        parts << QStringLiteral("the lines named when it was opened");
    if (parts.isEmpty())
        return {};
    // "it" fits only a single refused row with nothing dropped; dropped lines alone leave the list
    // of numbers empty and read as "them".
    const bool one = parts.size() == 1 && lines.size() == 1;
    // The three texts are put in by one arg call, so a "%2" inside a file name is not itself
    // replaced.
    return QStringLiteral("%1 was not read whole when it was opened: %2 could not be read. The "
                          "file written will not hold %3. Save anyway?")
        .arg(fileName, parts.join(QStringLiteral(" and ")),
             one ? QStringLiteral("it") : QStringLiteral("them"));
}

bool asksSaveOnClose(bool hasDataCells, const QByteArray &savedComparable,
                     const QByteArray &nowComparable)
{
    // An empty saved form means there is nothing to compare with, so it must not count as equal to
    // an empty current form.
    const bool savedAsShown = !savedComparable.isEmpty() && nowComparable == savedComparable;
    return hasDataCells && !savedAsShown;
}

} // namespace fentro::opensave
