/*
 * Checks a table addressed by whole-grid rows and columns, in which row 0 and column 0 are
 * headings unless told otherwise. Headings are shown by the header views and the rest by a model,
 * so body cell (1, 1) is model index (0, 0). Text goes in through setCell, or through setText,
 * which writes to the current cell or the selection depending on the fill style. The user's keys
 * and clicks come back as signals, which the program's own moves do not raise.
 */
#include "platform/grid.h"
#include "platform/ui_kit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using nb::Grid;

namespace {

// The grid as rows of characters: '.' for an empty cell, else the cell's first character.
QStringList picture(const Grid& grid)
{
    // Reads through cell(), so headings are included. Only first characters are kept: a text that
    // starts with a space shows as a space, not as a dot.
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r) {
        QString line;
        for (int c = 0; c < grid.cols(); ++c) {
            const QString t = grid.cell(r, c);
            line += t.isEmpty() ? QLatin1Char('.') : t.at(0);
        }
        rows.append(line);
    }
    return rows;
}

// Letters run along the rows and start again after z. In a grid of 3 by 3, cell (1, 0) has number
// 1 * 3 + 0 = 3 and gets "d".
void fillWithLetters(Grid& grid)
{
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setCell(r, c, QString(QChar('a' + (r * grid.cols() + c) % 26)));
}

// A small visible window holding a grid, for tests that need a view on screen.
struct Shown {
    QWidget window;
    Grid* grid;
    Shown()
    {
        // The window is the parent and deletes the grid, so the plain pointer needs no delete and
        // is valid as long as the Shown object.
        grid = new Grid(&window);
        grid->setGeometry(0, 0, 300, 150);
        window.resize(320, 170);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The centre of a body cell on screen.
    QPoint cellCentre(int row, int col) const
    {
        // Turns grid numbers into model numbers by taking one off for each heading that is shown.
        // With the column heading hidden, cell (5, 1) is index (4, 1). The headers count as
        // visible only once the window is shown, which the constructor sees to. The point is in
        // viewport coordinates, so clicks must go to the viewport.
        const int br = row - (grid->horizontalHeader()->isVisible() ? 1 : 0);
        const int bc = col - (grid->verticalHeader()->isVisible() ? 1 : 0);
        return grid->visualRect(grid->model()->index(br, bc)).center();
    }
};

} // namespace

// Texts, widths and alignments are checked on a grid that is never shown; scrolling, keys and
// clicks need one on screen.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void rowsAndColsKeepTexts();
    void fixedCellsAreHeadings();
    void currentCellText();
    void fillStyle_data();
    void fillStyle();
    void batchIsOneChange();
    void colWidthInTwips();
    void alignments();
    void rowsFitGridsWithoutScrollBars_data();
    void rowsFitGridsWithoutScrollBars();
    void settingCurrentCellDoesNotScroll();
    void characterKeys();
    void cellEnteredByArrowAndMouse();
    void notSelectableIgnoresTheUser();
};

void TestGrid::rowsAndColsKeepTexts()
{
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    fillWithLetters(grid);
    QCOMPARE(picture(grid), (QStringList{"abc", "def", "ghi"}));

    grid.setRows(5);
    grid.setCols(4);
    // Texts stay with their row and column when the width changes: "d" is still at (1, 0),
    // although its running number is now 4 and not 3.
    QCOMPARE(picture(grid), (QStringList{"abc.", "def.", "ghi.", "....", "...."}));
    QCOMPARE(grid.model()->rowCount(), 4); // the heading row is not a body row
    QCOMPARE(grid.model()->columnCount(), 3);

    grid.setCols(2);
    grid.setRows(2);
    QCOMPARE(picture(grid), (QStringList{"ab", "de"}));
    // Cells that went away come back empty.
    grid.setRows(3);
    grid.setCols(3);
    QCOMPARE(picture(grid), (QStringList{"ab.", "de.", "..."}));
}

