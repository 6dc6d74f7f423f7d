#pragma once
// Answers every real message box shown while it lives with the Enter key, once the box has
// shown, as a user does (or one whose finger slips), and keeps the texts the boxes showed.
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace ostreltest
{

class EnterPresser
{
public:
    EnterPresser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("enterPressed").toBool())
                return;
            box->setProperty("enterPressed", true);
            texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace ostreltest
