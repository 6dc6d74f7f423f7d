/*
 * Builds a dialog of three tabs beside a column of drawn pictures: an HTML text, the partner
 * organisations and a contact link. The constructor creates all the widgets but leaves the first
 * tab empty; loadText fills it from disk and can be called again to show the file as it then is.
 * Links and picture buttons all end in openAddress with the window's own context. The partner tab
 * is generated from the list that partnerOrganisations returns, so its order there decides
 * position, colour and object name.
 */
#include "shell/ui/acknowledgements_window.h"

#include "platform/files.h"
#include "tool_common/core/host_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell
{

QList<PartnerOrganisation> partnerOrganisations()
{
    return {
        {QStringLiteral("Northfield Crop Research Station"), QStringLiteral("NC"),
         QStringLiteral("https://northfield.example.org/")},
        {QStringLiteral("Valmora University, Department of Agronomy"), QStringLiteral("VU"),
         QStringLiteral("https://agronomy.valmora.example.edu/")},
        {QStringLiteral("Coastal Plains Soil Institute"), QStringLiteral("CP"),
         QStringLiteral("https://cpsi.example.org/")},
        {QStringLiteral("Highland Weather Network"), QStringLiteral("HW"),
         QStringLiteral("https://highland-weather.example.net/")},
    };
}

namespace
{

// The window's pictures are drawn: a coloured tile with the initials of what it stands for.
QPixmap tile(const QString &initials, const QColor &colour, QSize size)
{
    QPixmap picture(size);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // As large as the tile allows for the word it carries.
    font.setPixelSize(
        std::min(size.height() / 3, size.width() * 3 / (2 * std::max<int>(1, initials.size()))));
    // The painter holds its own copy of the font, so the changed one has to be set before drawing.
    // The size is the smaller of a third of the height and a width limit: MIRTA on 96 x 96 gives
    // min(32, 288 / 10) = 28 pixels, two initials on 72 x 72 give min(24, 216 / 4) = 24. Counting
    // at least one letter avoids a division by zero for empty initials.
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, initials);
    return picture;
}

// The button is created without a parent; the layout it is added to passes it to the widget that
// owns the layout. The icon size is set to the picture's size, as the style's default would shrink
// it.
QToolButton *pictureButton(const QPixmap &picture, const QString &hint, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

AcknowledgementsWindow::AcknowledgementsWindow(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("acknowledgementsWindow"));
    setWindowTitle(QStringLiteral("MIRTA and Acknowledgements"));

    // The column of pictures; the upper one leads to the consortium's site.
    auto *home = pictureButton(tile(QStringLiteral("MIRTA"), QColor(0x2e, 0x6b, 0x30), {96, 96}),
                               QStringLiteral("MIRTA homepage"), QStringLiteral("homeButton"));
    // The address is read from the settings at the click, not when the window is built.
    connect(home, &QToolButton::clicked, this,
            [this] { openAddress(this, m_context, QUrl(m_context.settings->MIRTAURL.trimmed())); });
    auto *suitePicture = new QLabel;
    suitePicture->setPixmap(tile(QStringLiteral("KAVEL"), QColor(0x8a, 0x6d, 0x1f), {96, 96}));
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(home);
    pictures->addWidget(suitePicture);
    pictures->addStretch(1);

    auto *banner = new QLabel(QStringLiteral("MIRTA consortium"));
    banner->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = banner->font();
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 1.6);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);

    m_about = new QTextBrowser;
    m_about->setObjectName(QStringLiteral("aboutText"));
    // Keeps the browser from loading a clicked link in place of the text; anchorClicked is still
    // emitted and passes the link on.
    m_about->setOpenLinks(false);
    connect(m_about, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { openAddress(this, m_context, url); });
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("acknowledgementPages"));
    // loadText shows index 0, so this tab has to stay the first one.
    m_pages->addTab(m_about, QStringLiteral("About KAVEL"));
    m_pages->addTab(organisationsPage(), QStringLiteral("Organizations"));
    m_pages->addTab(peoplePage(), QStringLiteral("People"));

    auto *right = new QVBoxLayout;
    right->addWidget(banner);
    right->addWidget(m_pages, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(right, 1);
    resize(640, 460);
}

