#pragma once
// Fitting a soil-builder window to the screen from its 9600 x 7200 twip design: the window's
// size follows the screen factors, label and button fonts follow the horizontal factor up to
// 11 points, and entry controls and grids show a fixed-pitch 11-point font. Layouts place the
// controls.
#include "tool_common/firstfamily/scale_form.h"

class QWidget;

namespace druma::ui
{

// A label's, button's, frame's, option's or check box's font after scaling: size x SX, at
// most 11 points.
double scaledFontPoints(double points, double sx);

// Does nothing when both factors are exactly 1. A maximised window keeps its size; with
// sizeOnly false its place is scaled too.
// A top-level window is then kept within the screen's available area.
void setDeviceIndependent(QWidget *window, const firstfamily::ScaleFactors &f, bool sizeOnly);

// Shrinks and moves a top-level window so that all of it, frame included, lies within the
// available area of its screen (the scaled design size can exceed a small screen).
void fitToScreen(QWidget *window);

} // namespace druma::ui
