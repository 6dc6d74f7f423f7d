#pragma once
// Whether the look-ups know a crop model: the simulation-control defaults and the reads of an
// experiment file keep a model code only when they do.
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

namespace exptables
{

// The crop-model code itself when SimLookUp lists it as a crop model (letter case ignored),
// else the empty text.
QString VerifySim_Model(const QSqlDatabase &db, const QString &code,
                        platform::Status *error = nullptr);

// VerifySim_Model as the readers of simulation controls call it: a look-up that fails is told
// to `sink` (a plain box: the description followed by " in VerifySim_Model.") and the model code
// is dropped; the caller goes on. Without a sink the failure is only dropped.
CropModelCheck cropModelCheck(const QSqlDatabase &db, platform::NoticeSink *sink);

} // namespace exptables
