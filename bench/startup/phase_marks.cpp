// LD_PRELOAD shim: prints monotonic time marks (ms) to stderr at load, at QApplication::exec(),
// once every shown window is exposed and painted, and at exit; exec() then returns at once.
#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void mark(const char* what)
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "phase-mark %s %.3f\n", what, double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
}

__attribute__((constructor)) void loaded()
{
    mark("loaded");
    std::atexit([] { mark("exit"); });
}

} // namespace

int QApplication::exec()
{
    mark("exec");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            (void)QTest::qWaitForWindowExposed(w, 5000);
    QCoreApplication::processEvents();
    mark("painted");
    return 0;
}
