/*
 * Fits windows laid out for a design screen to the actual one, calculating in twips and converting
 * from and to pixels at the edges. The factor functions divide a screen size by the design size,
 * and the rectangle functions apply those factors to windows, pictures and controls. ScaleForm
 * works on a live window: first its geometry, then the fonts of its descendants. It moves no child
 * control.
 */
#include "tool_common/firstfamily/scale_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

namespace firstfamily
{

ScaleFactors mainWindowFactors(const QSizeF &screenTwips)
{
    return {screenTwips.width() / kDesignWidthTwips, screenTwips.height() / kDesignHeightTwips};
}

ScaleFactors childWindowFactors(const QSizeF &screenTwips)
{
    // The addition comes off the width here because scaledWindowRect puts it back when only the
    // size is scaled. A child window of full design width then comes out exactly as wide as the
    // screen.
    return {(screenTwips.width() - kWidthAdditionTwips) / kDesignWidthTwips,
            screenTwips.height() / kDesignHeightTwips};
}

double pixelsToTwips(double pixels, double dpi)
{
    // A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips.
    return pixels * 1440.0 / dpi;
}

double twipsToPixels(double twips, double dpi)
{
    return twips * dpi / 1440.0;
}

QSizeF screenSizeTwips(const QWidget *widget)
{
    QScreen *screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // Without a screen the design size stands in, which makes both factors of mainWindowFactors 1.
    if (!screen)
        return {kDesignWidthTwips, kDesignHeightTwips};
    const QSize px = screen->size();
    return {pixelsToTwips(px.width(), screen->logicalDotsPerInchX()),
            pixelsToTwips(px.height(), screen->logicalDotsPerInchY())};
}

QRectF scaledWindowRect(const QRectF &r, const ScaleFactors &f, bool sizeOnly, bool maximised)
{
    if (f.isIdentity() || maximised)
        return r;
    if (!sizeOnly)
        return {r.left() * f.x, r.top() * f.y, r.width() * f.x, r.height() * f.y};
    // The position stays, and the addition is made after scaling so that it is not scaled itself.
    return {r.left(), r.top(), r.width() * f.x + kWidthAdditionTwips, r.height() * f.y};
}

double scaledFontSize(double points, double sy)
{
    // Only the upper end is limited. Qt reports -1 points for a font set in pixels; that stays
    // negative here, and setFont then leaves the size alone.
    return std::min(kFontCapPoints, points * sy);
}

QRectF scaledPictureRect(const QRectF &r, const ScaleFactors &f)
{
    // Only the left edge follows the factors; the height takes a fixed factor whatever f.y is.
    return {r.left() * f.x, r.top(), r.width(), r.height() * kPictureHeightFactor};
}

QRectF movedControlRect(const QRectF &r, const ScaleFactors &f, bool scaleHeight)
{
    // With factors 1.5 and 2, a control at (100, 50) sized 200 by 20 moves to (150, 100) and
    // becomes 300 by 40, or 300 by 20 when the height is kept.
    return {r.left() * f.x, r.top() * f.y, r.width() * f.x,
            scaleHeight ? r.height() * f.y : r.height()};
}

namespace
{

QFont withFace(QFont font, const char *face)
{
    const bool fixed = QByteArray(face) == kFixedFace;
    // Qt tries the families in order, so the later names serve systems without the first face.
    font.setFamilies(
        fixed ? QStringList{QString::fromLatin1(face), QStringLiteral("Liberation Mono"),
                            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")}
              : QStringList{QString::fromLatin1(face), QStringLiteral("Liberation Sans"),
                            QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    return font;
}

void setFont(QWidget *w, const char *face, double points)
{
    QFont font = withFace(w->font(), face);
    if (points > 0)
        font.setPointSizeF(points);
    w->setFont(font);
}

bool isTextOrListBox(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QListView *>(w) || qobject_cast<QTextEdit *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w);
}

} // namespace

void ScaleForm(QWidget *window, const ScaleFactors &f, bool sizeOnly)
{
    // Factors of 1 leave the fonts untouched too, so the faces and sizes below are not applied.
    if (!window || f.isIdentity())
        return;
    // A maximised window keeps its geometry, but its fonts are still set.
    if (!window->isMaximized()) {
        const double dpiX = window->logicalDpiX();
        const double dpiY = window->logicalDpiY();
        const QRect g = window->geometry();
        const QRectF twips(pixelsToTwips(g.x(), dpiX), pixelsToTwips(g.y(), dpiY),
                           pixelsToTwips(g.width(), dpiX), pixelsToTwips(g.height(), dpiY));
        const QRectF s = scaledWindowRect(twips, f, sizeOnly);
        const QSize size(qRound(twipsToPixels(s.width(), dpiX)),
                         qRound(twipsToPixels(s.height(), dpiY)));
        if (!sizeOnly)
            window->move(qRound(twipsToPixels(s.left(), dpiX)),
                         qRound(twipsToPixels(s.top(), dpiY)));
        window->resize(size);
    }
    // Fonts by kind; a control's own font is its design font (fonts set explicitly on a
    // container are inherited, so each control is set on its own).
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    // Design sizes first: a container's new font would otherwise reach its children before
    // their own turn and be scaled a second time.
    QHash<QWidget *, double> designPoints;
    // These are the sizes at the time of the call, so a second call would scale label and button
    // fonts again from the already scaled ones.
    for (QWidget *w : controls)
        designPoints.insert(w, w->font().pointSizeF());
    for (QWidget *w : controls) {
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            setFont(grid, kFixedFace, kFontCapPoints);
            setFont(grid->horizontalHeader(), kSansFace, kFontCapPoints);
            setFont(grid->verticalHeader(), kSansFace, kFontCapPoints);
        } else if (qobject_cast<QHeaderView *>(w)) {
            continue; // set with its grid
        } else if (isTextOrListBox(w) || qobject_cast<QTreeView *>(w)) {
            setFont(w, kFixedFace, kFontCapPoints);
        } else if (qobject_cast<QTabBar *>(w)) {
            setFont(w, kSansFace, 8.0);
        } else if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                   qobject_cast<QGroupBox *>(w)) {
            setFont(w, kSansFace, scaledFontSize(designPoints.value(w), f.y));
        } else {
            // Other widgets change face only; -1 tells setFont to keep the size.
            setFont(w, kSansFace, -1);
        }
    }
}

} // namespace firstfamily
