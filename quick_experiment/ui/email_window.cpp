/*
 * Takes the user from a list of contacts to a message in the desktop's mail program.
 * SupportWindows opens the contacts window, whose address links lead to showEmail(); the
 * EmailWindow built there checks the recipient, forms the link and passes it to the opener
 * callback. Its sent and cancelled signals come back to SupportWindows, which raises or closes the
 * contacts window. QPointers follow both windows, which delete themselves on close.
 */
#include "quick_experiment/ui/email_window.h"

#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "tool_common/core/host_services.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

namespace halvo::ui
{

bool isMailAddress(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return pattern.match(address.trimmed()).hasMatch();
}

QUrl mailUrl(const QString &to, const QString &subject, const QString &body)
{
    return toolcommon::mailLink(
        to, {{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
}

EmailWindow::EmailWindow(const QString &address, std::function<bool(const QUrl &)> opener,
                         QWidget *parent)
    : QDialog(parent), m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("emailWindow"));
    setWindowTitle(text(4208, QStringLiteral("Send E-Mail")));
    auto *grid = new QGridLayout(this);
    m_to = new QLineEdit(address, this);
    m_to->setObjectName(QStringLiteral("toBox"));
    m_subject = new QLineEdit(QStringLiteral("Halvo"), this);
    m_subject->setObjectName(QStringLiteral("subjectBox"));
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("messageBox"));
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    m_send = new QPushButton(text(4209, QStringLiteral("Send")), this);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_cancel = new QPushButton(text(1000, QStringLiteral("Ca&ncel")), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(new QLabel(text(4210, QStringLiteral("To:")), this), 0, 0);
    grid->addWidget(m_to, 0, 1);
    grid->addWidget(new QLabel(text(4211, QStringLiteral("SUBJECT:")), this), 1, 0);
    grid->addWidget(m_subject, 1, 1);
    grid->addWidget(new QLabel(text(4212, QStringLiteral("MESSAGE:")), this), 2, 0, 1, 2);
    grid->addWidget(m_message, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_send);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Three quarters of the screen, centred.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Multiplied before dividing, since 3 / 4 alone is 0 in integers. An available area of
        // 1920 by 1080 gives 1440 by 810, and the move then leaves 240 at the left and 135 at the
        // top.
        resize(area.width() * 3 / 4, area.height() * 3 / 4);
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Emitted by this button alone: closing the window another way leaves the contacts window
        // open.
        emit cancelled();
        close();
    });
}

bool EmailWindow::send()
{
    const QString to = m_to->text().trimmed();
    // The tests run left to right, so the opener is called only with an accepted address and only
    // if one was given. A bad address, a missing opener and an opener that returns false all end
    // in the same message, with the window and its text kept.
    if (!isMailAddress(to) || !m_opener ||
        !m_opener(mailUrl(to, m_subject->text(), m_message->toPlainText()))) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(4213, QString::fromLatin1(kAddressError)));
        return false;
    }
    emit sent();
    close();
    return true;
}

SupportWindows::SupportWindows(QWidget *owner, std::function<bool(const QUrl &)> opener)
    : QObject(owner), m_owner(owner), m_opener(std::move(opener))
{
}

firstfamily::TechnicalSupportWindow *SupportWindows::showContacts()
{
    // close() does not emit cancelled, so the contacts window survives this and can be raised
    // below.
    if (m_email)
        m_email->close();
    if (m_contacts) {
        m_contacts->raise();
        return m_contacts;
    }
    auto *contacts =
        new firstfamily::TechnicalSupportWindow(&strings(), screenFactors(m_owner), 6400, m_owner);
    contacts->setAttribute(Qt::WA_DeleteOnClose);
    contacts->makeAddressesLinks([this](const QString &address) { showEmail(address); });
    m_contacts = contacts;
    contacts->show();
    return contacts;
}

EmailWindow *SupportWindows::showEmail(const QString &address)
{
    if (m_email) {
        m_email->raise();
        return m_email;
    }
    auto *email = new EmailWindow(address, m_opener, m_owner);
    email->setAttribute(Qt::WA_DeleteOnClose);
    connect(email, &EmailWindow::sent, this, [this] {
        // The contacts window may have been closed in the meantime; its QPointer is null once it
        // is deleted.
        if (m_contacts)
            m_contacts->raise();
    });
    connect(email, &EmailWindow::cancelled, this, [this] {
        if (m_contacts)
            m_contacts->close();
    });
    m_email = email;
    email->show();
    return email;
}

} // namespace halvo::ui
