#include "experiment_builder/ui/section_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"

#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "tool_common/ui/message_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace ostrel::ui
{

SectionEditor::SectionEditor(MainWindow &main, Form form, QList<platform::db::BackupTable> tables,
                             const QString &levelColumn, const QString &what, QWidget *parent)
    : QWidget(parent), m_main(main),
      m_backup(main.workbench().database(), std::move(tables), levelColumn), m_form(form),
      m_what(what)
{
    m_main.sectionForms().setOpenFlag(m_form);
    if (platform::Status s = m_backup.create(); !s)
        report(s.message + QStringLiteral(" while keeping a copy of the ") + what +
               QLatin1Char('.'));
    // A cell's editor takes Enter and the Ctrl letters for itself; the window sees them first
    // through a filter put on the editor when it takes the focus (after the view's own, so it
    // runs before it).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now) && cellBeingEdited())
            now->installEventFilter(this);
    });
}

namespace
{

// The view whose cell `w` edits, and the cell's editor (the viewport's child holding w).
QAbstractItemView *cellViewOf(QWidget *w, QWidget **editor)
{
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget());
            view && view->viewport() == w->parentWidget()) {
            *editor = w;
            return view;
        }
    return nullptr;
}

} // namespace

bool SectionEditor::isWindowKey(const QKeyEvent *key) const
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
        return true;
    return (key->modifiers() & Qt::ControlModifier) && m_shortcuts.contains(key->key());
}

