/*
 * Builds one dialog that acts as start-up splash or About window, depending on m_state.AboutMode
 * at the moment it is shown or activated. Those window events queue activated(), which either
 * starts a polling timer that closes the window and emits waitEnded(), or shows OK and reads
 * WebSite.txt into m_links. Mouse releases on the logos reach openLogo() through the event filter.
 * It picks its address from m_links by line position, so the links have to be read before a click
 * can open anything.
 */
#include "graph_tool/ui/splash_window.h"

#include "graph_tool/core/program_state.h"
#include "graph_tool/ui/graph_windows.h"
#include "platform/text_io.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/support_windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace penvik
{

namespace
{

// Pictures of our own, drawn rather than shipped: a rising curve over a grid for the program,
// a coloured badge with initials for each maker.
QPixmap programLogo(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int i = 1; i < 6; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: for a width of 140 the
        // fifth line lands at 700 / 6 = 116, not at 5 * 23 = 115.
        p.drawLine(i * w / 6, 0, i * w / 6, h);
        p.drawLine(0, i * h / 6, w, i * h / 6);
    }
    p.setPen(QPen(QColor(30, 120, 40), 3));
    QPainterPath path(QPointF(0, h * 0.9));
    path.cubicTo(QPointF(w * 0.4, h * 0.9), QPointF(w * 0.5, h * 0.1), QPointF(w, h * 0.15));
    p.drawPath(path);
    p.setBrush(QColor(200, 60, 40));
    p.setPen(Qt::NoPen);
    // The height falls as x grows, so the dots climb to the right: at 140 by 124 they sit at (28,
    // 93), (63, 62) and (98, 31).
    for (double x : {0.2, 0.45, 0.7})
        p.drawEllipse(QPointF(w * x, h * (0.95 - x)), 4, 4);
    return pm;
}

QPixmap makerLogo(int w, int h, const QColor &colour, const QString &initials)
{
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 8, 8);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(h / 2);
    p.setFont(f);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, initials);
    return pm;
}

