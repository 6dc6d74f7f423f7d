/*
 * Asks for the name under which the edited profile is to be saved and leaves the answer in the
 * shared ProgramState. ok() joins the institute code to the typed name, looks the result up in the
 * Identifier table and, if the user agrees, removes the rows of another profile with that name.
 * Copying the edited profile is not done here. Since reject() leads to cancel(), a dismissed
 * dialog also sets SaveAsCancelled.
 */
#include "soil_builder/ui/save_as_dialog.h"

#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/pages/site_rules.h"
#include "soil_builder/ui/page_keys.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

namespace druma::ui
{

SaveAsDialog::SaveAsDialog(ProgramState &state, soildb::SoilData &data,
                           const firstfamily::StringTable &strings, QWidget *parent)
    : QDialog(parent), m_state(state), m_data(data)
{
    setObjectName(QStringLiteral("saveAsDialog"));
    setProperty(firstfamily::kTagProperty, 1169);
    setWindowTitle(QStringLiteral("New Soil"));
    // A code already set in this run wins; otherwise it is cut from the identifier, so IB00910001
    // gives IB.
    if (m_state.CurrentInstituteCode.isEmpty())
        m_state.CurrentInstituteCode = m_data.CurrentProfileID.left(2);
    auto *heading = new QLabel(QStringLiteral("Profile name:"), this);
    heading->setProperty(firstfamily::kTagProperty, 1191);
    m_institute = new QLabel(m_state.CurrentInstituteCode, this);
    m_institute->setObjectName(QStringLiteral("instituteCode"));
    m_institute->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setMaxLength(8);
    // An identifier is two characters of institute code and eight of name, so IB00910001 puts
    // 00910001 in the box. With any other length the box starts empty.
    if (m_data.CurrentProfileID.size() == 10)
        m_name->setText(m_data.CurrentProfileID.mid(2));
    m_help = new QLabel(QStringLiteral("Profile name starts with the Institute Code. It can be "
                                       "modified in the General Information section."),
                        this);
    m_help->setWordWrap(true);
    m_help->setAutoFillBackground(true);
    m_help->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    m_help->hide();
    m_overwriteText = strings.text(1151, QStringLiteral("This soil profile name already exists in "
                                                        "the file. Do you want to overwrite it?"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setProperty(firstfamily::kTagProperty, 1035);

    auto *layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(m_institute, 1, 0);
    layout->addWidget(m_name, 1, 1);
    layout->addWidget(m_help, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 2);
    firstfamily::LoadFormStrings(this, strings);
    // The neighbours are watched as well as the institute label, because entering one of them is
    // what hides the help again.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_institute, m_name, heading, m_ok, m_cancel})
        w->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, &SaveAsDialog::ok);
    connect(m_cancel, &QPushButton::clicked, this, &SaveAsDialog::cancel);
    auto *keys = new PageKeys(this);
    keys->add(Qt::Key_N, [this] { cancel(); });
    keys->add(Qt::Key_O, [this] { ok(); });
}

bool SaveAsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        m_help->setVisible(watched == m_institute);
    // The event is only observed here; passing it on lets the widgets react as usual.
    return QDialog::eventFilter(watched, event);
}

void SaveAsDialog::ok()
{
    const QString name = m_name->text().trimmed();
    // With the box limited to eight characters, this demands exactly eight after trimming. A
    // leading blank and seven digits count as seven and are refused.
    if (name.size() < 8) {
        firstfamily::showMessage(
            this, QStringLiteral("Please enter the profile name, or select CANCEL."));
        return;
    }
    m_state.SaveAsProfileID = m_institute->text() + name;
    // A reference to the state's own field, not a copy: clearing SaveAsProfileID below empties
    // chosen too, so it must not be read after that.
    const QString &chosen = m_state.SaveAsProfileID;
    // Saving under the profile's own name, in whatever case, skips the search; otherwise the
    // profile being edited would be found and its own rows removed.
    if (chosen.compare(m_data.CurrentProfileID, Qt::CaseInsensitive) != 0) {
        QSqlQuery q(m_data.db());
        q.prepare(QStringLiteral("SELECT 1 FROM Identifier WHERE UPPER(ID_SOIL) = UPPER(?)"));
        q.addBindValue(chosen);
        if (!q.exec()) {
            firstfamily::showMessage(this,
                                     q.lastError().text() + QStringLiteral(" in frmSaveAs/cmdOK."));
            return;
        }
        if (q.next()) {
            if (!toolcommon::askLosingWork(this, m_overwriteText)) {
                m_state.SaveAsProfileID.clear();
                return;
            }
            // The search ignores case, so typing 0091000a may find IB0091000A. The removal is
            // given the spelling held in the table, and the typed one only if this second query
            // yields nothing.
            QString existing = chosen;
            QSqlQuery id(m_data.db());
            id.prepare(
                QStringLiteral("SELECT ID_SOIL FROM Identifier WHERE UPPER(ID_SOIL) = UPPER(?)"));
            id.addBindValue(chosen);
            if (id.exec() && id.next())
                existing = id.value(0).toString();
            if (const platform::Status s = pages::removeProfileRows(m_data.db(), existing); !s) {
                firstfamily::showMessage(this, s.message + QStringLiteral(" in frmSaveAs/cmdOK."));
                return;
            }
            // The entry is blanked, not taken out, so the other entries keep their positions. This
            // happens only after the rows are gone.
            for (QString &entry : m_data.ProfileIDs)
                if (entry.compare(chosen, Qt::CaseInsensitive) == 0)
                    entry.clear();
        }
    }
    m_state.NewProfileFlag = false;
    m_state.SaveAsCancelled = false;
    accept();
}

void SaveAsDialog::cancel()
{
    m_state.SaveAsCancelled = true;
    // Called with its class name on purpose: a plain reject() would reach the override below,
    // which calls cancel() again without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here instead of at the Cancel button, and must set
// the same flag.
void SaveAsDialog::reject()
{
    cancel();
}

} // namespace druma::ui
