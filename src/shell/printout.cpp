/*
 * Asks before printing and lays out paged text reports; printReport() writes heading, lines and
 * foot page by page and ends the job through finishPrinting().
 */
#include "shell/printout.h"

#include "platform/platform.h"
#include "platform/print_device.h"

#include <QStringList>

namespace nb {

bool confirmPrintout(Platform& platform)
{
    // The && keeps the printer dialog from opening unless the answer is Yes.
    return platform.message(QStringLiteral("Continue with Printout."), QStringLiteral("Printer"), Buttons::YesNo)
               == Answer::Yes
           && platform.choosePrinter();
}

void finishPrinting(PrintDevice& printer)
{
    printer.newPage();
    printer.endDoc();
}

void printReport(PrintDevice& printer, const QString& title, const QStringList& lines, int pageLines)
{
    const QString rule(qMin<int>(title.size(), 70), QLatin1Char('_'));
    const auto heading = [&] {
        printer.printLine(5, title);
        printer.printLine(5, rule);
        printer.endLine();
    };
    const auto foot = [&] {
        printer.endLine();
        printer.printLine(40, QStringLiteral("Page ") + QString::number(printer.page()));
    };
    // Room for the heading (3 lines) and the foot (2) on every page.
    const int perPage = qMax(1, pageLines - 5);
    heading();
    int onPage = 0;
    for (const QString& line : lines) {
        // Tested before a line is printed, so a full last page is not followed by an empty one:
        // with pageLines 60, 55 lines fill one page and the 56th starts a second.
        if (onPage == perPage) {
            foot();
            printer.newPage();
            heading();
            onPage = 0;
        }
        if (line.isEmpty())
            printer.endLine();
        else
            printer.printLine(5, line);
        ++onPage;
    }
    // The last page gets its foot here, and so does the single page of an empty report.
    foot();
    finishPrinting(printer);
}

} // namespace nb
