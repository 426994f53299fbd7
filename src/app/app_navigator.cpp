#include "app/app_navigator.h"

#include "platform/platform.h"
#include "platform/window_hints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>

#include <functional>

#include "shell/help_key.h"
#include "app/backdrop.h"
#include "app/main_menu.h"
#include "shell/shared_state.h"

#include "draws/database_screen.h"
#include "picks/pick_a_winner_screen.h"
#include "graphs/graphs_screen.h"
#include "analysis/check_numbers_window.h"
#include "analysis/statistics_window.h"
#include "app/wheel_command.h"
#include "wheels/wheel_window.h"
#include "ledger/investment_screen.h"

namespace nb {

namespace {

void bringToFront(QWidget* w)
{
    // The offscreen platform of the tests has no stacking to change.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    w->raise();
    w->activateWindow();
}

// The backdrop stays behind the screens and is the program's one entry in the task bar.
// - When the user brings it forward (Alt+Tab, a click on it, its task-bar entry), the
//   window in use comes back on top of it at once.
// - Minimising any window of the program minimises the backdrop, and so the program, to
//   that entry; restoring the backdrop brings back every window that went down with it.
//   (The window manager may take the windows over the backdrop down and up with it, or not.)
class BackdropGuard : public QObject {
public:
    BackdropGuard(QWidget* backdrop, std::function<QWidget*()> current)
        : QObject(backdrop), m_backdrop(backdrop), m_current(std::move(current))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowStateChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        if (window == m_backdrop) {
            if (event->type() == QEvent::WindowStateChange && !m_backdrop->isMinimized())
                restoreWindows();
            if (!m_backdrop->isMinimized())
                bringUpWindowInUse();
        } else if (event->type() == QEvent::WindowStateChange && window->isMinimized() && window->isVisible()
                   && !m_backdrop->isMinimized()) {
            m_backdrop->showMinimized();
        }
        return false;
    }

private:
    static void restoreWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }

    void bringUpWindowInUse()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            w = m_current();
        if (w) {
            w->raise();
            w->activateWindow();
        }
    }

    QWidget* m_backdrop;
    std::function<QWidget*()> m_current;
};

} // namespace

AppNavigator::AppNavigator(SharedState& state, Platform& platform)
    : m_state(state), m_platform(platform), m_files(state, platform, *this)
{
}

AppNavigator::~AppNavigator()
{
    for (auto& [s, w] : m_screens) {
        if (w) {
            w->allowClose();
            delete w.data();
        }
    }
    delete m_menu;
    delete m_backdrop;
}

void AppNavigator::start(const QIcon& icon)
{
    m_helpKey = std::make_unique<HelpKey>(m_platform);
    qApp->installEventFilter(m_helpKey.get());
    m_backdrop = new Backdrop();
    m_backdrop->setCloseRequestHandler([this] { m_menu->exitProgram(); });
    ui::makeSoleTaskbarEntry(*m_backdrop);
    ui::fillByWindowSystem(*m_backdrop, ui::colors::Blue);
    new BackdropGuard(m_backdrop, [this] { return currentScreen(); });
    // A window made while an application icon is set gets the icon sent to the window
    // system twice (276 KB each time): the two start-up windows take it once, made first.
    if (!icon.isNull())
        m_backdrop->setWindowIcon(icon);
    // Shown before the menu is built: the window manager maps it meanwhile.
    m_backdrop->show();
    // Every other window stands over the backdrop (transient for it).
    m_menu = new MainMenu(m_state, m_platform, *this, m_files, m_backdrop);
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::Window);
    if (!icon.isNull()) {
        (void)m_menu->winId();
        QApplication::setWindowIcon(icon);
    }
    m_menu->show();
    bringToFront(m_menu);
    // While the window manager maps the menu, painting it once off screen loads its fonts,
    // rasterises its glyphs and caches the buttons' images, so the paint on exposure is
    // quick. The image is freed before the window's own buffer is made.
    QImage scratch(m_menu->size(), QImage::Format_ARGB32_Premultiplied);
    m_menu->render(&scratch);
}

Backdrop* AppNavigator::backdrop() const
{
    return m_backdrop;
}

QWidget* AppNavigator::currentScreen() const
{
    if (m_menu && m_menu->isVisible())
        return m_menu;
    for (const auto& [s, w] : m_screens)
        if (w && w->isVisible())
            return w;
    return nullptr;
}

ui::ScreenWindow* AppNavigator::screen(Screen s) const
{
    if (s == Screen::MainMenu)
        return m_menu;
    auto it = m_screens.find(s);
    return it == m_screens.end() ? nullptr : it->second.data();
}

ui::ScreenWindow* AppNavigator::create(Screen s)
{
    ui::ScreenWindow* w = nullptr;
    switch (s) {
    case Screen::MainMenu:
        return m_menu;
    case Screen::PickAWinner:
        w = new PickAWinnerScreen(m_state, m_platform, *this, m_backdrop);
        break;
    case Screen::Database:
        w = new DatabaseScreen(m_state, m_platform, *this, m_backdrop);
        break;
    case Screen::Graphs:
        w = new GraphsScreen(m_state, m_platform, *this, m_backdrop);
        break;
    case Screen::Investment:
        w = new InvestmentScreen(m_state, m_platform, *this, m_backdrop);
        break;
    }
    w->setWindowFlags(w->windowFlags() | Qt::Window);
    m_screens[s] = w;
    return w;
}

void AppNavigator::show(Screen s)
{
    ui::ScreenWindow* w = screen(s);
    if (!w)
        w = create(s);
    w->show();
    bringToFront(w);
}

void AppNavigator::hide(Screen s)
{
    if (ui::ScreenWindow* w = screen(s))
        w->hide();
}

void AppNavigator::unload(Screen s)
{
    if (s == Screen::MainMenu)
        return;
    auto it = m_screens.find(s);
    if (it == m_screens.end())
        return;
    QPointer<ui::ScreenWindow> w = it->second;
    m_screens.erase(it);
    if (w) {
        w->allowClose();
        w->hide();
        // Deleted once the handler that asked for it has returned.
        w->deleteLater();
    }
}

bool AppNavigator::isLoaded(Screen s) const
{
    return s == Screen::MainMenu || screen(s) != nullptr;
}

void AppNavigator::setMenuInfo(const QString& caption)
{
    m_menu->setInfoCaption(caption);
}

QWidget* AppNavigator::shownScreen() const
{
    for (const auto& [s, w] : m_screens)
        if (w && w->isVisible())
            return w.data();
    return m_menu;
}

void AppNavigator::showCheckNumbers(const QList<QList<int>>& sets)
{
    CheckNumbersWindow window(m_state, m_platform, sets, shownScreen());
    m_platform.runModal(window);
}

void AppNavigator::showStatistics()
{
    StatisticsWindow window(m_state, m_platform, shownScreen());
    m_platform.runModal(window);
}

void AppNavigator::showWheel()
{
    WheelWindow window(m_state, m_platform, designCachePath(), shownScreen());
    m_platform.runModal(window);
}

} // namespace nb
