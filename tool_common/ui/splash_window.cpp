#include "tool_common/ui/splash_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace toolcommon
{

namespace
{

enum class Reveal {
    Fade,
    Linear,
    Blinds,
    Radial,
    Diamond,
    Box,
    Sweep,
    Blocks,
    LinearBlocks,
    Checker
};

struct Transition {
    Reveal kind = Reveal::Fade;
    double angle = 0; // degrees: direction of travel or start of a sweep
    int count = 1;    // blinds per picture, or cell size in pixels
    double ax = 0.5;  // anchor of radial, diamond and box reveals (fractions of the size)
    double ay = 0.5;
    bool reverse = false; // closing in instead of opening out; counter-clockwise sweep
};

// The 172 styles, built once in a fixed order so a style number always means the same effect.
const std::vector<Transition> &transitions()
{
    static const std::vector<Transition> table = [] {
        std::vector<Transition> list;
        const double anchors[3] = {0.0, 0.5, 1.0};
        for (int i = 0; i < 16; ++i) // wipes from 16 directions
            list.push_back({Reveal::Linear, i * 22.5, 1, 0.5, 0.5, false});
        for (double angle : {0.0, 45.0, 90.0, 135.0})
            for (int blinds : {2, 3, 4, 6, 8, 12, 16})
                list.push_back({Reveal::Blinds, angle, blinds, 0.5, 0.5, false});
        for (Reveal kind : {Reveal::Radial, Reveal::Diamond, Reveal::Box})
            for (double ax : anchors)
                for (double ay : anchors)
                    for (bool reverse : {false, true}) {
                        // A diamond closing on one corner is the one opening from the opposite
                        // corner; diamonds come as plain and as three rings instead.
                        if (kind == Reveal::Diamond)
                            list.push_back({kind, 0, reverse ? 3 : 1, ax, ay, false});
                        else
                            list.push_back({kind, 0, 1, ax, ay, reverse});
                    }
        for (int i = 0; i < 8; ++i)
            for (bool reverse : {false, true})
                list.push_back({Reveal::Sweep, i * 45.0, 1, 0.5, 0.5, reverse});
        for (int cell : {2, 4, 8, 12, 16, 24, 32, 48})
            list.push_back({Reveal::Blocks, 0, cell, 0.5, 0.5, false});
        for (int i = 0; i < 16; ++i)
            for (int cell : {8, 16, 32})
                list.push_back({Reveal::LinearBlocks, i * 22.5, cell, 0.5, 0.5, false});
        list.push_back({Reveal::Checker, 0, 32, 0.5, 0.5, false});
        list.push_back({Reveal::Fade, 0, 1, 0.5, 0.5, false});
        return list;
    }();
    return table;
}

// A fixed scramble of a cell position, so a dissolve looks random but repeats exactly.
double cellNoise(int cx, int cy, int seed)
{
    quint32 h = static_cast<quint32>(cx) * 73856093u ^ static_cast<quint32>(cy) * 19349663u ^
                static_cast<quint32>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h % 10000u) / 10000.0;
}

double linearPosition(double x, double y, double angleDegrees, const QSize &size)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    const double w = size.width();
    const double h = size.height();
    double low = 0, high = 0;
    bool first = true;
    for (auto [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        const double p = cx * dx + cy * dy;
        low = first ? p : std::min(low, p);
        high = first ? p : std::max(high, p);
        first = false;
    }
    return high > low ? (x * dx + y * dy - low) / (high - low) : 0.0;
}

double revealTime(const Transition &t, double x, double y, const QSize &size)
{
    const double w = std::max(1, size.width());
    const double h = std::max(1, size.height());
    switch (t.kind) {
    case Reveal::Fade:
        return 1.0;
    case Reveal::Linear:
        return linearPosition(x, y, t.angle, size);
    case Reveal::Blinds: {
        const double p = linearPosition(x, y, t.angle, size) * t.count;
        return p - std::floor(p);
    }
    case Reveal::Radial:
    case Reveal::Diamond:
    case Reveal::Box: {
        const double ax = t.ax * w;
        const double ay = t.ay * h;
        auto distance = [&](double px, double py) {
            const double dx = std::abs(px - ax) / w;
            const double dy = std::abs(py - ay) / h;
            if (t.kind == Reveal::Radial)
                return std::hypot(dx, dy);
            if (t.kind == Reveal::Diamond)
                return dx + dy;
            return std::max(dx, dy);
        };
        double far = 0;
        for (auto [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}})
            far = std::max(far, distance(cx, cy));
        double d = far > 0 ? distance(x, y) / far : 0;
        if (t.count > 1)
            d = d * t.count - std::floor(d * t.count);
        return t.reverse ? 1.0 - d : d;
    }
    case Reveal::Sweep: {
        double a = std::atan2(y - h / 2, x - w / 2) * 180.0 / std::numbers::pi - t.angle;
        a = std::fmod(a + 720.0, 360.0) / 360.0;
        return t.reverse ? 1.0 - a : a;
    }
    case Reveal::Blocks:
        return cellNoise(static_cast<int>(x) / t.count, static_cast<int>(y) / t.count, t.count);
    case Reveal::LinearBlocks: {
        const int cx = static_cast<int>(x) / t.count;
        const int cy = static_cast<int>(y) / t.count;
        const double centre =
            linearPosition((cx + 0.5) * t.count, (cy + 0.5) * t.count, t.angle, size);
        return 0.8 * std::clamp(centre, 0.0, 1.0) + 0.2 * cellNoise(cx, cy, t.count);
    }
    case Reveal::Checker: {
        const int cx = static_cast<int>(x) / t.count;
        const int cy = static_cast<int>(y) / t.count;
        return ((cx + cy) % 2 ? 0.5 : 0.0) + 0.5 * x / w;
    }
    }
    return 1.0;
}

} // namespace

