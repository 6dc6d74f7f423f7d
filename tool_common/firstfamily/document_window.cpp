/*
 * Builds a frameless widget with a drawn picture beside the program's name and the suite version,
 * and places it within an area the caller gives. The constructor settles the contents and the
 * size, which centreIn then uses to work out the position. The name label is also the only place
 * the program's name is kept.
 */
#include "tool_common/firstfamily/document_window.h"

#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/wait_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace firstfamily
{

QString DocumentWindow::versionText()
{
    return QStringLiteral("KAVEL v ") + toolcommon::suiteVersion();
}

namespace
{

// A field of rows under a sun, drawn rather than shipped.
QPixmap fieldPicture(int side)
{
    QPixmap pm(side, side);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QRectF(side * 0.6, side * 0.08, side * 0.28, side * 0.28));
    p.setBrush(QColor(120, 85, 40));
    p.drawRect(QRectF(0, side * 0.55, side, side * 0.45));
    p.setPen(QPen(QColor(40, 140, 50), side / 40.0));
    for (int i = 0; i < 7; ++i) {
        // Positions are fractions of the side, so the picture scales as a whole. The seven rows
        // run from 0.08 to 0.92: with a side of 180, from 14.4 to 165.6.
        const double x = side * (0.08 + i * 0.14);
        p.drawLine(QPointF(x, side * 0.95), QPointF(x, side * 0.45));
        p.drawLine(QPointF(x, side * 0.6), QPointF(x - side * 0.05, side * 0.5));
        p.drawLine(QPointF(x, side * 0.55), QPointF(x + side * 0.05, side * 0.45));
    }
    return pm;
}

} // namespace

DocumentWindow::DocumentWindow(const QString &programName, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint), m_name(new QLabel(programName, this))
{
    setObjectName(QStringLiteral("backgroundWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("backgroundPicture"));
    picture->setPixmap(fieldPicture(180));
    m_name->setObjectName(QStringLiteral("programName"));
    QFont big(QStringLiteral("Microsoft Sans Serif"));
    big.setPointSizeF(72);
    m_name->setFont(big);
    auto *version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("suiteVersion"));
    QFont small(QStringLiteral("Microsoft Sans Serif"));
    small.setPointSizeF(15.75);
    version->setFont(small);
    auto *texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(m_name);
    texts->addWidget(version, 0, Qt::AlignRight);
    texts->addStretch();
    auto *row = new QHBoxLayout(this);
    row->addWidget(picture);
    row->addLayout(texts);
    // A child widget does not fill its own background by default, so the darker Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
    // Takes the layout's size once both fonts are set, so that centreIn has a real size to work
    // with before the window is first shown.
    adjustSize();
}

void DocumentWindow::centreIn(const QSize &area)
{
    // Never past the area's top or left edge, where it could not be seen.
    const QPoint at = placeAboveCentre(area, size(), 1000, logicalDpiY());
    move(std::max(0, at.x()), std::max(0, at.y()));
}

QString DocumentWindow::programName() const
{
    return m_name->text();
}

} // namespace firstfamily
