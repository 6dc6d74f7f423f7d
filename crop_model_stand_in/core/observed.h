#pragma once
// The end-of-season observations of an experiment's observed-data file (".MZA" beside ".MZX"):
// one row a treatment under a header line "@TRNO ...", each value in its six-column field
// (formats/observed).
#include "crop_model_stand_in/core/outputs.h"
#include "platform/row_rule.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace standin
{

struct ObservedData {
    std::map<int, Measured> measured; // by treatment number
    // A row short of a value (a blank field, or the line ending inside one) or whose treatment
    // is blank or no whole number is not used; a value that is no number, or a date that is no
    // day, is left missing. Each is named here.
    platform::rows::Report problems;
    // Lines reaching past the last field their header names: not used either.
    std::vector<int> overlong;
};

// Reads the file at path; a file that cannot be read gives no observations.
ObservedData readObservedFile(const QString &path);
ObservedData readObservedLines(const QString &path, const std::vector<std::string> &lines);

} // namespace standin