QImage splashRevealMap(int style, const QSize &size)
{
    QImage map(size, QImage::Format_Grayscale8);
    const bool known = style >= 1 && style <= kSplashStyles;
    const Transition t = known ? transitions()[static_cast<size_t>(style - 1)] : Transition{};
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = map.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const double time = std::clamp(revealTime(t, x + 0.5, y + 0.5, size), 0.0, 1.0);
            // 1..255: nothing shows before the transition starts, everything at its end.
            line[x] = static_cast<uchar>(1 + std::lround(time * 254.0));
        }
    }
    return map;
}

QPoint splashPosition(const QSize &screen, const QSize &window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

SplashWindow::SplashWindow(const QImage &picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(m_picture.isNull() ? QSize(429, 258) : m_picture.size());
}

void SplashWindow::CaptureBackground()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(width(), height());
    move(splashPosition(screenSize, size()));
    QImage captured;
    if (screen)
        captured = screen->grabWindow(0, x(), y(), width(), height()).toImage();
    if (captured.size() != size()) {
        captured = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        captured.fill(palette().window().color());
    }
    m_background = captured.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void SplashWindow::showEvent(QShowEvent *event)
{
    if (!m_picture.isNull())
        resize(m_picture.size());
    QWidget::showEvent(event);
}

QImage SplashWindow::frame() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    if (m_background.size() == size())
        image = m_background.copy();
    else
        image.fill(Qt::black);
    QPainter painter(&image);
    const bool fade = m_style < 1 || m_style >= kSplashStyles;
    if (fade || m_revealMap.size() != m_picture.size()) {
        painter.setOpacity(std::clamp(m_progress, 0.0, 1.0));
        painter.drawImage(0, 0, m_picture);
        return image;
    }
    QImage shown = m_picture.copy();
    const int limit = static_cast<int>(std::lround(std::clamp(m_progress, 0.0, 1.0) * 255.0));
    for (int y = 0; y < shown.height(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(shown.scanLine(y));
        const uchar *times = m_revealMap.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x)
            if (times[x] > limit)
                pixels[x] = 0;
    }
    painter.drawImage(0, 0, shown);
    return image;
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, frame());
}

void SplashWindow::runTransition(int style)
{
    m_style = style;
    m_revealMap = splashRevealMap(style, m_picture.size());
    m_progress = 0.0;
    // A step every 30 ms; returns once the picture is fully revealed.
    QEventLoop transition;
    QTimer step;
    step.setInterval(30);
    connect(&step, &QTimer::timeout, &transition, [this, &transition] {
        m_progress = std::min(1.0, m_progress + 0.06);
        update();
        if (m_progress >= 1.0)
            transition.quit();
    });
    step.start();
    transition.exec();
}

SplashWindow *ShowSplash(const QImage &picture, const QStringList &commandLine,
                         int onlyHiddenWithCount)
{
    auto *splash = new SplashWindow(picture);
    const int parameters = std::max(0, static_cast<int>(commandLine.size()) - 1);
    const bool hidden =
        onlyHiddenWithCount >= 0 ? parameters == onlyHiddenWithCount : parameters > 0;
    if (hidden)
        return splash;
    splash->CaptureBackground();
    splash->show();
    splash->runTransition(QRandomGenerator::global()->bounded(1, kSplashStyles + 1));
    return splash;
}

} // namespace toolcommon
