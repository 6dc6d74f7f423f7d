/*
 * Builds the notices about refreshing the internal database and the window that asks for a save
 * before a refresh. One class serves all three: the kind decides the texts, the buttons and
 * whether there is a check box for switching the notice off. The mouse and the shortcuts both end
 * in acceptNotice() or reject(), and callers read the outcome from exec(). A ticked check box
 * takes effect only on acceptance, through the notice file whose path the caller supplied.
 */
#include "experiment_builder/ui/notice_windows.h"

#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/frame/start_command.h"
#include "tool_common/firstfamily/string_table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

QLabel *numberedLabel(int number, const QString &design, QWidget *parent)
{
    auto *label = new QLabel(design, parent);
    label->setProperty("tag", number);
    label->setWordWrap(true);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// As the refresh notice's Cancel shows, number 0 leaves the button without a tag.
QPushButton *numberedButton(int number, const QString &design, QWidget *parent)
{
    auto *button = new QPushButton(design, parent);
    if (number)
        button->setProperty("tag", number);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    button->setFont(f);
    return button;
}

} // namespace

// CustomizeWindowHint turns off the default title bar buttons, so the window is left through its
// own buttons or keys. The kind is stored because the key handler needs it later.
NoticeWindow::NoticeWindow(Kind kind, QString noticeFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), m_kind(kind),
      m_noticeFile(std::move(noticeFile))
{
    setObjectName(kind == Kind::NewFile   ? QStringLiteral("newFileNotice")
                  : kind == Kind::Refresh ? QStringLiteral("refreshNotice")
                                          : QStringLiteral("saveBeforeRefreshWindow"));
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *texts = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // This kind gets no check box, so acceptNotice() never touches the notice file for it and an
    // empty path does no harm.
    if (kind == Kind::SaveBeforeRefresh) {
        texts->addWidget(numberedLabel(
            4295, QStringLiteral("Please save your file prior to refreshing the database. "),
            this));
        m_accept = numberedButton(4296, QStringLiteral("&Save and Refresh"), this);
        m_cancel = numberedButton(4294, QStringLiteral("Ca&ncel"), this);
    } else {
        texts->addWidget(numberedLabel(4289,
                                       QStringLiteral("You need to refresh the information in the "
                                                      "internal database by selecting the REFRESH "
                                                      "menu option if you:"),
                                       this));
        texts->addWidget(numberedLabel(4286, QStringLiteral("1. Added new weather files, "), this));
        texts->addWidget(numberedLabel(4291, QStringLiteral("2. Added any new cultivar,"), this));
        texts->addWidget(numberedLabel(4292,
                                       QStringLiteral("3. Changed directories in KAVEL "
                                                      "configuration menu (affecting "
                                                      "KAVELPRO.V45), or"),
                                       this));
        texts->addWidget(
            numberedLabel(4293, QStringLiteral("4. Changed any codes in *.CDE files."), this));
        m_dontShow = new QCheckBox(QStringLiteral("Don't show this message again."), this);
        m_dontShow->setProperty("tag", 4287);
        m_dontShow->setStyleSheet(QStringLiteral("color: red"));
        // The new-file notice has a single button, since New goes on whatever the user does.
        // m_cancel stays unset, and the code below and the key handler test for that.
        if (kind == Kind::NewFile) {
            m_accept = numberedButton(4290, QStringLiteral("Close"), this);
        } else {
            m_accept = numberedButton(1001, QStringLiteral("&OK"), this);
            m_cancel = numberedButton(0, QStringLiteral("Cancel"), this);
        }
    }
    buttons->addWidget(m_accept);
    if (m_cancel)
        buttons->addWidget(m_cancel);
    // Enter therefore accepts, also in the window that saves and refreshes.
    m_accept->setDefault(true);
    texts->addLayout(buttons);
    if (m_dontShow)
        texts->addWidget(m_dontShow);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts);
    // All labels, buttons and the check box have to exist with their tags before this call.
    firstfamily::LoadFormStrings(this, strings());

    // Connected to acceptNotice() and not directly to accept(), or a ticked check box would be
    // ignored.
    connect(m_accept, &QPushButton::clicked, this, &NoticeWindow::acceptNotice);
    if (m_cancel)
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NoticeWindow::acceptNotice()
{
    // The box is read only here. Ticking it and then choosing Cancel leaves the notice switched
    // on.
    if (m_dontShow && m_dontShow->isChecked())
        frame::switchNoticeOff(m_noticeFile);
    accept();
}

void NoticeWindow::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl+O accepts the two notices and Ctrl+S the save window, so each shortcut works only where
    // it belongs. The new-file notice also takes Ctrl+O, although its button reads Close.
    if (ctrl && event->key() == Qt::Key_O && m_kind != Kind::SaveBeforeRefresh)
        return acceptNotice();
    if (ctrl && event->key() == Qt::Key_S && m_kind == Kind::SaveBeforeRefresh)
        return acceptNotice();
    // Without a Cancel button this shortcut does nothing special and the key goes on to the base
    // class.
    if (ctrl && event->key() == Qt::Key_N && m_cancel)
        return reject();
    // QDialog would reject the window on Esc, so the key is swallowed when there is no Cancel.
    // With a Cancel button it passes on and rejects as usual.
    if (event->key() == Qt::Key_Escape && !m_cancel)
        return; // the new-file notice closes only by its button
    QDialog::keyPressEvent(event);
}

} // namespace ostrel::ui
