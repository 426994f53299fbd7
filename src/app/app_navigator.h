#pragma once

#include "app/app_file_commands.h"
#include "shell/navigator.h"

#include <QIcon>
#include <QPointer>

#include <map>
#include <memory>

class QWidget;

namespace nb {

class HelpKey;
class Backdrop;
class MainMenu;
class Platform;
struct SharedState;
namespace ui {
class ScreenWindow;
}

// Opens, hides and unloads the program's windows over the backdrop.
class AppNavigator final : public Navigator {
public:
    AppNavigator(SharedState& state, Platform& platform);
    ~AppNavigator() override;

    // Builds the menu (which runs start-up) and puts up the backdrop and the menu, with
    // `icon` as every window's icon.
    void start(const QIcon& icon = {});
    MainMenu* menu() const { return m_menu; }
    // The file commands of the menu and of the program's file argument.
    FileCommands& fileCommands() { return m_files; }
    Backdrop* backdrop() const;
    ui::ScreenWindow* screen(Screen s) const;
    // The screen the user works in: the shown menu or working screen.
    QWidget* currentScreen() const;

    void show(Screen screen) override;
    void hide(Screen screen) override;
    void unload(Screen screen) override;
    bool isLoaded(Screen screen) const override;
    void setMenuInfo(const QString& caption) override;
    void showCheckNumbers(const QList<QList<int>>& sets) override;
    void showStatistics() override;
    void showWheel() override;

private:
    ui::ScreenWindow* create(Screen screen);
    // The working screen on show, which the analysis windows stand over.
    QWidget* shownScreen() const;

    SharedState& m_state;
    Platform& m_platform;
    AppFileCommands m_files;
    std::unique_ptr<HelpKey> m_helpKey; // F1 on every window
    Backdrop* m_backdrop = nullptr;
    MainMenu* m_menu = nullptr;
    std::map<Screen, QPointer<ui::ScreenWindow>> m_screens;
};

} // namespace nb
