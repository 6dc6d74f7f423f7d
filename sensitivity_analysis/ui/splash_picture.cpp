#include "sensitivity_analysis/ui/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace castiv::ui
{

QImage splashPicture()
{
    QImage image(429, 258, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 258);
    sky.setColorAt(0.0, QColor(44, 62, 120));
    sky.setColorAt(0.55, QColor(150, 178, 214));
    sky.setColorAt(0.56, QColor(110, 150, 64));
    sky.setColorAt(1.0, QColor(58, 98, 38));
    p.fillRect(image.rect(), sky);
    // Rows of a field running to the horizon, each a little taller than the last: one factor
    // over its levels.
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
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Sans Serif"), 22, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 22, 429, 40), Qt::AlignCenter, QStringLiteral("Castiv"));
    QFont sub(QStringLiteral("Sans Serif"), 12);
    p.setFont(sub);
    p.drawText(QRect(0, 64, 429, 26), Qt::AlignCenter,
               QStringLiteral("KAVEL Sensitivity Analysis"));
    return image;
}

} // namespace castiv::ui