// Lays the partners out two to a row in four columns, a logo and its name for each. Partner index
// 3 gets row 3 / 2 = 1, its logo in column 2 and its name in column 3, and its button is named
// partner4.
QWidget *AcknowledgementsWindow::organisationsPage()
{
    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    const QList<PartnerOrganisation> partners = partnerOrganisations();
    static const QColor colours[] = {QColor(0x1f, 0x4e, 0x79), QColor(0x7a, 0x2e, 0x2e),
                                     QColor(0x3d, 0x6b, 0x3d), QColor(0x55, 0x3d, 0x7a)};
    for (int i = 0; i < partners.size(); ++i) {
        const PartnerOrganisation &partner = partners[i];
        // The four colours repeat from the fifth partner on, so the list can grow without a change
        // here.
        auto *logo = pictureButton(tile(partner.initials, colours[i % 4], {72, 72}), partner.name,
                                   QStringLiteral("partner%1").arg(i + 1));
        // Copied into the click handler by value, because the list of partners is gone when this
        // method returns.
        const QUrl address(partner.address);
        connect(logo, &QToolButton::clicked, this,
                [this, address] { openAddress(this, m_context, address); });
        grid->addWidget(logo, i / 2, (i % 2) * 2);
        auto *name = new QLabel(partner.name);
        name->setWordWrap(true);
        grid->addWidget(name, i / 2, (i % 2) * 2 + 1);
    }
    // The first row below the partners takes the spare height, so the rows above stay together.
    // Rounding up counts a half-filled row: 4 partners stretch row 2, 5 would stretch row 3.
    grid->setRowStretch(static_cast<int>((partners.size() + 1) / 2), 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("organisationsPage"));
    // Lets the inner widget follow the width of the scroll area, so the wrapped names use the room
    // there is.
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    return scroll;
}

QWidget *AcknowledgementsWindow::peoplePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral(
        "The people of the consortium's member institutes build and test the suite.\n"
        "Questions, reports and suggestions are welcome at the consortium's contact:")));
    auto *contact = new QLabel;
    contact->setObjectName(QStringLiteral("contactLink"));
    // Read once, when the page is built, unlike the homepage address. Below, the link is first
    // encoded as a URL and then escaped for the HTML attribute, while the visible text is only
    // escaped. Both values go into one arg call, which fills the two places in a single pass, so
    // per cent codes in the encoded link are not taken for place markers.
    const QString address = m_context.settings->EMailContact.trimmed();
    // The link is the suite's mail link: text in the setting cannot add recipients or headers.
    contact->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(toolcommon::mailLink(address, {}).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                 address.toHtmlEscaped()));
    // Makes the link usable with mouse and keyboard. The label does not open it by itself but
    // emits linkActivated, which leads to openAddress.
    contact->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(contact, &QLabel::linkActivated, this,
            [this](const QString &link) { openAddress(this, m_context, QUrl(link)); });
    layout->addWidget(contact);
    layout->addStretch(1);
    return page;
}

// Looks the name up without regard to case, so a file stored as mirta.html is found on a
// case-sensitive file system too. When there is none, the plain path is returned, so the caller
// gets a path either way and notices the absence when opening it.
QString AcknowledgementsWindow::acknowledgementsFile() const
{
    const QString folder = m_context.settings->ProgramFolder;
    const QString found = platform::findFileCaseInsensitive(folder, QStringLiteral("MIRTA.html"));
    return found.isEmpty() ? QDir(folder).filePath(QStringLiteral("MIRTA.html")) : found;
}

void AcknowledgementsWindow::loadText()
{
    m_pages->setCurrentIndex(0);
    // The message is set first and replaced only once the file has opened, so a missing and an
    // unreadable file both end here. A file that opens but is empty gives an empty page instead.
    m_about->setPlainText(QStringLiteral("The file MIRTA.html is missing"));
    QFile file(acknowledgementsFile());
    if (file.open(QIODevice::ReadOnly)) {
        m_about->clear();
        // Relative names in the HTML, such as pictures, are looked up in the file's own folder;
        // this has to be known before setHtml reads them.
        m_about->setSearchPaths({QFileInfo(file.fileName()).absolutePath()});
        m_about->setHtml(QString::fromUtf8(file.readAll()));
    }
}

} // namespace shell
