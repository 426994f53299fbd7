/*
 * Shows a table of strings through a QTableView whose headers stand in for the fixed row and
 * column. Grid keeps the current cell, selection and column widths in whole-table coordinates,
 * while the view's indexes count from the first cell that is not fixed, so the fixed counts are
 * added or subtracted between the two. Text changes go to the model, which turns them into data,
 * header and corner notifications, held back while a batch is open. syncCurrent pushes a cell set
 * by code to the view; after a key or click takeUserCurrent copies the view's cell back. Grid and
 * GridModel both hold the fixed counts, and setFixed changes them together.
 */
#include "platform/grid.h"

#include "platform/ui_kit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <functional>

namespace nb {

namespace {

// The width colWidth reports for a column whose stored width is -1.
constexpr int StandardColTwips = 960;

Qt::Alignment alignmentFlags(Grid::Alignment alignment)
{
    switch (alignment) {
    case Grid::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Grid::Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Grid::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// Every cell's text in one vector, fixed cells included; the fixed row and column are
// shown through the view's headers so that they stay put while the body scrolls.
class GridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Both counts include the fixed cells. The vectors below start out sized for this 2 by 2
    // table, and resize keeps them in step: rows * cols texts and one alignment of each kind per
    // column.
    int rows = 2, cols = 2;
    int fixedRows = 1, fixedCols = 1;
    bool selectable = false;
    // Stored row by row: with 3 columns, cell (1, 2) is at 1 * 3 + 2 = 5.
    std::vector<QString> texts = std::vector<QString>(4);
    std::vector<Grid::Alignment> fixedAlign = std::vector<Grid::Alignment>(2, Grid::Alignment::Left);
    std::vector<Grid::Alignment> colAlign = std::vector<Grid::Alignment>(2, Grid::Alignment::Left);
    // The corner cell belongs to neither the body nor a header section, so no model signal covers
    // it. Empty until Grid finds a corner button to repaint.
    std::function<void()> cornerChanged;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table's cells have no children, hence 0 under a valid parent. The clamp covers a table
        // with fewer rows than fixed ones: 0 rows and 1 fixed would give -1.
        return parent.isValid() ? 0 : std::max(0, rows - fixedRows);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, cols - fixedCols);
    }

