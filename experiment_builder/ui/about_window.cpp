/*
 * Shows one frameless window either as the start-up splash, which closes itself after a second, or
 * as the about box with links to the makers' pages. The constructor builds the numbered labels and
 * the four logos and then loads their texts. In about mode, showing the window queues the reading
 * of WebSite.txt, whose lines become the links. The event filter turns a click on a logo into a
 * lookup of its line, which opens a page window or reports a bad address. OK stays hidden until
 * the file is found.
 */
#include "experiment_builder/ui/about_window.h"

#include "experiment_builder/ui/strings.h"

#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

// The string number is kept in the "tag" property, as it is for the OK button; `design` is the
// text the label starts with.
QLabel *label(int number, const QString &design, double points, bool italic, QWidget *parent)
{
    auto *l = new QLabel(design, parent);
    l->setProperty("tag", number);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(italic);
    l->setFont(f);
    return l;
}

// A maker's logo: its short name on white in the suite's green.
QPixmap makerLogo(const QString &name, QSize size)
{
    QPixmap p(size);
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.setPen(QColor(0, 128, 0));
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSizeF(16);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, name);
    return p;
}

} // namespace

// The opener holds a reference to `desktop`, which therefore has to outlive this window.
AboutWindow::AboutWindow(Mode mode, QString programFolder, toolcommon::Desktop &desktop,
                         QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_mode(mode),
      m_programFolder(std::move(programFolder)),
      m_opener([&desktop](const QUrl &url) { return desktop.openLink(url); })
{
    setObjectName(mode == Mode::About ? QStringLiteral("aboutWindow")
                                      : QStringLiteral("splashWindow"));
    // The window deletes itself when closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(
        QStringLiteral("#aboutWindow, #splashWindow { border: 2px solid rgb(0,128,128); }"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label(1047, QStringLiteral("Ostrel"), 24, false, this));
    auto *version = label(1085, QStringLiteral("Version:"), 12, false, this);
    layout->addWidget(version);
    layout->addWidget(label(2069,
                            QStringLiteral("Building Experiment Files for Field Trials and Crop "
                                           "Growth Simulation"),
                            14.25, false, this));
    auto *makers = new QGridLayout;
    auto *developed = label(3234, QStringLiteral("Developed by:"), 9.75, true, this);
    developed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makers->addWidget(developed, 0, 0);
    // Each pair is the string number of a maker's label and that of its logo's tooltip.
    const std::array<std::pair<int, int>, 4> rows{
        {{3232, 4273}, {2068, 4274}, {4242, 4275}, {3223, 4276}}};
    // The logos link to the lines of WebSite.txt in the order 1, 3, 4, 2.
    for (int i = 0; i < 4; ++i) {
        makers->addWidget(label(rows[size_t(i)].first, QString(), 9.75, false, this), i, 1);
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("logo%1").arg(i + 1));
        logo->setFixedSize(170, 57);
        logo->setFrameShape(QFrame::Box);
        logo->setStyleSheet(QStringLiteral("border: 2px solid rgb(0,128,0); background: white;"));
        logo->setToolTip(text(rows[size_t(i)].second));
        static const char *shortNames[4] = {"ESU Crops", "EAI Field", "ENU Agro", "KAVEL45"};
        logo->setPixmap(makerLogo(QString::fromLatin1(shortNames[i]), logo->size()));
        if (mode == Mode::About) {
            logo->setCursor(Qt::PointingHandCursor);
            // A QLabel has no click signal, so the window watches the logo's events. The splash
            // installs no filter and its logos do nothing.
            logo->installEventFilter(this);
        }
        m_logos[size_t(i)] = logo;
        makers->addWidget(logo, i, 2);
    }
    layout->addLayout(makers);
    layout->addWidget(label(2070, QString(), 8.25, true, this));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty("tag", 1001);
    m_ok->setToolTip(text(3275, QStringLiteral("Close")));
    m_ok->hide(); // shown once the addresses are read
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    firstfamily::LoadFormStrings(this, strings());
    // The version is added after the form strings are loaded, so that it follows the caption that
    // finally stands there.
    version->setText(version->text() + QLatin1Char(' ') + toolcommon::suiteVersion());
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    resize(746, 440);
    if (mode == Mode::Start) {
        setCursor(Qt::WaitCursor);
        // The second runs from construction, not from the first showing. The timer is tied to the
        // window and lapses if that is deleted earlier.
        QTimer::singleShot(1000, this, &QWidget::close);
    }
}

