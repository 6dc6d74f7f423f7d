#include "sensitivity_analysis/ui/splash_picture.h"

#include "tool_common/ui/splash_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace castiv::ui
{

QImage splashPicture()
{
    toolcommon::SplashScene scene;
    scene.size = toolcommon::SplashPictureSize;
    scene.sky = toolcommon::skyOverField(QColor(44, 62, 120), QColor(150, 178, 214), 0.55,
                                         QColor(110, 150, 64), QColor(58, 98, 38));
    scene.scenery = [](QPainter &p) {
        // Rows of a field running to the horizon, each a little taller than the last: one
        // factor over its levels.
        for (int i = 0; i < 9; ++i) {
            const double x = 20 + i * 48;
            QPainterPath row;
            row.moveTo(214, 143);
            row.lineTo(x, 258);
            p.setPen(QPen(QColor(210, 220, 120, 160), 2 + i * 0.4));
            p.drawPath(row);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 110, 40));
            const double h = 10 + i * 5;
            p.drawEllipse(QPointF(x + (214 - x) * 0.25, 258 - 115 * 0.25 - h / 2), 5, h / 2);
        }
    };
    scene.captions = {{QRect(0, 22, 429, 40), QFont(QStringLiteral("Sans Serif"), 22, QFont::Bold),
                       QStringLiteral("Castiv")},
                      {QRect(0, 64, 429, 26), QFont(QStringLiteral("Sans Serif"), 12),
                       QStringLiteral("KAVEL Sensitivity Analysis")}};
    return toolcommon::paintSplashPicture(scene);
}

} // namespace castiv::ui
