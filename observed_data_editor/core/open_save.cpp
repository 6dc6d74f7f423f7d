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
                        const QString &fileName)
{
    return QDir(saveFolder.trimmed().isEmpty() ? openFolder : saveFolder).filePath(fileName);
}

namespace
{
QChar extensionLetter(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext.size() >= 3 ? ext[2] : QChar();
}
} // namespace

LoadChoice loadChoice(const QString &fileName)
{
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
    return openedBytes.left(openedBytes.indexOf('\n')).trimmed() == composedHeader.trimmed();
}

bool writesOpenedBytes(const QByteArray &openedComparable, const QByteArray &nowComparable)
{
    return !openedComparable.isEmpty() && nowComparable == openedComparable;
}

bool asksSaveOnClose(bool hasDataCells, const QByteArray &savedComparable,
                     const QByteArray &nowComparable)
{
    const bool savedAsShown = !savedComparable.isEmpty() && nowComparable == savedComparable;
    return hasDataCells && !savedAsShown;
}

} // namespace fentro::opensave
