#pragma once

#include "platform/ui_kit.h"

#include <functional>

class QLabel;
class QPushButton;

namespace nb {

class FileCommands;
class Navigator;
class Platform;
struct SharedState;

// The main menu. Constructing it runs start-up (settings, tables, page length).
class MainMenu : public ui::ScreenWindow {
    Q_OBJECT
public:
    MainMenu(SharedState& state, Platform& platform, Navigator& nav, FileCommands& files, QWidget* parent = nullptr);

    // How the program ends (the application's quit; tests record it).
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

    // " File in Memory " + CR LF + "  " + title + "  "; an empty caption hides the label.
    void setInfoCaption(const QString& caption);
    // The name label from SetMyName.
    void refreshName();

    QLabel* infoLabel() const { return m_infoLabel; }
    QLabel* nameLabel() const { return m_myName; }

    void exitProgram(); // Exit1Butt

private:
    QPushButton* addButton(const char* name, const QString& caption, int left, int top, int width,
                           void (MainMenu::*handler)());
    void placeFootLabel(QLabel* label, const QString& caption);

    void pickForm();
    void dbaseForm();
    void showGraph();
    void invTrack();
    void personalize();
    void loadFile();
    void saveFile();
    void printDbase();
    void howToUse();
    void aboutMe();

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;
    FileCommands& m_files;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_myName = nullptr;
    std::function<void()> m_quit;
};

} // namespace nb
