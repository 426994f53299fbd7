/*
 * Prints the draws in memory and then how often each number was drawn. printDatabase passes a game
 * database on to printGameDatabase and prints the classic table itself; both refuse an empty
 * database, ask for confirmation, print a heading, one line per draw with page feet between, the
 * counts, and end with finishPrinting. The classic counts are gathered in the shared TextCellsB,
 * created at the start and released before each later return, while the game counts come fresh
 * from countPools.
 */
#include "draws/database_printout.h"

#include "shell/printout.h"

#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "draws/draw_cell_text.h"
#include "draws/game_entry.h"
#include "games/game_database.h"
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
    // The test for 0 comes after the rounding, so 0.4 prints as a blank too.
    const double v = roundHalfEven(cell.toNumber());
    return v == 0 ? QString() : QString::number(v, 'f', 0);
}

void printHeading(PrintDevice& printer, const QString& title, const QString& rule)
{
    printer.printLine(5, title);
    printer.printLine(5, rule);
}

void printFoot(PrintDevice& printer)
{
    printer.endLine();
    printer.endLine();
    // The page number is read before newPage, so the foot carries the number of the page it
    // closes.
    printer.print(40, QStringLiteral("Page") + QLatin1Char(' ') + QString::number(printer.page()));
    printer.endLine();
    printer.newPage();
    printer.endLine();
}

// One pool's counts: a heading, then labels and counts, 18 numbers to a pair of lines.
void printPoolCounts(PrintDevice& printer, const QString& heading, const std::vector<int>& counts, int lowest)
{
    printer.endLine();
    printer.printLine(1, heading);
    printer.printLine(1, QStringLiteral("  ") + QString(70, QLatin1Char('_')));
    QString labels, figures;
    for (int n = lowest; n < int(counts.size()); ++n) {
        // Eighteen numbers of four places make 72 characters, as wide as the two blanks and 70
        // underscores of the rule above.
        labels += rightJustify(QString::number(n), 4);
        figures += rightJustify(counts[size_t(n)] == 0 ? QString() : QString::number(counts[size_t(n)]), 4);
        // A pair of lines goes out after its 18th number and after the last one: for 1 to 49 that
        // is at 18, 36 and 49. The vector is indexed by the number itself, so its last entry is
        // size - 1.
        if ((n - lowest) % 18 == 17 || n + 1 == int(counts.size())) {
            printer.endLine();
            printer.printLine(1, labels);
            printer.printLine(1, figures);
            labels.clear();
            figures.clear();
        }
    }
}

// A game database: the date, the main numbers, a '+' and the bonus numbers, then each
// pool's counts apart. Wide games (keno's 20 numbers) take four places a number.
void printGameDatabase(SharedState& state, Platform& platform)
{
    const GameDraws& db = *state.GameDb;
    const GameShape& shape = db.game.shape;
    if (db.draws.empty()) {
        platform.message(QStringLiteral("No Records in Database to print."), QStringLiteral("Help"));
        return;
    }
    if (!confirmPrintout(platform))
        return;

    PrintDevice& printer = platform.printer();
    const DateService& dates = platform.dates();
    const int step = shape.mainCount + shape.bonusCount <= 12 ? 5 : 4;
    const int first = 18; // room for a date of up to 12 characters before the numbers
    // For five main numbers and one bonus number the step is 5, the plus stands at 18 + 25 = 43,
    // the width is 43 + 2 + 5 = 50 and the rule, which starts at column 5, has 45 characters.
    const int bonusPlus = first + step * shape.mainCount;
    const int width = bonusPlus + (shape.hasBonus() ? 2 + step * shape.bonusCount : 0);
    const QString rule(width - 5, QLatin1Char('_'));
    const QString title = QStringLiteral("Winning numbers in ") + state.DbTitle + QStringLiteral(" Draw");
    // At least 1, because the line counter is taken modulo this value.
    const int pageLines = qMax(1, pageLinesAtPrintout(state, platform));

    printer.endLine();
    printer.endLine();
    printHeading(printer, title, rule);
    printer.endLine();
    int lineCounter = 6;
    for (const GameDraw& d : db.draws) {
        ++lineCounter;
        if (d.date.isValid())
            printer.print(5, dates.format(d.date));
        int column = first;
        for (const quint8 n : db.mainOf(d)) {
            printer.print(column, rightJustify(QString::number(n), 4));
            column += step;
        }
        if (shape.hasBonus()) {
            printer.print(bonusPlus, QStringLiteral(" +"));
            // The two places after bonusPlus hold the blank and the plus sign.
            column = bonusPlus + 2;
            for (const quint8 n : db.bonusOf(d)) {
                printer.print(column, rightJustify(QString::number(n), step - 1));
                column += step;
            }
        }
        if (lineCounter % pageLines == 0) {
            printFoot(printer);
            printHeading(printer, title, rule);
            lineCounter = 4;
        }
        printer.endLine();
    }
    printer.endLine();

    const PoolCounts counts = countPools(db);
    printPoolCounts(printer, QStringLiteral("  Main numbers, 1 to %1").arg(shape.mainHighest), counts.main, 1);
    // Supplementaries come from the main numbers' range, so their counts run from 1 to the highest
    // main number; only a separate pool has limits of its own.
    if (shape.bonusKind == BonusKind::SeparatePool)
        printPoolCounts(printer, QStringLiteral("  Bonus numbers, %1 to %2").arg(shape.bonusLowest).arg(shape.bonusHighest),
                        counts.bonus, shape.bonusLowest);
    else if (shape.bonusKind == BonusKind::Supplementary)
        printPoolCounts(printer, QStringLiteral("  Supplementaries, 1 to %1").arg(shape.mainHighest), counts.bonus, 1);
    finishPrinting(printer);
}

} // namespace

void printDatabase(SharedState& state, Platform& platform)
{
    if (isGameDatabase(state)) {
        printGameDatabase(state, platform);
        return;
    }
    // Eight texts for four blocks of 18 numbers: the odd cells take the labels, the even cells the
    // counts.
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
    // Six numbers make DbColCount 8 and the rule 45 characters, columns 5 to 49; the last number
    // stands in columns 45 to 48.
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
            printFoot(printer);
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
        // Number 49 gives pair 48 / 18 = 2 and so cells 5 and 6. The eight cells have room for
        // numbers up to 72.
        const int pair = (n - 1) / 18; // 0..3
        const qint16 count = state.NumCounts.isAllocated() ? state.NumCounts(1, n) : 0;
        state.TextCellsB(2 * pair + 1) += rightJustify(QString::number(n), 4);
        state.TextCellsB(2 * pair + 2) += rightJustify(count == 0 ? QString() : QString::number(count), 4);
    }

    const QString top = state.TextCellsC.isAllocated() ? state.TextCellsC(1) : QString();
    printer.printLine(1, top + QStringLiteral("  "));
    printer.printLine(1, QStringLiteral("  ") + QString(70, QLatin1Char('_')));
    // The four pairs are printed whatever the highest number is; with 49 numbers the fourth is two
    // empty lines.
    for (int pair = 0; pair < 4; ++pair) {
        printer.endLine();
        printer.printLine(1, state.TextCellsB(2 * pair + 1));
        printer.printLine(1, state.TextCellsB(2 * pair + 2));
    }

    state.TextCellsB.release();
    finishPrinting(printer);
}

} // namespace nb
