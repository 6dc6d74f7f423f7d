#include "quick_experiment/ui/scaler.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

namespace halvo::ui
{

namespace
{

void setSize(QWidget *w, double points, const QString &face)
{
    QFont font = w->font();
    font.setFamily(face);
    font.setPointSizeF(points);
    w->setFont(font);
}

bool takesCappedFont(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QListView *>(w) ||
           qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QGroupBox *>(w) || qobject_cast<const QComboBox *>(w);
}

} // namespace

firstfamily::ScaleFactors screenFactors(const QWidget *widget)
{
    return firstfamily::mainWindowFactors(firstfamily::screenSizeTwips(widget));
}

void scaleWindow(QWidget *window, const firstfamily::ScaleFactors &f)
{
    if (!window || f.isIdentity())
        return;
    if (!window->isMaximized()) {
        const double dpiX = window->logicalDpiX();
        const double dpiY = window->logicalDpiY();
        const QRect g = window->geometry();
        const QRectF twips(firstfamily::pixelsToTwips(g.x(), dpiX),
                           firstfamily::pixelsToTwips(g.y(), dpiY),
                           firstfamily::pixelsToTwips(g.width(), dpiX),
                           firstfamily::pixelsToTwips(g.height(), dpiY));
        const QRectF s = firstfamily::scaledWindowRect(twips, f, true);
        QSize size(qRound(firstfamily::twipsToPixels(s.width(), dpiX)),
                   qRound(firstfamily::twipsToPixels(s.height(), dpiY)));
        // The rule's extra width can carry a wide window past the screen's edge.
        if (const QScreen *screen = window->screen())
            size = size.boundedTo(screen->availableGeometry().size());
        window->resize(size);
    }
    // Both faces of the design are the system's font here.
    const QString face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    // Design sizes first: a container's new font would otherwise reach its children.
    QHash<QWidget *, double> design;
    for (QWidget *w : controls)
        design.insert(w, w->font().pointSizeF());
    for (QWidget *w : controls) {
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            const double header = design.value(grid->horizontalHeader(), design.value(w)) * f.y;
            const bool capped = header > kGridFontCapPoints;
            setSize(grid, capped ? kGridFontCapPoints : design.value(w) * f.y, face);
            for (QHeaderView *h : {grid->horizontalHeader(), grid->verticalHeader()})
                setSize(h, capped ? kGridFontCapPoints : design.value(h, design.value(w)) * f.y,
                        face);
        } else if (takesCappedFont(w)) {
            // A fixed-pitch text (a file shown by its columns) keeps its face.
            setSize(w, firstfamily::scaledFontSize(design.value(w), f.y),
                    w->font().fixedPitch() ? w->font().family() : face);
        }
    }
}

QFont fixedPitchFont(double points)
{
    // A family that is not installed ("Courier New" here) would fall back to a proportional
    // face; the system's fixed font always exists.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    return f;
}

} // namespace halvo::ui
