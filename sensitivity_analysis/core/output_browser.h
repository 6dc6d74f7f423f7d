#pragma once
// The output browser's "Plot": which of the chosen output files go to the graph program, and
// its argument list. Summary files (.OSU) go as a list of names; every other graphable file as
// one argument "<suite>,<folder>,<name>,<name>...".
#include <QString>
#include <QStringList>

namespace castiv
{

// The browser's file mask.
inline QString outputFileMask()
{
    return QStringLiteral("*.o??");
}

struct PlotDecision {
    QString message;  // when not empty: shown, and nothing starts
    QStringList kept; // the chosen files that stay chosen
    QString program;  // the graph program
    QStringList arguments;
    QString folder; // where it starts
};
// graphProgram must exist for a start; `exists` answers that (tests replace it).
PlotDecision plotOutputFiles(const QStringList &chosenNames, const QString &suiteFolder,
                             const QString &currentFolder, const QString &graphProgram,
                             bool graphProgramExists);

} // namespace castiv
