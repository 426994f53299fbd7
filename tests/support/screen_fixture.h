#pragma once

#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace nb::test {

// One screen on a fake platform and a fake navigator, over a state as start-up leaves
// it. `load()` builds the screen as the navigator does; `open()` also shows it and waits
// until it is active, so focus changes send focus events.
template <typename Screen, typename PlatformType = FakePlatform>
struct ScreenFixture {
    SharedState state;
    PlatformType platform;
    FakeNavigator nav;
    std::unique_ptr<Screen> screen;

    explicit ScreenFixture(SharedState s = startedState()) : state(std::move(s)) {}

    Screen& load()
    {
        screen = std::make_unique<Screen>(state, platform, nav);
        return *screen;
    }
    Screen& open()
    {
        load();
        if (!showActive(*screen))
            qWarning("screen window not active");
        return *screen;
    }

    template <typename T = QWidget>
    T* child(const char* name, const CallSite& where = CallSite::current()) const
    {
        return test::child<T>(*screen, name, where);
    }
    QPushButton* button(const char* name, const CallSite& where = CallSite::current()) const
    {
        return child<QPushButton>(name, where);
    }
    QLineEdit* box(const char* name, const CallSite& where = CallSite::current()) const
    {
        return child<QLineEdit>(name, where);
    }
    void click(const char* name, const CallSite& where = CallSite::current()) const
    {
        test::click(*screen, name, where);
    }
};

} // namespace nb::test
