// Plays a user's steps in an installed program: loaded into the program by the road tests
// (LD_PRELOAD), it reads the script named by KAVEL_ROAD_SCRIPT when the application starts and
// works through it step by step, clicking buttons, typing into boxes and answering dialogs the
// way a user would. The program itself is the installed one, unchanged.
//
// One step per line, words split as a shell would (double quotes group), '#' starts a comment:
//   wait SEL                    until a visible widget matches SEL
//   click SEL                   clicks a visible, enabled button
//   type SEL TEXT               replaces the text of a line edit, spin box or editable combo
//   choose SEL TEXT             picks the entry TEXT of a combo box, list or tree (a tree's
//                               row by the text of any column; "...tail" picks the entry
//                               ending in tail, "head..." the one starting with head)
//   tick SEL TEXT on|off        ticks or clears the entry TEXT of a list or tree
//   cell SEL ROW COLUMN TEXT    enters TEXT in a cell of a table
//   menu TEXT...                triggers a menu command by its path of texts
//   trigger NAME                triggers the action of that object name (tool bars)
//   answer PART BUTTON          the open message box whose text holds PART gets BUTTON
//   always PART BUTTON          from now on, every message box whose text holds PART gets
//                               BUTTON whenever it shows (for messages a start may or may not
//                               show, such as a folder made on the first start)
//   file PATH                   the open file dialog takes PATH and is accepted
//   input TEXT                  the open input dialog takes TEXT and is accepted
//   see SEL TEXT                until the button, group box, label, line edit, text area or
//                               list shows TEXT
//   waitfile PATH               until the file exists
//   drive PATH                  programs this one starts from now on are driven by the script
//                               at PATH (a graph program started by a button, say)
//   quit                        ends the program
// SEL is an object name, text=T for a button, group box or label showing T (without '&'), or
// class=C for the first widget of class C.
// A step that cannot be done within KAVEL_ROAD_TIMEOUT seconds (default 120), or a program
// still running that long after its last step (a question left open, a quit refused), ends the
// program with exit code 70 after naming the step and the visible windows.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <cstdlib>

namespace
{

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

QString shownText(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return plain(b->text());
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return plain(g->title());
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return plain(l->text());
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    if (const auto *list = qobject_cast<const QListWidget *>(w)) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines.join(QLatin1Char('\n'));
    }
    return QString();
}

