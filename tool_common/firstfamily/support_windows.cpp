/*
 * Builds the support window and the web-page window in code, with layouts placing the controls.
 * Both start from a size in twips, are scaled by ScaleForm and take their texts from the string
 * table if one is given. The support window lists contacts whose address labels can later be
 * turned into links. The web-page window passes its address to the opener while it is being
 * constructed and shows the outcome, and its OK button closes it before running the caller's
 * callback. In both, Ctrl+O takes the same path as a click on OK.
 */
#include "tool_common/firstfamily/support_windows.h"

#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace firstfamily
{

// The order here is the order of the rows in the support window, and it also fixes the number in
// each address label's object name.
QList<SupportContact> supportContacts()
{
    return {
        {QStringLiteral("Irena Valdek"),
         QStringLiteral("Crop Modelling Group, Agronomy Department"),
         QStringLiteral("support@example.org")},
        {QStringLiteral("Tomas Herrin"), QStringLiteral("Soil and Water Sciences"),
         QStringLiteral("soils@example.org")},
        {QStringLiteral("Maren Olsby"), QStringLiteral("Agricultural Meteorology"),
         QStringLiteral("weather@example.org")},
        {QStringLiteral("Dario Quent"), QStringLiteral("Software Engineering, KAVEL consortium"),
         QStringLiteral("software@example.org")},
    };
}

namespace
{

void sizeInTwips(QWidget *w, double widthTwips, double heightTwips)
{
    w->move(0, 0);
    // Each axis uses its own resolution, as the two may differ. At 96 dpi, 9450 x 6400 twips come
    // to 630 x 427 pixels.
    w->resize(qRound(twipsToPixels(widthTwips, w->logicalDpiX())),
              qRound(twipsToPixels(heightTwips, w->logicalDpiY())));
}

} // namespace

TechnicalSupportWindow::TechnicalSupportWindow(const StringTable *strings,
                                               const ScaleFactors &factors, double heightTwips,
                                               QWidget *parent, QList<SupportContact> contacts)
    : QDialog(parent), m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("technicalSupportWindow"));
    setWindowTitle(QStringLiteral("Technical Support"));
    // LoadFormStrings looks this number up for the title; the English title stays when there is no
    // table or no entry. The frame and the OK button work the same way.
    setProperty(kTagProperty, 3239);
    auto *frame = new QGroupBox(QStringLiteral("Developed by:"), this);
    frame->setObjectName(QStringLiteral("contactsFrame"));
    frame->setProperty(kTagProperty, 4165);
    auto *grid = new QGridLayout(frame);
    int row = 0;
    for (const SupportContact &c : contacts) {
        auto *name = new QLabel(c.name, frame);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto *department = new QLabel(c.department, frame);
        auto *address = new QLabel(c.address, frame);
        // makeAddressesLinks finds the labels by this name prefix, so the two must change
        // together. The numbers start at 1.
        address->setObjectName(QStringLiteral("contactAddress%1").arg(row + 1));
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(name, row, 0);
        grid->addWidget(department, row, 1);
        grid->addWidget(address, row, 2);
        ++row;
    }
    auto *credits =
        new QLabel(QStringLiteral("Pictures are credited to: the KAVEL consortium"), this);
    auto *programmed = new QLabel(QStringLiteral("Programed by: the KAVEL consortium"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setProperty(kTagProperty, 1001);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(credits);
    layout->addWidget(programmed);
    layout->addStretch();
    layout->addLayout(buttons);

    // The design size has to be set first, because ScaleForm works from the size the window has
    // when it is called. The controls must exist by then too, or their fonts would not be set.
    sizeInTwips(this, 9450, heightTwips);
    ScaleForm(this, factors, true);
    if (strings)
        LoadFormStrings(this, *strings);
}

// Call this once per window: it takes the plain address from the label's text, and after the first
// call that text is HTML. onClick must hold a function, since a click calls it without a check.
void TechnicalSupportWindow::makeAddressesLinks(std::function<void(const QString &)> onClick)
{
    // Blue, underlined, bold 6.75-point links under a pointing hand; a click hands the address on.
    for (QLabel *address : findChildren<QLabel *>()) {
        if (!address->objectName().startsWith(QLatin1String("contactAddress")))
            continue;
        const QString text = address->text();
        QFont font = address->font();
        font.setBold(true);
        font.setPointSizeF(6.75);
        address->setFont(font);
        // Escaping keeps a quote or an ampersand in the address from breaking the href attribute.
        // The single arg() call fills both %1 places.
        address->setText(
            QStringLiteral("<a href=\"%1\" style=\"color:blue\">%1</a>").arg(text.toHtmlEscaped()));
        address->setTextFormat(Qt::RichText);
        // This replaces the flag set in the constructor, so the address can be clicked but no
        // longer selected with the mouse.
        address->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        address->setCursor(Qt::PointingHandCursor);
        // The handler ignores the link it is given and passes on the unescaped address saved
        // above. With this window as context, the connection ends when the window is destroyed.
        connect(address, &QLabel::linkActivated, this,
                [onClick, text](const QString &) { onClick(text); });
    }
}

void TechnicalSupportWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+O acts as OK.
    if (event->key() == Qt::Key_O && event->modifiers() == Qt::ControlModifier) {
        // Going through click() emits clicked, so the dialog is accepted just as with the mouse.
        // The modifiers must equal Ctrl exactly; Ctrl+Shift+O goes on to QDialog.
        m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

WebPagesWindow::WebPagesWindow(const QString &address, const StringTable *strings,
                               const ScaleFactors &factors,
                               std::function<bool(const QUrl &)> opener,
                               std::function<void()> onClose, QWidget *parent)
    : QWidget(parent, Qt::Window), m_address(address),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("webPagesWindow"));
    setWindowTitle(QStringLiteral("Web Page"));
    // The window deletes itself after closing, so it must be created with new, and a caller must
    // not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QLabel(this);
    page->setObjectName(QStringLiteral("pageAddress"));
    page->setWordWrap(true);
    page->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setProperty(kTagProperty, 1001);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &WebPagesWindow::closeAndReturn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    // The stretch of 1 gives the spare height to the page label and keeps the button row at the
    // bottom.
    layout->addWidget(page, 1);
    layout->addLayout(buttons);

    sizeInTwips(this, 9450, 6400);
    if (strings)
        LoadFormStrings(this, *strings);
    ScaleForm(this, factors, true);

    // The page is opened once, when the window loads; the desktop's browser shows it.
    const QUrl url(address, QUrl::StrictMode);
    // The order of the tests matters: the opener is called only if the address is a valid URL and
    // the function is not empty. In the other cases m_opened is false and the failure text is
    // shown.
    m_opened = url.isValid() && opener && opener(url);
    if (m_opened) {
        page->setText(QStringLiteral("The page %1 is shown in your web browser.").arg(address));
    } else {
        page->setText(QStringLiteral("Cannot open %1").arg(address));
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("Cannot open the web page %1").arg(address));
    }
}

void WebPagesWindow::closeAndReturn()
{
    // close() starts the deletion asked for by WA_DeleteOnClose, so the callback is copied first
    // and no member is used after it. Closing the window by its frame does not come through here
    // and runs no callback.
    auto onClose = m_onClose;
    close();
    if (onClose)
        onClose();
}

void WebPagesWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_O && event->modifiers() == Qt::ControlModifier) {
        m_ok->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace firstfamily
