/*
 * Lists the soil profiles named by the caller and records which one the user takes. The
 * constructor reads each profile's row from the Identifier table once; after that the dialog works
 * from the list items alone. OK, a double click and Ctrl+O end in choose(), while Cancel and
 * Ctrl+N end in giveUp(). The answer stays in m_chosen, which the caller reads once the dialog has
 * closed.
 */
#include "soil_builder/ui/profile_picker.h"

#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace druma::ui
{

ProfilePicker::ProfilePicker(const QSqlDatabase &db, const QStringList &profileIds,
                             const firstfamily::StringTable &strings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("profilePicker"));
    setWindowTitle(QStringLiteral("Soil Profiles"));
    setProperty(firstfamily::kTagProperty, 1089);
    auto *heading = new QLabel(QStringLiteral("Soil profile."), this);
    heading->setProperty(firstfamily::kTagProperty, 1053);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(6.75 * 1.5);
    heading->setFont(f);
    heading->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0)"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("profileList"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setProperty(firstfamily::kTagProperty, 1035);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings);
    m_ok->setToolTip(strings.text(
        1183, QStringLiteral("Data from the selected profile will be displayed on the next "
                             "screen.")));
    m_cancel->setToolTip(strings.text(1184, QStringLiteral("Returns to the main menu.")));
    // Looked up now because the string table is not kept as a member and choose() needs the text
    // later.
    m_noneChosenText =
        strings.text(1149, QStringLiteral("You have not selected any soil profile."));

    QSqlQuery q(db);
    // Prepared once and run again for each identifier with a new bound value.
    q.prepare(QStringLiteral("SELECT SLDESCRIP, ID_SOIL FROM Identifier WHERE ID_SOIL = ?"));
    bool failed = false;
    for (const QString &id : profileIds) {
        // A blank stands for no profile: SaveAsDialog::ok() empties entries of an identifier list
        // instead of removing them.
        if (id.isEmpty())
            continue;
        q.bindValue(0, id);
        if (!q.exec()) {
            // Rows read before the failure stay in the list and can still be chosen. The message
            // waits until after the loop, so it appears once.
            failed = true;
            break;
        }
        // An identifier without a row is left out silently; that does not count as a failure.
        if (!q.next())
            continue;
        // A description of Sandy loam with the identifier IB00000001 is shown as "Sandy loam
        // (IB00000001)".
        auto *item = new QListWidgetItem(q.value(0).toString() + QStringLiteral(" (") +
                                         q.value(1).toString() + QStringLiteral(")"));
        item->setData(Qt::UserRole, q.value(1).toString());
        m_list->addItem(item);
    }
    if (failed)
        toolcommon::messageBox(
            this, QMessageBox::NoIcon,
            strings.text(1150,
                         QStringLiteral("Cannot retrieve information for the soil profiles.")));
    // The first profile shows as chosen, so it is chosen: what the list shows is what OK takes.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // An empty list keeps no selection, so OK then ends in the warning of choose().
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    connect(m_ok, &QPushButton::clicked, this, &ProfilePicker::choose);
    connect(m_cancel, &QPushButton::clicked, this, &ProfilePicker::giveUp);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProfilePicker::choose);
    resize(440, 390);
}

void ProfilePicker::choose()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    QListWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    if (!item) {
        // The dialog stays open after the warning, with no identifier held.
        m_chosen.clear();
        toolcommon::messageBox(this, QMessageBox::Warning, m_noneChosenText);
        return;
    }
    m_chosen = item->data(Qt::UserRole).toString();
    accept();
}

void ProfilePicker::giveUp()
{
    // Cleared first, so an identifier taken in an earlier run of the same dialog cannot pass for
    // an answer.
    m_chosen.clear();
    reject();
}

void ProfilePicker::keyPressEvent(QKeyEvent *event)
{
    // The letters are those underlined in the button captions. Other keys go on to QDialog, which
    // handles Enter and Escape.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_N) {
            giveUp();
            return;
        }
        if (event->key() == Qt::Key_O) {
            choose();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace druma::ui
