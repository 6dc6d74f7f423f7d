// The stand-in model's readers: experiment file, batch file, cultivar file, daily weather file.
// A damaged file is refused with its line, never a crash.
#include "crop_model_stand_in/core/batch_file.h"
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/weather.h"
#include "fuzz/fuzz_support.h"

#include <QDate>

KAVEL_FUZZ_TARGET(standin_files)
{
    using namespace standin;
    const QString path = kavelfuzz::writeInput("FUZZ2601.MZX", data, size);
    Experiment experiment;
    (void)readExperimentFile(path, experiment);
    BatchFile batch;
    (void)readBatchFile(path, batch);
    Cultivar cultivar;
    bool found = false;
    (void)readCultivar(path, "KV0001", cultivar, found);
    Weather weather;
    if (weather.readFile(path))
        (void)weather.day(QDate(2026, 5, 1));
    return 0;
}
