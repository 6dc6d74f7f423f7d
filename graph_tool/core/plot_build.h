#pragma once
// Next of Variable Selection: the marks of the open files become the chosen series (Exp_OUT)
// and the plot data (Graph_Data) for the file kind and plot options, then the plot text file
// and the export arrays. The build works on one in-memory plot and stores the two tables once.
#include "graph_tool/core/program_state.h"
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <QString>

namespace penvik
{

struct BuildResult {
    bool ok = false;
    QString message;           // why no chart follows (shown with the OK button)
    bool critical = false;     // the message takes the critical-error icon
    platform::Notices notices; // what steps reported on the way (the build went on)
};

BuildResult buildPlot(ProgramState &state, const QSqlDatabase &db,
                      platform::Feedback *feedback = nullptr);

// The build's checks and queries, also used by the window.
bool XYAxisApproved(const ProgramState &state, const QSqlDatabase &db);
bool Y_Variable_Selected(const ProgramState &state, const QSqlDatabase &db);
// "YES" when the observed-data table of the experiment and crop is open and has a column named
// exactly like the variable (its first column left out), else "NO".
QString FindExpVariable(const ProgramState &state, const QSqlDatabase &db, const QString &crop,
                        const QString &experiment, const QString &variable);
// The variables list of a file entry: <file>_List, or <file>_List_EXPOUT for output files in
// a simulated-versus-observed plot.
QString variablesListOf(const ProgramState &state, const QString &entry);

// True_ExpExist: the file of the list table has a run whose experiment's observed data are open
// and have rows and a column named exactly like the variable; sets ObsDataFound.
bool True_ExpExist(ProgramState &state, const QSqlDatabase &db, const QString &listTable,
                   const QString &variable);

// Create_New_List_Table: <file>_List_EXPOUT of every open output file, the variables it shares
// (ignoring case) with the observed data of its experiments that have rows. As soon as one of
// those observed tables shares nothing with its file, the returned notice names the file, the
// options fall back to a time series with lines and no further list is built.
platform::Notices Create_New_List_Table(ProgramState &state, const QSqlDatabase &db);

// Add_DAP_Collumn_To_OUT: output tables without DAP values take DAS less the planting offset of
// the same run in the first table that has DAP values.
void Add_DAP_Collumn_To_OUT(ProgramState &state, const QSqlDatabase &db);

} // namespace penvik
