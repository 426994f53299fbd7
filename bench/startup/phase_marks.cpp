// LD_PRELOAD shim: prints monotonic time marks (ms) to stderr at load, when QApplication is
// constructed, at each window's show(), at QApplication::exec(), once every shown window is
// exposed and painted, and at exit; exec() then returns at once.
#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>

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

template <typename F>
F next(const char* symbol)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

// The program's own calls reach Qt through the dynamic linker, so these stand in for Qt's
// and hand on to it. The constructor goes by its symbol: a constructor cannot call another
// object's.
extern "C" void _ZN12QApplicationC1ERiPPci(void* self, int& argc, char** argv, int flags)
{
    static const auto real = next<void (*)(void*, int&, char**, int)>("_ZN12QApplicationC1ERiPPci");
    real(self, argc, argv, flags);
    mark("application");
}

void QWidget::show()
{
    static const auto real = next<void (*)(QWidget*)>("_ZN7QWidget4showEv");
    real(this);
    if (isWindow())
        mark("show");
}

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
