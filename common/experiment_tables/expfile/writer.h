#pragma once
// The experiment-file writer: one complete experiment file from the temporary database, in the
// columns of expfile/layout.h. The file is put together in memory and then written to a
// temporary name and renamed into place, so a failed write leaves the old file as it was.
#include "common/experiment_tables/expfile/loaders.h"
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/line_collector.h"

#include "platform/status.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace exptables
{

// The comment lines the reader kept for each section, without their leading "!", joined by
// CR LF; null when the section had none. A single empty comment is an empty text that is not
// null, so that it is written back like any other.
struct SectionComments {
    std::array<QString, static_cast<size_t>(expfile::CommentSection::Count)> text;
    QString &operator[](expfile::CommentSection s) { return text[static_cast<size_t>(s)]; }
    const QString &operator[](expfile::CommentSection s) const
    {
        return text[static_cast<size_t>(s)];
    }
    void clear() { text.fill(QString()); }
};

// The zero values of environment modifications in the form the file wrote them ("0", "0.0",
// ".0"), by environmentZeroKey, so an unchanged zero is written back as it was read.
using EnvironmentZeroTexts = QHash<QString, QString>;
// `column` is the value's column (DAYADJ ... WNDADJ); `date` the stored WMDATE, trimmed;
// `occurrence` counts the lines of the level with that date before this one (in the order the
// file holds them and the section is written), so two such lines keep their own zeros.
QString environmentZeroKey(int level, const QString &date, int occurrence, const QString &column);
// The lines of a level with one date seen so far: the key of the occurrence counts above.
QString environmentLineKey(int level, const QString &date);

struct WriteInputs {
    SectionComments comments;
    QString notes;           // the experiment's notes, written as "@NOTES"
    SimDefaults simDefaults; // stand in for missing simulation-control values
    // Identification and plot values; null: the stored ExpDetails, GeneralInfo and PlotInfo.
    IdentificationSource *identification = nullptr;
    EnvironmentZeroTexts environmentZeros;
    ValuesAsRead valuesAsRead;
    // Keeps the statements for the next rendering on the same connection (may be null).
    StatementCache *statements = nullptr;
};

struct WriteResult {
    // Failed: nothing was written, the old file stays; the message says why (a value that does
    // not fit its columns, a level without number, a database error, a folder that is missing).
    platform::Status status;
    QByteArray contents; // the bytes written (or that would have been)
};

// Writes the experiment file to `path`. For a file named "Temp.txt" (any case), the preview
// copy, the first line names the experiment by its codes instead of by the file name.
WriteResult WriteFile(const QSqlDatabase &db, const QString &path, const WriteInputs &inputs);

// The file's bytes without writing them (WriteFile's first step).
WriteResult renderExperimentFile(const QSqlDatabase &db, const QString &path,
                                 const WriteInputs &inputs);

// "ABCD8201.SBX" -> "ABCD8201SB": the file name without its dots and its last character.
QString experimentCodeFromPath(const QString &path);

// How an environment modification's value is written, by the weather variable it changes.
enum class EnvKind { Day, Rain, Temperature, Co2 };
// Appends the factor code and the value text of one variable to v: a missing pair is "A" with
// "0.0" (day length, radiation, rain) or "0"; a multiplier below 10 keeps two decimals. A zero
// with `zeroAsRead` (its text in the file read) is written as that text. With shortestForm (the
// quick experiment's lines), a factor without its value is written "A", and every value
// present is rounded and then written in its shortest form (" M  .8", "   5", a zero as "0").
void envPair(std::vector<QString> &v, const QVariant &factor, const QVariant &value, EnvKind kind,
             const QString &zeroAsRead = {}, bool shortestForm = false);

} // namespace exptables
