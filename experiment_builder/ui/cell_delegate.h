#pragma once
// The application grids' cell editing: a window key typed in a cell first stores the cell,
// then runs.
#include <QPointer>
#include <QStyledItemDelegate>

namespace ostrel::ui
{

class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QWidget *window, QObject *parent) : QStyledItemDelegate(parent), m_window(window)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_open = editor;
        return editor;
    }
    // A cell editor the view has closed (Enter, Tab, a click elsewhere) edits nothing any more,
    // though it is deleted only later.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (m_open == editor)
            m_open = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    bool editing() const { return m_open; }
    // Stores the cell being edited, as leaving it would.
    void commitOpen()
    {
        if (QWidget *editor = m_open) {
            m_open = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    // Inside a cell the keys edit the cell (Enter stores it, Ctrl+A selects its text); the
    // window's keys act once no cell is being edited.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QPointer<QWidget> m_window;
    mutable QPointer<QWidget> m_open;
};

} // namespace ostrel::ui
