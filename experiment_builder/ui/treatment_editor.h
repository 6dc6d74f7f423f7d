#pragma once
// "Treatments": the treatment matrix. Each row is a treatment (in sequence files a rotation
// component of one) with its number, title and one level per experiment factor; factor cells
// take no typing but offer a pick list of the factor's levels under the cell. Add copies the
// selected row, Delete removes it, OK keeps the matrix and Cancel puts it back as it was.
#include "experiment_builder/ui/section_editor.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace ostrel::ui
{

class TreatmentEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit TreatmentEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QListWidget *pickList() const { return m_pick; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The grid column of a column of Treatments ("TRTNO", "LNFER", ...), -1 when not shown.
    int columnOf(const QString &field) const;
    // Opens the pick list of a factor cell (what a click on it does).
    void openPickList(int row, int column);
    void selectRow(int row);

public slots:
    void addTreatment();
    void deleteTreatment();
    void ok() override;
    void cancel() override;

protected:
    void closedFromOutside() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refill(qint64 selectRowid = 0);
    void cellEdited(int row, int column);
    void picked(int level);
    qint64 rowidOf(int row) const;
    int factorOf(int column) const;

    bool m_sequence;
    QStringList m_fields; // the Treatments column of each grid column
    QTableWidget *m_grid;
    QListWidget *m_pick;
    qint64 m_pickRowid = 0;
    int m_pickFactor = -1;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace ostrel::ui
