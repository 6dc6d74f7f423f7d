#pragma once
// Halvo's support windows: the kit's Technical Support window whose addresses are links, and the
// e-mail window they open, which hands a plain message (one recipient, subject, body) to the
// desktop's mail program as a mailto: address.
#include "tool_common/firstfamily/support_windows.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace halvo::ui
{

inline constexpr const char *kAddressError = "Error in the address."; // 4213

// "name@host.domain": one "@", no blanks, a dot in the host.
bool isMailAddress(const QString &address);
// mailto:<to>?subject=...&body=... with every part encoded.
QUrl mailUrl(const QString &to, const QString &subject, const QString &body);

class EmailWindow : public QDialog
{
    Q_OBJECT
public:
    // opener: hands the mailto: address to the desktop (the main window's desktop service).
    EmailWindow(const QString &address, std::function<bool(const QUrl &)> opener,
                QWidget *parent = nullptr);
    QLineEdit *toBox() const { return m_to; }
    QLineEdit *subjectBox() const { return m_subject; }
    QPlainTextEdit *messageBox() const { return m_message; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *cancelButton() const { return m_cancel; }
    // True when the message was handed over.
    bool send();

signals:
    void sent();
    void cancelled();

private:
    QLineEdit *m_to, *m_subject;
    QPlainTextEdit *m_message;
    QPushButton *m_send, *m_cancel;
    std::function<bool(const QUrl &)> m_opener;
};

// Help > Technical Support: the contacts, each address opening the e-mail window (one at a time;
// a second click brings it forward with its To box unchanged).
class SupportWindows : public QObject
{
    Q_OBJECT
public:
    SupportWindows(QWidget *owner, std::function<bool(const QUrl &)> opener);
    // Opens the contacts window; an e-mail window left open is closed first.
    firstfamily::TechnicalSupportWindow *showContacts();
    EmailWindow *showEmail(const QString &address);
    EmailWindow *emailWindow() const { return m_email; }
    firstfamily::TechnicalSupportWindow *contactsWindow() const { return m_contacts; }

private:
    QWidget *m_owner;
    std::function<bool(const QUrl &)> m_opener;
    QPointer<firstfamily::TechnicalSupportWindow> m_contacts;
    QPointer<EmailWindow> m_email;
};

} // namespace halvo::ui
