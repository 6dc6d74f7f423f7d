/*
 * Builds the windows shown around the program's start and handles their events. The splash window
 * reads its web addresses again each time it is shown or activated, and a click on a logo looks up
 * one of them by line number and opens it in a single reusable web window. The logo window follows
 * the size of the work area through an event filter. The start message tells its owner by signals
 * when it appears and when it is finished, and stores the user's wish not to see it again. Tagged
 * labels get their texts from LoadFormStrings, so code that needs the final wording runs after
 * that call.
 */
#include "soil_builder/ui/start_windows.h"

#include "soil_builder/core/startup/start_values.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace druma::ui
{

namespace
{

// The design text is what the label shows until LoadFormStrings has run; the tag links the label
// to its entry in the string table.
QLabel *textLabel(QWidget *parent, int tag, const QString &design)
{
    auto *l = new QLabel(design, parent);
    l->setProperty(firstfamily::kTagProperty, tag);
    l->setWordWrap(true);
    return l;
}

// A maker's logo: its initials on a plain plate.
QPixmap makerPicture(const QString &name)
{
    QPixmap p(169, 57); // 2535 x 855 twips
    p.fill(QColor(240, 240, 232));
    QPainter painter(&p);
    painter.setPen(QColor(60, 90, 40));
    painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
    QString initials;
    // Only words that begin with a capital count: "Institute of Soil Science" gives "ISS".
    // SkipEmptyParts makes sure every word has a first character, and an empty name leaves a bare
    // plate.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.at(0).isUpper())
            initials += word.at(0);
    QFont f = painter.font();
    f.setBold(true);
    f.setPointSize(16);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, initials.left(5));
    return p;
}

} // namespace

QPixmap drumaPicture(const QSize &size)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    const QColor layers[] = {QColor(70, 140, 60), QColor(110, 80, 50), QColor(140, 105, 70),
                             QColor(175, 140, 95), QColor(200, 175, 130)};
    // Whole-number division can leave a rest, which the last band takes up so that no transparent
    // strip remains: a height of 124 gives four bands of 24 and a last one of 28.
    const int band = size.height() / 5;
    for (int i = 0; i < 5; ++i)
        painter.fillRect(0, i * band, size.width(), i == 4 ? size.height() - 4 * band : band,
                         layers[i]);
    return p;
}

// ---- splash -------------------------------------------------------------------------------------

