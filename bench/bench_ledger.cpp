// Times the investment tracker with a full ledger of 105 rows: Calculate (calculation and
// grid redraw), one key typed into an amount cell, opening a ledger file and saving it.
// Prints the median of several runs of each.

#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/investment_screen.h"
#include "platform/grid.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace nb;

namespace {

// Sorts the timings and takes the middle one, so a few slow runs don't shift the result. With the
// 51 runs used below that is index 25, with 25 timings on either side. At least one run is needed,
// since an empty list has no middle.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Fills rows 1 to LedgerRows. Each tenth row is a subtotal with an empty amount, and that test
// wins over the one for multiples of three: row 3 gets 42.75, row 4 gets -12.5, row 30 stays
// empty.
void fillFullLedger(SharedState& state)
{
    for (int r = 1; r <= LedgerRows; ++r) {
        const bool subTotal = r % 10 == 0;
        state.LedgerTable(0, r) = Cell::text(subTotal ? QStringLiteral("Sub Total")
                                                      : QStringLiteral("Tickets for the draw of week %1").arg(r));
        state.LedgerTable(1, r) = subTotal ? Cell() : Cell::number(r % 3 == 0 ? 42.75 : -12.5);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication is constructed, because Qt picks its platform plugin
    // there. No display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    test::FakePlatform platform;
    test::FakeNavigator nav;
    SharedState state;
    state.SetCurSym = QStringLiteral("$");
    InvestmentScreen screen(state, platform, nav);
    fillFullLedger(state);
    // Calculated once before the file is written. The open timing further down reads this same
    // file.
    screen.calcLedger();
    const QString path = platform.dir.filePath(QStringLiteral("FULL.INV"));
    writeLedgerFile(state, path);

    const double calc = medianMs(51, [&] { screen.calculate(); });
    trackerVars(state).EditRow = 50;
    trackerVars(state).EditCol = 1;
    // Each run presses two keys, the digit and the Backspace that takes it back, so the median is
    // halved to give one key: a pair of 3 ms counts as 1.5 ms.
    const double key = medianMs(51, [&] {
        QTest::keyClick(screen.grid(), '7');
        QTest::keyClick(screen.grid(), Qt::Key_Backspace);
    }) / 2;
    const double open = medianMs(51, [&] { screen.openLedgerPath(path); });
    const double save = medianMs(51, [&] { writeLedgerFile(state, path); });

    std::printf("ledger of %d rows\n", int(state.LedgerRowCount));
    std::printf("Calculate (calculation and grid redraw): %.3f ms\n", calc);
    std::printf("one key typed into an amount cell:        %.3f ms\n", key);
    std::printf("Open File after the chooser:              %.3f ms\n", open);
    std::printf("Save File (whole, synced, renamed):       %.3f ms\n", save);
    return 0;
}
