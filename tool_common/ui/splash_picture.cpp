#include "tool_common/ui/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace toolcommon
{

QImage paintSplashPicture(const SplashScene &scene)
{
    QImage image(scene.size, scene.format);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, scene.antialiased);
    QLinearGradient sky(0, 0, 0, scene.size.height());
    sky.setStops(scene.sky);
    p.fillRect(image.rect(), sky);
    if (scene.scenery)
        scene.scenery(p);
    p.setPen(Qt::white);
    for (const SplashCaption &caption : scene.captions) {
        p.setFont(caption.font);
        p.drawText(caption.rect, Qt::AlignCenter, caption.text);
    }
    return image;
}

QGradientStops skyOverField(const QColor &skyTop, const QColor &skyLow, double horizon,
                            const QColor &fieldTop, const QColor &fieldBottom)
{
    return {{0.0, skyTop}, {horizon, skyLow}, {horizon + 0.01, fieldTop}, {1.0, fieldBottom}};
}

QImage shellSplashPicture()
{
    SplashScene scene;
    scene.size = SplashPictureSize;
    scene.sky = skyOverField(QColor(38, 84, 140), QColor(132, 182, 214), 0.65, QColor(96, 140, 60),
                             QColor(52, 96, 36));
    scene.scenery = [](QPainter &p) {
        // Rows of young plants running to the horizon.
        p.setPen(QPen(QColor(180, 214, 110), 2));
        for (int i = -6; i <= 6; ++i)
            p.drawLine(QPointF(214.5, 170), QPointF(214.5 + i * 60, 258));
        p.setPen(QPen(QColor(30, 70, 20), 3));
        for (int i = 0; i < 7; ++i) {
            const double x = 40 + i * 58;
            QPainterPath stalk;
            stalk.moveTo(x, 250);
            stalk.cubicTo(x + 4, 220, x - 6, 200, x, 180);
            p.drawPath(stalk);
            p.drawLine(QPointF(x, 215), QPointF(x + 16, 200));
            p.drawLine(QPointF(x, 200), QPointF(x - 14, 186));
        }
    };
    scene.captions = {{QRect(0, 30, 429, 50), QFont(QStringLiteral("Sans Serif"), 30, QFont::Bold),
                       QStringLiteral("KAVEL v4.5")},
                      {QRect(0, 82, 429, 24), QFont(QStringLiteral("Sans Serif"), 11),
                       QStringLiteral("Crop growth simulation suite")}};
    return paintSplashPicture(scene);
}

QImage fieldPicture(const QSize &size, bool dawn)
{
    SplashScene scene;
    scene.size = size;
    // As a pixmap of the screen's opaque kind would be.
    scene.format = QImage::Format_RGB32;
    scene.sky = skyOverField(dawn ? QColor(250, 190, 120) : QColor(60, 110, 170),
                             dawn ? QColor(252, 230, 180) : QColor(150, 196, 226), 0.55,
                             QColor(110, 150, 64), QColor(56, 100, 38));
    scene.scenery = [size, dawn](QPainter &p) {
        const double horizon = size.height() * 0.56;
        p.setPen(QPen(QColor(186, 216, 112), 2));
        for (int i = -8; i <= 8; ++i)
            p.drawLine(QPointF(size.width() / 2.0, horizon),
                       QPointF(size.width() / 2.0 + i * size.width() / 8.0, size.height()));
        p.setPen(Qt::NoPen);
        p.setBrush(dawn ? QColor(255, 236, 150) : QColor(255, 250, 220));
        p.drawEllipse(QPointF(size.width() * 0.75, horizon - size.height() * 0.12),
                      size.height() * 0.07, size.height() * 0.07);
    };
    return paintSplashPicture(scene);
}

} // namespace toolcommon