QLabel *textLabel(const QString &text, int number, double points, bool bold, bool italic = false)
{
    auto *l = new QLabel(text);
    tag(l, number);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    l->setFont(f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

SplashWindow::SplashWindow(ProgramState &state, QWidget *parent, std::function<qint64()> clock,
                           std::function<bool(const QUrl &)> opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_clock(std::move(clock)), m_opener(std::move(opener)),
      m_ok(new QPushButton(QStringLiteral("&OK")))
{
    setObjectName(QStringLiteral("splashWindow"));
    if (!m_clock) {
        // The lambda shares ownership of the timer, so the timer lives as long as any copy of
        // m_clock. Time counts from construction, which is enough because only differences are
        // used.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    auto *picture = new QLabel;
    picture->setPixmap(programLogo(140, 124));
    auto *product = new QLabel(QStringLiteral("Penvik"));
    product->setObjectName(QStringLiteral("productName"));
    QFont pf = product->font();
    pf.setPointSize(24);
    pf.setBold(true);
    product->setFont(pf);
    tag(product, 1048);
    auto *version = new QLabel;
    version->setObjectName(QStringLiteral("versionText"));
    tag(version, 1045);
    QFont vf = version->font();
    vf.setPointSize(12);
    vf.setBold(true);
    version->setFont(vf);
    auto *purpose = textLabel(
        QStringLiteral("Graphically displays simulated and experimental data."), 1042, 13.5, true);
    auto *developed = textLabel(QStringLiteral("Developed by:"), 1156, 9.75, true, true);
    const struct {
        int number;
        QColor colour;
        const char *initials;
    } makers[] = {{1043, QColor(30, 90, 160), "CM"},
                  {1047, QColor(160, 90, 30), "SW"},
                  {1049, QColor(40, 130, 60), "IC"}};
    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(product, 0, 1, Qt::AlignCenter);
    grid->addWidget(version, 0, 2, Qt::AlignRight);
    grid->addWidget(purpose, 1, 1, 1, 2);
    grid->addWidget(developed, 2, 0);
    // Entry i of makers fills row 2 + i, the caption in column 1 and the logo in column 2.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(textLabel(QString(), makers[i].number, 9.75, true), 2 + i, 1);
        auto *logo = new QLabel;
        logo->setObjectName(QStringLiteral("makerLogo%1").arg(i + 1));
        logo->setPixmap(makerLogo(170, 57, makers[i].colour, QLatin1String(makers[i].initials)));
        logo->setFrameStyle(QFrame::Box);
        logo->installEventFilter(this);
        // The position in this list is the logo's identity: eventFilter() turns index i into logo
        // number i + 1, so the order must match the entries table in openLogo().
        m_logos << logo;
        grid->addWidget(logo, 2 + i, 2);
    }
    m_ok->setObjectName(QStringLiteral("okButton"));
    tag(m_ok, 1058);
    // Stays hidden during the splash; activated() reveals it in About mode.
    m_ok->setVisible(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
    grid->addWidget(m_ok, 5, 2, Qt::AlignRight);

    // Adding the widgets to the grid has made them children of this window by now. The version and
    // product texts are set after this call, so they stand whatever it loads.
    firstfamily::LoadFormStrings(this, strings());
    version->setText(QStringLiteral("Version ") + toolcommon::suiteVersion());
    product->setText(QStringLiteral("Penvik"));
    setWindowTitle(QStringLiteral("Penvik"));
    setFixedSize(toPixels(11190, this), toPixels(6600, this, true));
}

bool SplashWindow::event(QEvent *e)
{
    // Queued, so activated() runs from the event loop after this event has been handled. One
    // showing can bring both events, so activated() must tolerate repeated calls.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &SplashWindow::activated, Qt::QueuedConnection);
    return QDialog::event(e);
}

void SplashWindow::activated()
{
    // The window may have been hidden between the queuing and this call.
    if (!isVisible())
        return;
    if (!m_state.AboutMode) {
        // A second activation during the wait must not start another timer, or waitEnded() would
        // be emitted twice.
        if (m_waiting)
            return;
        m_waiting = true;
        // Closes after two seconds of elapsed time; the window keeps painting meanwhile.
        const qint64 start = m_clock();
        auto *tick = new QTimer(this);
        tick->setInterval(20);
        // Polled every 20 ms: with start at 100, a reading of 2099 keeps waiting and 2100 closes.
        // A window hidden early ends the wait at the next tick and still emits waitEnded().
        connect(tick, &QTimer::timeout, this, [this, tick, start] {
            if (isVisible() && m_clock() - start < 2000)
                return;
            tick->stop();
            // Deleted later because the timer is still emitting the signal that runs this lambda.
            tick->deleteLater();
            // Cleared before the close and the signal, so a slot on waitEnded() finds isWaiting()
            // false and the window already closed.
            m_waiting = false;
            close();
            emit waitEnded();
        });
        tick->start();
        return;
    }
    m_ok->setVisible(true);
    readLinks();
}

void SplashWindow::readLinks()
{
    // Each activation in About mode reads the file afresh; without the clear, the old lines would
    // stay in front and shift the positions openLogo() counts on.
    m_links.clear();
    const QString path = QDir(m_state.ProgramFolder).filePath(QStringLiteral("WebSite.txt"));
    const bool linked = QFileInfo(path).isFile();
    // The hand cursor tells that the file exists, not that a logo's own line holds a web address;
    // openLogo() decides that.
    for (QLabel *logo : m_logos)
        logo->setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!linked)
        return;
    std::vector<std::string> lines;
    const platform::Status st = platform::readTextLines(path, lines);
    // Blank lines are kept too, since a logo finds its address by line number. Whatever was read
    // before a failure is also kept, and the message follows.
    for (const std::string &l : lines)
        m_links << QString::fromLatin1(l);
    if (!st.ok)
        firstfamily::showMessage(this, st.message + QDir::toNativeSeparators(path));
}

bool SplashWindow::openLogo(int logo)
{
    // The middle logo opens line 4; the bottom one line 2.
    static const int entries[] = {0, 1, 4, 2};
    if (logo < 1 || logo > 3 || !m_state.AboutMode)
        return false;
    // Entries count lines from 1 while m_links counts from 0: logo 2 gives entry 4, needs at least
    // four lines and reads m_links[3].
    const int entry = entries[logo];
    if (m_links.size() < entry)
        return false;
    const QString address = m_links[entry - 1];
    if (!address.startsWith(QLatin1String("http://")) &&
        !address.startsWith(QLatin1String("https://")))
        return false;
    m_state.WebPageAddress = address;
    if (m_webPage) {
        m_webPage->raise();
        return true;
    }
    // Owned by this window, so a page still open when the program ends goes with it.
    auto *page = new firstfamily::WebPagesWindow(
        address, &strings(), {m_state.ScaleX, m_state.ScaleY}, m_opener,
        [this] {
            show();
            raise();
        },
        this);
    m_webPage = page;
    page->show();
    return true;
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // The cast pointer is compared but never dereferenced, so a watched object that is no logo
        // simply gives -1.
        const qsizetype i = m_logos.indexOf(static_cast<QLabel *>(watched));
        if (i >= 0) {
            openLogo(static_cast<int>(i) + 1);
            // The release counts as handled even when openLogo() opened nothing, and whichever
            // mouse button was used.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void SplashWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    // QDialog would close on Escape; swallowing the key keeps the splash up for its two seconds.
    // In About mode Escape passes on and closes the window.
    if (e->key() == Qt::Key_Escape && !m_state.AboutMode)
        return;
    QDialog::keyPressEvent(e);
}

} // namespace penvik
