/*
 * Builds the About dialog in one of two variants and handles its clicks, keys and link buttons.
 * The constructor creates the widgets once; every show runs FormShow, which returns to the first
 * page and composes the citation anew from what the host callbacks deliver. Mouse events on the
 * labels arrive in eventFilter, which switches pages or, in the wide box, starts a timer that
 * opens the consortium's page unless a second click follows. Credit buttons and side panel both
 * end in openAddress, which passes the address to the host and reports the result.
 */
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/dialog_parts.h"
#include "tool_common/ui/splash_picture.h"

#include "tool_common/core/handle_error.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace toolcommon
{

namespace
{

// The citation: heading, authors (the last line ends with the year), title, publisher.
const char *const kHeading = "To cite the KAVEL 4.5 release, please refer to:";
// FormShow walks exactly these four entries and appends the year and a full stop to the fourth, so
// that one must keep its trailing space: "Varga, E.C. " becomes "Varga, E.C. 2011." in the
// standard box. The texts are read as Latin-1, so other characters would come out garbled.
const char *const kAuthors[4] = {
    "Halvorsen, T.B., Ibeku, A.N., Marchetti, L.R.,",
    "Orvaldi, P., Stanek, J.W., Quillan, M.E.,",
    "Brandvik, S., Tessaro, D.H., Amundi, K.,",
    "Lindqvist, R.O. and Varga, E.C. ",
};
const char *const kTitle = "KAVEL: Crop Growth Simulation Suite for Field Experiments.";
const char *const kPublisher = "MIRTA Consortium, Vessmar Institute of Agronomy, Vessmar.";

// Paints the side panel's picture in code, so no image file is needed. Horizontal positions follow
// the width, while the drawing hangs from top by fixed pixel offsets. For the 130 by 400 panel cx
// is 65 and top is 72: the stem runs from y 162 up to 102 and the name's box starts at 172. A much
// lower panel would cut off the texts.
QPixmap consortiumLogo(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0.0, QColor(34, 78, 46));
    back.setColorAt(1.0, QColor(92, 140, 60));
    p.fillRect(pixmap.rect(), back);
    // A sprouting leaf pair over the consortium's name.
    const double cx = size.width() / 2.0;
    const double top = size.height() * 0.18;
    p.setPen(QPen(QColor(230, 240, 200), 3));
    p.drawLine(QPointF(cx, top + 90), QPointF(cx, top + 30));
    // The leaves are filled shapes without an outline; the pen comes back further down, as text is
    // drawn with the pen and would be invisible without one.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 220, 110));
    QPainterPath left;
    left.moveTo(cx, top + 50);
    left.cubicTo(cx - 50, top + 40, cx - 50, top, cx - 10, top + 5);
    left.cubicTo(cx - 5, top + 25, cx - 5, top + 40, cx, top + 50);
    p.drawPath(left);
    QPainterPath right;
    // The right leaf leaves the stem at top + 35, 15 pixels above the left one, so the pair looks
    // staggered and not mirrored.
    right.moveTo(cx, top + 35);
    right.cubicTo(cx + 50, top + 25, cx + 50, top - 15, cx + 10, top - 10);
    right.cubicTo(cx + 5, top + 10, cx + 5, top + 25, cx, top + 35);
    p.drawPath(right);
    p.setPen(QColor(240, 245, 225));
    QFont font = p.font();
    font.setBold(true);
    font.setPointSize(13);
    p.setFont(font);
    p.drawText(QRect(0, static_cast<int>(top) + 100, size.width(), 30), Qt::AlignCenter,
               QStringLiteral("MIRTA"));
    font.setBold(false);
    font.setPointSize(8);
    p.setFont(font);
    p.drawText(QRect(4, static_cast<int>(top) + 128, size.width() - 8, 40),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("crop research consortium"));
    return pixmap;
}

} // namespace

AboutBoxHost AboutBoxHost::of(MainFormServices &host, Desktop &desktop)
{
    // The lambdas capture the objects behind the two reference parameters, not copies, so they
    // stay usable after this function returns for as long as host and desktop live. Each call asks
    // the host again, so a changed start count appears the next time the box is shown.
    AboutBoxHost h;
    h.openUrl = [&desktop](const QUrl &url) { return desktop.openLink(url); };
    h.versionInfo = [&host] { return host.versionInfo(); };
    h.programStarts = [&host] { return host.programSettings().ProgramStarts; };
    h.handleError = [&host](quint32 code, const QString &file) { host.HandleError(code, file); };
    return h;
}

