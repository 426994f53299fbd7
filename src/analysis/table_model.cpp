/*
 * Keeps a table's rows with separate sort keys and shows them in a view that copies the whole
 * table. A click on a header reaches sort(), which reorders the stored rows themselves, so what is
 * displayed, copied or read through cellsInOrder() has the same order. The column and direction
 * are remembered and applied again when setTable() brings new rows.
 */
#include "analysis/table_model.h"

#include "analysis/stats_report.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace nb {

namespace {

// Lists the types compared as numbers, including the 64-bit day numbers used as date keys. A key
// of another type, such as an unsigned one, would be compared as text.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool keyLess(const QVariant& a, const QVariant& b)
{
    // As numbers 9 comes before 10, while as text "10" would come first. Going through double lets
    // whole and fractional keys mix in one column.
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() < b.toDouble();
    return a.toString() < b.toString();
}

} // namespace

void SortableTableModel::setTable(const QStringList& headings, const QList<TableRow>& rows)
{
    beginResetModel();
    m_headings = headings;
    m_rows = rows;
    endResetModel();
    // New rows arrive in the caller's order, so the last chosen sort is applied again; -1 means
    // none was chosen yet.
    if (m_sortColumn >= 0)
        sort(m_sortColumn, m_sortOrder);
}

QList<QStringList> SortableTableModel::cellsInOrder() const
{
    QList<QStringList> out;
    for (const TableRow& r : m_rows)
        out << r.cells;
    return out;
}

int SortableTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int SortableTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headings.size();
}

QVariant SortableTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows[index.row()].cells.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SortableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    return {};
}

void SortableTableModel::sort(int column, Qt::SortOrder order)
{
    // The header can ask for column -1, or for a column before setTable() has supplied headings.
    // Leaving here keeps such a request from being remembered as the chosen sort.
    if (column < 0 || column >= m_headings.size())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Stable, so rows with equal keys keep their order from the previous sort.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const TableRow& a, const TableRow& b) {
        const QVariant& ka = a.keys.value(column);
        const QVariant& kb = b.keys.value(column);
        // Descending order swaps the arguments instead of negating the result: a negated
        // comparison would call equal keys less than each other, which std::stable_sort does not
        // allow.
        return order == Qt::AscendingOrder ? keyLess(ka, kb) : keyLess(kb, ka);
    });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

CopyTableView::CopyTableView(QWidget* parent) : QTableView(parent), m_model(new SortableTableModel(this))
{
    setModel(m_model);
    setSortingEnabled(true);
    // No column is marked as sorted at first, so the rows appear in the order setTable() received
    // them.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
}

QString CopyTableView::copyText() const
{
    // The list starts with the headings as its first row, and the rows follow in the order shown.
    QList<QStringList> rows{m_model->headings()};
    rows << m_model->cellsInOrder();
    return tabSeparated(rows);
}

void CopyTableView::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(copyText());
}

bool CopyTableView::event(QEvent* event)
{
    // Claim Ctrl+C before any window shortcut does.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void CopyTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    // The other keys keep the view's own behaviour, such as moving with the arrows.
    QTableView::keyPressEvent(event);
}

} // namespace nb
