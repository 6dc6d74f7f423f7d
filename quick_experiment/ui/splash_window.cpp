/*
 * Builds one widget that serves as start-up splash or About box, the mode given to the constructor
 * deciding which path runs. In Start mode the first show event arms a one-second timer; runSetUp
 * then fills m_report, closes the window and emits setUpFinished. In About mode the constructor
 * ends by reading WebSite.txt into m_links, and a mouse release on a logo travels through
 * eventFilter to openLink, which picks the line for that logo. The window deletes itself once
 * closed, so a pointer to it must not be kept beyond that.
 */
#include "quick_experiment/ui/splash_window.h"

#include "quick_experiment/ui/strings.h"

#include "platform/text_io.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace halvo::ui
{

namespace
{

// The four logos are drawn, not shipped: a coloured tile with its caption.
QPixmap logoPicture(const QString &caption, const QColor &colour)
{
    // The caption is drawn on one line without wrapping, so one wider than the 120 pixel tile
    // would be cut at both edges.
    QPixmap p(120, 60);
    p.fill(colour);
    QPainter painter(&p);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, caption);
    return p;
}

} // namespace

SplashWindow::SplashWindow(Mode mode, QString programFolder, QString suiteFolder,
                           toolcommon::Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_mode(mode),
      m_programFolder(std::move(programFolder)), m_suiteFolder(std::move(suiteFolder))
{
    // Holds the desktop by reference: it must outlive this window unless setOpener puts another
    // opener in place.
    m_opener = [&desktop](const QUrl &url) { return desktop.openLink(url); };
    setObjectName(QStringLiteral("SplashWindow"));
    // Deletion on close is deferred to the event loop, which lets runSetUp still emit its signal
    // after calling close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text(number::kSplashTitle, QStringLiteral("Halvo")));
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(text(number::kFullName, QStringLiteral("Halvo")), this);
    name->setObjectName(QStringLiteral("programNameLabel"));
    QFont big = name->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto *purpose = new QLabel(
        text(number::kDescription, QStringLiteral("Building Experiment Files for Field Trials "
                                                  "and Crop Growth Simulation")),
        this);
    purpose->setObjectName(QStringLiteral("descriptionLabel"));
    purpose->setAlignment(Qt::AlignCenter);
    layout->addWidget(purpose);
    // The version number keeps the blank that has always followed it.
    m_version = new QLabel(text(number::kVersion, QStringLiteral("Version: ")) +
                               toolcommon::suiteVersion() + QLatin1Char(' '),
                           this);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    m_version->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_version);

    auto *developedBy =
        new QLabel(text(number::kDevelopedBy, QStringLiteral("Developed by:")), this);
    developedBy->setObjectName(QStringLiteral("developedByLabel"));
    layout->addWidget(developedBy);
    // Each logo with the organisation it stands for, top to bottom; its tip invites a visit.
    struct Logo {
        const char *caption;
        QColor colour;
        int name, tip;
    };
    // The position in this array is the logo number shared by m_logos, m_makers and openLink, so
    // reordering the entries also means reordering kLineOfLogo.
    const std::array<Logo, 4> designs{
        Logo{"KAVEL45", QColor(0x2e, 0x6b, 0x30), number::kMaker1, number::kLogoTip1},
        Logo{"Halvo", QColor(0x8a, 0x5a, 0x19), number::kMaker2, number::kLogoTip2},
        Logo{"Models", QColor(0x1f, 0x4e, 0x79), number::kMaker3, number::kLogoTip3},
        Logo{"Support", QColor(0x6b, 0x2e, 0x5e), number::kMaker4, number::kLogoTip4}};
    auto *logos = new QGridLayout;
    for (size_t i = 0; i < 4; ++i) {
        m_logos[i] = new QLabel(this);
        m_logos[i]->setObjectName(QStringLiteral("logo%1").arg(i + 1));
        m_logos[i]->setFrameShape(QFrame::Box);
        m_logos[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // framed tightly
        m_logos[i]->setPixmap(
            logoPicture(QString::fromLatin1(designs[i].caption), designs[i].colour));
        m_logos[i]->setToolTip(text(designs[i].tip, QString()));
        // A QLabel has no clicked signal, so this window watches the label's events and
        // eventFilter picks out the mouse release.
        m_logos[i]->installEventFilter(this);
        m_makers[i] = new QLabel(text(designs[i].name, QString()), this);
        m_makers[i]->setObjectName(QStringLiteral("maker%1").arg(i + 1));
        logos->addWidget(m_logos[i], int(i), 0);
        logos->addWidget(m_makers[i], int(i), 1);
    }
    layout->addLayout(logos);
    auto *funding = new QLabel(text(number::kFunding, QString()), this);
    funding->setObjectName(QStringLiteral("fundingLabel"));
    funding->setAlignment(Qt::AlignCenter);
    QFont boldItalic = funding->font();
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    funding->setFont(boldItalic);
    layout->addWidget(funding);

    m_ok = new QPushButton(text(number::kOk, QStringLiteral("&OK")), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setToolTip(text(number::kClose, QStringLiteral("Close")));
    m_ok->setVisible(false); // shown in About mode once the links are read
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_ok, 0, Qt::AlignCenter);

    // The size must be final before the move, because the centring uses rect(). In a free area of
    // 1920 x 1040 at the origin, a 400 x 300 window goes to (959 - 199, 519 - 149) = (760, 370).
    adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes last because readLinks changes the logos and m_ok, which must exist by then.
    if (m_mode == Mode::About)
        readLinks();
}

// A window can be shown more than once; m_started keeps a second show event from arming the timer
// again.
void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mode == Mode::Start && !m_started) {
        m_started = true;
        // With this window as the timer's context, the call is dropped if the window is deleted
        // within the second.
        QTimer::singleShot(1000, this, &SplashWindow::runSetUp);
    }
}