QUrl AboutBox::consortiumAddress()
{
    return QUrl(QStringLiteral("https://www.mirta.example.org"));
}

// The position in this list is the link's identity: the constructor numbers the buttons by it and
// openCredit looks the address up by it. The wide variant drops the last entry, so the indexes of
// the other seven are the same in both variants.
QList<CreditLink> AboutBox::creditLinks(AboutVariant variant)
{
    QList<CreditLink> links = {
        {QStringLiteral("Vessmar Institute of Agronomy"),
         QUrl(QStringLiteral("https://www.vessmar-agronomy.example.org"))},
        {QStringLiteral("Nordhal Crop Research Centre"),
         QUrl(QStringLiteral("https://www.nordhal-crops.example.org"))},
        {QStringLiteral("Orvane University, Soil Science"),
         QUrl(QStringLiteral("https://soils.orvane-university.example.org"))},
        {QStringLiteral("Tamrik Institute for Dryland Farming"),
         QUrl(QStringLiteral("https://www.tamrik-dryland.example.org"))},
        {QStringLiteral("Celestra Weather and Climate Office"),
         QUrl(QStringLiteral("https://www.celestra-climate.example.org"))},
        {QStringLiteral("Brunholt Plant Modelling Group"),
         QUrl(QStringLiteral("https://www.brunholt-modelling.example.org"))},
        {QStringLiteral("Quessa Agricultural College"),
         QUrl(QStringLiteral("https://www.quessa-college.example.org"))},
        {QStringLiteral("Lindar Foundation for Rural Development"),
         QUrl(QStringLiteral("https://www.lindar-foundation.example.org"))},
    };
    if (variant == AboutVariant::Wide)
        links.removeLast(); // the wide box's logo stands for the consortium
    return links;
}

