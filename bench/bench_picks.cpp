// Times one Calculate of ten sets of ten numbers from the top third of a 60-number
// database: the pick engine alone (ranking, pool, timer-seeded draws, sorting), and the
// screen's whole Calculate with the animation's pauses cut to nothing.
#include "picks/pick_a_winner_screen.h"
#include "picks/pick_engine.h"
#include "platform/random_source.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nb;

namespace {

// The fake desktop with the real random source and pauses that return at once.
class BenchPlatform : public test::FakePlatform {
public:
    RandomSource& random() override { return timerRandom; }
    // Ignores the requested length and returns at once. Only the first pause after firstPauseNs
    // was set to -1 is noted; later ones find it at zero or above and leave it alone. Without a
    // clock nothing is noted.
    void pause(int) override
    {
        if (firstPauseNs < 0 && clock)
            firstPauseNs = clock->nsecsElapsed();
    }
    TimerRandom timerRandom;
    // Not owned: the screen loop points it at its own timer before each click.
    const QElapsedTimer* clock = nullptr;
    qint64 firstPauseNs = -1;
};

// The counts run from 5 to 27 and repeat every 23 numbers: 1 and 24 both get 5 + 14 = 19. Ranking
// the 60 numbers therefore has to deal with ties.
SharedState database()
{
    SharedState s = nb::test::startedState(10, 60, 10);
    s.RecCount = 100;
    for (int n = 1; n <= 60; ++n)
        s.NumCounts.at(1, n) = static_cast<qint16>(5 + (n * 37) % 23);
    return s;
}

// All three are in microseconds.
struct Figures {
    double median;
    double mean;
    double worst;
};

// Takes its own copy, so sorting leaves the caller's list in run order. The list must not be
// empty. For an even count the median is the upper of the two middle values: index 1000 of 2000.
Figures summarise(std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us)
        sum += v;
    return {us[us.size() / 2], sum / static_cast<double>(us.size()), us.back()};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchPlatform platform;

    SharedState state = database();
    state.PickSource = Source::TopThird;
    state.PickHighNum = 60;
    state.PickNumChoices = 11;
    state.PickNumLines = 10;
    constexpr int Runs = 2000;
    std::vector<double> engine;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        // Created inside the timed part, so its cost counts towards the engine's figure.
        state.PickSets.create(10, 10);
        const PickResult result = pickNumbers(state, platform.random());
        engine.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
        // Checks the last number of the last set as well as the result. A zero there ends the
        // program with code 1 before any figure is printed.
        if (result != PickResult::Picked || state.PickSets.at(10, 10) == 0) {
            std::fprintf(stderr, "engine run failed\n");
            return 1;
        }
    }
    const Figures e = summarise(engine);
    std::printf("PickNumbers, 10 sets of 10 from the top third of 60 (%d runs): median %.1f us, mean %.1f us, worst %.1f us\n",
                Runs, e.median, e.mean, e.worst);

    // A second database, so nothing the engine runs left in the first one reaches the screen.
    SharedState screenState = database();
    test::FakeNavigator nav;
    PickAWinnerScreen screen(screenState, platform, nav);
    screen.show();
    // Handles the events of the first showing now, so that they don't fall into the first timed
    // click.
    QApplication::processEvents();
    // This button and the next are looked up by object name, so the strings must stay in step with
    // the names the screen gives its widgets.
    screen.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    auto* calc = screen.findChild<QPushButton*>(QStringLiteral("CalcRandNo"));
    constexpr int ScreenRuns = 200;
    std::vector<double> whole;
    std::vector<double> beforeAnimation;
    for (int i = 0; i < ScreenRuns; ++i) {
        QElapsedTimer t;
        platform.clock = &t;
        // Without this reset, pause() would keep the first click's time for all 200 runs.
        platform.firstPauseNs = -1;
        t.start();
        // click() runs the connected handler before it returns, so the pause time and the whole
        // time are read from the same clock.
        calc->click();
        whole.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
        beforeAnimation.push_back(static_cast<double>(platform.firstPauseNs) / 1000.0);
    }
    const Figures b = summarise(beforeAnimation);
    const Figures w = summarise(whole);
    std::printf("Calculate on the screen up to the animation's first pause (boxes, grid, engine, grid fill and its repaint, frame 0) (%d runs): median %.1f us, mean %.1f us\n",
                ScreenRuns, b.median, b.mean);
    std::printf("Calculate on the screen with zero-length pauses, all 36 frames painted (%d runs): median %.1f us, mean %.1f us\n",
                ScreenRuns, w.median, w.mean);
    // Any message recorded by the fake platform makes the exit code 1, although the figures have
    // been printed.
    return platform.messages.isEmpty() ? 0 : 1;
}
