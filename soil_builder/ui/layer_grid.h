#pragma once
// The profile pages' layer grids: a model over some SoilLayers columns of one profile in depth
// order, edited in place, and the view that gives Delete and a click on an empty cell the
// missing value -99. Every write is a bound UPDATE of that one row.
#include <QAbstractTableModel>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QTableView>

namespace druma::ui
{

class LayerTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    LayerTableModel(const QSqlDatabase &db, const QString &profileId, const QStringList &columns,
                    QObject *parent = nullptr);
    const QStringList &columnNames() const { return m_columns; }
    void reload();
    void setCaptions(const QStringList &captions) { m_captions = captions; }
    void setReadOnlyColumns(const QSet<int> &columns) { m_readOnly = columns; }
    void setTextColumns(const QSet<int> &columns) { m_text = columns; }
    // Buffered: a row's edits wait until commitPending() (the grid leaves the row, or a
    // button writes the pending edit); dropPending() forgets them.
    void setRowBuffered(bool buffered) { m_buffered = buffered; }
    bool commitPending();
    void dropPending();
    bool hasPending() const { return !m_pending.isEmpty(); }

    // Writes a value straight to the table (the checks' normalised values).
    bool store(int row, int column, const QVariant &value);
    // Whether the user gave the cell a value in this grid (typing, Delete, a click on an empty
    // cell): the checks round what was typed and leave what the file holds as it is.
    bool edited(int row, int column) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

signals:
    // A value the field cannot take, or a write the table refused.
    void refused();

private:
    QVariant stored(int row, int column) const;
    bool write(int row, const QMap<int, QVariant> &values);

    QSqlDatabase m_db;
    QString m_profileId;
    QStringList m_columns;
    QStringList m_captions;
    QSet<int> m_readOnly;
    QSet<int> m_text;
    bool m_buffered = false;
    QList<qint64> m_rowids;
    QList<QVariantList> m_values;
    int m_pendingRow = -1;
    QMap<int, QVariant> m_pending;
    QSet<QPair<qint64, int>> m_edited; // (rowid, column); rowids outlive a reload
};

// The grid: Delete writes -99 into the current cell, a click on an empty cell writes -99, Home
// and End go to the first and last cells, Tab from the last cell wraps to the first; leaving a
// row writes its pending edit.
class LayerGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LayerGrid(QWidget *parent = nullptr);
    void setLayerModel(LayerTableModel *model);
    LayerTableModel *layerModel() const { return m_model; }
    // Writes the open editor's text and the row's pending edit.
    bool commitEdit();
    // Closes the open editor without writing and forgets the row's pending edit.
    void dropEdit();
    int firstShownColumn() const;
    int lastShownColumn() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    LayerTableModel *m_model = nullptr;
};

} // namespace druma::ui
