#pragma once
// The scan's options ("Scan Options") and its result list ("RecNo", "Date", "Err #", "Error
// Description"); a click on an entry selects its record in the table page.
#include "weather_manager/core/table_scan.h"

#include <QDialog>

class QCheckBox;
class QTreeWidget;

namespace skyrel
{

class ScanOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScanOptionsDialog(QWidget *parent = nullptr);
    bool modifyLimits() const;
    // "Modify Import Limits" keeps its state from one showing to the next.
    void setModifyLimits(bool on);
    bool essentialOnly() const;
    QCheckBox *essentialOnlyBox() const { return m_essential; }

private:
    QCheckBox *m_limits, *m_essential;
};

class ScanWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ScanWindow(QWidget *parent = nullptr);
    void showEntries(const QString &table, const std::vector<ScanEntry> &entries);
    QTreeWidget *list() const { return m_list; }

signals:
    // The serial day of the entry clicked.
    void recordChosen(int date);
    // A missing day's entry was clicked: the serial day of the record after the gap.
    void missingDayChosen(int date);

private:
    QTreeWidget *m_list;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

} // namespace skyrel
