#pragma once

#include "picks/ball_animation.h"
#include "picks/game_picks.h"
#include "platform/ui_kit.h"

#include <QList>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace nb {

class Grid;
class HelpPanel;
class Navigator;
class PictureBox;
class Platform;
class SetupBox;
struct SharedState;

// The Pick-a-Winner screen: the lottery's shape in three setup boxes, the source of the
// numbers (full range or a third of the ranking), the pick grid with its ball
// animation, the printout, Clear All and the help panel. With a game database the game
// fixes the shape (a keno ticket's count stays the player's), and a set is a whole
// ticket: the main numbers, then a separate pool's bonus numbers in columns of their own.
class PickAWinnerScreen : public ui::ScreenWindow {
    Q_OBJECT
public:
    PickAWinnerScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    // Shapes the grid for PickNumChoices and adds one to it (callers set it to the plain
    // number of choices first).
    void setupPickGrid();
    // Empties every cell but the headings.
    void clearPickGrid();

    // The buttons' actions.
    void calculate();
    void printSets();
    void clearAll();
    void toggleHelp();
    void exitToMenu();

    // The sets the grid shows now, top to bottom; with a game database, whole tickets: the
    // main numbers, then the separate pool's.
    QList<QList<int>> setsInGrid() const;

    // The help panel's text, lines ending in CR LF.
    static QString helpText();

private:
    void buildControls();
    void wireSetupBoxes();
    void wireButtons();
    void load();
    void loadGame();
    void setupGameGrid(int mainPlaces);
    void calculateGame();
    void selectFullRange();
    void chooseThird(int source);
    void colNumLostFocus();
    void showPickSets();
    void setBoxNumber(QLineEdit* box, int value);

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;

    QLineEdit* m_inColNum = nullptr;
    QLineEdit* m_inHighNum = nullptr;
    QLineEdit* m_inNumRows = nullptr;
    SetupBox* m_colNumBox = nullptr;
    std::array<QRadioButton*, 4> m_options{};
    BallRow m_balls;
    QLabel* m_infoLabel = nullptr;
    Grid* m_grid = nullptr;
    QTextEdit* m_helpBox = nullptr;
    HelpPanel* m_help = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_printer = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_checkPicks = nullptr;
    QPushButton* m_wheel = nullptr;

    // A game database's picks, as the grid shows them.
    std::vector<PickedTicket> m_tickets;
};

} // namespace nb
