#pragma once

#include <QList>
#include <QString>

namespace nb {

enum class Screen { MainMenu, PickAWinner, Database, Graphs, Investment };

// How screens open one another without including each other. app/ implements it.
class Navigator {
public:
    virtual ~Navigator() = default;

    // Shows a screen, loading it first when it is not loaded (a load runs its setup).
    virtual void show(Screen screen) = 0;
    // Hides a screen and keeps it loaded (the database screen while the graph is up).
    virtual void hide(Screen screen) = 0;
    // Closes and discards a working screen; the next show() loads it afresh.
    virtual void unload(Screen screen) = 0;
    virtual bool isLoaded(Screen screen) const = 0;

    // The main menu's "File in Memory" label; an empty caption hides it.
    virtual void setMenuInfo(const QString& caption) = 0;

    // The analysis windows, over the screen that asks: Check Numbers with these sets in its
    // first lines, and Statistics.
    virtual void showCheckNumbers(const QList<QList<int>>& sets) = 0;
    virtual void showStatistics() = 0;
    // The Wheel window, over the screen that asks.
    virtual void showWheel() = 0;
};

} // namespace nb
