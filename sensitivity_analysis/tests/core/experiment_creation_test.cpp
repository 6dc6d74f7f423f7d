// What Go and Create Exp decide before the varied experiment is written.
#include "sensitivity_analysis/core/experiment_creation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace castiv;

// Checks per factor the text shown when nothing is ticked and whether the treatments are checked
// before the levels. In this table cultivars are the one factor with treatments first.
TEST(ExperimentCreation, RefusalsOfTheFactorPages)
{
    const struct {
        VariedFactor factor;
        const char *nothingTicked;
        bool treatmentsFirst;
    } cases[] = {
        {VariedFactor::Cultivar, "No cultivars were selected.", true},
        {VariedFactor::Soil, "No soils were selected.", false},
        {VariedFactor::WeatherStation, "No weather files were selected.", false},
        {VariedFactor::PlantingDate, "", false},
        {VariedFactor::PlantPopulation, "", false},
        {VariedFactor::PlantingDepth, "", false},
        {VariedFactor::RowSpacing, "", false},
        {VariedFactor::Coefficient, "", false},
        {VariedFactor::None, "", false},
    };
    for (const auto &c : cases) {
        // The factor's number is printed on failure, since the loop would not otherwise show which
        // row failed.
        EXPECT_EQ(nothingTickedText(c.factor), QLatin1String(c.nothingTicked)) << int(c.factor);
        EXPECT_EQ(treatmentsBeforeLevels(c.factor), c.treatmentsFirst) << int(c.factor);
    }
    EXPECT_EQ(noTreatmentsText(), QStringLiteral("No treatments were selected."));
}

namespace
{
// A complete coefficient choice that passes checkCreation. The tests change one part of a fresh
// copy, so a different result comes from that part.
CreationChoice demoChoice()
{
    CreationChoice c;
    // The lower-case code and the padded names are deliberate input: the request must carry "MZ",
    // and the file filter must show the crop name without its padding.
    c.crop = {QStringLiteral("mz"), QStringLiteral("Maize           "),
              QStringLiteral("Maize        ")};
    c.paths.dataFolder = QStringLiteral("/s/Maize");
    c.suiteFolder = QStringLiteral("/s");
    c.factor = VariedFactor::Coefficient;
    c.levels = {QStringLiteral("800.00 [TTAN]     "), QStringLiteral("900.00 [TTAN]     ")};
    // Numbers 1 and 3 leave a gap, so a treatment's number cannot be mistaken for its position in
    // the list.
    c.treatments = {{1, QStringLiteral("Rainfed, no N"), QStringLiteral("DEMO2601.MZX")},
                    {3, QStringLiteral("Irrigated, no N"), QStringLiteral("DEMO2601.MZX")}};
    c.copyObservedData = false;
    c.cultivarFile = QStringLiteral("/s/Genotype/MZKAV045.CUL");
    c.coefficient = QStringLiteral("TTAN");
    c.templateEntry = QStringLiteral("KV0001 Demo hybrid");
    return c;
}
} // namespace

TEST(ExperimentCreation, CheckAndRequestFollowTheAnalysisPage)
{
    EXPECT_TRUE(checkCreation(demoChoice()).ok);
    CreationChoice noLevels = demoChoice();
    noLevels.levels.clear();
    CreationChoice noTreatments = demoChoice();
    noTreatments.treatments.clear();
    // A missing level and a missing treatment must give the same message, so the text does not
    // tell which list was empty.
    for (const CreationChoice &c : {noLevels, noTreatments}) {
        const platform::Status st = checkCreation(c);
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.message, QStringLiteral("No treatments were selected."));
    }

    const VariedRequest r = variedRequest(demoChoice(), QStringLiteral("/w/DEMO2601.MZX"));
    EXPECT_EQ(r.dataFolder, QStringLiteral("/s/Maize"));
    EXPECT_EQ(r.targetPath, QStringLiteral("/w/DEMO2601.MZX"));
    EXPECT_EQ(r.factor, VariedFactor::Coefficient);
    // The level texts pass through with their trailing blanks.
    EXPECT_EQ(r.levels, demoChoice().levels);
    ASSERT_EQ(r.treatments.size(), 2u);
    EXPECT_EQ(r.treatments[1].number, 3);
    EXPECT_EQ(r.cropCode, QStringLiteral("MZ"));
    // Derived from the suite folder "/s"; the choice has no field set for it.
    EXPECT_EQ(r.builderFolder, QStringLiteral("/s/Tools/Ostrel"));
    EXPECT_FALSE(r.copyObservedData);
    EXPECT_EQ(r.cultivarFile, QStringLiteral("/s/Genotype/MZKAV045.CUL"));
    EXPECT_EQ(r.coefficient, QStringLiteral("TTAN"));
    // The identifier is the part of the entry before the blank: "KV0001 Demo hybrid" gives
    // "KV0001".
    EXPECT_EQ(r.templateId, QStringLiteral("KV0001"));
    CreationChoice noTemplate = demoChoice();
    noTemplate.templateEntry.clear();
    EXPECT_EQ(variedRequest(noTemplate, {}).templateId, QString());
}

