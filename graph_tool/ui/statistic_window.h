#pragma once
// The statistics table of the chart's simulated/observed pairs, with Print and OK.
#include "graph_tool/core/program_state.h"

#include <QDialog>
#include <QSqlDatabase>

class QTableWidget;
class QPushButton;

namespace penvik
{

class StatisticWindow : public QDialog
{
    Q_OBJECT
public:
    StatisticWindow(ProgramState &state, const QSqlDatabase &db, QWidget *parent = nullptr);
    QTableWidget *table() const { return m_table; }
    // The report as printed (Courier New).
    QStringList report() const;

public slots:
    void print();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgramState &m_state;
    QSqlDatabase m_db;
    QTableWidget *m_table;
    QPushButton *m_print, *m_ok;
};

} // namespace penvik