SplashWindow::SplashWindow(ProgramState &state, const QString &programFolder,
                           toolcommon::Desktop &desktop, const firstfamily::StringTable &strings,
                           QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_state(state),
      m_folder(programFolder), m_strings(strings)
{
    setObjectName(QStringLiteral("splashWindow"));
    // The file name is later added with its own slash, so trailing ones are cut: "C:/soil//"
    // becomes "C:/soil". A lone "/" is kept.
    while (m_folder.endsWith(QLatin1Char('/')) && m_folder.size() > 1)
        m_folder.chop(1);
    auto *picture = new QLabel(this);
    picture->setPixmap(drumaPicture(QSize(130, 124)));
    auto *name = textLabel(this, 1041, QStringLiteral("Druma"));
    QFont big = name->font();
    big.setPointSize(24);
    big.setBold(true);
    name->setFont(big);
    auto *version = new QLabel(this);
    version->setObjectName(QStringLiteral("version"));
    auto *purpose = textLabel(this, 1106,
                              QStringLiteral("Create/edit soil input files for evaluation and "
                                             "application of crop simulation models."));
    auto *developed = new QLabel(QStringLiteral("Developed by:"), this);
    // This label is never shown; it exists so that LoadFormStrings gives it the text, which is
    // copied below for the message about a missing file.
    auto *cannotOpen = textLabel(this, 1124, QStringLiteral("Cannot open file"));
    cannotOpen->hide();
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    m_ok->setDefault(true);
    // Hidden for the start; activate shows it when the window serves as the About box.
    m_ok->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(purpose, 2, 1);
    layout->addWidget(developed, 3, 0, 1, 2);
    const int makers[] = {1091, 1094, 1109};
    // Each maker takes one grid row from row 4 on, with the name in column 0 and the logo in
    // column 2. The loop that paints the logos finds the names by these positions.
    for (int row = 0; row < 3; ++row) {
        auto *maker = textLabel(this, makers[row], QString());
        layout->addWidget(maker, 4 + row, 0, 1, 2);
        m_logos[size_t(row)] = new QLabel(this);
        m_logos[size_t(row)]->setObjectName(QStringLiteral("makerLogo%1").arg(row + 1));
        layout->addWidget(m_logos[size_t(row)], 4 + row, 2);
        // A QLabel sends no clicked signal, so the window watches the logos' mouse events itself.
        m_logos[size_t(row)]->installEventFilter(this);
    }
    layout->addWidget(m_ok, 7, 2, Qt::AlignRight);
    firstfamily::LoadFormStrings(this, strings);
    m_cannotOpen = cannotOpen->text();
    version->setText(QStringLiteral("Version ") + toolcommon::suiteVersion());
    // Painted only now because the initials come from the names that LoadFormStrings has put into
    // the labels. Each cell read here must hold a QLabel, since the cast result is used directly.
    for (int row = 0; row < 3; ++row)
        m_logos[size_t(row)]->setPixmap(makerPicture(
            qobject_cast<QLabel *>(layout->itemAtPosition(4 + row, 0)->widget())->text()));
    resize(746, 440); // 11190 x 6600 twips
    // Must follow resize, since rect() supplies the size that is centred.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    // The service is captured by reference and must outlive this window. Assigning another
    // function to opener replaces this default.
    opener = [&desktop](const QUrl &url) { return desktop.openLink(url); };
}

bool SplashWindow::event(QEvent *event)
{
    // Opening the window can deliver both events, so activate may run twice in a row; it therefore
    // rebuilds its list from nothing instead of adding to it.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        activate();
    return QWidget::event(event);
}

void SplashWindow::activate()
{
    if (m_state.SplashAsAbout)
        m_ok->show();
    QFile file(m_folder + QStringLiteral("/WebSite.txt"));
    if (!file.exists()) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               m_cannotOpen + QStringLiteral(" ") + m_folder +
                                   QStringLiteral("/WebSite.txt"));
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        return; // an unreadable list keeps the addresses read before
    // The hand cursor is set once the list has been opened, so before that the logos do not look
    // like links.
    for (QLabel *logo : m_logos)
        logo->setCursor(Qt::PointingHandCursor);
    // Cleared only after the file is open, so a missing or unreadable file leaves the earlier list
    // in place.
    m_addresses.clear();
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Removes "\n" as well as "\r\n". Blank lines are kept as empty entries, because a logo
        // finds its address by line number and a skipped line would shift all that follow.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        m_addresses << QString::fromLocal8Bit(line);
    }
}

void SplashWindow::openLink(int line)
{
    if (line > m_addresses.size() || !m_addresses[line - 1].startsWith(QLatin1String("http")))
        return;
    // Set even when a web window is already open, so it then holds the address last clicked and
    // not the page on show.
    WebPageAddress = m_addresses[line - 1];
    if (m_web) {
        m_web->raise(); // already open: its page stays
        m_web->activateWindow();
        return;
    }
    m_web =
        new firstfamily::WebPagesWindow(WebPageAddress, &m_strings, m_state.Scale, opener, [this] {
            show();
            raise();
        });
    // Closing deletes the window, which sets the QPointer m_web to null, so the next click creates
    // a new one instead of raising a deleted one.
    m_web->setAttribute(Qt::WA_DeleteOnClose);
    m_web->show();
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int lines[] = {1, 4, 2};
        for (int row = 0; row < 3; ++row)
            if (watched == m_logos[size_t(row)])
                openLink(lines[row]);
    }
    // The event is passed on after the link has opened, so the label still gets its own mouse
    // handling.
    return QWidget::eventFilter(watched, event);
}

