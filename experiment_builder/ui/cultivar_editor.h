#pragma once
// "Cultivar": the cultivar levels of the experiment, each a crop and a cultivar picked from
// drop-down lists in the grid. Add, Delete, renumbering and the picks write the table at once;
// Cancel puts back what the table held when the window opened.
#include "tool_common/firstfamily/section_backup.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace ostrel::ui
{

class MainWindow;

class CultivarEditor : public QWidget
{
    Q_OBJECT
public:
    explicit CultivarEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *nextButton() const { return m_next; }
    // The level of the grid's current row (0 when there is none).
    int currentLevel() const;
    void selectLevel(int level);

public slots:
    void add();
    void remove();
    void ok();
    void cancel();
    void next();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refill(int selectLevel = 0);
    void levelEdited(int row, int column);
    void cropPicked(int level, const QString &code);
    void cultivarPicked(int level, const QString &name);
    void report(const QString &message);

    MainWindow &m_main;
    firstfamily::SectionBackup m_backup;
    bool m_exitHandled = false;
    bool m_filling = false;
    QTableWidget *m_grid;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_next;
};

} // namespace ostrel::ui