    // Takes whole-table coordinates. textAt does no check of its own, so its callers must ask this
    // first.
    bool inRange(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    const QString& textAt(int r, int c) const { return texts[std::size_t(r) * cols + c]; }

    // What a cell shows: no cell is wider than a few hundred characters, and laying out a
    // long text only to elide it costs time in proportion to its whole length.
    QString shownAt(int r, int c) const
    {
        constexpr qsizetype MaxShown = 1024;
        const QString& text = textAt(r, c);
        return text.size() > MaxShown ? text.left(MaxShown) : text;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // With one fixed row and column, the view's index (0, 0) is cell (1, 1) here.
        const int r = index.row() + fixedRows, c = index.column() + fixedCols;
        if (!inRange(r, c))
            return {};
        if (role == Qt::DisplayRole)
            return shownAt(r, c);
        if (role == Qt::TextAlignmentRole)
            return int(alignmentFlags(colAlign[c]));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The coordinate left at 0 picks the heading line: row 0 for the horizontal header, column
        // 0 for the vertical one. With one fixed column, horizontal section 2 reads cell (0, 3).
        int r = 0, c = 0;
        if (orientation == Qt::Horizontal) {
            c = section + fixedCols;
        } else {
            r = section + fixedRows;
        }
        if (!inRange(r, c))
            return {};
        if (role == Qt::DisplayRole)
            return shownAt(r, c);
        // For the vertical header c is 0, so all its sections share the alignment of column 0.
        if (role == Qt::TextAlignmentRole)
            return int(alignmentFlags(fixedAlign[c]));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Cells stay enabled in both cases, so a grid the user cannot select in is not drawn
        // greyed out.
        return selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    }

    void setText(int r, int c, const QString& text)
    {
        if (!inRange(r, c))
            return;
        QString& slot = texts[std::size_t(r) * cols + c];
        // Writing the same text again sends no signal, so refilling a grid with unchanged contents
        // causes no repaint.
        if (slot == text)
            return;
        slot = text;
        changed(r, r, c, c);
    }

    // Batches nest: changes are announced when the outermost one ends.
    void beginBatch() { ++batchDepth; }
    void endBatch()
    {
        // An end without a begin is ignored, so the depth never drops below 0.
        if (batchDepth == 0 || --batchDepth > 0)
            return;
        if (dirtyTop <= dirtyBottom) {
            // The rectangle is copied and emptied before announcing, so that a receiver that opens
            // a batch of its own starts from a clean one.
            const int t = dirtyTop, b = dirtyBottom, l = dirtyLeft, rt = dirtyRight;
            dirtyTop = dirtyLeft = INT_MAX;
            dirtyBottom = dirtyRight = -1;
            announce(t, b, l, rt);
        }
    }

    // Tells the view that cells in rows t..b, columns l..r changed: one signal per part.
    void changed(int t, int b, int l, int r)
    {
        // A batch keeps a single bounding rectangle. Changes at (1, 1) and (5, 3) become rows 1 to
        // 5, columns 1 to 3; the untouched cells in between are merely repainted.
        if (batchDepth > 0) {
            dirtyTop = std::min(dirtyTop, t);
            dirtyBottom = std::max(dirtyBottom, b);
            dirtyLeft = std::min(dirtyLeft, l);
            dirtyRight = std::max(dirtyRight, r);
            return;
        }
        announce(t, b, l, r);
    }

    // Splits a range in whole-table coordinates among body, headers and corner. With one fixed row
    // and column, rows 0 to 3 and columns 0 to 2 give body indexes (0, 0) to (2, 1), horizontal
    // sections 0 to 1, vertical sections 0 to 2 and the corner.
    void announce(int t, int b, int l, int r)
    {
        // The table may have shrunk since a batched change was noted, and an index past its end
        // would be invalid. Rows 1 to 9 in a table now 5 rows high end at row 4.
        b = std::min(b, rows - 1);
        r = std::min(r, cols - 1);
        const int bt = std::max(t, fixedRows), bl = std::max(l, fixedCols);
        if (bt <= b && bl <= r)
            emit dataChanged(index(bt - fixedRows, bl - fixedCols), index(b - fixedRows, r - fixedCols),
                             {Qt::DisplayRole});
        if (t < fixedRows && bl <= r)
            emit headerDataChanged(Qt::Horizontal, bl - fixedCols, r - fixedCols);
        if (l < fixedCols && bt <= b)
            emit headerDataChanged(Qt::Vertical, bt - fixedRows, b - fixedRows);
        if (t < fixedRows && l < fixedCols && cornerChanged)
            cornerChanged();
    }

    // New counts, keeping every remaining cell's text.
    void resize(int newRows, int newCols)
    {
        newRows = std::max(0, newRows);
        newCols = std::max(0, newCols);
        // Columns are finished before rows begin, so that each announced change leaves counts and
        // texts consistent when the view reads them.
        if (newCols != cols) {
            // The view must hear of the change before and after it happens, in body columns. Going
            // from 2 to 5 columns with one fixed means body 1 to 4, so columns 1 to 3 are
            // inserted.
            const int oldBody = columnCount(), newBody = std::max(0, newCols - fixedCols);
            if (newBody > oldBody)
                beginInsertColumns({}, oldBody, newBody - 1);
            else if (newBody < oldBody)
                beginRemoveColumns({}, newBody, oldBody - 1);
            // A new column count shifts the place of every cell after the first row, so the texts
            // are moved into a fresh vector. New cells stay empty and those past `keep` are
            // dropped.
            std::vector<QString> next(std::size_t(rows) * newCols);
            const int keep = std::min(cols, newCols);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < keep; ++c)
                    next[std::size_t(r) * newCols + c] = std::move(texts[std::size_t(r) * cols + c]);
            texts = std::move(next);
            cols = newCols;
            fixedAlign.resize(std::size_t(cols), Grid::Alignment::Left);
            colAlign.resize(std::size_t(cols), Grid::Alignment::Left);
            // The same comparisons as above, so each begin gets its matching end. An equal body
            // size means that just heading cells came or went, as from 0 to 1 column with one
            // fixed.
            if (newBody > oldBody)
                endInsertColumns();
            else if (newBody < oldBody)
                endRemoveColumns();
            else
                emit headerDataChanged(Qt::Horizontal, 0, std::max(0, newBody - 1));
        }
        if (newRows != rows) {
            // rowCount() still gives the old count here, because `rows` changes only after the
            // begin call.
            const int oldBody = rowCount(), newBody = std::max(0, newRows - fixedRows);
            if (newBody > oldBody)
                beginInsertRows({}, oldBody, newBody - 1);
            else if (newBody < oldBody)
                beginRemoveRows({}, newBody, oldBody - 1);
            texts.resize(std::size_t(newRows) * cols); // rows are whole runs of the vector
            rows = newRows;
            if (newBody > oldBody)
                endInsertRows();
            else if (newBody < oldBody)
                endRemoveRows();
            else
                emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
        }
    }

