#pragma once
// The technical-support and web-page windows of the first-family programs.
//
// Technical support lists the people who support the suite, with plain-text addresses (no
// e-mail is sent from here). The web-page window hands the address to the desktop's browser,
// shows it, and on OK goes back to the window that opened it (the splash window).
#include "tool_common/firstfamily/scale_form.h"

#include <QDialog>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace firstfamily
{

class StringTable;

struct SupportContact {
    QString name;
    QString department;
    QString address; // shown as text only
};

// The suite's support contacts.
QList<SupportContact> supportContacts();

class TechnicalSupportWindow : public QDialog
{
    Q_OBJECT
public:
    // heightTwips: 6400 in most programs, 6500 in the experiment builder.
    TechnicalSupportWindow(const StringTable *strings, const ScaleFactors &factors,
                           double heightTwips = 6400, QWidget *parent = nullptr,
                           QList<SupportContact> contacts = supportContacts());
    QPushButton *okButton() const { return m_ok; }
    // Shows the addresses as links; a click hands the address to onClick (a program that sends
    // e-mail opens its e-mail window there).
    void makeAddressesLinks(std::function<void(const QString &address)> onClick);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_ok;
};

class WebPagesWindow : public QWidget
{
    Q_OBJECT
public:
    // opener: hands an address to the desktop's browser (the opening window's desktop
    // service); onClose: runs after OK has closed the window (shows the splash window again).
    WebPagesWindow(const QString &address, const StringTable *strings, const ScaleFactors &factors,
                   std::function<bool(const QUrl &)> opener, std::function<void()> onClose = {},
                   QWidget *parent = nullptr);
    QString address() const { return m_address; }
    bool opened() const { return m_opened; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeAndReturn();

    QString m_address;
    bool m_opened = false;
    QPushButton *m_ok;
    std::function<void()> m_onClose;
};

} // namespace firstfamily