bool SectionEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *editor = nullptr;
        QAbstractItemView *view = cellViewOf(static_cast<QWidget *>(watched), &editor);
        if (view && isAncestorOf(view) && isWindowKey(key)) {
            // Esc asks before it drops the window's edits; the cell's text is one of them.
            if (key->key() != Qt::Key_Escape) {
                QAbstractItemDelegate *delegate = view->itemDelegateForIndex(view->currentIndex());
                if (!delegate)
                    delegate = view->itemDelegate();
                m_storingForKey = true;
                emit delegate->commitData(editor);
                emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_storingForKey = false;
            }
            runWindowKey(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSqlDatabase SectionEditor::database() const
{
    return m_main.workbench().database();
}

QLabel *SectionEditor::sectionPicture(const QString &fileName)
{
    const QPixmap picture(m_main.workbench().paths().programFolder + QLatin1Char('/') + fileName);
    if (picture.isNull())
        return nullptr;
    auto *label = new QLabel(this);
    label->setPixmap(picture.scaledToHeight(140));
    return label;
}

void SectionEditor::fillYearList(QListWidget *list)
{
    const QSqlDatabase db = database();
    if (lookups::ReferenceLookups *l = m_main.workbench().lookups())
        if (const platform::Status s = lookups::FindFieldDate(db, l->WeatherFolder); !s)
            report(s.message);
    QSqlQuery years(db);
    list->clear();
    if (years.exec(QStringLiteral("SELECT DISTINCT Year FROM FieldYears ORDER BY Year")))
        while (years.next())
            list->addItem(years.value(0).toString());
}

void SectionEditor::report(const QString &message)
{
    // The editors' error boxes are titled as errors, not with the program's name.
    toolcommon::messageBox(this, QMessageBox::Critical, message, QMessageBox::Ok,
                           QMessageBox::NoButton, QStringLiteral("Error"));
}

void SectionEditor::finish()
{
    m_exitHandled = true;
    close();
}

void SectionEditor::accept()
{
    m_backup.drop();
    finish();
}

void SectionEditor::restoreAndFinish(const QStringList &emptyAfter)
{
    if (platform::Status s = m_backup.restore(emptyAfter); !s)
        report(s.message + QStringLiteral(" while restoring the ") + m_what + QLatin1Char('.'));
    finish();
}

void SectionEditor::continueWizard(Form next)
{
    m_backup.drop();
    m_exitHandled = true;
    m_main.sectionForms().clearOpenFlag(m_form);
    close();
    if (!m_main.showForm(next)) {
        m_main.setWizardRunning(false);
        m_main.showForm(Form::identification);
    }
}

bool SectionEditor::dropUntouchedMenuLevel(frame::Section section, const QStringList &emptyAfter)
{
    if (m_main.autoLevelFlags()[static_cast<size_t>(section)] != -1 || !m_backup.unchanged())
        return false;
    if (platform::Status s = m_backup.restore(emptyAfter); !s) {
        report(s.message + QStringLiteral(" while restoring the ") + m_what + QLatin1Char('.'));
        return false;
    }
    return true;
}

void SectionEditor::addShortcut(int key, std::function<void()> command)
{
    m_shortcuts.insert(key, std::move(command));
}

void SectionEditor::addCommandKeys(std::function<void()> add, std::function<void()> remove,
                                   QPushButton *okButton, QPushButton *nextButton,
                                   std::function<void()> next)
{
    addShortcut(Qt::Key_A, std::move(add));
    addShortcut(Qt::Key_D, std::move(remove));
    addShortcut(Qt::Key_N, [this] { cancel(); });
    addShortcut(Qt::Key_O, [this, okButton] {
        if (!okButton || okButton->isVisible())
            ok();
    });
    if (nextButton)
        addShortcut(Qt::Key_E, [nextButton, next] {
            if (nextButton->isVisible())
                next();
        });
}

void SectionEditor::showWizardButtons(QPushButton *okButton, QPushButton *nextButton)
{
    const bool wizard = m_main.wizardRunning();
    nextButton->setVisible(wizard);
    nextButton->setDefault(wizard);
    okButton->setVisible(!wizard);
}

void SectionEditor::editLevelList(QTableWidget *list, LevelListEdits edits)
{
    connect(list, &QTableWidget::cellChanged, this, [this, list, edits](int row, int column) {
        if (m_filling)
            return;
        const int level = levelOfRow(list, row);
        const QString typed = list->item(row, column)->text();
        if (column == 0) {
            const platform::Status s = edits.renumber(level, typed);
            if (!s)
                report(s.message);
            edits.refill(s ? typed.trimmed().toInt() : level);
            return;
        }
        if (platform::Status s = edits.describe(level, typed.left(60)); !s)
            report(s.message);
        edits.refill(level);
    });
}

bool SectionEditor::levelInUse(const QList<int> &treatments, const QString &kind)
{
    if (treatments.isEmpty())
        return false;
    LevelInUseWindow warning(kind, treatments, this);
    warning.exec();
    return true;
}

int SectionEditor::levelToDelete(const QTableWidget *list)
{
    const int level = list->currentRow() >= 0 ? m_level : 0;
    if (!level) {
        WarningWindow warning(WarningWindow::Text::SelectLevel, this);
        warning.exec();
    }
    return level;
}

int SectionEditor::refillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels,
                                   int select)
{
    m_filling = true;
    fillLevelList(list, levels);
    if (!levels.isEmpty()) {
        const int row = rowOfLevel(list, select);
        list->setCurrentCell(row < 0 ? 0 : row, 0);
    }
    m_filling = false;
    return levels.isEmpty() ? 0 : levelOfRow(list, list->currentRow());
}

bool SectionEditor::cellBeingEdited()
{
    for (QWidget *w = QApplication::focusWidget(); w && w->parentWidget(); w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget());
            view && view->viewport() == w)
            return true;
    return false;
}

void SectionEditor::keyPressEvent(QKeyEvent *event)
{
    // A key a cell's editor left alone (the window keys are taken in eventFilter).
    if (cellBeingEdited()) {
        QWidget::keyPressEvent(event);
        return;
    }
    runWindowKey(event);
}

void SectionEditor::runWindowKey(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (const auto it = m_shortcuts.constFind(event->key()); it != m_shortcuts.constEnd()) {
            it.value()();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        if (askDiscard(this))
            cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_enter)
            m_enter();
        else
            ok();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SectionEditor::closeEvent(QCloseEvent *event)
{
    const bool showHome = m_exitHandled && showsHomeAfterClose();
    if (!m_exitHandled && refusesOutsideClose()) {
        event->ignore();
        return;
    }
    if (!m_exitHandled) {
        closedFromOutside();
        m_backup.drop();
    }
    m_main.sectionForms().clearOpenFlag(m_form);
    QWidget::closeEvent(event);
    if (showHome)
        QMetaObject::invokeMethod(
            &m_main, [main = &m_main] { main->showForm(Form::identification); },
            Qt::QueuedConnection);
}

} // namespace ostrel::ui
