#pragma once
// What the chart windows' test classes share: answers to the message boxes and the series
// statistics window, the demo's stations imported, pictures of the charts on request, and one
// value read from a table. A test class derives from QObject and this fixture.
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

namespace wmuitest
{

class ChartsFixture
{
protected:
    // Answers message boxes with OK and closes the series statistics window, keeping the texts.
    struct Answerer {
        QStringList texts;
        QStringList stats;
        QTimer timer;
        Answerer()
        {
            QObject::connect(&timer, &QTimer::timeout, [this] {
                QWidget *w = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    texts << box->text();
                    box->button(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::No
                                                                                  : QMessageBox::Ok)
                        ->click();
                } else if (auto *s = qobject_cast<skyrel::SeriesStatsDialog *>(w)) {
                    for (int r = 0; r < 6; ++r)
                        stats << s->grid()->item(r, 0)->text() + "=" + s->value(r);
                    s->accept();
                }
            });
            timer.start(10);
        }
    };

    static void importDemo(skyrel::MainWindow &window)
    {
        wmuitest::answerImportDialogs();
        window.importWeatherFiles();
    }

    // With KAVEL_SCREENSHOTS naming a folder, the window is saved there to look at; with a page
    // caption, on that page of its tabs.
    static void saveChartScreenshot(QWidget *window, const QString &name, const QString &page = {})
    {
        const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTabWidget *tabs = nullptr;
        int before = -1;
        for (QTabWidget *t : window->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count() && !page.isEmpty(); ++i)
                if (t->tabText(i) == page) {
                    tabs = t;
                    before = t->currentIndex();
                    t->setCurrentIndex(i);
                }
        const bool shown = window->isVisible();
        window->show();
        window->grab().save(folder + "/" + name + ".png");
        if (!shown)
            window->hide();
        if (tabs)
            tabs->setCurrentIndex(before);
    }

    static double sqlValue(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return -1e9;
        return q.value(0).toDouble();
    }
};

} // namespace wmuitest