    void setFixed(int newFixedRows, int newFixedCols)
    {
        // Changing the fixed counts gives every index a new meaning: (0, 0) may turn from cell (1,
        // 1) into (0, 1). A reset makes the view drop what it knew, its current index included;
        // the texts stay where they are.
        beginResetModel();
        fixedRows = newFixedRows;
        fixedCols = newFixedCols;
        endResetModel();
    }

    void setSelectable(bool on)
    {
        selectable = on;
        // The view has to repaint with the new flags; an empty body has no valid index to name.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    int batchDepth = 0;
    // These values stand for an empty rectangle: top lies below bottom, and min and max with the
    // first changed cell give exactly that cell.
    int dirtyTop = INT_MAX, dirtyBottom = -1, dirtyLeft = INT_MAX, dirtyRight = -1;
};

namespace {

// The current cell of a selectable grid gets a dotted outline, whether or not the grid
// has the keyboard focus; nothing is ever drawn as selected.
class GridDelegate final : public QStyledItemDelegate {
public:
    // `outlined` points at the grid's own flag, which is read at each paint, so switching it needs
    // no call to the delegate.
    GridDelegate(Grid* grid, const bool* outlined) : QStyledItemDelegate(grid), m_grid(grid), m_outlined(outlined) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // Both states are cleared in a copy, so the base class draws neither a highlight nor its
        // own focus rectangle.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        QStyledItemDelegate::paint(painter, opt, index);
        if (*m_outlined && index == m_grid->currentIndex()) {
            painter->save();
            QPen pen(option.palette.color(QPalette::Text), 1, Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // drawRect covers one pixel more than the rectangle's width. In a cell 100 pixels wide
            // this gives x = 1 and width 97, so pixels 1 to 98 are covered and one stays free on
            // each side.
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }

    // A text cut off at the cell's edge shows whole in a tool tip; a text that fits shows
    // none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // This is the text as displayed, so it is limited to the length shownAt allows.
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    Grid* m_grid = nullptr;
    const bool* m_outlined = nullptr;
};

// The view's corner button has no text of its own; this paints the (0, 0) heading there.
class CornerPainter final : public QObject {
public:
    // A child of the button, so it is destroyed with it. The two functions are asked at each
    // paint, so nothing has to be told when the heading changes, apart from the repaint itself.
    CornerPainter(QAbstractButton* corner, std::function<QString()> text, std::function<Grid::Alignment()> alignment)
        : QObject(corner), m_corner(corner), m_text(std::move(text)), m_alignment(std::move(alignment))
    {
        corner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_corner || event->type() != QEvent::Paint)
            return false;
        QStyleOptionHeader opt;
        opt.initFrom(m_corner);
        // Replaces the state taken from the button, so that focus or hovering does not change the
        // heading's look.
        opt.state = QStyle::State_None | QStyle::State_Raised | QStyle::State_Horizontal;
        if (m_corner->isEnabled())
            opt.state |= QStyle::State_Enabled;
        opt.rect = m_corner->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = m_text();
        opt.textAlignment = alignmentFlags(m_alignment());
        QPainter painter(m_corner);
        m_corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, m_corner);
        // Stops the event here; otherwise the button would paint itself over the heading.
        return true;
    }

private:
    QAbstractButton* m_corner = nullptr;
    std::function<QString()> m_text;
    std::function<Grid::Alignment()> m_alignment;
};

} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    // The delegate keeps the address of m_userSelectable, which lives as long as the grid that
    // owns the delegate.
    setItemDelegate(new GridDelegate(this, &m_userSelectable));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves on to the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setDragEnabled(false);

