#pragma once
// Whether the look-ups know a crop model: the simulation-control defaults and the reads of an
// experiment file keep a model code only when they do.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

namespace ostrel::lookups
{

// The crop-model code itself when SimLookUp lists it as a crop model (letter case ignored),
// else the empty text.
QString VerifySim_Model(const QSqlDatabase &db, const QString &code,
                        platform::Status *error = nullptr);

} // namespace ostrel::lookups
