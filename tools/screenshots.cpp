// Saves a picture of each window, built on the fake platform, for the help file and for
// looking at the screens. Usage: numbrava_screenshots OUTPUT_DIR
#include "draws/distribution.h"
#include "graphs/graph_screen.h"
#include "picks/lottery_screen.h"
#include "shell/main_menu.h"
#include "shell/personalize.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

using namespace nb;

namespace {

void save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    test::FakePlatform platform;
    test::FakeNavigator nav;
    SharedState state;
    LotoMenu menu(state, platform, nav);
    state.SetMyName = QStringLiteral("Alex Morgan");
    menu.refreshName();
    menu.setInfoCaption(QStringLiteral(" File in Memory \r\n  Sample 6/49 Lotto  "));
    save(menu, out, QStringLiteral("menu"));

    ChangeFnt personalize(state, platform);
    save(personalize, out, QStringLiteral("personalize"));

    // A made-up distribution for the pictures of the pick and graph screens.
    state.RecCount = 120;
    for (int n = 1; n <= 49; ++n)
        state.NumCounts(1, n) = static_cast<qint16>(8 + (n * 37) % 17);
    Lottery lottery(state, platform, nav);
    lottery.calculate();
    save(lottery, out, QStringLiteral("pick"));

    state.GraphCaller = 1;
    LGraph graph(state, platform, nav);
    save(graph, out, QStringLiteral("graph"));
    return 0;
}
