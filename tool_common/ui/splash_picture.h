#pragma once
// The suite's splash pictures: a sky fading into a field, what stands in the field, and white
// captions over it. Every program's picture (the splash windows, the About box's field) is
// painted by paintSplashPicture from its own scene.
#include <QFont>
#include <QGradient>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace toolcommon
{

// The size of the suite's splash pictures.
inline constexpr QSize SplashPictureSize(429, 258);

struct SplashCaption {
    QRect rect; // the text is centred in it
    QFont font;
    QString text;
};

struct SplashScene {
    QSize size;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    bool antialiased = true;
    // The background, top to bottom over the whole height (the horizon is a pair of close stops).
    QGradientStops sky;
    // What stands under the sky, drawn over it and under the captions.
    std::function<void(QPainter &)> scenery;
    QList<SplashCaption> captions; // in white
};

QImage paintSplashPicture(const SplashScene &scene);
// A sky from skyTop down to skyLow at the horizon (0..1 of the height), then a field from
// fieldTop there to fieldBottom.
QGradientStops skyOverField(const QColor &skyTop, const QColor &skyLow, double horizon,
                            const QColor &fieldTop, const QColor &fieldBottom);

// The shell's own splash picture.
QImage shellSplashPicture();

// The field the About box shows: rows running to the horizon and the sun, under a day sky or,
// with dawn, a morning one.
QImage fieldPicture(const QSize &size, bool dawn);

} // namespace toolcommon
