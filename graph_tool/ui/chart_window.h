#pragma once
// The chart window: the plot Next built, with Back to Variable Selection.
#include "graph_tool/core/program_state.h"

#include <QWidget>

class QPushButton;

namespace penvik
{

class MainWindow;

class ChartWindow : public QWidget
{
    Q_OBJECT
public:
    ChartWindow(ProgramState &state, MainWindow *main);
    QPushButton *backButton() const { return m_back; }

public slots:
    void back(); // < Back: Variable Selection again, with the same file and marks

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgramState &m_state;
    MainWindow *m_main;
    QPushButton *m_back;
};

} // namespace penvik