AboutBox::AboutBox(AboutBoxHost host, AboutVariant variant, QWidget *parent)
    : QDialog(parent), m_host(std::move(host)), m_variant(variant)
{
    setObjectName(QStringLiteral("SystemInformation"));
    if (!m_host.openUrl) // a host without a browser: every address reports as not opened
        m_host.openUrl = [](const QUrl &) { return false; };
    const bool wide = variant == AboutVariant::Wide;

    // Reference tab: the text fills it.
    referenceText = new QLabel;
    referenceText->setObjectName(QStringLiteral("referenceText"));
    referenceText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    referenceText->setWordWrap(true);
    referenceText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    referenceText->setContentsMargins(6, 6, 6, 6);
    // The filter sees the label's events before the label does. In the standard box a double-click
    // therefore switches the page instead of selecting a word; in the wide box it still reaches
    // the label.
    referenceText->installEventFilter(this);

    // Credits tab: one full-width link button per institution.
    auto *credits = new QWidget;
    credits->setObjectName(QStringLiteral("creditButtons"));
    auto *creditLayout = new QVBoxLayout(credits);
    creditLayout->setSpacing(3);
    const QList<CreditLink> links = creditLinks(variant);
    for (int i = 0; i < links.size(); ++i) {
        auto *button = new QPushButton(links[i].name);
        button->setObjectName(QStringLiteral("Credit%1").arg(i));
        button->setToolTip(links[i].name + QStringLiteral(": ") + links[i].address.toString());
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, i] { openCredit(i); });
        creditLayout->addWidget(button);
        m_credits << button;
    }
    if (wide) {
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("CreditsPicture"));
        picture->setPixmap(QPixmap::fromImage(fieldPicture(QSize(260, 70), false)));
        picture->setAlignment(Qt::AlignCenter);
        creditLayout->addWidget(picture);
    }
    creditLayout->addStretch(1);

    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(referenceText, QStringLiteral("Reference"));
    pages->addTab(credits, QStringLiteral("Credits"));

    // firstPicturePage: a picture and a short line; secondPicturePage: one picture filling the
    // page.
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("firstPicturePage"));
    firstPagePicture = new QLabel;
    firstPagePicture->setObjectName(QStringLiteral("firstPagePicture"));
    firstPagePicture->setPixmap(
        QPixmap::fromImage(fieldPicture(QSize(wide ? 240 : 260, 200), true)));
    firstPagePicture->setAlignment(Qt::AlignCenter);
    firstPagePicture->installEventFilter(this);
    auto *caption = new QLabel(QStringLiteral("Every season, a little more is known."));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->addStretch(1);
    page1Layout->addWidget(firstPagePicture);
    page1Layout->addWidget(caption);
    page1Layout->addStretch(1);

    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("secondPicturePage"));
    secondPagePicture = new QLabel;
    secondPagePicture->setObjectName(QStringLiteral("secondPagePicture"));
    secondPagePicture->setPixmap(
        QPixmap::fromImage(fieldPicture(QSize(wide ? 270 : 280, wide ? 380 : 340), false)));
    secondPagePicture->setAlignment(Qt::AlignCenter);
    secondPagePicture->setToolTip(QStringLiteral("Trial plots at the start of the season"));
    secondPagePicture->installEventFilter(this);
    auto *page2Layout = new QVBoxLayout(page2);
    page2Layout->setContentsMargins(0, 0, 0, 0);
    page2Layout->addWidget(secondPagePicture);

    auto *defaultPage = new QWidget;
    defaultPage->setObjectName(QStringLiteral("Default"));
    auto *defaultLayout = new QVBoxLayout(defaultPage);
    defaultLayout->setContentsMargins(0, 0, 0, 0);
    defaultLayout->addWidget(pages);

    pictureBook = new QStackedWidget;
    pictureBook->setObjectName(QStringLiteral("pictureBook"));
    // The order of these three calls must match the enum Page, since its values are used directly
    // as indexes: defaultPage is 0, page1 is 1, page2 is 2. The stack takes ownership of the
    // pages.
    pictureBook->addWidget(defaultPage);
    pictureBook->addWidget(page1);
    pictureBook->addWidget(page2);

    // The system-information viewer of the original platform has no counterpart here, so the
    // box offers no button for it.
    okButton = pushButton(QStringLiteral("OK"), QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *right = new QVBoxLayout;
    right->addWidget(pictureBook, 1);
    right->addLayout(closingButtons({okButton}));
    auto *layout = new QHBoxLayout(this);
    // Only the wide box gets a side panel and its timer. In the standard box both pointers stay
    // null, and eventFilter relies on them being set or unset together.
    if (wide) {
        sidePanel = new QLabel;
        sidePanel->setObjectName(QStringLiteral("sidePanel"));
        sidePanel->setPixmap(consortiumLogo(QSize(130, 400)));
        sidePanel->setToolTip(consortiumAddress().toString());
        sidePanel->setCursor(Qt::PointingHandCursor);
        sidePanel->installEventFilter(this);
        layout->addWidget(sidePanel);
        m_panelClick = new QTimer(this);
        m_panelClick->setObjectName(QStringLiteral("panelClickTimer"));
        m_panelClick->setSingleShot(true);
        // The timer waits as long as the platform allows between the two clicks of a double-click.
        // When it runs out, no second click can turn the first into a double-click, and the page
        // is opened.
        m_panelClick->setInterval(QApplication::doubleClickInterval());
        connect(m_panelClick, &QTimer::timeout, this, &AboutBox::openConsortiumPage);
    }
    layout->addLayout(right, 1);

    // The box sees F10 before any of its controls.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] { FormKeyDown(Qt::Key_F10); });

    setFixedSize(wide ? QSize(461, 443) : QSize(303, 406));
    // Changing a window flag hides a window that is already on screen, so this belongs in the
    // constructor, before the first show.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// FormShow runs before the base class handles the event, so title, text and page are in place
// first. With a parent the box is then centred over the parent's whole window: for a window centre
// of (500, 400) the standard box, whose own centre is (151, 202), moves to (349, 198).
void AboutBox::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}

