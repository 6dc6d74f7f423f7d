// Draws the experiment builder's crop and section pictures that the demo ships in Tools/Ostrel:
// "<crop code>2.jpg" for the demo's crops, "Green.jpg" for any other crop, and the initial
// conditions' small and large pictures "InCond1.jpg" and "InCond2.jpg".
// Usage: ostrel_make_pictures <folder>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace
{

// The pixels of a new QImage are not initialised, so the fill must come before any drawing.
QImage canvas(int width, int height, const QColor &sky)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(sky);
    return image;
}

// A field of soil under the sky, `groundTop` pixels from the top.
void ground(QPainter &p, int width, int height, int groundTop)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8b, 0x5e, 0x3c));
    p.drawRect(0, groundTop, width, height - groundTop);
    p.setPen(QPen(QColor(0x6b, 0x45, 0x2a), 2));
    // The furrows climb at 45 degrees, moving right as far as they rise. They start a picture's
    // height left of the edge, so the left corner is covered too.
    for (int x = -height; x < width; x += 14)
        p.drawLine(x, height, x + (height - groundTop), groundTop);
}

// Draws two curves that meet at the tip. The y axis points down, so the first bows up by `bend`
// and the second by only 0.4 of it, and the gap between them is the leaf: 5 and 2 pixels for a
// bend of 5. The caller sets the pen and brush.
void leaf(QPainter &p, QPointF from, QPointF to, double bend)
{
    QPainterPath path(from);
    const QPointF mid = (from + to) / 2 + QPointF(0, -bend);
    path.quadTo(mid, to);
    path.quadTo(mid + QPointF(0, bend * 0.6), from);
    p.drawPath(path);
}

QImage maize(int w, int h)
{
    QImage image = canvas(w, h, QColor(0xcf, 0xe8, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, w, h, h * 3 / 4);
    for (int plant = 0; plant < 3; ++plant) {
        // Puts the stalks at 22, 50 and 78 percent of the width.
        const double x = w * (0.22 + 0.28 * plant);
        const double base = h * 0.8, top = h * 0.12;
        p.setPen(QPen(QColor(0x3f, 0x7d, 0x20), 3));
        p.drawLine(QPointF(x, base), QPointF(x, top));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4f, 0x9a, 0x2a));
        for (int i = 0; i < 4; ++i) {
            // The leaves leave the stalk at 20, 38, 56 and 74 percent of its height, on alternate
            // sides.
            const double y = base - (base - top) * (0.2 + 0.18 * i);
            const double side = i % 2 ? -1 : 1;
            leaf(p, QPointF(x, y), QPointF(x + side * w * 0.16, y - h * 0.05), h * 0.05);
        }
        // The cob and the tassel.
        p.setBrush(QColor(0xf2, 0xc2, 0x2e));
        p.drawEllipse(QPointF(x + 5, base - (base - top) * 0.5), 3.5, 9);
        p.setPen(QPen(QColor(0xc8, 0xa0, 0x40), 1.5));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(x, top), QPointF(x + i * 4, top - 8));
    }
    return image;
}

QImage sunflower(int w, int h)
{
    QImage image = canvas(w, h, QColor(0xcf, 0xe8, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, w, h, h * 3 / 4);
    for (int plant = 0; plant < 2; ++plant) {
        const double x = w * (0.3 + 0.4 * plant), base = h * 0.82, top = h * 0.28;
        p.setPen(QPen(QColor(0x3f, 0x7d, 0x20), 3));
        p.drawLine(QPointF(x, base), QPointF(x, top));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4f, 0x9a, 0x2a));
        // These offsets are in pixels, not shares of the picture, so they suit only sizes near
        // 137x113.
        leaf(p, QPointF(x, base - 25), QPointF(x - 22, base - 35), 8);
        leaf(p, QPointF(x, base - 40), QPointF(x + 22, base - 50), 8);
        p.setBrush(QColor(0xf5, 0xc5, 0x18));
        for (int petal = 0; petal < 12; ++petal) {
            // Each petal is drawn straight up from the flower's centre after a turn of the axes.
            // Without the save and restore the shifts and turns would add up from petal to petal.
            p.save();
            p.translate(x, top);
            p.rotate(petal * 30);
            p.drawEllipse(QPointF(0, -13), 4, 8);
            p.restore();
        }
        // Drawn last, because the petals start 5 pixels from the centre and the disc of radius 9
        // has to cover their inner ends.
        p.setBrush(QColor(0x5a, 0x3a, 0x1a));
        p.drawEllipse(QPointF(x, top), 9, 9);
    }
    return image;
}