    // Headings in the light grey of a header, cells black on white, whatever the
    // screen's own colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ui::colors::White);
    pal.setColor(QPalette::Text, ui::colors::Black);
    pal.setColor(QPalette::Button, ui::colors::LightGrey);
    pal.setColor(QPalette::ButtonText, ui::colors::Black);
    pal.setColor(QPalette::Window, ui::colors::LightGrey);
    pal.setColor(QPalette::WindowText, ui::colors::Black);
    setPalette(pal);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Fixed keeps the user from dragging section borders; resizeSection still works from code.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Otherwise the style's minimum would keep a column set to width 0 visible.
        header->setMinimumSectionSize(0);
        header->setTextElideMode(Qt::ElideNone);
    }
    horizontalHeader()->setDefaultSectionSize(ui::px(StandardColTwips));

    // The table view creates its corner button itself and offers no accessor, so it is looked up
    // among the children. The functions check for a table without cells, which the corner may have
    // to paint too.
    if (auto* corner = findChild<QAbstractButton*>()) {
        new CornerPainter(
            corner, [this] { return m_model->inRange(0, 0) ? m_model->textAt(0, 0) : QString(); },
            [this] { return m_model->cols > 0 ? m_model->fixedAlign[0] : Alignment::Left; });
        m_model->cornerChanged = [corner] { corner->update(); };
    }

    // Must come before applyHeadings: colWidth returns 0 for a column this vector does not hold,
    // and the columns would vanish.
    m_colTwips.assign(std::size_t(m_model->cols), -1);
    applyHeadings();
    applyRowMetrics();
}

// False for headings, and for a current cell that setRow or setCol placed outside the table.
bool Grid::isBodyCell(int row, int col) const
{
    return m_model->inRange(row, col) && row >= m_fixedRows && col >= m_fixedCols;
}

void Grid::setFixedRows(int n)
{
    // The header can show a single heading row, hence the limit; setFixedCols does the same for
    // its column.
    setFixed(std::clamp(n, 0, 1), m_fixedCols);
}

void Grid::setFixedCols(int n)
{
    setFixed(m_fixedRows, std::clamp(n, 0, 1));
}

void Grid::setFixed(int fixedRows, int fixedCols)
{
    if (fixedRows == m_fixedRows && fixedCols == m_fixedCols)
        return;
    // These come first because bodyRow and bodyCol use them in the steps below. The model's reset
    // clears the view's current index, so syncCurrent puts it back last.
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    m_model->setFixed(m_fixedRows, m_fixedCols);
    applyHeadings();
    syncCurrent();
}

void Grid::applyHeadings()
{
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    // Column 0 is either the vertical header or a body section, and the other columns change
    // section number with it, so all widths are applied again.
    for (int c = 0; c < m_model->cols; ++c)
        applyColumnWidth(c);
}