// Runs on the GUI thread and blocks it until the set-up returns. A failure is reported but does
// not stop the start: the window closes and the signal goes out either way, so the outcome has to
// be read from setUpReport().
void SplashWindow::runSetUp()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_report = startup::setUpWorkFolder(
        m_programFolder, m_suiteFolder,
        text(number::kOverwrite,
             QStringLiteral("File already exists. Do you want to overwrite it?")),
        [this](const QString &question) { return toolcommon::askLosingWork(this, question); });
    QApplication::restoreOverrideCursor();
    if (!m_report.ok)
        toolcommon::messageBox(this, QMessageBox::Warning, m_report.failure);
    if (!m_report.leftInPlace.isEmpty())
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("These example files stay where they are:\n") +
                                   m_report.leftInPlace.join(QLatin1Char('\n')));
    // Closing first takes the splash off the screen before a receiver shows its own window;
    // m_report can still be read in a directly connected slot.
    close();
    emit setUpFinished();
}

void SplashWindow::readLinks()
{
    // Cleared before the checks, so a failed read leaves no links and openLink then does nothing.
    m_links.clear();
    const QString path = QDir(m_programFolder).filePath(QStringLiteral("WebSite.txt"));
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile() || !platform::readTextLines(path, lines)) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(number::kErrorInFile, QStringLiteral("Error in file")) +
                                   QLatin1Char(' ') + QDir::toNativeSeparators(path));
        return; // OK stays hidden, the logos keep their cursor
    }
    // Lines are kept one for one, blank ones included, because openLink picks them by position.
    for (const std::string &l : lines)
        m_links << QString::fromLatin1(l.data(), qsizetype(l.size()));
    for (QLabel *logo : m_logos)
        logo->setCursor(Qt::PointingHandCursor);
    m_ok->setVisible(true);
}

void SplashWindow::openLink(int i)
{
    // The logos, top to bottom, stand for lines 1, 3, 4 and 2 of WebSite.txt; only a line
    // that begins with "http" (lower case) is a link.
    static const int kLineOfLogo[] = {1, 3, 4, 2};
    if (m_mode != Mode::About || i < 0 || i >= 4)
        return;
    const int line = kLineOfLogo[i];
    // The test sees the line as read, so a leading blank disqualifies it, while trailing blanks
    // are trimmed before the address is passed on.
    if (m_links.size() < line || !m_links[line - 1].startsWith(QLatin1String("http")))
        return;
    // A window of its own, but owned by this one: a page still open when the program ends goes
    // with it instead of staying behind.
    auto *page = new firstfamily::WebPagesWindow(
        m_links[line - 1].trimmed(), &strings(), {}, m_opener, [this] { show(); }, this);
    page->show();
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The release of any mouse button counts. The filter is installed in Start mode too, where
    // openLink returns at once. The event is not consumed, so the label still gets it.
    if (event->type() == QEvent::MouseButtonRelease)
        for (size_t i = 0; i < m_logos.size(); ++i)
            if (watched == m_logos[i])
                openLink(int(i));
    return QWidget::eventFilter(watched, event);
}

} // namespace halvo::ui
