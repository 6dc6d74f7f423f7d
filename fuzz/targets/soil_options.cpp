// The soil builder's option files: OptionSoil.txt (suite and soil folder) and the start-message
// switch DontOpenOption.txt. Any file gives folders or a failure that names the file.
#include "fuzz/fuzz_support.h"
#include "soil_builder/core/startup/start_values.h"

#include <QDir>

KAVEL_FUZZ_TARGET(soil_options)
{
    const QString program = kavelfuzz::scratchFolder() + QStringLiteral("/Druma");
    QDir().mkpath(program);
    kavelfuzz::writeInput("Druma/OptionSoil.txt", data, size);
    kavelfuzz::writeInput("Druma/DontOpenOption.txt", data, size);
    druma::startup::Options options;
    const platform::Status read =
        druma::startup::readOptions(program, QStringLiteral("/suite"), options);
    if (!read && read.describe().isEmpty())
        kavelfuzz::fail("a failed read of OptionSoil.txt says nothing");
    if (read && options.suiteFolder.isEmpty())
        kavelfuzz::fail("OptionSoil.txt read without a suite folder");
    (void)druma::startup::readDontOpenOption(program);
    return 0;
}