// An entry's text matches when equal without surrounding blanks; "...tail" matches any text
// that ends with tail (a full path by its file name), "head..." any text that starts with head.
bool matches(const QString &entry, const QString &wanted)
{
    if (wanted.startsWith(QLatin1String("...")))
        return entry.trimmed().endsWith(wanted.mid(3), Qt::CaseInsensitive);
    if (wanted.endsWith(QLatin1String("...")))
        return entry.trimmed().startsWith(wanted.chopped(3), Qt::CaseInsensitive);
    return entry.trimmed().compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

bool visibleInWindow(const QWidget *w)
{
    return w->isVisible() && w->window()->isVisible();
}

// The driver's own library as the program was started with it, for the programs it starts.
QByteArray &driverLibrary()
{
    static QByteArray path;
    return path;
}

class RoadDriver : public QObject
{
public:
    explicit RoadDriver(const QString &scriptPath)
    {
        QFile f(scriptPath);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read the road script %1").arg(scriptPath));
        int number = 0;
        while (!f.atEnd()) {
            ++number;
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            m_steps.append({number, QProcess::splitCommand(line)});
        }
        bool ok = false;
        const int seconds = qEnvironmentVariableIntValue("KAVEL_ROAD_TIMEOUT", &ok);
        m_timeoutMs = (ok && seconds > 0 ? seconds : 120) * 1000;
        m_deadline = QDeadlineTimer(m_timeoutMs);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &RoadDriver::poll);
        timer->start(50);
    }

private:
    struct Step {
        int line;
        QStringList words;
    };
    QList<Step> m_steps;
    QList<QStringList> m_standing; // "always" answers: text part and button

    qsizetype m_next = 0;
    int m_timeoutMs = 120000;
    QDeadlineTimer m_deadline;
    bool m_busy = false;

    [[noreturn]] void fail(const QString &why)
    {
        QString windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                windows +=
                    QStringLiteral("\n  window \"%1\" (%2)")
                        .arg(w->windowTitle(), QString::fromLatin1(w->metaObject()->className()));
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    windows += QStringLiteral(": ") + box->text();
            }
        std::fprintf(stderr, "road: %s%s\n", qPrintable(why), qPrintable(windows));
        std::fflush(stderr);
        std::_Exit(70);
    }

    // The widgets a user can reach now: those of the modal dialog when one is open.
    QList<QWidget *> reachable() const
    {
        QList<QWidget *> out;
        QWidget *modal = QApplication::activeModalWidget();
        const QList<QWidget *> tops =
            modal ? QList<QWidget *>{modal} : QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (!top->isVisible())
                continue;
            out << top;
            for (QWidget *w : top->findChildren<QWidget *>())
                if (visibleInWindow(w))
                    out << w;
        }
        return out;
    }

    QWidget *find(const QString &selector) const
    {
        const bool byText = selector.startsWith(QLatin1String("text="));
        const bool byClass = selector.startsWith(QLatin1String("class="));
        const QString wanted =
            byText || byClass ? selector.mid(selector.indexOf('=') + 1) : selector;
        for (QWidget *w : reachable()) {
            if (byText    ? shownText(w) == wanted
                : byClass ? w->inherits(wanted.toLatin1().constData())
                          : w->objectName() == wanted)
                return w;
        }
        return nullptr;
    }

    template <typename T> T *modal() const
    {
        return qobject_cast<T *>(QApplication::activeModalWidget());
    }

    // Runs `act` from the event loop, so a dialog it opens runs while this driver goes on: a
    // click, a choice or a tick may open a modal dialog that a later step answers.
    template <typename F> void later(F act) { QTimer::singleShot(0, qApp, act); }

    QAction *findAction(const QStringList &path) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QMenuBar *bar : top->findChildren<QMenuBar *>()) {
                QList<QAction *> actions = bar->actions();
                QAction *found = nullptr;
                for (const QString &text : path) {
                    found = nullptr;
                    for (QAction *a : actions)
                        if (plain(a->text()) == text) {
                            found = a;
                            break;
                        }
                    if (!found)
                        break;
                    actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
                }
                if (found)
                    return found;
            }
        }
        return nullptr;
    }

    // One attempt at the step; false while it cannot be done yet.
    bool attempt(const QStringList &w)
    {
        const QString &command = w.value(0);
        if (command == QLatin1String("wait"))
            return find(w.value(1)) != nullptr;
        if (command == QLatin1String("click")) {
            auto *button = qobject_cast<QAbstractButton *>(find(w.value(1)));
            if (!button || !button->isEnabled())
                return false;
            later([button] { button->click(); });
            return true;
        }
        if (command == QLatin1String("type")) {
            QWidget *target = find(w.value(1));
            if (!target || !target->isEnabled())
                return false;
            const QString text = w.value(2);
            if (auto *edit = qobject_cast<QLineEdit *>(target)) {
                edit->setText(text);
                // Leaving the box may check it and say why it refuses the text.
                later([edit = QPointer<QLineEdit>(edit), text] {
                    if (!edit)
                        return;
                    emit edit->textEdited(text);
                    emit edit->editingFinished();
                });
            } else if (auto *spin = qobject_cast<QSpinBox *>(target)) {
                spin->setValue(text.toInt());
            } else if (auto *real = qobject_cast<QDoubleSpinBox *>(target)) {
                real->setValue(text.toDouble());
            } else if (auto *combo = qobject_cast<QComboBox *>(target);
                       combo && combo->isEditable()) {
                combo->setEditText(text);
            } else {
                fail(QStringLiteral("%1 takes no typed text").arg(w.value(1)));
            }
            return true;
        }
        if (command == QLatin1String("choose") || command == QLatin1String("tick")) {
            QWidget *target = find(w.value(1));
            if (!target || !target->isEnabled())
                return false;
            const QString text = w.value(2);
            const bool tick = command == QLatin1String("tick");
            const Qt::CheckState state =
                w.value(3) == QLatin1String("off") ? Qt::Unchecked : Qt::Checked;
            if (auto *combo = qobject_cast<QComboBox *>(target)) {
                int i = combo->count() - 1;
                while (i >= 0 && !matches(combo->itemText(i), text))
                    --i;
                if (i < 0)
                    return false;
                later([combo = QPointer<QComboBox>(combo), i] {
                    if (!combo)
                        return;
                    // A user's pick says both: the index and the text activated.
                    combo->setCurrentIndex(i);
                    emit combo->activated(i);
                    emit combo->textActivated(combo->itemText(i));
                });
                return true;
            }
            if (auto *list = qobject_cast<QListWidget *>(target)) {
                QList<QListWidgetItem *> items;
                for (int i = 0; i < list->count(); ++i)
                    if (matches(list->item(i)->text(), text))
                        items << list->item(i);
                if (items.isEmpty())
                    return false;
                later([list = QPointer<QListWidget>(list), item = items.first(), tick, state] {
                    if (!list)
                        return;
                    if (tick) {
                        item->setCheckState(state);
                    } else {
                        list->setCurrentItem(item);
                        emit list->itemClicked(item);
                    }
                });
                return true;
            }
            if (auto *tree = qobject_cast<QTreeWidget *>(target)) {
                QList<QTreeWidgetItem *> items;
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    for (int column = 0; column < tree->columnCount(); ++column)
                        if (matches((*it)->text(column), text)) {
                            items << *it;
                            break;
                        }
                if (items.isEmpty())
                    return false;
                later([tree = QPointer<QTreeWidget>(tree), item = items.first(), tick, state] {
                    if (!tree)
                        return;
                    if (tick) {
                        item->setCheckState(0, state);
                    } else {
                        tree->setCurrentItem(item);
                        emit tree->itemClicked(item, 0);
                    }
                });
                return true;
            }
            fail(QStringLiteral("%1 has no entries to choose").arg(w.value(1)));
        }
        if (command == QLatin1String("cell")) {
            auto *view = qobject_cast<QAbstractItemView *>(find(w.value(1)));
            if (!view || !view->isEnabled() || !view->model())
                return false;
            const QModelIndex index = view->model()->index(w.value(2).toInt(), w.value(3).toInt());
            if (!index.isValid())
                return false;
            view->setCurrentIndex(index);
            if (!view->model()->setData(index, w.value(4), Qt::EditRole))
                fail(QStringLiteral("the cell %1,%2 of %3 refused %4")
                         .arg(w.value(2), w.value(3), w.value(1), w.value(4)));
            return true;
        }
        if (command == QLatin1String("menu")) {
            QAction *action = findAction(w.mid(1));
            if (!action || !action->isEnabled())
                return false;
            later([action] { action->trigger(); });
            return true;
        }
        if (command == QLatin1String("trigger")) {
            QAction *action = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && !action)
                    action = top->findChild<QAction *>(w.value(1));
            if (!action || !action->isEnabled())
                return false;
            later([action] { action->trigger(); });
            return true;
        }
        if (command == QLatin1String("answer")) {
            auto *box = modal<QMessageBox>();
            if (!box || !box->text().contains(w.value(1)))
                return false;
            for (QAbstractButton *b : box->buttons())
                if (plain(b->text()) == w.value(2)) {
                    later([b] { b->click(); });
                    return true;
                }
            fail(QStringLiteral("the message box \"%1\" has no button %2")
                     .arg(box->text(), w.value(2)));
        }
        if (command == QLatin1String("always")) {
            m_standing.append({w.value(1), w.value(2)});
            return true;
        }
        if (command == QLatin1String("file")) {
            auto *dialog = modal<QFileDialog>();
            if (!dialog)
                return false;
            dialog->selectFile(w.value(1));
            // The name box is what Save takes; the folder the dialog still lists may have put
            // its proposal back there.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(w.value(1));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        }
        if (command == QLatin1String("input")) {
            auto *dialog = modal<QInputDialog>();
            if (!dialog)
                return false;
            dialog->setTextValue(w.value(1));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        }
        if (command == QLatin1String("see")) {
            QWidget *target = find(w.value(1));
            return target && shownText(target).contains(w.value(2));
        }
        if (command == QLatin1String("waitfile"))
            return QFile::exists(w.value(1));
        if (command == QLatin1String("quit")) {
            later([] { QCoreApplication::quit(); });
            return true;
        }
        if (command == QLatin1String("drive")) {
            qputenv("KAVEL_ROAD_SCRIPT", w.value(1).toLocal8Bit());
            qputenv("LD_PRELOAD", driverLibrary());
            return true;
        }
        fail(QStringLiteral("unknown step \"%1\"").arg(w.join(QLatin1Char(' '))));
    }

    // Answers an open message box that a standing answer covers; true when one was given.
    bool answerStanding()
    {
        auto *box = modal<QMessageBox>();
        if (!box || box->property("roadAnswered").toBool())
            return false;
        for (const QStringList &standing : m_standing) {
            if (!box->text().contains(standing.value(0)))
                continue;
            for (QAbstractButton *b : box->buttons())
                if (plain(b->text()) == standing.value(1)) {
                    box->setProperty("roadAnswered", true);
                    std::fprintf(stderr, "road: answered \"%s\" with %s\n", qPrintable(box->text()),
                                 qPrintable(standing.value(1)));
                    later([b] { b->click(); });
                    return true;
                }
        }
        return false;
    }

    void poll()
    {
        if (m_busy)
            return;
        if (answerStanding())
            return;
        if (m_next >= m_steps.size()) {
            if (m_deadline.hasExpired())
                fail(QStringLiteral("the program did not end after the road's last step"));
            return;
        }
        m_busy = true;
        const Step &step = m_steps.at(m_next);
        if (attempt(step.words)) {
            std::fprintf(stderr, "road: done line %d: %s\n", step.line,
                         qPrintable(step.words.join(QLatin1Char(' '))));
            ++m_next;
            m_deadline = QDeadlineTimer(m_timeoutMs);
        } else if (m_deadline.hasExpired()) {
            fail(QStringLiteral("line %1 could not be done: %2")
                     .arg(step.line)
                     .arg(step.words.join(QLatin1Char(' '))));
        }
        m_busy = false;
    }
};

void startRoad()
{
    const QString script = qEnvironmentVariable("KAVEL_ROAD_SCRIPT");
    if (script.isEmpty())
        return;
    // Programs this one starts run undriven, unless a step hands them a script of their own.
    driverLibrary() = qgetenv("LD_PRELOAD");
    qunsetenv("KAVEL_ROAD_SCRIPT");
    qunsetenv("LD_PRELOAD");
    (new RoadDriver(script))->setParent(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startRoad)
