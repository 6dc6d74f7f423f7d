#pragma once
// The application grids' cell editing: which cell editor is open, so a command can store it
// first (the window's keys typed in a cell are taken by SectionEditor::eventFilter).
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

private:
    QPointer<QWidget> m_window;
    mutable QPointer<QWidget> m_open;
};

} // namespace ostrel::ui
