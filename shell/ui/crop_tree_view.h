#pragma once
// The crop tree on the left of the main window: crops, applications, data and genetics nodes.
// A click, Enter, or moving to a node with the keyboard chooses it.
#include "shell/core/crop_table.h"

#include <QTreeWidget>

namespace shell
{

class CropTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    // The crop-table row number a node stands for (0 for nodes that choose no experiments).
    static constexpr int RowRole = Qt::UserRole + 1;

    explicit CropTreeView(QWidget *parent = nullptr);

    void fill(const CropTree &tree);
    // Makes the node of a row current without choosing it; false when no node has it.
    bool markRow(int rowNumber);
    // Marks the node at a position in display order (collapsed nodes counted).
    void markPosition(int position);
    int positionOf(const QTreeWidgetItem *item) const;
    QString selectedText() const;
    void expandTopNodes();

signals:
    void nodeChosen(QTreeWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitWidestName();
};

} // namespace shell