QString AboutWindow::webSitePath() const
{
    return QDir::toNativeSeparators(QDir(m_programFolder).filePath(QStringLiteral("WebSite.txt")));
}

void AboutWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    toolcommon::centreOnScreen(*this);
    // After the window is up, so its message stands in front of it.
    if (m_mode == Mode::About)
        QTimer::singleShot(0, this, &AboutWindow::readWebSite);
}

void AboutWindow::readWebSite()
{
    // Every showing of the window reads the file again, so the links, the button and the cursors
    // go back to their first state; otherwise a second reading would append its lines to the old
    // ones.
    m_links.clear();
    m_ok->hide();
    for (QLabel *logo : m_logos)
        logo->unsetCursor();
    QFile web(m_programFolder + QStringLiteral("/WebSite.txt"));
    if (!web.exists()) {
        // Without the addresses the window stays without links or OK; a click or Esc closes it.
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(3246, QStringLiteral("Cannot open file")) + QLatin1Char(' ') +
                                   webSitePath() + QStringLiteral(".\n") +
                                   text(4233, QStringLiteral("Cannot open web pages.")));
        return;
    }
    for (QLabel *logo : m_logos)
        logo->setCursor(Qt::PointingHandCursor);
    // The file exists from here on, so OK is there even when opening it fails below.
    m_ok->show();
    if (!web.open(QIODevice::ReadOnly)) {
        toolcommon::messageBox(this, QMessageBox::NoIcon,
                               web.errorString() + QLatin1Char(' ') + webSitePath() +
                                   QLatin1Char('.'));
        return;
    }
    // Each line as it stands (only its line ending goes), so a blank line keeps its logo.
    QByteArray all = web.readAll();
    // Without this the final line ending would add an empty link: "a\r\nb\r\n" gives two links,
    // not three.
    if (all.endsWith('\n'))
        all.chop(1);
    // Splitting an empty array still yields one empty line, which would count as the first logo's
    // address.
    if (all.isEmpty())
        return;
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        m_links << QString::fromLatin1(line);
    }
}

void AboutWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A hidden OK means that the addresses have not been found, and then a click on the window is
    // a way out. The deletion on close is deferred, so the base class can still be called
    // afterwards.
    if (m_mode == Mode::About && !m_ok->isVisible())
        close();
    QWidget::mouseReleaseEvent(event);
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget does not close on Esc by itself. The splash passes the key on and waits for
    // its timer.
    if (event->key() == Qt::Key_Escape && m_mode == Mode::About) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::openLink(int i)
{
    // Maps a logo to its line, counted from 0: the fourth logo takes index 1, the second line. A
    // file of two lines thus serves only the first and fourth logos.
    static const int line[4] = {0, 2, 3, 1};
    const int n = line[i];
    // A logo without its line does nothing.
    if (n >= m_links.size())
        return;
    // Strict mode corrects nothing, so an address with a stray space is invalid. A blank line does
    // have an entry, fails the "http" test and brings the message.
    const QUrl url(m_links.at(n), QUrl::StrictMode);
    if (!m_links.at(n).startsWith(QLatin1String("http")) || !url.isValid()) {
        firstfamily::showMessage(
            this,
            text(4231, QStringLiteral("Web address is incorrect. Check file")) + QLatin1Char(' ') +
                QDir::toNativeSeparators(m_programFolder + QLatin1Char('/')) + QLatin1Char(' ') +
                text(4232, QStringLiteral("\\WebSite.txt and try again.")));
        return;
    }
    auto *page = new firstfamily::WebPagesWindow(url.toString(), &strings(), {}, m_opener);
    // No pointer to the page is kept here, so it has to free itself when closed.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->show();
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 4; ++i)
            if (watched == m_logos[size_t(i)]) {
                openLink(i);
                // The event ends here. Passed on, the release could reach mouseReleaseEvent(),
                // which closes the window while OK is hidden.
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

} // namespace ostrel::ui