void TestGrid::fixedCellsAreHeadings()
{
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    fillWithLetters(grid);
    // This pointer is used again after setFixedCols, so the grid must keep the same model when the
    // number of headings changes.
    QAbstractItemModel* m = grid.model();
    // The heading row and column are shown by the headers, and stay when the body scrolls.
    QVERIFY(!grid.horizontalHeader()->isHidden());
    // isHidden is asked and not isVisible, because in a window that was never shown nothing is
    // visible.
    QVERIFY(!grid.verticalHeader()->isHidden());
    // Header sections count body columns and rows: section 0 across is grid column 1, "b", and
    // section 1 down is grid row 2, "g".
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("b"));
    QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QString("g"));
    QCOMPARE(m->data(m->index(0, 0)).toString(), QString("e"));
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // No fixed column: column 0 is a body column.
    grid.setFixedCols(0);
    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(m->columnCount(), 3);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("a"));
    // With column 0 in the body, index (0, 0) now means cell (1, 0), "d" where it was "e". The
    // stored texts have not moved.
    QCOMPARE(m->data(m->index(0, 0)).toString(), QString("d"));
    QCOMPARE(picture(grid), (QStringList{"abc", "def", "ghi"}));
}

void TestGrid::currentCellText()
{
    Grid grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setRow(2);
    grid.setCol(1);
    grid.setText("12");
    QCOMPARE(grid.cell(2, 1), QString("12"));
    QCOMPARE(grid.text(), QString("12"));
    // Headings are written the same way.
    grid.setRow(0);
    grid.setCol(2);
    grid.setText("  Hits");
    // Grid column 2 is section 1 of the header, and the leading spaces are kept.
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("  Hits"));
    // Any text, unchanged; an empty text empties the cell.
    grid.setRow(2);
    grid.setCol(1);
    QCOMPARE(grid.text(), QString("12"));
    grid.setText(QString());
    QCOMPARE(grid.cell(2, 1), QString());
    // Outside the grid nothing happens.
    grid.setRow(9);
    // Row 9 is beyond the four rows: the text is dropped, no row is added, and reading there gives
    // an empty text.
    grid.setText("lost");
    QCOMPARE(grid.text(), QString());
    // The blank in the first row is the first character of "  Hits"; cell (2, 1) is a dot again
    // after being emptied.
    QCOMPARE(picture(grid), (QStringList{".. ", "...", "...", "..."}));
}

void TestGrid::fillStyle_data()
{
    using Fill = Grid::FillStyle;
    QTest::addColumn<Fill>("style");
    QTest::addColumn<QList<int>>("sel"); // start row, start col, end row, end col
    QTest::addColumn<QStringList>("after");

    QTest::newRow("selection fill")
        << Fill::Selection << QList<int>{1, 1, 2, 2} << QStringList{"....", ".xx.", ".xx.", "...."};
    // Corners (3, 3) and (2, 1) are put in order first, giving rows 2 to 3 and columns 1 to 3.
    QTest::newRow("selection, corners in either order")
        << Fill::Selection << QList<int>{3, 3, 2, 1} << QStringList{"....", "....", ".xxx", ".xxx"};
    QTest::newRow("selection, one cell")
        << Fill::Selection << QList<int>{3, 0, 3, 0} << QStringList{"....", "....", "....", "x..."};
    // The end corner (40, 40) is cut back to the last cell, (3, 3).
    QTest::newRow("selection, clipped to the grid")
        << Fill::Selection << QList<int>{2, 2, 40, 40} << QStringList{"....", "....", "..xx", "..xx"};
    // The selection is set but not used: the x lands on the current cell (3, 1), chosen in
    // fillStyle().
    QTest::newRow("current cell only")
        << Fill::CurrentCell << QList<int>{1, 1, 3, 3} << QStringList{"....", "....", "....", ".x.."};
}

