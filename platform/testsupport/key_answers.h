#pragma once
// Answers the message boxes and input boxes that long work opens as a user does: each box is
// left open past the progress dialog's delay (so a progress dialog that would cover it has had
// its chance to), then answered with a key through the window system. Records what each box
// said and whether a progress dialog was on the screen while it was open.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace testsupport
{

class KeyAnswerer
{
public:
    struct Rule {
        QString textPart; // found in the box's text (an input box: its title)
        Qt::Key key;      // what the user presses
        QString typed;    // an input box: typed over the proposed text first (null: kept)
    };
    // What a box said and whether a progress dialog showed while it was open.
    struct Seen {
        QString text;
        bool coveredByProgress = false;
    };

    // Boxes that no rule names are answered with Esc.
    explicit KeyAnswerer(std::vector<Rule> rules, int waitMs = 600)
        : m_rules(std::move(rules)), m_waitMs(waitMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

    std::vector<Seen> seen;
    QStringList texts() const
    {
        QStringList out;
        for (const Seen &s : seen)
            out << s.text;
        return out;
    }
    bool anyCovered() const
    {
        for (const Seen &s : seen)
            if (s.coveredByProgress)
                return true;
        return false;
    }

private:
    static bool progressShowing()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                return true;
        return false;
    }

    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *input = qobject_cast<QInputDialog *>(modal);
        if (!box && !input) {
            m_open = nullptr;
            return;
        }
        if (m_open != modal) {
            m_open = modal;
            m_since.start();
            m_covered = false;
        }
        m_covered = m_covered || progressShowing();
        if (!m_since.hasExpired(m_waitMs))
            return;
        const QString text = box ? box->text() : input->windowTitle();
        Qt::Key key = Qt::Key_Escape;
        QString typed;
        for (const Rule &r : m_rules)
            if (text.contains(r.textPart)) {
                key = r.key;
                typed = r.typed;
                break;
            }
        seen.push_back({text, m_covered});
        m_open = nullptr;
        if (input && !typed.isNull())
            if (auto *edit = input->findChild<QLineEdit *>())
                edit->setText(typed);
        // Once per box: the timer stays off while the key is handled, as it closes the box
        // and the work goes on.
        m_timer.stop();
        QWindow *window = modal->windowHandle();
        if (window)
            QTest::keyClick(window, key);
        else
            QTest::keyClick(modal, key);
        m_timer.start(20);
    }

    std::vector<Rule> m_rules;
    int m_waitMs;
    QTimer m_timer;
    QPointer<QWidget> m_open;
    QElapsedTimer m_since;
    bool m_covered = false;
};

} // namespace testsupport
