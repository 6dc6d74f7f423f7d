#pragma once
// The splash window: a borderless picture revealed over the desktop with one of 172 transition
// styles, drawn at random, while a program creates its windows.
#include "tool_common/ui/splash_picture.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace toolcommon
{

// Number of transition styles; styles are numbered 1 to kSplashStyles.
inline constexpr int kSplashStyles = 172;

// The moment (0..1] of the transition at which each pixel of a picture of the given size
// appears; a pixel is shown once the transition has reached its value. Style 0 is a plain
// fade (every pixel at once, blended). Styles outside 1..172 behave as 0.
QImage splashRevealMap(int style, const QSize &size);

// Top-left corner that centres a window on a screen (integer halves, fractions dropped), so a
// screen narrower than the window gives a negative left edge.
QPoint splashPosition(const QSize &screen, const QSize &window);

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(const QImage &picture);

    // Places the window in the centre of the screen and keeps the screen area it will cover
    // as the background the picture is revealed over.
    void CaptureBackground();
    // Runs the transition to its end: frames of 6 per cent, 30 ms apart, handling window
    // messages between frames.
    void runTransition(int style);
    int style() const { return m_style; }
    double progress() const { return m_progress; }
    // The window as it looks now (background and revealed part of the picture).
    QImage frame() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QImage m_picture;
    QImage m_background;
    QImage m_revealMap;
    int m_style = 0;
    double m_progress = 0.0;
};

// Creates the splash window. commandLine is the whole command line as the application has it
// (QCoreApplication::arguments(): the program first, then its parameters). With parameters the
// window is returned unshown (a program that skips the splash only for one parameter count
// passes that count); otherwise it is centred, shown and its transition run with a style drawn
// from 1 to 172. The caller owns it.
SplashWindow *ShowSplash(const QImage &picture, const QStringList &commandLine,
                         int onlyHiddenWithCount = -1);

} // namespace toolcommon
