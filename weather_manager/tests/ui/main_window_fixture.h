#pragma once
// What the main window's test classes share: answers to the modal windows and message boxes a
// command opens, and look-ups into the station tables and the windows' lists. A test class
// derives from QObject and this fixture.
#include "platform/db/database.h"
#include "platform/testsupport/answer_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

namespace wmuitest
{

class MainWindowFixture
{
protected:
    // Runs f on the next modal window that opens (a dialog the command shows and waits on).
    template <class Dialog> static void onNextModal(std::function<void(Dialog *)> f)
    {
        testsupport::answerNextShown<Dialog>(std::move(f));
    }

    // Answers every message box that opens with its default button, recording its text.
    struct MessageAnswerer {
        QStringList texts;
        QTimer timer;
        MessageAnswerer()
        {
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    texts << box->text();
                    // Yes to every question but the export offered before a station is
                    // replaced.
                    const bool question = box->standardButtons().testFlag(QMessageBox::Yes);
                    box->done(!question                                        ? QMessageBox::Ok
                              : box->text().startsWith("Export weather files") ? QMessageBox::No
                                                                               : QMessageBox::Yes);
                }
            });
            timer.start(10);
        }
    };

    static int rows(const QSqlDatabase &db, const QString &table)
    {
        return platform::db::tableExists(db, table) ? platform::db::rowCount(db, table) : -1;
    }

    static QStringList texts(const QTreeWidget *list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }

    // With KAVEL_SCREENSHOTS naming a folder, a window is saved there to look at.
    static void screenshot(QWidget *window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(folder + "/" + name + ".png");
    }

    static QTreeWidgetItem *itemNamed(const QTreeWidget *list, int column, const QString &text)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == text)
                return list->topLevelItem(i);
        return nullptr;
    }
};

} // namespace wmuitest
