#include "draws/database_printout.h"

#include "shell/printout.h"

#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "draws/draw_cell_text.h"
#include "shell/field_entry.h"
#include "shell/rounding.h"
#include "shell/shared_state.h"
#include "shell/startup.h"

namespace nb {

namespace {

// The draw date as the record grid shows it; a text that is no date prints as it stands.
QString dateText(const Cell& cell, const DateService& dates)
{
    const QString date = drawDateText(cell, dates);
    return date.isEmpty() ? cell.toText(dates) : date;
}

// A drawn number rounded to whole digits (the grid keeps decimals); nothing for an empty
// cell or 0.
QString numberText(const Cell& cell)
{
    const double v = roundHalfEven(cell.toNumber());
    return v == 0 ? QString() : QString::number(v, 'f', 0);
}

void printHeading(PrintDevice& printer, const QString& title, const QString& rule)
{
    printer.printLine(5, title);
    printer.printLine(5, rule);
}

} // namespace

void printDatabase(SharedState& state, Platform& platform)
{
    state.TextCellsB.create(8);
    if (state.RecCount < 1) {
        platform.message(QStringLiteral("No Records in Database to print."), QStringLiteral("Help"));
        state.TextCellsB.release();
        return;
    }
    if (!confirmPrintout(platform)) {
        state.TextCellsB.release();
        return;
    }

    PrintDevice& printer = platform.printer();
    const DateService& dates = platform.dates();
    const int lastColumn = 1 + numbersPerDraw(state);
    const QString rule(5 * (state.DbColCount + 1), QLatin1Char('_'));
    const QString title = QStringLiteral("Winning numbers in ") + state.DbTitle + QStringLiteral(" Draw");
    const int pageLines = qMax(1, pageLinesAtPrintout(state, platform));

    printer.endLine();
    printer.endLine();
    printHeading(printer, title, rule);
    printer.endLine();
    int lineCounter = 6;

    for (int r = 1; r <= state.RecCount; ++r) {
        ++lineCounter;
        printer.print(5, dateText(state.DrawTable(1, r), dates));
        for (int i = 2; i <= lastColumn; ++i)
            printer.print(5 * (i + 2), rightJustify(numberText(state.DrawTable(i, r)), 4));
        if (lineCounter % pageLines == 0) {
            printer.endLine();
            printer.endLine();
            printer.print(40, QStringLiteral("Page") + QLatin1Char(' ') + QString::number(printer.page()));
            printer.endLine();
            printer.newPage();
            printer.endLine();
            printHeading(printer, title, rule);
            lineCounter = 4;
        }
        printer.endLine();
    }
    printer.endLine();
    printer.endLine();

    // The distribution block: labels and counts, 18 numbers to a pair of lines.
    const int high = highestNumber(state);
    for (int n = 1; n <= high; ++n) {
        const int pair = (n - 1) / 18; // 0..3
        const qint16 count = state.NumCounts.isAllocated() ? state.NumCounts(1, n) : 0;
        state.TextCellsB(2 * pair + 1) += rightJustify(QString::number(n), 4);
        state.TextCellsB(2 * pair + 2) += rightJustify(count == 0 ? QString() : QString::number(count), 4);
    }

    const QString top = state.TextCellsC.isAllocated() ? state.TextCellsC(1) : QString();
    printer.printLine(1, top + QStringLiteral("  "));
    printer.printLine(1, QStringLiteral("  ") + QString(70, QLatin1Char('_')));
    for (int pair = 0; pair < 4; ++pair) {
        printer.endLine();
        printer.printLine(1, state.TextCellsB(2 * pair + 1));
        printer.printLine(1, state.TextCellsB(2 * pair + 2));
    }

    state.TextCellsB.release();
    finishPrinting(printer);
}

} // namespace nb
