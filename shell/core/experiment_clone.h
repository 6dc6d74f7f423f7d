#pragma once
// Cloning an experiment: its experiment file and its observed-data A and T files copied byte for
// byte under a new experiment ID.
#include "platform/notice.h"
#include "platform/status.h"

#include <QString>

namespace shell
{

// Why a new experiment ID cannot be used; empty when it can. An ID is 1 to 8 letters, digits,
// "_" or "-", and not the source's own ID in any case (a copy onto itself would empty it).
QString experimentIdRefusal(const QString &newId, const QString &sourceId);

struct CloneRequest {
    QString folder;      // the crop's data folder
    QString sourceId;    // "DEMO2601"
    QString cropLetters; // the extension's first three characters, the dot included: ".MZ"
    QString newId;
};

// Copies the X, A and T files in this order; sources are found ignoring case and a missing one
// is passed over. An existing target is overwritten only when messages answer Yes to "The file
// <target> exists. Overwrite?"; No reports "Clone of file <source> aborted." and goes on with
// the next kind. Each copy is written atomically. Returns the number of files copied; a copy
// that fails stops with its status.
platform::Status cloneExperiment(const CloneRequest &request, platform::NoticeSink &messages,
                                 int *copied = nullptr);

} // namespace shell
