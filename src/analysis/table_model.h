#pragma once

#include "analysis/table_row.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace nb {

// Rows of texts that sort by their own keys (dates by day, counts as numbers), for the
// analysis windows' tables.
class SortableTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const QStringList& headings, const QList<TableRow>& rows);
    // The cells in the order shown.
    QList<QStringList> cellsInOrder() const;
    const QStringList& headings() const { return m_headings; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    QStringList m_headings;
    QList<TableRow> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// A table view whose Ctrl+C copies the whole table, headings first, as tab-separated
// text (a view copies only its current cell by itself).
class CopyTableView : public QTableView {
    Q_OBJECT
public:
    explicit CopyTableView(QWidget* parent = nullptr);
    SortableTableModel* tableModel() const { return m_model; }
    QString copyText() const;
    void copyToClipboard() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SortableTableModel* m_model;
};

} // namespace nb
