#pragma once
// The buttons bar on the left of the main window: sections of program and document buttons
// (Tools, Accessories, Utilities, Reference, My Shortcuts). Each item carries a label, a hint
// (the path a click starts) and an image.
#include "shell/core/application_list.h"

#include <QIcon>
#include <QToolBox>

class QToolButton;

namespace shell
{

// The picture of one of the default image numbers.
QIcon defaultImage(int number);

class ButtonsBar : public QToolBox
{
    Q_OBJECT
public:
    explicit ButtonsBar(QWidget *parent = nullptr);

    // Fills sections 0, 1, 3 and 4 from the application list's view (once, at start).
    void fill(const ApplicationsView &view);

    // The item buttons of a section, filled or not (the Utilities' four fixed items too).
    QList<QToolButton *> items(int section) const;
    // The first item of a section whose text is text; nullptr when none.
    QToolButton *item(int section, const QString &text) const;

signals:
    // An item was clicked: its section and its hint.
    void itemClicked(int section, const QString &hint);

private:
    QToolButton *addButton(int section, const QString &text, const QString &hint,
                           const QIcon &icon);

    std::array<QWidget *, BarSectionCount> m_pages{};
};

} // namespace shell
