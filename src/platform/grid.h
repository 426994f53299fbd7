#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

#include <vector>

namespace nb {

class GridModel;

// The grid control: a QTableView over a model of its own, offering the operations the
// screens use. Row 0 (and column 0 when fixedCols is 1) are fixed headings drawn as
// headings; there is no in-cell editor. Widths are in twips.
class Grid : public QTableView {
    Q_OBJECT
public:
    // A column's alignment (the original control's values).
    enum class Alignment { Left = 0, Right = 1, Centre = 2 };
    Q_ENUM(Alignment)
    // What setText fills: the current cell, or every cell of the selection.
    enum class FillStyle { CurrentCell = 0, Selection = 1 };
    Q_ENUM(FillStyle)

    explicit Grid(QWidget* parent = nullptr);

    // Design settings.
    void setFixedRows(int n);  // 0 or 1
    void setFixedCols(int n);  // 0 or 1
    void setScrollBars(bool horizontal, bool vertical);

    // Row and column counts, fixed ones included. Cells that remain keep their text;
    // new cells are empty.
    void setRows(int rows);
    int rows() const;
    void setCols(int cols);
    int cols() const;

    // The current cell. Setting it does not scroll the view.
    void setRow(int row);
    int row() const { return m_row; }
    void setCol(int col);
    int col() const { return m_col; }

    // Text of the current cell; with FillStyle::Selection setting it fills the whole
    // selection.
    void setText(const QString& text);
    QString text() const;

    // Direct cell access (fast refills; no current-cell change).
    void setCell(int row, int col, const QString& text);
    QString cell(int row, int col) const;
    // Batches many setCell calls into one repaint.
    void beginUpdate();
    void endUpdate();

    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setRowHeight(int row, int twips);
    // Whole grid width in twips.
    int widthTwips() const;
    void setWidthTwips(int twips);

    // Of the column's heading cells, and of its other cells.
    void setFixedAlignment(int col, Alignment alignment);
    void setColAlignment(int col, Alignment alignment);

    void setSelStartRow(int r);
    void setSelStartCol(int c);
    void setSelEndRow(int r);
    void setSelEndCol(int c);
    int selStartRow() const { return m_selStartRow; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }

    // Lets the user make a cell current by mouse or arrow key (ledger grid).
    void setUserSelectable(bool on);

signals:
    void gotFocus();
    // A character key was pressed; set *keyAscii to 0 to swallow it.
    void keyPressed(int* keyAscii);
    // A key went down (Qt key code), before keyPressed.
    void keyDown(int key);
    // The user made a cell current: moved to another one, or clicked one (the current
    // one included).
    void cellEntered(int row, int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void changeEvent(QEvent* event) override;
    int bodyRow(int row) const { return row - m_fixedRows; }
    int bodyCol(int col) const { return col - m_fixedCols; }
    bool isBodyCell(int row, int col) const;
    // Shows the current cell in the view without scrolling and without a notification.
    void syncCurrent();
    // Takes the view's current cell as the grid's after a user action; true when it moved.
    bool takeUserCurrent();
    void setFixed(int fixedRows, int fixedCols);
    void applyHeadings();
    void applyColumnWidth(int col);
    void applyRowMetrics();
    int defaultRowPx() const;

    GridModel* m_model = nullptr;
    int m_row = 0, m_col = 0;
    int m_selStartRow = 0, m_selStartCol = 0, m_selEndRow = 0, m_selEndCol = 0;
    FillStyle m_fillStyle = FillStyle::CurrentCell;
    int m_fixedRows = 1, m_fixedCols = 1;
    bool m_userSelectable = false;
    std::vector<int> m_colTwips; // -1: the standard width
    int m_headingRowPx = -1;     // -1: follows the font
};

} // namespace nb
