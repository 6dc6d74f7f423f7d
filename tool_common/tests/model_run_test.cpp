/*
 * Checks how the start of a model is put together from text. A mode letter and a batch file are
 * joined to the model's command, and such a line is split again into a program and its arguments
 * for the launch. Stored commands hold drive paths such as C:\KAVEL45, which are resolved below a
 * root folder handed in; tests that need files or folders build them in a temporary one. The way
 * back is covered too: a command edited in its native form is turned into the stored spelling
 * again. No model is started here.
 */
#include "tool_common/run/model_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The sensitivity flag turns B into E for an .MZX file but leaves .snx at N. The extension is
// matched whatever its case, and a name without one gets B.
TEST(ModelRun, RunModeLetterByExtensionThenSensitivity)
{
    const struct {
        const char *file;
        bool sensitivity;
        char letter;
    } cases[] = {
        {"UFGA8201.MZX", false, 'B'}, {"UFGA8201.MZX", true, 'E'},  {"KSAS8101.SNX", false, 'N'},
        {"kSaS8101.snx", true, 'N'},  {"CHCO0001.SQX", false, 'Q'}, {"ABCD0001.GSX", true, 'S'},
        {"noextension", false, 'B'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toolcommon::run::runModeLetter(c.file, c.sensitivity), QLatin1Char(c.letter))
            << c.file;
}

TEST(ModelRun, CommandLinesKeepLongTextWhole)
{
    const QString model = QStringLiteral("C:\\KAVEL45\\Rovanta045.EXE MZCER045");
    // The last argument decides whether the control file is added at the end of the line.
    EXPECT_EQ(toolcommon::run::modelCommandLine(model, 'B', "KAVBatch.v45", false),
              "C:\\KAVEL45\\Rovanta045.EXE MZCER045 B KAVBatch.v45");
    EXPECT_EQ(toolcommon::run::modelCommandLine(model, 'N', "KAVBatch.v45", true),
              "C:\\KAVEL45\\Rovanta045.EXE MZCER045 N KAVBatch.v45 Rovanta045.CTR");
    // The debug form never carries the control file.
    EXPECT_EQ(toolcommon::run::debugCommandLine(model, 'N', "KAVBatch.v45"),
              "C:\\KAVEL45\\Rovanta045.EXE MZCER045 \" N KAVBatch.v45\"");
    // A long folder is not cut at 120 characters: a cut line would run a wrong command.
    const QString longModel = QStringLiteral("/") + QString(130, QLatin1Char('f')) +
                              QStringLiteral("/Rovanta045.EXE MZCER045");
    const QString line = toolcommon::run::modelCommandLine(longModel, 'B', "KAVBatch.v45", true);
    EXPECT_TRUE(line.endsWith(" B KAVBatch.v45 Rovanta045.CTR"));
    // The model command alone has 155 characters, and the parameters bring the line to 185.
    EXPECT_GT(line.size(), 150);
}

// The parameters keep their leading blank, so program and parameters joined give the line back.
// Without an .exe the split falls at the first blank, and an empty line gives two empty parts.
TEST(ModelRun, SplitsAtTheExeThatEndsAWord)
{
    const struct {
        const char *line;
        const char *program;
        const char *parameters;
    } cases[] = {
        {"C:\\KAVEL45\\Rovanta045.EXE MZCER045 B KAVBatch.v45", "C:\\KAVEL45\\Rovanta045.EXE",
         " MZCER045 B KAVBatch.v45"},
        // "alexei" and "Executables" hold "exe" inside a word.
        {"/home/alexei/Executables/Rovanta045.exe MZCER045 E b.v45",
         "/home/alexei/Executables/Rovanta045.exe", " MZCER045 E b.v45"},
        {"/home/alexei/KAVEL45/Rovanta045 MZCER045 B KAVBatch.v45",
         "/home/alexei/KAVEL45/Rovanta045", " MZCER045 B KAVBatch.v45"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const toolcommon::run::SplitCommand split = toolcommon::run::splitModelCommandLine(c.line);
        EXPECT_EQ(split.program, c.program) << c.line;
        EXPECT_EQ(split.parameters, c.parameters) << c.line;
    }
}

TEST(ModelRun, LaunchResolvesStoredPathAndArgumentList)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("KAVEL45/Maize");
    QFile model(root.filePath("KAVEL45/Rovanta045")); // a Linux build has no ".EXE"
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.close();

    // The drive path becomes a path below the root, and the .EXE is dropped because only the file
    // without it exists there.
    const toolcommon::run::ModelLaunch launch = toolcommon::run::modelLaunch(
        "C:\\KAVEL45\\Rovanta045.EXE MZCER045 B KAVBatch.v45 Rovanta045.CTR",
        root.filePath("KAVEL45/Maize"), root.path());
    EXPECT_EQ(launch.program, root.filePath("KAVEL45/Rovanta045"));
    EXPECT_EQ(launch.arguments, (QStringList{"MZCER045", "B", "KAVBatch.v45", "Rovanta045.CTR"}));
    // The data folder becomes the working folder, which is why the batch file can be passed by its
    // bare name.
    EXPECT_EQ(launch.workingFolder, root.filePath("KAVEL45/Maize"));

    // Text that would mean something to a shell is only ever an argument.
    const toolcommon::run::ModelLaunch hostile =
        toolcommon::run::modelLaunch("C:\\KAVEL45\\Rovanta045.EXE MZCER045 B x.v45;rm -rf ~",
                                     root.filePath("KAVEL45/Maize"), root.path());
    // The text is split at blanks only, so the semicolon stays inside its argument: "x.v45;rm".
    EXPECT_EQ(hostile.arguments, (QStringList{"MZCER045", "B", "x.v45;rm", "-rf", "~"}));
}

TEST(ModelRun, EditedNativeCommandKeepsTheStoredProgramEntry)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("KAVEL45");
    QFile model(root.filePath("KAVEL45/Rovanta045"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.close();
    const QString stored = "C:\\KAVEL45\\Rovanta045.EXE MZKAV045";
    const QString native = root.filePath("KAVEL45/Rovanta045");
    // The cases below are built on this native form, so the test stops here if it is wrong.
    ASSERT_EQ(toolcommon::run::nativeModelCommand(stored, root.path()), native + " MZKAV045");

    struct Case {
        QString edited;
        QString expected;
    };
    // When the edited line still begins with the program that the stored entry resolves to, the
    // stored spelling is put back and only the rest is taken from the edit. The whole program has
    // to match: Rovanta045X begins with the same letters, yet it is another program and is kept as
    // typed.
    const Case cases[] = {
        {native + " MZKAV045", stored},                                 // untouched
        {native + " MZCER045", "C:\\KAVEL45\\Rovanta045.EXE MZCER045"}, // model box
        {native, "C:\\KAVEL45\\Rovanta045.EXE"},                        // module removed
        {native + "X MZKAV045", native + "X MZKAV045"},                 // another program
        {"/opt/model/run MZKAV045", "/opt/model/run MZKAV045"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toolcommon::run::storedModelCommand(c.edited, stored, root.path()), c.expected)
            << c.edited.toStdString();
    // With nothing stored there is no spelling to restore, so the edited text is returned as it
    // is.
    EXPECT_EQ(toolcommon::run::storedModelCommand("/x/run M", "", root.path()), "/x/run M");
}

// A batch file in the data folder is passed by its bare name, one elsewhere with its full path.
// Only the folders are created, not the files, so the choice rests on the paths.
TEST(ModelRun, BatchFileOutsideTheDataFolderIsPassedWithItsPath)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("Maize");
    QDir(root.path()).mkpath("Saved");
    EXPECT_EQ(toolcommon::run::batchFileArgument(root.filePath("Maize/KAVBatch.v45"),
                                                 root.filePath("Maize")),
              "KAVBatch.v45");
    EXPECT_EQ(toolcommon::run::batchFileArgument(root.filePath("Saved/Trial.KV4"),
                                                 root.filePath("Maize")),
              root.filePath("Saved/Trial.KV4"));
}
