#pragma once
// What the experiment-file reader needs of the simulation-controls readers: the defaults of the
// file type, the identification row, and one reader per block of a simulation-control level.
// The main window passes the real readers; tests may pass their own.
#include "expread/read_state.h"

#include <QString>
#include <QVariant>
#include <string>

namespace ostrel {

enum class SimBlock {
    General,
    Options,
    Methods,
    Management,
    Outputs,
    Planting,
    Irrigation,
    Nitrogen,
    Residues,
    Harvest,
};

class SimControlReaders {
public:
    virtual ~SimControlReaders() = default;
    // Loads the default simulation controls of the current file type (runs before the file is
    // opened, so the defaults are there whatever the file holds).
    virtual void readSimDefaults() = 0;
    // Stores the identification as the row of ExpDetails; reports its own failure.
    virtual void expDetailsRead(const ExpIdentification &identification) = 0;
    // Reads one data line of a block into its table. The reader reports the failures of its line
    // itself (and stores a row of defaults for the level); it returns false only when even that
    // row could not be stored, which makes the whole section fall back to the defaults.
    virtual bool readBlock(SimBlock block, const std::string &line, int fileLine) = 0;
    // The default value of a simulation-control field (NYRS, ISIMI, ..., HRP), of the field's
    // type; an invalid QVariant for a field without a default.
    virtual QVariant defaultValue(const QString &field) const = 0;
};

} // namespace ostrel