// Any crop: green rows of young plants.
QImage green(int w, int h)
{
    QImage image = canvas(w, h, QColor(0xcf, 0xe8, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ground(p, w, h, h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4f, 0x9a, 0x2a));
    for (int row = 0; row < 4; ++row) {
        // For a height of 113 the rows stand at 64.5, 75.6, 86.8 and 97.9. Each starts 5 pixels
        // further right and has leaves one pixel taller, as nearer rows look.
        const double y = h / 2.0 + 8 + row * (h / 2.0 - 12) / 4;
        for (double x = 8 + row * 5; x < w; x += 18) {
            leaf(p, QPointF(x, y), QPointF(x - 7, y - 8 - row), 3);
            leaf(p, QPointF(x, y), QPointF(x + 7, y - 8 - row), 3);
        }
    }
    return image;
}

// The soil profile at the start of a run: layers, their water and the residue on top.
QImage initialConditions(int w, int h)
{
    QImage image = canvas(w, h, QColor(0xcf, 0xe8, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor layers[] = {QColor(0x6b, 0x45, 0x2a), QColor(0x8b, 0x5e, 0x3c),
                             QColor(0xa8, 0x7a, 0x4f), QColor(0xc4, 0x9a, 0x6c)};
    const double top = h * 0.22;
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(layers[i]);
        // The extra pixel closes the seam that rounding could leave between two layers; the next
        // layer paints over it.
        p.drawRect(QRectF(0, top + i * (h - top) / 4, w, (h - top) / 4 + 1));
    }
    // Residue lying on the surface.
    p.setPen(QPen(QColor(0xd9, 0xb8, 0x5c), 2.5, Qt::SolidLine, Qt::RoundCap));
    // A straw is 9 pixels long, so the last one starts more than 10 pixels before the right edge.
    for (double x = 6; x < w - 10; x += 13)
        p.drawLine(QPointF(x, top - 2), QPointF(x + 9, top - 6));
    // Water held in each layer, fewer drops deeper down.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x86, 0xd0));
    for (int i = 0; i < 4; ++i)
        for (int d = 0; d < 5 - i; ++d) {
            // Layers from the top hold 5, 4, 3 and 2 drops, each layer shifted 6 pixels so that
            // the drops do not line up.
            const double x = w * (0.12 + 0.19 * d) + i * 6;
            const double y = top + (i + 0.5) * (h - top) / 4;
            QPainterPath drop(QPointF(x, y - 6));
            drop.cubicTo(QPointF(x + 5, y), QPointF(x + 4, y + 5), QPointF(x, y + 5));
            drop.cubicTo(QPointF(x - 4, y + 5), QPointF(x - 5, y), QPointF(x, y - 6));
            p.drawPath(drop);
        }
    // A probe marking the depths of the layers.
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(w - 12, top - 10), QPointF(w - 12, h - 4));
    // Four layers have five boundaries, hence the inclusive limit.
    for (int i = 0; i <= 4; ++i)
        p.drawLine(QPointF(w - 16, top + i * (h - top) / 4),
                   QPointF(w - 8, top + i * (h - top) / 4));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object is built, which picks the platform then. With it
    // the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrel_make_pictures <folder>\n");
        // The exit code is 2 for wrong usage, 1 for a picture that cannot be written and 0 when
        // all are saved.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // All the pictures are drawn before the first is written. The large soil profile is drawn
    // anew, not scaled up, so its drops and lines keep their thickness.
    const struct {
        const char *name;
        QImage image;
    } pictures[] = {{"MZ2.jpg", maize(137, 113)},
                    {"SU2.jpg", sunflower(137, 113)},
                    {"Green.jpg", green(137, 113)},
                    {"InCond1.jpg", initialConditions(137, 113)},
                    {"InCond2.jpg", initialConditions(193, 137)}};
    // Stops at the first failure and leaves the files already written. The folder is not created,
    // so a missing one ends here.
    for (const auto &picture : pictures)
        if (!picture.image.save(folder.filePath(QString::fromLatin1(picture.name)), "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", picture.name);
            return 1;
        }
    return 0;
}
