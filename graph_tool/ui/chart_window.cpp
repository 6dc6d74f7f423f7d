#include "graph_tool/ui/chart_window.h"

#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace penvik
{

ChartWindow::ChartWindow(ProgramState &state, MainWindow *main)
    : m_state(state), m_main(main), m_back(new QPushButton(QStringLiteral("< &Back")))
{
    setObjectName(QStringLiteral("chartWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_back->setObjectName(QStringLiteral("back"));
    tag(m_back, 1050);
    m_back->setToolTip(strings().text(1018, QString()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(m_state.SelectedFile), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    layout->addLayout(buttons);
    setWindowTitle(m_state.SelectedFile);
    connect(m_back, &QPushButton::clicked, this, &ChartWindow::back);
}

void ChartWindow::back()
{
    m_state.KeepSimObsList = m_state.OptSimVsObs == 1;
    m_main->showSelection();
    m_main->closeChart();
}

void ChartWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace penvik
