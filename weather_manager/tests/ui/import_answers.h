#pragma once
// Answers the two windows of the daily-file import: "Station to Import" with every station
// ticked (after an optional look at it), then "Import Station" with or without the station-name
// prompt.
#include "weather_manager/ui/import_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace wmuitest
{

template <class Dialog> void whenModal(std::function<void(Dialog *)> f)
{
    QTimer::singleShot(0, [f] {
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            f(d);
            return;
        }
        QTimer::singleShot(20, [f] { whenModal<Dialog>(f); });
    });
}

inline void answerImportDialogs(std::function<void(skyrel::ImportFilesDialog *)> look = {},
                                bool promptForName = false)
{
    whenModal<skyrel::ImportFilesDialog>([look, promptForName](skyrel::ImportFilesDialog *d) {
        if (look)
            look(d);
        for (int i = 0; i < d->list()->topLevelItemCount(); ++i)
            d->list()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        whenModal<skyrel::ImportStationDialog>([promptForName](skyrel::ImportStationDialog *s) {
            s->promptForName()->setChecked(promptForName);
            s->accept();
        });
        d->okButton()->click();
    });
}

} // namespace wmuitest
