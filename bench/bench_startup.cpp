// Start-up of the program (menu and backdrop built, settings read, page measured, windows
// shown) against an empty Qt window, in one process. Run it under the display the program
// uses (xcb under X or Xvfb, or QT_QPA_PLATFORM=offscreen).
#include "app/app_navigator.h"
#include "platform/qt_platform.h"
#include "app/main_menu.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Sorts a copy. The 15 empty windows give index 7, the exact middle; the 14 later program starts
// also give index 7, the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    // Started before the QApplication exists, so its construction is timed apart from both loops.
    QElapsedTimer process;
    process.start();
    QApplication app(argc, argv);
    const double appMs = process.nsecsElapsed() / 1e6;
    const int rounds = 15;

    std::vector<double> empty, program, firstProgram;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<QWidget>();
        w->resize(632, 424);
        w->show();
        // show() alone doesn't mean the window is on the screen, so the run waits for it to be
        // exposed. If the wait times out, a warning is printed and the run still counts.
        if (!QTest::qWaitForWindowExposed(w.get()))
            std::fprintf(stderr, "window not exposed\n");
        // Lets pending events, painting among them, run before the clock is read.
        QApplication::processEvents();
        empty.push_back(t.nsecsElapsed() / 1e6);
    }
    // The first round is kept apart because it bears the one-time costs. Everything built in a
    // round is destroyed after its time is taken, so tearing down isn't counted.
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        nb::SharedState state;
        nb::QtPlatform platform;
        nb::AppNavigator nav(state, platform);
        nav.start();
        if (!QTest::qWaitForWindowExposed(nav.menu()))
            std::fprintf(stderr, "menu not exposed\n");
        QApplication::processEvents();
        (i == 0 ? firstProgram : program).push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("platform %s, QApplication itself: %.1f ms\n", qPrintable(QGuiApplication::platformName()), appMs);
    std::printf("empty window shown:         median %.2f ms over %d runs\n", median(empty), rounds);
    std::printf("program start-up (first):   %.2f ms (fonts, printer set-up, settings)\n", firstProgram[0]);
    std::printf("program start-up (again):   median %.2f ms over %d runs\n", median(program), rounds - 1);
    return 0;
}
