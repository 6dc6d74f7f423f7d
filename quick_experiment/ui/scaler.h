#pragma once
// Halvo's form scaler: a window laid out for the 9600 x 7200 twips design screen adapted to the
// real one. The window's size follows the kit's rule (height x SY, width x SX + 500 twips); every
// control's font follows the vertical factor up to 11 points (9 points for a grid), in the
// system's font.
#include "tool_common/firstfamily/scale_form.h"

#include <QFont>

class QWidget;

namespace halvo::ui
{

inline constexpr double kGridFontCapPoints = 9.0;

// The factors of the screen the widget is on.
firstfamily::ScaleFactors screenFactors(const QWidget *widget);
// Scales the window once; identity factors change nothing.
void scaleWindow(QWidget *window, const firstfamily::ScaleFactors &factors);

// The system's fixed-pitch font at that size: the experiment file and the outputs are read by
// their columns, on screen and on paper.
QFont fixedPitchFont(double points);

} // namespace halvo::ui
