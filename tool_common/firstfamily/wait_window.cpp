/*
 * Builds the wait window and passes progress, text and cancelling between it and the long work.
 * The constructor depends on its order: tag the label, set the design size and place, load the
 * texts, scale, then put the design height back. Afterwards the Feedback calls change only the bar
 * or the label. Closing the window merely sets a flag, and the work ends only when it polls that
 * flag.
 */
#include "tool_common/firstfamily/wait_window.h"

#include "tool_common/firstfamily/string_table.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace firstfamily
{

// A 310 x 128 window on a 1920 x 1080 screen with 1000 twips at 96 dpi goes to x = 805 and y = 476
// - 67 = 409.
QPoint placeAboveCentre(const QSize &screen, const QSize &window, double aboveTwips, double dpiY)
{
    return {(screen.width() - window.width()) / 2,
            (screen.height() - window.height()) / 2 - qRound(twipsToPixels(aboveTwips, dpiY))};
}

namespace
{

// An hourglass of our own, drawn rather than shipped.
QPixmap hourglass(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 20), 2));
    p.setBrush(QColor(230, 200, 120));
    // For side 48 the margin is 8, and the waist runs from x = 22 to 26 at half height.
    const int m = side / 6;
    QPolygon glass;
    glass << QPoint(m, m) << QPoint(side - m, m) << QPoint(side / 2 + 2, side / 2)
          << QPoint(side - m, side - m) << QPoint(m, side - m) << QPoint(side / 2 - 2, side / 2);
    p.drawPolygon(glass);
    return pm;
}

} // namespace

WaitWindow::WaitWindow(const WaitWindowDesign &design, const StringTable *strings,
                       const ScaleFactors &factors, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(design.text, this)), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("pleaseWaitWindow"));
    m_label->setObjectName(QStringLiteral("waitText"));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    // The tag has to be set before LoadFormStrings runs below; with 0 the design text stays.
    if (design.textNumber > 0)
        m_label->setProperty(kTagProperty, design.textNumber);
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    m_label->setPalette(pal);
    m_label->setWordWrap(true);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("waitPicture"));
    picture->setPixmap(hourglass(48));
    auto *left = new QVBoxLayout;
    left->addWidget(m_label);
    left->addWidget(m_bar);
    auto *row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addWidget(picture);

    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const QSize designSize(qRound(twipsToPixels(design.widthTwips, dpiX)),
                           qRound(twipsToPixels(design.heightTwips, dpiY)));
    resize(designSize);
    // Without a primary screen the window is simply not moved.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(placeAboveCentre(screen->size(), designSize, 1000, dpiY));
    if (strings)
        LoadFormStrings(this, *strings);
    // This scales the height too: at 1.25, 128 pixels would become 160, so the design height is
    // restored right after.
    ScaleForm(this, factors, true);
    // Only the width follows the screen.
    resize(width(), designSize.height());
}

int WaitWindow::value() const
{
    return m_bar->value();
}

QString WaitWindow::text() const
{
    return m_label->text();
}

void WaitWindow::progress(int percent)
{
    // Values outside 0 to 100 are clamped, because QProgressBar ignores a value outside its range.
    m_bar->setValue(qBound(0, percent, 100));
}

void WaitWindow::message(const QString &text)
{
    m_label->setText(text);
}

void WaitWindow::closeEvent(QCloseEvent *event)
{
    cancel();
    QWidget::closeEvent(event);
}

} // namespace firstfamily
