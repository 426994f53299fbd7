#include "ledger/statement.h"

#include "ledger/ledger.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "shell/printout.h"
#include "shell/field_entry.h"
#include "shell/shared_state.h"

namespace nb {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// Right-justified in `width` characters from `column`. A text that does not fit is
// printed whole from the field's first column rather than cut, which would show a
// different amount.
void printField(PrintDevice& printer, int column, int width, const QString& text)
{
    printer.print(column, text.size() > width ? text : rightJustify(text, width));
}

} // namespace

void printStatement(const SharedState& state, const TrackerVars& vars, Platform& platform)
{
    if (!confirmPrintout(platform))
        return;

    const int rows = state.LedgerRowCount > 0 ? int(state.LedgerRowCount) : 0;
    PrintDevice& printer = platform.printer();

    printer.endLine();
    printer.print(2, state.InvDlgValue + Crlf + Crlf);
    printer.endLine();
    printer.print(30, QStringLiteral("INVESTMENT STATEMENT") + Crlf + Crlf);
    printer.endLine();
    printer.printLine(8, QStringLiteral("DESCRIPTION                                           AMOUNT"));
    printer.print(8, QStringLiteral("___________                                           ______") + Crlf);
    printer.endLine();

    const bool haveTable = state.LedgerTable.isAllocated();
    for (int r = 1; r <= rows && r <= LedgerRows; ++r) {
        const Cell description = haveTable ? state.LedgerTable(0, r) : Cell();
        const Cell amount = haveTable ? state.LedgerTable(1, r) : Cell();
        // A description read from a file may hold a line break; the statement keeps one line per row.
        QString text = description.toText(platform.dates()).left(46);
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        printer.print(8, text);
        printField(printer, 56, 12, formatRowAmount(amount));
        printer.endLine();
    }

    printer.print(1, Crlf + Crlf);
    printer.endLine();
    printer.print(8, QStringLiteral("Total"));
    printField(printer, 55, 13, state.SetCurSym + formatRowAmount(vars.NetTotal));
    printer.endLine();

    finishPrinting(printer);
}

} // namespace nb
