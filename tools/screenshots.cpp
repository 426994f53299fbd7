// Saves a picture of each window (and its @2x copy), built on the fake platform, for the help file and for
// looking at the screens. Usage: numbrava_screenshots OUTPUT_DIR
// The database, pick and graph pictures show the sample database, the tracker the sample
// ledger (both from data/).
#include "draws/database_screen.h"
#include "draws/distribution.h"
#include "draws/draws_file.h"
#include "graphs/graphs_screen.h"
#include "platform/focus_frame.h"
#include "ledger/investment_screen.h"
#include "picks/pick_a_winner_screen.h"
#include "app/main_menu.h"
#include "wheels/wheel_window.h"
#include "shell/personalize_dialog.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QPixmap>

using namespace nb;

namespace {

void save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const ui::FocusFrame::HiddenIn noFrame(w);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    // The sharp copy for HiDPI screens, drawn at twice the pixels rather than scaled up.
    QPixmap sharp(w.size() * 2);
    sharp.setDevicePixelRatio(2.0);
    w.render(&sharp);
    sharp.save(QDir(dir).filePath(name + QStringLiteral("@2x.png")));
    w.hide();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    test::FakePlatform platform;
    test::FakeNavigator nav;
    test::FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    loadDrawsFile(state, platform, platform.dataFile(QStringLiteral("Sample.LTO")));
    state.AppMode = Mode::Idle;
    state.FilePath.clear();

    state.SetMyName = QStringLiteral("Alex Morgan");
    menu.refreshName();
    menu.setInfoCaption(QStringLiteral(" File in Memory \r\n  ") + state.DbTitle + QStringLiteral("  "));
    save(menu, out, QStringLiteral("menu"));

    PersonalizeDialog personalize(state, platform);
    personalize.setGameChoice({{QStringLiteral("Classic"), QStringLiteral("Powerball"), QStringLiteral("EuroMillions")},
                               QStringLiteral("Classic"),
                               {}});
    save(personalize, out, QStringLiteral("personalize"));

    {
        DatabaseScreen database(state, platform, nav);
        save(database, out, QStringLiteral("database"));
    }

    PickAWinnerScreen lottery(state, platform, nav);
    lottery.calculate();
    save(lottery, out, QStringLiteral("pick"));

    {
        // A wheel of the top third of the sample's numbers, built and checked before the picture.
        QTemporaryDir cache;
        WheelWindow wheel(state, platform, cache.filePath(QStringLiteral("designs.txt")));
        wheel.fillFromThird(Source::TopThird);
        wheel.findChild<QSpinBox*>(QStringLiteral("Seconds"))->setValue(2);
        wheel.setSeed(1);
        QEventLoop loop;
        QObject::connect(&wheel, &WheelWindow::wheelChecked, &loop, &QEventLoop::quit);
        wheel.build();
        loop.exec();
        save(wheel, out, QStringLiteral("wheel"));
    }

    state.GraphCaller = GraphOpener::MainMenu;
    GraphsScreen graph(state, platform, nav);
    save(graph, out, QStringLiteral("graph"));

    InvestmentScreen tracker(state, platform, nav);
    tracker.openLedgerPath(platform.dataFile(QStringLiteral("Sample.INV")));
    save(tracker, out, QStringLiteral("ledger"));
    return 0;
}
