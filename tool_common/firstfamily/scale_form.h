#pragma once
// Scaling first-family windows from their design screen (9600 x 7200 twips) to the real one.
//
// The arithmetic is in twips, as the windows were designed: a window's size and the font sizes
// of its controls follow the two screen factors. Layouts place the controls, so ScaleForm sets
// the window's size and the controls' fonts and leaves positions to the layout.
#include <QRectF>
#include <QSizeF>

class QWidget;

namespace firstfamily
{

inline constexpr double kDesignWidthTwips = 9600.0;
inline constexpr double kDesignHeightTwips = 7200.0;
// Added to a child window's width, and taken from the screen width for later windows.
inline constexpr double kWidthAdditionTwips = 500.0;
// Font sizes are capped here when scaled.
inline constexpr double kFontCapPoints = 11.0;
// Picture boxes grow by this factor in height.
inline constexpr double kPictureHeightFactor = 1.1;

struct ScaleFactors {
    double x = 1.0;
    double y = 1.0;
    bool isIdentity() const { return x == 1.0 && y == 1.0; }
};

// The main window's factors: screen / design size in each direction.
ScaleFactors mainWindowFactors(const QSizeF &screenTwips);
// Every later window's factors: the width less 500 twips over the design width.
ScaleFactors childWindowFactors(const QSizeF &screenTwips);

// The screen the widget is on (or the primary one), in twips at its logical resolution.
QSizeF screenSizeTwips(const QWidget *widget = nullptr);
double pixelsToTwips(double pixels, double dpi);
double twipsToPixels(double twips, double dpi);

// The window's place and size after scaling (all in twips). sizeOnly = false: left, top,
// width and height all scaled. sizeOnly = true: height x SY, width x SX + 500, place kept.
// A maximised window keeps its place and size. Identity factors change nothing.
QRectF scaledWindowRect(const QRectF &twips, const ScaleFactors &f, bool sizeOnly,
                        bool maximised = false);
// A label's, button's, frame's, option's or check box's font size: the smaller of 11 and the
// design size x SY.
double scaledFontSize(double points, double sy);
// A picture box: left x SX, height x 1.1, top kept.
QRectF scaledPictureRect(const QRectF &twips, const ScaleFactors &f);
// A moved control: left x SX, top x SY, width x SX; height by kind (x SY for labels,
// buttons, frames, text and list boxes; kept for option buttons, check boxes, tab strips and
// grids).
QRectF movedControlRect(const QRectF &twips, const ScaleFactors &f, bool scaleHeight);

// Font faces the scaled windows use (with their nearest Linux faces as fallbacks).
inline constexpr char kSansFace[] = "Microsoft Sans Serif";
inline constexpr char kFixedFace[] = "Courier New";

// Scales a window. Does nothing when both factors are exactly 1. Otherwise, unless the window
// is maximised, its size (and with sizeOnly false its place) is scaled; then every control's
// font is set by kind: text boxes, list boxes and combo boxes "Courier New" 11; grids "Courier
// New" 11 with a "Microsoft Sans Serif" 11 header; tab bars "Microsoft Sans Serif" 8; labels,
// buttons, group boxes, options and check boxes "Microsoft Sans Serif" at the capped size;
// every other control "Microsoft Sans Serif" at its size. Scaling twice scales twice.
void ScaleForm(QWidget *window, const ScaleFactors &f, bool sizeOnly);

} // namespace firstfamily
