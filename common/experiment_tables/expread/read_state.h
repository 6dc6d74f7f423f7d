#pragma once
// What an experiment-file read leaves besides table rows: the comment lines of every section
// (for the writer to put back), the notes, the identification and general texts, and the two
// flags the main window keeps across reads. The main window owns one ReadState for its life.
#include "common/experiment_tables/expfile/writer.h"

#include <QString>

namespace exptables
{

// exptables::SectionComments (one text per section, shared with the writer) is filled here: each
// comment line is added as CR LF + its text, so a member that received comments begins with CR LF
// until dropLeadingLineBreaks() runs, which the file commands do after a read.
void dropLeadingLineBreaks(SectionComments &comments);

// Identification of the experiment, from the file name and the "*EXP.DETAILS:" line.
struct ExpIdentification {
    QString INSTE;  // institute, 2 characters
    QString SITEE;  // site, 2 characters
    QString EXPTNO; // experiment number, 4 characters ("0" when not a number)
    QString CODE;   // crop or file-type code, 2 characters
    QString ENAME;  // experiment name, upper case, at most 70 characters
    bool operator==(const ExpIdentification &) const = default;
};

// People, address and site of the general section. A file without one of these lines keeps the
// text the previous file left; the Close command sets all three to "-99".
struct GeneralTexts {
    QString People = QStringLiteral("-99");
    QString Address = QStringLiteral("-99");
    QString Site = QStringLiteral("-99");
    bool operator==(const GeneralTexts &) const = default;
};

struct ReadState {
    SectionComments comments;
    QString ExperimentNotes;
    ExpIdentification identification;
    GeneralTexts general;
    // The fields format warning is shown at most once while the program runs.
    bool FieldFormatWarned = false;
    // Set when an environment modification holds a negative value other than -99; the Open
    // command clears it before the read and reports it afterwards.
    bool EnvNegativeValueFlag = false;
    EnvironmentZeroTexts environmentZeros;
    ValuesAsRead valuesAsRead;

    // What the file commands do before a read: comments and notes start empty.
    void prepareForRead()
    {
        comments.clear();
        ExperimentNotes.clear();
        environmentZeros.clear();
        valuesAsRead.clear();
    }
};

} // namespace exptables
