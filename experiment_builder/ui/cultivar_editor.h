#pragma once
// "Cultivar": the cultivar levels of the experiment, each a crop and a cultivar picked from
// drop-down lists in the grid. Add, Delete, renumbering and the picks write the table at once;
// Cancel puts back what the table held when the window opened.
#include "experiment_builder/ui/section_editor.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ostrel::ui
{

class CultivarEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit CultivarEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QLabel *cropPicture() const { return m_cropPicture; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *nextButton() const { return m_next; }
    // The level of the grid's current row (0 when there is none).
    int currentLevel() const;
    void selectLevel(int level);

public slots:
    void add();
    void remove();
    void ok() override;
    void cancel() override;
    void next();

protected:
    bool showsHomeAfterClose() const override;
    void closedFromOutside() override;

private:
    void refill(int selectLevel = 0);
    void storeName(QComboBox *cultivar, int level);
    void storeEditedNames();
    void levelEdited(int row, int column);
    void cropPicked(int level, const QString &code);
    void cultivarPicked(int level, const QString &name);

    // The current row's crop picture.
    void showRowCrop();

    QTableWidget *m_grid;
    QLabel *m_cropPicture;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_next;
};

} // namespace ostrel::ui
