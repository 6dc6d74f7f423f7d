#pragma once
// What the graph program's windows share: its string table, its screen factors and form
// scaling, the please-wait designs, and the help file.
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/wait_window.h"

#include <QString>

class QWidget;

namespace penvik
{

struct ProgramState;

// The program's numbered texts (Penvik.tsv, compiled in).
const firstfamily::StringTable &strings();

// Tags a widget with its text number, for LoadFormStrings.
void tag(QObject *object, int number);

// The graph program's ScaleForm: nothing when both factors are exactly 1; otherwise the window's
// size (and with sizeOnly false its place) times the factors, unless maximised, then fonts by
// kind: "Microsoft Sans Serif" everywhere, labels, buttons, options, check boxes and group boxes
// at size x ScaleX capped at 11 (the two plot-kind titles at 14), text boxes and text views
// "Courier New" 11, lists and combo boxes 11.
void ScaleForm(QWidget *window, double scaleX, double scaleY, bool sizeOnly);
// Factors from the screen: width / 9600 twips and height / 7200 twips, exactly 1 at design size.
void setScreenFactors(ProgramState &state, const QWidget *widget = nullptr);

// The three please-wait boxes.
enum class WaitKind { Graph, Loading, Reloading }; // frmWait, frmWait2, frmWait3
// The please-wait text of kind, from the string table.
QString waitText(WaitKind kind);
firstfamily::WaitWindow *makeWaitWindow(WaitKind kind, const ProgramState &state,
                                        QWidget *parent = nullptr);

// F1 and Help > Contents: Manual_Penvik.html of the program folder in the help viewer, or
// "Cannot find " and its path.
QString helpFilePath(const ProgramState &state);
void showHelp(QWidget *parent, const ProgramState &state);

inline constexpr double TwipsPerInch = 1440.0;
// Window geometry in twips at the widget's logical resolution.
double toTwips(int pixels, const QWidget *widget, bool vertical = false);
int toPixels(double twips, const QWidget *widget, bool vertical = false);

} // namespace penvik
