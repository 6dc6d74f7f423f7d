#pragma once
// A section of the observed-data document shown as a grid: the column names in the horizontal
// header (the description as tool tip, the marker when no variable is assigned), the data rows
// below. A cell takes five characters, eighty in the first cell of a comment row. Down on the
// last row adds an empty row below it, as a user filling in a table expects.
#include "formats/observed/document.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QTableView>

namespace fentro::ui
{

class SectionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    SectionModel(observed::Section &section, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    observed::Section &section() { return m_section; }
    // The section changed behind the model's back.
    void reload();
    // One empty row below the last, for the keyboard's way of adding rows.
    void appendRow();
    // Alignment of the columns after the first (the first is always left-aligned after a
    // justify command; right-aligned at the start).
    void setAlignment(Qt::Alignment others, Qt::Alignment first);
    Qt::Alignment columnAlignment(int column) const;

    // The marker of a column without a variable.
    static QIcon markerIcon();

signals:
    void edited();

private:
    observed::Section &m_section;
    Qt::Alignment m_first = Qt::AlignRight;
    Qt::Alignment m_others = Qt::AlignRight;
};

class SectionGrid : public QTableView
{
    Q_OBJECT
public:
    SectionGrid(observed::Section &section, QWidget *parent = nullptr);
    SectionModel *sectionModel() const { return m_model; }
    // Only grid 1 takes drops.
    void setDropTarget(bool on);
    // Current cell as the section counts it (data row from 0).
    int currentRow() const;
    int currentColumn() const;

signals:
    // A right click on a column's header.
    void columnPropertiesRequested(int column);
    // A dropped file name or text, for the window to load.
    void loadRequested(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    SectionModel *m_model;
    bool m_dropTarget = false;
};

} // namespace fentro::ui
