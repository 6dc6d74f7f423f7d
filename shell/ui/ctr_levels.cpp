/*
 * Lets the user pick one simulation control level and writes the choice into the file at m_path,
 * which must be set before the dialog is shown. Each show event rebuilds the list from that file
 * and checks its current level. Checking a row unchecks the others and makes it the current row,
 * and OK stores the text of the current row. m_filling marks changes made by the code itself, so
 * that the list's itemChanged signal is acted on only for the user's own clicks.
 */
#include "ctr_levels.h"

#include "dialog_parts.h"
#include "message_box.h"
#include "model_run.h"

#include "platform/text_io.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell
{

TCTRLevels::TCTRLevels(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTRLevels"));
    setWindowTitle(QStringLiteral("CTR Levels"));
    spSkinCheckListBox1 = new QListWidget;
    spSkinCheckListBox1->setObjectName(QStringLiteral("spSkinCheckListBox1"));
    auto *box = new QGroupBox(QStringLiteral("Select a Level"));
    (new QVBoxLayout(box))->addWidget(spSkinCheckListBox1);
    auto *ok = toolcommon::pushButton(QStringLiteral("OK"), QStringLiteral("spSkinButton1"));
    auto *cancel =
        toolcommon::pushButton(QStringLiteral("Cancel"), QStringLiteral("spSkinButton2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(toolcommon::closingButtons({ok, cancel}));
    resize(520, 320);
    connect(ok, &QPushButton::clicked, this, &TCTRLevels::spSkinButton1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(spSkinCheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling)
            spSkinCheckListBox1ClickCheck(spSkinCheckListBox1->row(item));
    });
}

void TCTRLevels::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TCTRLevels::FormShow()
{
    m_filling = true;
    spSkinCheckListBox1->clear();
    auto add = [this](const QString &text) {
        auto *item = new QListWidgetItem(text, spSkinCheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    // This entry does not come from the file, so the list has a row even when reading fails.
    add(QStringLiteral(" 0 Use simulation controls specified in FILEX"));
    spSkinCheckListBox1->setCurrentRow(0);
    std::vector<std::string> lines;
    const platform::Status status = platform::readTextLines(m_path, lines);
    if (!status) {
        // The flag has to be cleared on this early return too, or later clicks on the list would
        // be ignored.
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
    for (int i = 0; i < spSkinCheckListBox1->count(); ++i) {
        bool ok = false;
        // The level number is the first two characters: " 0 Use ..." gives 0 and "12 ..." gives
        // 12.
        const int number = spSkinCheckListBox1->item(i)->text().left(2).trimmed().toInt(&ok);
        // toInt returns 0 for text that is no number, so without ok such a row would match level
        // 0. When nothing matches, no row is checked and row 0 stays current.
        if (ok && number == levels.current) {
            spSkinCheckListBox1->item(i)->setCheckState(Qt::Checked);
            spSkinCheckListBox1->setCurrentRow(i);
        }
    }
    m_filling = false;
}

void TCTRLevels::spSkinCheckListBox1ClickCheck(int row)
{
    // The level clicked becomes the only checked one.
    m_filling = true;
    // Clicking the row that is already checked sets its mark again, so a click cannot leave the
    // list without a checked level.
    for (int i = 0; i < spSkinCheckListBox1->count(); ++i)
        spSkinCheckListBox1->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    spSkinCheckListBox1->setCurrentRow(row);
    m_filling = false;
}

void TCTRLevels::spSkinButton1Click()
{
    const QListWidgetItem *selected = spSkinCheckListBox1->currentItem();
    std::vector<std::string> lines;
    // The file is read again here, so the level goes into its present content and not into the
    // lines read when the dialog was shown.
    platform::Status status = platform::readTextLines(m_path, lines);
    // Without a current row nothing is written and the dialog still closes as accepted.
    if (status && selected)
        status = platform::writeTextLines(
            m_path, withControlLevel(lines, selected->text().toLatin1().toStdString()));
    // A failed read or write leaves the dialog open, so the user can try again or cancel.
    if (!status) {
        toolcommon::showWarning(this, status.describe());
        return;
    }
    accept();
}

} // namespace shell
