/*
 * Paints two pictures over one shared scene, a sky above a field whose rows meet at a point on the
 * horizon. Each public function takes a fresh scene from fieldOfLevels, adds its own layer
 * (captions for the splash, a response curve for the start page) and passes it to the common
 * painter.
 */
#include "sensitivity_analysis/ui/splash_picture.h"

#include "tool_common/ui/splash_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace castiv::ui
{

namespace
{

toolcommon::SplashScene fieldOfLevels()
{
    toolcommon::SplashScene scene;
    scene.size = toolcommon::SplashPictureSize;
    scene.sky = toolcommon::skyOverField(QColor(44, 62, 120), QColor(150, 178, 214), 0.55,
                                         QColor(110, 150, 64), QColor(58, 98, 38));
    scene.scenery = [](QPainter &p) {
        // Rows of a field running to the horizon, each a little taller than the last: one
        // factor over its levels.
        for (int i = 0; i < 9; ++i) {
            // The near ends run from x = 20 to x = 404 in steps of 48, while all rows start at the
            // vanishing point (214, 143).
            const double x = 20 + i * 48;
            QPainterPath row;
            row.moveTo(214, 143);
            row.lineTo(x, 258);
            p.setPen(QPen(QColor(210, 220, 120, 160), 2 + i * 0.4));
            p.drawPath(row);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 110, 40));
            const double h = 10 + i * 5;
            // The plant stands a quarter of the way up its row; 115 is the row's height, 258 -
            // 143. Subtracting h / 2 puts the ellipse's foot on the row at y = 229.25, whatever
            // its height.
            p.drawEllipse(QPointF(x + (214 - x) * 0.25, 258 - 115 * 0.25 - h / 2), 5, h / 2);
        }
    };
    return scene;
}

} // namespace

QImage splashPicture()
{
    toolcommon::SplashScene scene = fieldOfLevels();
    scene.captions = {{QRect(0, 22, 429, 40), QFont(QStringLiteral("Sans Serif"), 22, QFont::Bold),
                       QStringLiteral("Castiv")},
                      {QRect(0, 64, 429, 26), QFont(QStringLiteral("Sans Serif"), 12),
                       QStringLiteral("KAVEL Sensitivity Analysis")}};
    return toolcommon::paintSplashPicture(scene);
}

QImage startPagePicture()
{
    toolcommon::SplashScene scene = fieldOfLevels();
    // The field painter is copied out before scenery is replaced, so the new one calls the old one
    // and not itself.
    const auto field = scene.scenery;
    scene.scenery = [field](QPainter &p) {
        field(p);
        // In the sky, the yields of five levels of a factor and the curve through them.
        const QPointF points[] = {{110, 112}, {162, 84}, {214, 66}, {266, 58}, {318, 62}};
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawLine(QPointF(90, 126), QPointF(340, 126));
        p.drawLine(QPointF(90, 126), QPointF(90, 40));
        QPainterPath curve(points[0]);
        for (int i = 1; i < 5; ++i) {
            const QPointF a = points[i - 1], b = points[i];
            // Both control points lie at the middle x, each at the height of its own end, so the
            // curve is level at every point and joins without a kink. From (110, 112) to (162, 84)
            // they are (136, 112) and (136, 84).
            curve.cubicTo(QPointF((a.x() + b.x()) / 2, a.y()), QPointF((a.x() + b.x()) / 2, b.y()),
                          b);
        }
        p.setPen(QPen(QColor(255, 236, 150), 2.5));
        // The field leaves a green brush set, which would fill the area under the curve.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(QPen(QColor(60, 40, 20), 1.5));
        p.setBrush(QColor(250, 200, 60));
        for (const QPointF &pt : points)
            p.drawEllipse(pt, 5, 5);
    };
    return toolcommon::paintSplashPicture(scene);
}

} // namespace castiv::ui