void Grid::setScrollBars(bool horizontal, bool vertical)
{
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void Grid::setRows(int rows)
{
    if (rows == m_model->rows)
        return;
    m_model->resize(rows, m_model->cols);
    // m_row is not adjusted when the table shrinks. With row 8 current, going to 5 rows and back
    // to 10 makes row 8 current in the view again, unless the user picked another cell in between.
    syncCurrent();
}

int Grid::rows() const
{
    return m_model->rows;
}

void Grid::setCols(int cols)
{
    if (cols == m_model->cols)
        return;
    const int old = m_model->cols;
    m_model->resize(m_model->rows, cols);
    // Uses the model's count rather than the argument, because the model turns a negative one into
    // 0. A removed column forgets its width and comes back with the standard one.
    m_colTwips.resize(std::size_t(m_model->cols), -1);
    // Only added columns need a width: from 2 to 4 these are 2 and 3, and when shrinking the loop
    // does not run.
    for (int c = std::min(old, m_model->cols); c < m_model->cols; ++c)
        applyColumnWidth(c);
    syncCurrent();
}

int Grid::cols() const
{
    return m_model->cols;
}

void Grid::setRow(int row)
{
    // Stored without a range check. While the cell lies outside the table, text() is empty and
    // setText in CurrentCell style does nothing.
    m_row = row;
    syncCurrent();
}

void Grid::setCol(int col)
{
    m_col = col;
    syncCurrent();
}

void Grid::syncCurrent()
{
    // A grid without user selection has no outline to place, and a heading or outside cell has no
    // index in the view.
    if (!m_userSelectable || !isBodyCell(m_row, m_col))
        return;
    const QModelIndex index = m_model->index(bodyRow(m_row), bodyCol(m_col));
    if (index == currentIndex())
        return;
    // Without auto-scroll the view leaves its scroll position alone.
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    // NoUpdate moves the current index and leaves the selection alone.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolling);
}

void Grid::setText(const QString& text)
{
    if (m_fillStyle != FillStyle::Selection) {
        m_model->setText(m_row, m_col, text);
        return;
    }
    // The corners may come in either order and lie outside the table. Start row 5 and end row 2 in
    // a table of 4 rows fill rows 2 to 3; a range wholly outside fills nothing.
    const int top = std::max(0, std::min(m_selStartRow, m_selEndRow));
    const int bottom = std::min(m_model->rows - 1, std::max(m_selStartRow, m_selEndRow));
    const int left = std::max(0, std::min(m_selStartCol, m_selEndCol));
    const int right = std::min(m_model->cols - 1, std::max(m_selStartCol, m_selEndCol));
    // One batch, so the view gets the filled block as a single change rather than one signal per
    // cell.
    m_model->beginBatch();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            m_model->setText(r, c, text);
    m_model->endBatch();
}

QString Grid::text() const
{
    return m_model->inRange(m_row, m_col) ? m_model->textAt(m_row, m_col) : QString();
}

void Grid::setCell(int row, int col, const QString& text)
{
    m_model->setText(row, col, text);
}

QString Grid::cell(int row, int col) const
{
    return m_model->inRange(row, col) ? m_model->textAt(row, col) : QString();
}

void Grid::beginUpdate()
{
    // Each call needs its endUpdate, or later text changes never reach the view. Changes of the
    // row and column counts are announced at once even inside a batch.
    m_model->beginBatch();
}

void Grid::endUpdate()
{
    m_model->endBatch();
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_model->cols)
        return;
    // Negative widths become 0, because -1 is kept for "standard width".
    m_colTwips[std::size_t(col)] = std::max(0, twips);
    applyColumnWidth(col);
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= int(m_colTwips.size()))
        return 0;
    const int twips = m_colTwips[std::size_t(col)];
    return twips < 0 ? StandardColTwips : twips;
}

void Grid::applyColumnWidth(int col)
{
    const int px = ui::px(colWidth(col));
    // The fixed column's width is that of the vertical header itself. With one fixed column,
    // column 3 is section 2 of the horizontal header.
    if (col < m_fixedCols)
        verticalHeader()->setFixedWidth(px);
    else
        horizontalHeader()->resizeSection(bodyCol(col), px);
}

void Grid::setRowHeight(int row, int twips)
{
    const int px = ui::px(std::max(0, twips));
    if (row < m_fixedRows) {
        // Remembered so that applyRowMetrics does not replace it when the font changes.
        m_headingRowPx = px;
        horizontalHeader()->setFixedHeight(px);
    } else if (row < m_model->rows) {
        verticalHeader()->resizeSection(bodyRow(row), px);
    }
}

int Grid::defaultRowPx() const
{
    // The text's height plus a little air and the grid line: 11 rows of 9.75 pt text fit
    // the pick grid's 208 pixels, two rows of 8.25 pt the count grids' 35.
    return fontMetrics().height() + 3;
}

void Grid::applyRowMetrics()
{
    verticalHeader()->setDefaultSectionSize(defaultRowPx());
    // 0 is a height that was set; only a negative value follows the font.
    horizontalHeader()->setFixedHeight(m_headingRowPx >= 0 ? m_headingRowPx : defaultRowPx());
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Default heights are computed from the font's metrics, so they go stale when it changes.
    if (event->type() == QEvent::FontChange)
        applyRowMetrics();
}