// The modifiers must be exactly Ctrl; Ctrl+Shift+O goes on to the base class.
void SplashWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+O closes the window, also while its OK button is hidden.
    if (event->key() == Qt::Key_O && event->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- logo ---------------------------------------------------------------------------------------

LogoWindow::LogoWindow(QWidget *workArea) : QWidget(workArea)
{
    setObjectName(QStringLiteral("logoWindow"));
    // Lets mouse events through to the work area beneath, so the logo does not block clicks there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *image = new QLabel(this);
    image->setPixmap(drumaPicture(QSize(96, 96)));
    image->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("Druma"), this);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSizeF(72);
    name->setFont(f);
    auto *version = new QLabel(QStringLiteral("KAVEL v ") + toolcommon::suiteVersion(), this);
    f.setPointSizeF(15.75);
    version->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(image);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    // The labels fix the window's size, and centre calculates with that size, so this comes first.
    adjustSize();
    workArea->installEventFilter(this);
    centre();
}

// The window sits 67 pixels above the middle but never above the top edge. In an area of 1000 x
// 800 a window of 400 x 300 goes to (300, 183); at an area height of 400 the result 50 - 67 is
// raised to 0.
void LogoWindow::centre()
{
    if (QWidget *area = parentWidget())
        move((area->width() - width()) / 2, std::max(0, (area->height() - height()) / 2 - 67));
}

bool LogoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The parent's resize is only observed and still reaches it, since the base class result is
    // returned.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

// ---- start message ------------------------------------------------------------------------------

StartMessageWindow::StartMessageWindow(const QString &programFolder,
                                       const firstfamily::StringTable &strings, QWidget *parent)
    : QWidget(parent), m_folder(programFolder)
{
    setObjectName(QStringLiteral("startMessage"));
    setProperty(firstfamily::kTagProperty, 1019);
    setWindowTitle(QStringLiteral("Help"));
    auto *picture = new QLabel(this);
    picture->setPixmap(drumaPicture(QSize(110, 216)));
    picture->setFrameShape(QFrame::Box);
    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(this, 1111,
                               QStringLiteral("The program starts with opening the SOIL.SOL file. "
                                              "To  work with another soil file, close the "
                                              "SOIL.SOL file by selecting the 'Close' option "
                                              "under the 'File' menu option, and then 'Open' the "
                                              "file. ")));
    texts->addWidget(textLabel(
        this, 1112,
        QStringLiteral("After a soil file has been opened, you may edit, delete, copy, or create "
                       "a new soil profile in this file. Select the corresponding option under "
                       "the 'Profile' menu button.")));
    texts->addWidget(textLabel(
        this, 1113,
        QStringLiteral("To save the changes to a soil profile, select the 'Save' option under the "
                       "'Profile' menu button. To save the soil file, select 'Save' under the "
                       "'File' menu button.")));
    texts->addStretch();
    m_dontShow = new QCheckBox(QStringLiteral("Don't show this message again."), this);
    m_dontShow->setProperty(firstfamily::kTagProperty, 1047);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    auto *layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(m_dontShow, 1, 0, 1, 2);
    layout->addWidget(m_ok, 2, 1, Qt::AlignRight);
    firstfamily::LoadFormStrings(this, strings);
    resize(443, 338); // 6645 x 5070 twips
    connect(m_ok, &QPushButton::clicked, this, &StartMessageWindow::ok);
}

bool StartMessageWindow::event(QEvent *event)
{
    // May be sent twice for one opening, once for each event, so a receiver has to accept repeats.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        emit activated();
    return QWidget::event(event);
}

// A failed write is reported but stops nothing: ok goes on to send done() and close the window.
void StartMessageWindow::dontShowIsTrue()
{
    if (const platform::Status s = startup::writeShowStartMessage(m_folder, false); !s)
        toolcommon::messageBox(this, QMessageBox::NoIcon, s.describe());
}

// The switch is stored first, then done() is sent while the window still exists, and closing comes
// last.
void StartMessageWindow::ok()
{
    if (m_dontShow->isChecked())
        dontShowIsTrue();
    emit done();
    // In the work area the message stands in a frame of its own, which goes with it: left
    // there, an empty "Help" frame would stay over the pages.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void StartMessageWindow::keyPressEvent(QKeyEvent *event)
{
    // Works like a click on OK, including storing the switch when it is ticked.
    if (event->key() == Qt::Key_O && event->modifiers() == Qt::ControlModifier) {
        ok();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace druma::ui
