/*
 * Holds the ordered table of output extensions and answers questions about file names from it. The
 * experiment outputs are the entries from index 3 on, so the order of the table is part of the
 * rule. The plotting check works on the bare, upper-cased file name.
 */
#include "formats/outputs/extensions.h"

#include <QFileInfo>

namespace outputs
{

const QStringList &extensions()
{
    // The list is built once, on the first call, and later calls return a reference to the same
    // object.
    static const QStringList list = [] {
        QStringList l;
        for (const char *e : {"OUT", "OSU", "SNS", "OPG", "OPN", "OPC", "OSN", "OSC", "OSW", "OEB",
                              "OMO", "OWE", "OOV", "OEV", "OCH", "OFL", "OPS", "OSP", "OOP", "OEN",
                              "OTS", "OPU", "OFN", "OPP", "OLC", "OLN", "OLP", "OET", "OST"})
            l << QLatin1Char('.') + QString::fromLatin1(e);
        return l;
    }();
    return list;
}

const QStringList &experimentOutputNames()
{
    static const QStringList names = [] {
        QStringList l;
        for (qsizetype k = 3; k < extensions().size(); ++k)
            l << extensions()[k].mid(1);
        return l;
    }();
    return names;
}

bool isModelOutputExtension(const QString &extensionWithDot)
{
    return extensions().contains(extensionWithDot, Qt::CaseInsensitive);
}

bool isExperimentOutputExtension(const QString &extensionWithDot)
{
    // An unknown extension gives index -1 and so fails the test as the first three entries do.
    // This search is case-sensitive, hence the toUpper.
    return extensions().indexOf(extensionWithDot.toUpper()) >= 3;
}

QString extensionOf(const QString &fileName)
{
    // The folder is removed first, so a dot in a folder name is not taken for the start of an
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool isNeverPlotted(const QString &fileName)
{
    static const QStringList names = {
        QStringLiteral("HEADER.OUT"),      QStringLiteral("LIST.OUT"),
        QStringLiteral("INFO.OUT"),        QStringLiteral("RUNLIST.OUT"),
        QStringLiteral("MGMTEVENT.OUT"),   QStringLiteral("SOILNIBAL.OUT"),
        QStringLiteral("SOILNOBAL.OUT"),   QStringLiteral("SOILWATBAL.OUT"),
        QStringLiteral("SOILNBALSUM.OUT"), QStringLiteral("SUMMARY.OUT"),
        QStringLiteral("WARNING.OUT")};
    // The first trim removes blanks around the whole path, the second those left between the
    // folder and the name.
    const QString name = QFileInfo(fileName.trimmed()).fileName().trimmed().toUpper();
    const QString extension = extensionOf(name);
    return names.contains(name) || extension == QLatin1String(".OOV") ||
           extension == QLatin1String(".OEV");
}

} // namespace outputs
