#pragma once
#include <QRandomGenerator>
#include <QString>

namespace toolcommon
{

// Sets result to the full name of one file of folder matching mask (ignoring case; hidden
// files included, folders left out), drawn with equal chance for each; leaves result as it was
// when nothing matches. Returns whether a file was drawn.
bool FileSearch(const QString &folder, const QString &mask, QString &result,
                QRandomGenerator *random = QRandomGenerator::global());

} // namespace toolcommon
