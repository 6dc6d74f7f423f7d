#pragma once
// The frame every section editor shares: the section's backup that Cancel puts back, its open
// flag, the level it shows, the level list's renumbering and descriptions, the keys (Ctrl+letter
// commands, Esc asks, Enter runs OK) and the closing rules (closed by its own command, it shows
// the home editor; closed from outside, the OK steps run and the edits stand).
#include "experiment_builder/core/frame/section_forms.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "platform/db/section_backup.h"
#include "platform/status.h"

#include <QHash>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ostrel::ui
{

class MainWindow;

class SectionEditor : public QWidget
{
    Q_OBJECT
public:
    using Form = frame::SectionForms::Form;

    int currentLevel() const { return m_level; }

public slots:
    virtual void ok() = 0;
    virtual void cancel() = 0;

protected:
    // `tables` and `levelColumn` name what the backup keeps (see SectionBackup); the backup is
    // taken at once, `what` naming the section in a failure's message.
    SectionEditor(MainWindow &main, Form form, QList<platform::db::BackupTable> tables,
                  const QString &levelColumn, const QString &what, QWidget *parent);

    QSqlDatabase database() const;
    // The section picture of the program folder (e.g. "Plant1.jpg"), null when it is missing.
    QLabel *sectionPicture(const QString &fileName);
    // The years of weather the fields' stations offer.
    void fillYearList(QListWidget *list);
    void report(const QString &message);

    // Closes the window as one of its own commands (OK, Cancel, Next, the last level deleted).
    void finish();
    // OK's end: the backup goes and the window closes.
    void accept();
    // Cancel's end: the section is put back (`emptyAfter`: tables a menu-made level is emptied
    // from) and the window closes.
    void restoreAndFinish(const QStringList &emptyAfter = {});
    // The wizard's Next: the edits stand and `next` opens; without that editor the wizard ends
    // at the home editor.
    void continueWizard(Form next);
    // A level the menu of `section` made for this visit that nothing has changed since the
    // editor opened goes again, as Cancel takes it (`emptyAfter` as for restoreAndFinish),
    // whichever way the editor is left; true when it went.
    bool dropUntouchedMenuLevel(frame::Section section, const QStringList &emptyAfter);

    // Ctrl+`key` runs `command`; Enter runs `enter` (OK unless set).
    void addShortcut(int key, std::function<void()> command);
    // The editors' common keys: Ctrl+A adds, Ctrl+D deletes, Ctrl+N cancels, Ctrl+O runs OK
    // while `okButton` shows (always when null) and Ctrl+E runs `next` while `nextButton` shows.
    void addCommandKeys(std::function<void()> add, std::function<void()> remove,
                        QPushButton *okButton = nullptr, QPushButton *nextButton = nullptr,
                        std::function<void()> next = {});
    // In the File>New sequence Next stands in OK's place.
    void showWizardButtons(QPushButton *okButton, QPushButton *nextButton);
    void setEnterCommand(std::function<void()> command) { m_enter = std::move(command); }

    // Level list edits: the level column renumbers, the description column is cut to the 60
    // characters the file holds; `refill(level)` shows the list again with that level chosen.
    struct LevelListEdits {
        std::function<platform::Status(int level, const QString &typed)> renumber;
        std::function<platform::Status(int level, const QString &description)> describe;
        std::function<void(int level)> refill;
    };
    void editLevelList(QTableWidget *list, LevelListEdits edits);

    // Delete's first check: when treatments use the level, the level-in-use window lists
    // them (`kind` names the section) and true comes back.
    bool levelInUse(const QList<int> &treatments, const QString &kind);
    // The level Delete works on: the shown level while a row of `list` is current; otherwise
    // the warning window asks for a level and 0 comes back.
    int levelToDelete(const QTableWidget *list);
    // Fills a level list and makes `select` (else the first level) current without running
    // the list's current-cell handler; the level made current, 0 for an empty list.
    int refillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels, int select);

    // Closed from outside (the main window's close, a section menu): the OK steps run and the
    // window closes whatever they say.
    virtual void closedFromOutside() {}
    // Closed from outside, a window whose OK refuses what it holds stays open (it has said why)
    // and the caller stops.
    virtual bool refusesOutsideClose() { return false; }
    // Whether a window closed by its own command shows the home editor (not when the wizard
    // goes on).
    virtual bool showsHomeAfterClose() const { return true; }

    // A grid cell is being edited (the focus is in a cell's editor).
    static bool cellBeingEdited();
    // The keys the window runs whatever control has the focus, a cell being edited included:
    // Enter, Esc and the Ctrl letters of its commands.
    bool isWindowKey(const QKeyEvent *key) const;

    void keyPressEvent(QKeyEvent *event) override;
    // A window key typed in a cell first stores the cell, as leaving it would, then runs.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    MainWindow &m_main;
    platform::db::SectionBackup m_backup;
    const Form m_form;
    bool m_exitHandled = false;
    bool m_filling = false;
    int m_level = 0;
    // A cell is being stored for a window key typed in it: the command that follows says
    // what is wrong with it.
    bool m_storingForKey = false;

private:
    // The window's answer to a key, whatever has the focus.
    void runWindowKey(QKeyEvent *event);

    QString m_what;
    QHash<int, std::function<void()>> m_shortcuts;
    std::function<void()> m_enter;
};

} // namespace ostrel::ui