void TestGrid::fillStyle()
{
    QFETCH(Grid::FillStyle, style);
    QFETCH(QList<int>, sel);
    QFETCH(QStringList, after);
    Grid grid;
    grid.setRows(4);
    grid.setCols(4);
    // The current cell (3, 1) lies outside the selections of three of the four selection rows, so
    // a fill that went to it by mistake would show there.
    grid.setRow(3);
    grid.setCol(1);
    grid.setSelStartRow(sel[0]);
    grid.setSelStartCol(sel[1]);
    grid.setSelEndRow(sel[2]);
    grid.setSelEndCol(sel[3]);
    grid.setFillStyle(style);
    grid.setText("x");
    QCOMPARE(picture(grid), after);
    // Clearing with one assignment, as the screens do.
    grid.setFillStyle(Grid::FillStyle::Selection);
    // Both corners belong to the selection, so 0 to 3 covers all sixteen cells, headings included,
    // and one empty text clears them.
    grid.setSelStartRow(0);
    grid.setSelStartCol(0);
    grid.setSelEndRow(3);
    grid.setSelEndCol(3);
    grid.setText(QString());
    QCOMPARE(picture(grid), (QStringList{"....", "....", "....", "...."}));
}

void TestGrid::batchIsOneChange()
{
    Grid grid;
    grid.setRows(2003);
    grid.setCols(12);
    // Both spies are attached after the sizing, so they count only what the filling causes.
    QSignalSpy body(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headings(grid.model(), &QAbstractItemModel::headerDataChanged);
    // From here until endUpdate the writes are stored but not announced, which spares the view
    // 2003 * 12 = 24036 separate changes.
    grid.beginUpdate();
    for (int r = 0; r < 2003; ++r)
        for (int c = 0; c < 12; ++c)
            grid.setCell(r, c, QString::number(r + c));
    QCOMPARE(body.count(), 0);
    grid.endUpdate();
    QCOMPARE(body.count(), 1);
    QCOMPARE(body.at(0).at(0).toModelIndex(), grid.model()->index(0, 0));
    // One change spans the whole body: 2003 rows and 12 columns less one heading each end at index
    // (2001, 10).
    QCOMPARE(body.at(0).at(1).toModelIndex(), grid.model()->index(2001, 10));
    QCOMPARE(headings.count(), 2); // the heading row and the heading column
    QCOMPARE(grid.cell(2002, 11), QString::number(2013));
}

// A twip is 1/1440 inch, which makes 15 to a pixel at 96 dots per inch: 1500 twips are 100 pixels,
// 600 are 40 and 4500 are 300.
void TestGrid::colWidthInTwips()
{
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setColWidth(1, 1500);
    // Column 0 is the heading column, so its width goes to the vertical header and not to a column
    // of the view.
    grid.setColWidth(0, 600);
    QCOMPARE(grid.colWidth(1), 1500);
    QCOMPARE(grid.columnWidth(0), 100); // body column 0 is grid column 1
    QCOMPARE(grid.verticalHeader()->width(), 40);
    const int standard = grid.colWidth(2);
    QVERIFY(standard > 0);
    // Widths hold through changes of the counts; new columns get the standard width.
    grid.setCols(6);
    grid.setRows(10);
    grid.setCols(4);
    QCOMPARE(grid.colWidth(1), 1500);
    QCOMPARE(grid.columnWidth(0), 100);
    // Column 3 came with setCols(6) and outlived the cut to four columns.
    QCOMPARE(grid.colWidth(3), standard);
    grid.setWidthTwips(4500);
    QCOMPARE(grid.width(), 300);
    QCOMPARE(grid.widthTwips(), 4500);
}

void TestGrid::alignments()
{
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    QAbstractItemModel* m = grid.model();
    // Keeps only the horizontal part, so a vertical flag in the same value does not upset the
    // comparison.
    const auto align = [](const QVariant& v) { return Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask; };
    // The first call is for the body cells of grid column 2, the second for the heading above
    // them. For column 0 the fixed alignment governs the row headings. Column 1 is left unset and
    // must come out left-aligned in both body and heading.
    grid.setColAlignment(2, Grid::Alignment::Right);
    grid.setFixedAlignment(2, Grid::Alignment::Centre);
    grid.setFixedAlignment(0, Grid::Alignment::Right);
    QCOMPARE(align(m->data(m->index(1, 1), Qt::TextAlignmentRole)), Qt::AlignRight);
    QCOMPARE(align(m->data(m->index(1, 0), Qt::TextAlignmentRole)), Qt::AlignLeft);
    QCOMPARE(align(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignHCenter);
    QCOMPARE(align(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignLeft);
    QCOMPARE(align(m->headerData(1, Qt::Vertical, Qt::TextAlignmentRole)), Qt::AlignRight);
}

// The heights are tight: at 15 twips to a pixel, 3120 is 208 pixels for eleven rows, just under 19
// each, and 525 is 35 pixels for two.
void TestGrid::rowsFitGridsWithoutScrollBars_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("heightTwips");
    QTest::newRow("pick grid") << 9.75 << 11 << 3120;
    QTest::newRow("count grid") << 8.25 << 2 << 525;
}

void TestGrid::rowsFitGridsWithoutScrollBars()
{
    QFETCH(double, points);
    QFETCH(int, rows);
    QFETCH(int, heightTwips);
    QWidget window;
    Grid grid(&window);
    grid.setRows(rows);
    grid.setCols(3);
    grid.setFont(nb::ui::sansFont(points)); // rows made before the font follow it too
    grid.setScrollBars(false, false);
    grid.setGeometry(nb::ui::tw(0, 0, 7620, heightTwips));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no scroll bar, every row must be on screen.
    const QRect last = grid.visualRect(grid.model()->index(rows - 2, 0));
    // bottom() is the last pixel row inside the cell, so it must be strictly less than the height.
    // The index used is rows - 2 because the heading row is not in the model.
    QVERIFY2(last.bottom() < grid.viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(last.bottom()).arg(grid.viewport()->height())));
    QVERIFY(grid.rowHeight(0) > QFontMetrics(grid.font()).height());
}

// A Qt view normally scrolls to an index that becomes current. Here the program moves the current
// cell just to write into it, and the user's view must stay put.
void TestGrid::settingCurrentCellDoesNotScroll()
{
    Shown s;
    Grid& grid = *s.grid;
    grid.setRows(200);
    grid.setCols(3);
    grid.setUserSelectable(true);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QScrollBar* bar = grid.verticalScrollBar();
    // Without a scroll range the value would be 0 whatever the grid did, and the checks below
    // would prove nothing.
    QVERIFY(bar->maximum() > 0);
    grid.setRow(150);
    grid.setCol(2);
    grid.setText("far");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(grid.currentIndex(), grid.model()->index(149, 1));
    bar->setValue(50);
    grid.setRow(3);
    QCOMPARE(bar->value(), 50);
}

void TestGrid::characterKeys()
{
    Shown s;
    Grid& grid = *s.grid;
    grid.setRows(4);
    grid.setCols(2);
    grid.setCell(3, 1, "banana");
    grid.setUserSelectable(true);
    grid.setRow(1);
    grid.setCol(1);

    // keyDown carries Qt key codes, keyPressed character codes; the two lists are kept apart to
    // compare each.
    QList<int> downs, presses;
    connect(&grid, &Grid::keyDown, &grid, [&](int key) { downs.append(key); });
    connect(&grid, &Grid::keyPressed, &grid, [&](int* k) {
        presses.append(*k);
        // The code is passed by pointer so that a listener can cancel the key by setting it to 0.
        if (*k == 'x')
            *k = 0;
    });
    QSignalSpy entered(&grid, &Grid::cellEntered);

    QTest::keyClick(&grid, Qt::Key_A);
    QTest::keyClick(&grid, Qt::Key_X);
    QTest::keyClick(&grid, Qt::Key_B); // would start the view's keyboard search for "banana"
    QTest::keyClick(&grid, Qt::Key_Period);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Delete);
    // Delete has no character code here, so seven keys give only six presses. Backspace arrives as
    // 8 and Return as 13; letters are lower case as no Shift is held.
    QCOMPARE(presses, (QList<int>{'a', 'x', 'b', '.', 8, 13}));
    QCOMPARE(downs, (QList<int>{Qt::Key_A, Qt::Key_X, Qt::Key_B, Qt::Key_Period, Qt::Key_Backspace,
                                Qt::Key_Return, Qt::Key_Delete}));
    // No editor and no search: the keys leave every cell and the current cell alone.
    QCOMPARE(grid.row(), 1);
    QCOMPARE(entered.count(), 0);
    // The grid does not store typed characters itself; putting them into a cell is up to whoever
    // listens.
    QCOMPARE(grid.cell(1, 1), QString());
    QCOMPARE(grid.cell(3, 1), QString("banana"));
}

