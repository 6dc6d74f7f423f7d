#include "graph_tool/ui/graph_windows.h"

#include "graph_tool/core/program_state.h"
#include "tool_common/firstfamily/help_viewer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

// The resource lives in a static library: it must be registered before the first look-up.
static void initialisePenvikResources()
{
    Q_INIT_RESOURCE(penvik);
}

namespace penvik
{

const firstfamily::StringTable &strings()
{
    static const firstfamily::StringTable table = [] {
        initialisePenvikResources();
        return firstfamily::StringTable::fromFile(QStringLiteral(":/penvik/Penvik.tsv"));
    }();
    return table;
}

void tag(QObject *object, int number)
{
    object->setProperty(firstfamily::kTagProperty, number);
}

namespace
{

double dpi(const QWidget *widget, bool vertical)
{
    const QScreen *screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    return vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
}

void setFace(QWidget *w, const char *face, double points)
{
    QFont f = w->font();
    f.setFamilies({QString::fromLatin1(face), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    if (QLatin1String(face) == QLatin1String(firstfamily::kFixedFace))
        f.setFamilies({QString::fromLatin1(face), QStringLiteral("Liberation Mono"),
                       QStringLiteral("DejaVu Sans Mono")});
    if (points > 0)
        f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace

double toTwips(int pixels, const QWidget *widget, bool vertical)
{
    return pixels * TwipsPerInch / dpi(widget, vertical);
}

int toPixels(double twips, const QWidget *widget, bool vertical)
{
    return qRound(twips * dpi(widget, vertical) / TwipsPerInch);
}

void setScreenFactors(ProgramState &state, const QWidget *widget)
{
    const QSizeF screen = firstfamily::screenSizeTwips(widget);
    state.ScaleX = screen.width() == firstfamily::kDesignWidthTwips
                       ? 1.0
                       : screen.width() / firstfamily::kDesignWidthTwips;
    state.ScaleY = screen.height() == firstfamily::kDesignHeightTwips
                       ? 1.0
                       : screen.height() / firstfamily::kDesignHeightTwips;
}

void ScaleForm(QWidget *window, double sx, double sy, bool sizeOnly)
{
    if (sx == 1.0 && sy == 1.0)
        return;
    if (!window->isMaximized()) {
        if (sizeOnly)
            window->resize(qRound(window->width() * sx), qRound(window->height() * sy));
        else
            window->setGeometry(qRound(window->x() * sx), qRound(window->y() * sy),
                                qRound(window->width() * sx), qRound(window->height() * sy));
    }
    auto capped = [sx](const QWidget *w, double cap) {
        return std::min(cap, w->font().pointSizeF() * sx);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QPlainTextEdit *>(w)) {
            setFace(w, firstfamily::kFixedFace, 11);
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)) {
            setFace(w, firstfamily::kSansFace, 11);
        } else if (qobject_cast<QLabel *>(w)) {
            const bool title =
                name == QLatin1String("timeSeriesTitle") || name == QLatin1String("scatterTitle");
            setFace(w, firstfamily::kSansFace, capped(w, title ? 14 : 11));
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w)) {
            setFace(w, firstfamily::kSansFace, capped(w, 11));
        } else {
            setFace(w, firstfamily::kSansFace, -1);
        }
    }
}

namespace
{
firstfamily::WaitWindowDesign waitDesign(WaitKind kind)
{
    switch (kind) {
    case WaitKind::Graph:
        return {QStringLiteral("Creating the graph... Please wait..."), 1137, 4650, 2925};
    case WaitKind::Loading:
        return {QStringLiteral("Loading Penvik... Please wait..."), 1136, 4845, 3570};
    case WaitKind::Reloading:
        return {QStringLiteral("Reloading Data... Please wait..."), 1147, 4860, 3795};
    }
    return {};
}
} // namespace

QString waitText(WaitKind kind)
{
    const firstfamily::WaitWindowDesign design = waitDesign(kind);
    return strings().text(design.textNumber, design.text);
}

firstfamily::WaitWindow *makeWaitWindow(WaitKind kind, const ProgramState &state, QWidget *parent)
{
    return new firstfamily::WaitWindow(waitDesign(kind), &strings(), {state.ScaleX, state.ScaleY},
                                       parent);
}

QString helpFilePath(const ProgramState &state)
{
    return QDir(state.ProgramFolder).filePath(QStringLiteral("Manual_Penvik.html"));
}

void showHelp(QWidget *parent, const ProgramState &state)
{
    firstfamily::showHelpContents(parent, helpFilePath(state));
}

} // namespace penvik