int Grid::widthTwips() const
{
    return ui::twips(width());
}

void Grid::setWidthTwips(int twips)
{
    resize(ui::px(twips), height());
}

void Grid::setFixedAlignment(int col, Alignment alignment)
{
    if (col < 0 || col >= m_model->cols)
        return;
    m_model->fixedAlign[std::size_t(col)] = alignment;
    // Heading cells of that column: the heading row, and the fixed column's cells.
    m_model->changed(0, col < m_fixedCols ? m_model->rows - 1 : 0, col, col);
}

void Grid::setColAlignment(int col, Alignment alignment)
{
    if (col < 0 || col >= m_model->cols)
        return;
    m_model->colAlign[std::size_t(col)] = alignment;
    // Without body rows the range is empty, such as 1 to 0, and announce sends nothing.
    m_model->changed(m_fixedRows, m_model->rows - 1, col, col);
}

void Grid::setSelStartRow(int r)
{
    // The four selection bounds are stored as given; setText orders and clips them when it fills.
    m_selStartRow = r;
}

void Grid::setSelStartCol(int c)
{
    m_selStartCol = c;
}

void Grid::setSelEndRow(int r)
{
    m_selEndRow = r;
}

void Grid::setSelEndCol(int c)
{
    m_selEndCol = c;
}

void Grid::setUserSelectable(bool on)
{
    // Set before syncCurrent, which does nothing while the flag is off.
    m_userSelectable = on;
    m_model->setSelectable(on);
    syncCurrent();
    // Draws or erases the outline, which depends on the flag.
    viewport()->update();
}

bool Grid::takeUserCurrent()
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return false;
    // View index (2, 1) with one fixed row and column is cell (3, 2).
    const int r = index.row() + m_fixedRows, c = index.column() + m_fixedCols;
    if (r == m_row && c == m_col)
        return false;
    // A move by the user also shrinks the selection to the new cell. When the cell is unchanged, a
    // selection set by code stays.
    m_row = m_selStartRow = m_selEndRow = r;
    m_col = m_selStartCol = m_selEndCol = c;
    return true;
}

namespace {

// The character code a key press carries (0 when none): Backspace 8, Enter 13, Escape 27,
// otherwise the key's text. Delete carries none.
int characterCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString text = event->text();
    // Arrow and function keys carry no text and end here; character 127 counts as none, whichever
    // key sent it.
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

} // namespace

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Sent for each key press that arrives here, before it is sorted into character and movement
    // keys.
    emit keyDown(event->key());
    const int code = characterCode(event);
    if (code != 0) {
        // A character key: the screen decides; the grid itself has no editor, so the key
        // goes no further either way (and never starts the view's keyboard search).
        int keyAscii = code;
        // The pointer is to a local variable, so receivers must be connected directly; a queued
        // one would run after it is gone.
        emit keyPressed(&keyAscii);
        event->accept();
        return;
    }
    if (!m_userSelectable) {
        // Arrow and page keys still scroll a grid the user cannot select in.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The view moves its current index first and takeUserCurrent then compares. An arrow key at
    // the table's edge moves nothing and so sends no cellEntered.
    QTableView::keyPressEvent(event);
    if (takeUserCurrent())
        emit cellEntered(m_row, m_col);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The view may have picked a current cell of its own; the grid's holds.
    syncCurrent();
    emit gotFocus();
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    if (!m_userSelectable) {
        // The base class is not called here, so the grid takes the focus itself.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Has to run first, as it moves the view's current index to the clicked cell.
    QTableView::mousePressEvent(event);
    // A click on the cell that is already current selects it afresh too.
    const bool onCell = indexAt(event->position().toPoint()).isValid();
    // takeUserCurrent must stand on the left: it updates m_row and m_col, and `||` would skip it
    // if onCell came first and was true. A click on the empty area beside the cells normally makes
    // both false and sends nothing.
    if (takeUserCurrent() || onCell)
        emit cellEntered(m_row, m_col);
}

} // namespace nb