void TestGrid::cellEnteredByArrowAndMouse()
{
    Shown s;
    Grid& grid = *s.grid;
    grid.setFixedCols(0);
    grid.setRows(6);
    grid.setCols(2);
    grid.setUserSelectable(true);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy entered(&grid, &Grid::cellEntered);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Focus is dropped first so that setFocus below is a real change and gives exactly one
    // gotFocus.
    grid.clearFocus();
    QSignalSpy focus(&grid, &Grid::gotFocus);
    grid.setFocus();
    QTRY_COMPARE(focus.count(), 1);
    grid.setRow(2);
    grid.setCol(1);
    QCOMPARE(entered.count(), 0); // the program's own moves are not the user's

    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(entered.count(), 1);
    // The signal carries grid numbers, not model numbers: down from (2, 1) is (3, 1).
    QCOMPARE(entered.last(), (QList<QVariant>{3, 1}));
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 1);
    // The start of the selection moves along with the user's step.
    QCOMPARE(grid.selStartRow(), 3);

    QTest::keyClick(&grid, Qt::Key_Left);
    QCOMPARE(entered.last(), (QList<QVariant>{3, 0}));
    QTest::keyClick(&grid, Qt::Key_Left); // already at the edge
    // Still 2: the first Left went to column 0, and the second had nowhere to go and raised
    // nothing.
    QCOMPARE(entered.count(), 2);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, s.cellCentre(5, 1));
    QCOMPARE(entered.count(), 3);
    QCOMPARE(entered.last(), (QList<QVariant>{5, 1}));
    QCOMPARE(grid.text(), QString());
    // A click on the current cell selects it afresh; an arrow key that cannot move does not.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, s.cellCentre(5, 1));
    QCOMPARE(entered.count(), 4);
    QCOMPARE(entered.last(), (QList<QVariant>{5, 1}));

    // The heading row cannot be entered.
    grid.setRow(1);
    // Up from row 1 would reach the heading row, so the current cell stays and no signal is sent.
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(entered.count(), 4);

    // After the program made a heading current, a click on the view's old current cell
    // is still a move for the user.
    grid.setRow(0);
    // A heading has no model index, so the view still holds cell (1, 1) as current and sees no
    // change in this click. The grid must compare with its own current cell to report the move.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, s.cellCentre(1, 1));
    QCOMPARE(entered.count(), 5);
    QCOMPARE(grid.row(), 1);
}

// setUserSelectable is not called, so this is the state a new grid starts in: the program can move
// the current cell, while arrow keys and clicks neither move it nor raise cellEntered.
void TestGrid::notSelectableIgnoresTheUser()
{
    Shown s;
    Grid& grid = *s.grid;
    grid.setRows(6);
    grid.setCols(3);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QSignalSpy entered(&grid, &Grid::cellEntered);
    grid.setRow(2);
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, s.cellCentre(4, 2));
    QCOMPARE(entered.count(), 0);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
}

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestGrid)
#include "test_grid.moc"
