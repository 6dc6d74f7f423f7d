#include "weather_manager/ui/splash_picture.h"

#include "tool_common/ui/splash_picture.h"

namespace skyrel
{

QImage splashPicture()
{
    toolcommon::SplashScene scene;
    scene.size = QSize(592, 439);
    scene.format = QImage::Format_RGB32;
    scene.antialiased = false;
    scene.sky = {{0, QColor(40, 90, 160)}, {1, QColor(170, 205, 235)}};
    QFont title;
    title.setPointSize(40);
    title.setBold(true);
    QFont subtitle = title;
    subtitle.setPointSize(14);
    subtitle.setBold(false);
    const QRect whole(QPoint(0, 0), scene.size);
    scene.captions = {{whole.adjusted(0, 0, 0, -80), title, QStringLiteral("Skyrel")},
                      {whole.adjusted(0, 80, 0, 0), subtitle, QStringLiteral("Weather manager")}};
    return toolcommon::paintSplashPicture(scene);
}

} // namespace skyrel