// The extension in the filter and the proposed name keep the case of the source's file name, which
// the lower-case row checks.
TEST(ExperimentCreation, SaveDialogOffersTheSourcesNameAndExtension)
{
    const struct {
        const char *experiment;
        const char *filter;
        const char *name;
    } cases[] = {
        {"DEMO2601.MZX", "Maize Experimental files (*.MZX)", "DEMO2601.MZX"},
        {"demo2601.mzx", "Maize Experimental files (*.mzx)", "demo2601.mzx"},
    };
    for (const auto &c : cases) {
        CreationChoice choice = demoChoice();
        // Taken by reference and changed in every treatment, so the selection still comes from one
        // experiment.
        for (SelectedTreatment &t : choice.treatments)
            t.experiment = QLatin1String(c.experiment);
        const VariedRequest r = variedRequest(choice, {});
        EXPECT_EQ(variedFileFilter(choice.crop, r), QLatin1String(c.filter));
        EXPECT_EQ(proposedVariedName(r), QLatin1String(c.name));
    }
}

TEST(ExperimentCreation, OnlyAnEarlierTemporaryCultivarFileIsOfferedForDeletion)
{
    QTemporaryDir dir;
    const QString genotype = dir.filePath(QStringLiteral("Genotype"));
    const QString work = dir.filePath(QStringLiteral("SensWork"));
    // Both folders must exist before the files are opened, because QFile does not create folders.
    QDir().mkpath(genotype);
    QDir().mkpath(work);
    const QString cultivar = QDir(genotype).filePath(QStringLiteral("MZKAV045.CUL"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. Its presence is enough here.
    QFile(cultivar).open(QIODevice::WriteOnly);
    const QString earlier = QDir(work).filePath(QStringLiteral("MZKAV045.CUL"));

    VariedRequest r;
    r.cultivarFile = cultivar;
    // The varied experiment itself is not created; its folder decides where an earlier temporary
    // file is looked for.
    r.targetPath = QDir(work).filePath(QStringLiteral("DEMO2601.MZX"));
    EXPECT_EQ(staleTemporaryCultivar(r), QString()); // none left yet
    QFile(earlier).open(QIODevice::WriteOnly);
    // The same request as before now finds the file, so the answer depends on what is on disk.
    EXPECT_EQ(staleTemporaryCultivar(r), earlier);
    // The varied experiment beside the cultivar file: the "temporary" one is the crop's own.
    r.targetPath = QDir(genotype).filePath(QStringLiteral("DEMO2601.MZX"));
    // The path built from this target is the cultivar file itself, which does exist. Offering it
    // would let the user delete the crop's own cultivars.
    EXPECT_EQ(staleTemporaryCultivar(r), QString());
    // A factor without a cultivar file leaves any file alone.
    r.cultivarFile.clear();
    r.targetPath = QDir(work).filePath(QStringLiteral("DEMO2601.MZX"));
    // The earlier file still lies in the work folder, so the missing cultivar file in the request
    // is what stops the offer.
    EXPECT_EQ(staleTemporaryCultivar(r), QString());
}

// The number comes from treatmentCount, the count of new treatments after multiplying by the
// levels, and not from the selection.
TEST(ExperimentCreation, WrittenTextCountsTheTreatments)
{
    VariedResult result;
    result.treatmentCount = 6;
    EXPECT_EQ(writtenText(result, QStringLiteral("/w/DEMO2601.MZX")),
              QStringLiteral("6 treatments written to /w/DEMO2601.MZX"));
}
