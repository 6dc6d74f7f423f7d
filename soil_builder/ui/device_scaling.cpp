/*
 * Scales a window's geometry and the fonts of its descendants by the horizontal and vertical
 * factors. The window is sized first and, when top-level, passed to fitToScreen; two passes over
 * the descendants follow. The first chooses a face by point size, and the second overrides it for
 * entry controls and grids, so their order matters.
 */
#include "soil_builder/ui/device_scaling.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace druma::ui
{

namespace
{

const QString kSmallFace = QStringLiteral("Microsoft Sans Serif");
const QString kLargeFace = QStringLiteral("MS Sans Serif");
const QString kFixedFace = QStringLiteral("Courier New");

void setFont(QWidget *w, const QString &face, double points)
{
    QFont f = w->font();
    f.setFamilies({face, QStringLiteral("Sans Serif")});
    if (face == kFixedFace) {
        f.setFamilies({face, QStringLiteral("Monospace")});
        f.setStyleHint(QFont::Monospace);
    }
    // A font sized in pixels reports -1 points, so it keeps its own size and only the face
    // changes.
    if (points > 0)
        f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace

// With sx 1.25, 8 points become 10; with 1.5 they would be 12 and are held at 11.
double scaledFontPoints(double points, double sx)
{
    const double scaled = points * sx;
    return scaled > 11 ? 11 : scaled;
}

void setDeviceIndependent(QWidget *window, const firstfamily::ScaleFactors &f, bool sizeOnly)
{
    if (!window || f.isIdentity())
        return;
    if (!window->isMaximized()) {
        // The casts drop fractions: a width of 630 at factor 1.25 gives 787.
        const QSize size(int(window->width() * f.x), int(window->height() * f.y));
        if (sizeOnly)
            window->resize(size);
        else
            window->setGeometry(int(window->x() * f.x), int(window->y() * f.y), size.width(),
                                size.height());
        if (window->isWindow())
            fitToScreen(window);
    }
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    // Captions scale with the horizontal factor; every control then takes its face by size.
    for (QWidget *w : controls) {
        const bool captioned = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                               qobject_cast<QGroupBox *>(w);
        const double points =
            captioned ? scaledFontPoints(w->font().pointSizeF(), f.x) : w->font().pointSizeF();
        setFont(w, points > 7 ? kLargeFace : kSmallFace, points);
    }
    // Entry controls and grids: fixed pitch, 11 points.
    for (QWidget *w : controls) {
        // A header view is itself an item view, so it is left out here and takes the small face
        // through its table below.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
            (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w)))
            setFont(w, kFixedFace, 11);
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            setFont(grid->horizontalHeader(), kSmallFace, 11);
            setFont(grid->verticalHeader(), kSmallFace, 11);
        }
    }
}

void fitToScreen(QWidget *window)
{
    if (!window || window->isMaximized())
        return;
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Room for the window system's frame and title, which the widget's size leaves out.
    const QSize frame = window->frameGeometry().size() - window->size();
    // An available area of 1024 x 728 with a 16 x 39 frame leaves 1008 x 689 for the widget
    // itself.
    const QSize room(area.width() - std::max(0, frame.width()),
                     area.height() - std::max(0, frame.height()));
    if (room.isValid() && (window->width() > room.width() || window->height() > room.height()))
        window->resize(window->size().boundedTo(room));
    QPoint at = window->pos();
    // std::clamp needs its upper bound at or above the lower one; the inner max ensures that when
    // the window is wider than the area, and the left edge then wins.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - window->width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - window->height())));
    if (at != window->pos())
        window->move(at);
}

} // namespace druma::ui
