/*
 * Fills a checkable list from the control file whenever the dialog is shown and, on OK, puts the
 * level of the current row into that file. setControlFile has to be called before showing, since
 * showEvent reads the path through FormShow. The check marks only display the choice: levelChecked
 * keeps them on one row and makes that row current, and save looks at the current row alone.
 * m_filling tells changes made by the code from clicks of the user.
 */
#include "tool_common/control_levels/control_levels_dialog.h"

#include "tool_common/control_levels/control_levels.h"
#include "tool_common/ui/dialog_parts.h"
#include "tool_common/ui/message_box.h"

#include "platform/text_io.h"

#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace toolcommon
{

ControlLevelsDialog::ControlLevelsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTRLevels"));
    setWindowTitle(QStringLiteral("CTR Levels"));
    // Created without a parent: the layouts below pass the list to the group box and the box to
    // the dialog, which then deletes both.
    levelList = new QListWidget;
    levelList->setObjectName(QStringLiteral("levelList"));
    auto *box = new QGroupBox(QStringLiteral("Select a Level"));
    (new QVBoxLayout(box))->addWidget(levelList);
    auto *ok = toolcommon::pushButton(QStringLiteral("OK"), QStringLiteral("okButton"));
    auto *cancel = toolcommon::pushButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(toolcommon::closingButtons({ok, cancel}));
    resize(520, 320);
    connect(ok, &QPushButton::clicked, this, &ControlLevelsDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged also fires for setFlags and setCheckState calls, so without the flag FormShow
    // would trigger levelChecked while filling, and levelChecked would call itself.
    connect(levelList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling)
            levelChecked(levelList->row(item));
    });
}

void ControlLevelsDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void ControlLevelsDialog::FormShow()
{
    m_filling = true;
    levelList->clear();
    auto add = [this](const QString &text) {
        auto *item = new QListWidgetItem(text, levelList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    // This row is added before the file is read, so it is there even when reading fails. Its
    // number fills two characters because save passes on the first two of the row's text.
    add(QStringLiteral(" 0 Use simulation controls specified in FILEX"));
    levelList->setCurrentRow(0);
    std::vector<std::string> lines;
    const platform::Status status = platform::readTextLines(m_path, lines);
    if (!status) {
        m_filling = false;
        toolcommon::showWarning(this, status.describe());
        return;
    }
    const ControlLevels levels = readControlLevels(lines);
    if (levels.badPosition > 0)
        toolcommon::showWarning(this, QStringLiteral("Error at position: ") +
                                          QString::number(levels.badPosition));
    for (const std::string &level : levels.levels)
        add(QString::fromLatin1(level.c_str()));
    // When no row matches, row 0 stays current though unchecked, and OK then writes " 0".
    for (int i = 0; i < levelList->count(); ++i) {
        bool ok = false;
        const int number = levelList->item(i)->text().left(2).trimmed().toInt(&ok);
        // toInt returns 0 for text such as "xx", so without the ok test that row would match level
        // 0.
        if (ok && number == levels.current) {
            levelList->item(i)->setCheckState(Qt::Checked);
            levelList->setCurrentRow(i);
        }
    }
    m_filling = false;
}

void ControlLevelsDialog::levelChecked(int row)
{
    // The level clicked becomes the only checked one.
    m_filling = true;
    // Clicking the checked row off also ends up here and checks it again, so one mark always
    // remains.
    for (int i = 0; i < levelList->count(); ++i)
        levelList->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    levelList->setCurrentRow(row);
    m_filling = false;
}

void ControlLevelsDialog::save()
{
    const QListWidgetItem *selected = levelList->currentItem();
    platform::Status status;
    if (selected) {
        // The file is read afresh, so edits made to it since the list was filled are kept.
        QFile file(m_path);
        QByteArray rewritten;
        if (!file.open(QIODevice::ReadOnly))
            status = platform::Status::failure(file.errorString(), m_path);
        else if (!rewriteControlLevel(file.readAll(), selected->text().toLatin1(), rewritten))
            status = platform::Status::failure(
                QStringLiteral("The file ends with its @CTRNO line: there is no level line to "
                               "write the level into. The file was not changed."),
                m_path);
        else
            status = platform::writeFileAtomically(m_path, rewritten);
    }
    if (!status) {
        toolcommon::showWarning(this, status.describe());
        return;
    }
    accept();
}

} // namespace toolcommon
