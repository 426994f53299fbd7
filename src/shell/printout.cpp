#include "shell/printout.h"

#include "platform/platform.h"
#include "platform/print_device.h"

namespace nb {

bool confirmPrintout(Platform& platform)
{
    return platform.message(QStringLiteral("Continue with Printout."), QStringLiteral("Printer"), Buttons::YesNo)
               == Answer::Yes
           && platform.choosePrinter();
}

void finishPrinting(PrintDevice& printer)
{
    printer.newPage();
    printer.endDoc();
}

} // namespace nb