// Undoes whatever page, tab or hidden text the last use left, then rebuilds title and citation. It
// can be called repeatedly, as the lines are cleared before they are filled.
void AboutBox::FormShow()
{
    pages->setCurrentIndex(0);
    pictureBook->setCurrentIndex(PageDefault);
    referenceText->setVisible(true);

    // A host without these callbacks gets a default VersionInfo and a start count of 0, so the box
    // still opens.
    const VersionInfo info = m_host.versionInfo ? m_host.versionInfo() : VersionInfo{};
    setWindowTitle(QStringLiteral("About ") + info.FileDescription);
    const qint32 starts = m_host.programStarts ? m_host.programStarts() : 0;
    const QString year =
        m_variant == AboutVariant::Wide ? QStringLiteral("2010") : QStringLiteral("2011");
    m_lines.clear();
    m_lines << info.FileDescription + QStringLiteral(" (") + info.FileVersion + QStringLiteral(")")
            << QStringLiteral("Program executed ") + QString::number(starts) +
                   QStringLiteral(" times.")
            << QString() << QStringLiteral("Internal Filename ") + info.InternalName << QString()
            << QString::fromLatin1(kHeading) << QString();
    for (int i = 0; i < 4; ++i)
        m_lines << QString::fromLatin1(kAuthors[i]) +
                       (i == 3 ? year + QLatin1Char('.') : QString());
    m_lines << QString() << QString::fromLatin1(kTitle) << QStringLiteral("Version 4.5 [CD-ROM]. ")
            << QString::fromLatin1(kPublisher);
    referenceText->setText(m_lines.join(QLatin1Char('\n')));
}

int AboutBox::currentPage() const
{
    return pictureBook->currentIndex();
}

// Reads the label's own hidden flag and not isVisible(), which would also be false while the box
// itself is not on screen.
bool AboutBox::referenceVisible() const
{
    return !referenceText->isHidden();
}

void AboutBox::FormKeyDown(int key)
{
    if (key == Qt::Key_F10)
        pictureBook->setCurrentIndex(secondPicturePage);
}

// Toggles between the default page and the first picture. Any page other than the default leads
// back to it, so after F10 a double-click on the side panel closes the second picture and does not
// show the first. In the standard box eventFilter calls this for the reference text.
void AboutBox::sidePanelDoubleClicked()
{
    if (pictureBook->currentIndex() == PageDefault) {
        referenceText->setVisible(false);
        pictureBook->setCurrentIndex(firstPicturePage);
    } else {
        referenceText->setVisible(true);
        pictureBook->setCurrentIndex(PageDefault);
    }
}

void AboutBox::secondPictureClicked()
{
    referenceText->setVisible(true);
    pictureBook->setCurrentIndex(PageDefault);
}

// The result is reported on success as well as on failure; openResultCode turns the flag and the
// address into the code that the host receives.
void AboutBox::openAddress(const QUrl &address)
{
    const bool opened = m_host.openUrl(address);
    if (m_host.handleError)
        m_host.handleError(openResultCode(opened, address.toString()), address.toString());
}

void AboutBox::openCredit(int index)
{
    // The list is built again for the same variant as in the constructor, so button i finds its
    // own address. An index outside it does nothing: 7 opens the last link in the standard box and
    // is ignored in the wide one.
    const QList<CreditLink> links = creditLinks(m_variant);
    if (index >= 0 && index < links.size())
        openAddress(links[index].address);
}

void AboutBox::openConsortiumPage()
{
    openAddress(consortiumAddress());
}

// OK, Escape and the window's close button all end here through QDialog's accept and reject, so
// the reference text is no longer hidden once the box has closed, even from a picture page.
void AboutBox::done(int result)
{
    referenceText->setVisible(true);
    QDialog::done(result);
}

// A double-click on the panel arrives as press, release, double-click, release. The first release
// starts the timer, the double-click stops it and sets m_releaseOfDoubleClick, and the last
// release sees that flag and starts nothing. A single click ends after its release, so the timer
// runs out and the page opens.
bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // The tools' box switches pages on a double-click on the reference text, the wide box on
    // one on its side panel, where a single click opens the consortium's page.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if ((m_variant == AboutVariant::Standard && watched == referenceText) ||
            (sidePanel && watched == sidePanel)) {
            if (m_panelClick)
                m_panelClick->stop();
            // Only the side panel's release is awaited, because only that one could start the
            // timer again.
            m_releaseOfDoubleClick = watched == sidePanel;
            sidePanelDoubleClicked();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release of any button on either picture returns to the default page.
        if (watched == firstPagePicture || watched == secondPagePicture) {
            secondPictureClicked();
            return true;
        }
    }
    // A press starts a new click: the release of an earlier double-click is not awaited.
    if (sidePanel && watched == sidePanel && event->type() == QEvent::MouseButtonPress)
        m_releaseOfDoubleClick = false;
    if (sidePanel && watched == sidePanel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (!m_releaseOfDoubleClick)
            m_panelClick->start();
        m_releaseOfDoubleClick = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace toolcommon
