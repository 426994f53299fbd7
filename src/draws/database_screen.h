#pragma once

#include "games/game.h"
#include "platform/ui_kit.h"

#include <QDate>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;

namespace nb {

enum class EntryKey;
class GameDrawsModel;
class Grid;
class HelpPanel;
class Navigator;
class Platform;
class SetupBox;
struct EntryRow;
struct SharedState;

// The database screen: the lottery's setup, the New row for keying in draws, the records
// newest first, the distribution of the numbers, correction, Delete All and the graph.
class DatabaseScreen : public ui::ScreenWindow {
    Q_OBJECT
public:
    DatabaseScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    // Takes the lottery's shape from the setup boxes and lays out the New row and Grid1.
    void layoutDrawGrid();
    // Rebuilds everything the screen shows from the shared state.
    void refreshDbScreen();
    // Writes every record into Grid1, newest in row 1.
    void fillDrawGrid();
    // The three count grids and their row of numbers.
    void layoutDistGrids();
    // The counts into the grids, the ranking and the top-numbers line.
    void showDistribution();
    // Advances the date step and offers NewDate in the date box.
    void nextDrawDate();
    void showPendingDrawDate();
    // Checks the New row and appends it (used by the load with an empty row).
    void addDrawRecord();

    // Button handlers.
    void addRecord();
    void correctRecord();
    void deleteAll();
    void showGraph();
    void exitToMenu();
    void toggleHelp();
    // "Import Results...": a results file chosen, previewed and merged into the draws.
    void importResults();
    // The preview and import of one results file; `replace` starts a new database with
    // its draws (the menu's open) instead of merging them.
    void importResultsFrom(const QString& path, bool replace);
    // "Export...": the draws as a comma-separated table.
    void exportTable();
    // The game choice: Classic (index 0), a preset or one of the player's own. Refused
    // while the database holds draws; kept as the game for new databases.
    void chooseGame(int index);

    // The date computed for the New row.
    QDate NewDate;

    // The screen's help text, lines separated by CR LF.
    static QString helpText();

private:
    void buildControls();
    void buildSetupFrame();
    void buildEntryRow();
    void buildGrids();
    void buildToolButtons();
    void buildButtonRow();
    void wireEntryRow();
    void wireSetupBoxes();
    void shapeBoxLostFocus(QLineEdit* box, SetupBox* setup, bool isHighNum);
    void titleLostFocus();
    void autoDateLostFocus();
    void dateLostFocus();
    // Carries out what the key rules decided for a key in box `index` of the New row
    // (-1 the date box); true when the key is swallowed.
    bool applyEntryKey(EntryKey action, int index);
    int visibleNumberBoxes() const;
    EntryRow currentRow() const;
    void clearNumberBoxes();
    void appendDone();
    void placeSideButtons(int gridRight);

    // A game database: the draws through a model, one box for the main and one for the
    // bonus numbers, the main and the bonus pool's counts apart.
    void buildGameControls();
    void fillGameChoice();
    void startWithChosenGame();
    void refreshGameScreen();
    void layoutGameDistribution();
    void showGameDistribution();
    void restoreClassicLayout();
    void addGameRecord();
    QWidget* firstEntryBox() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;

    QLineEdit* m_numCol = nullptr;
    QLineEdit* m_highNum = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_ada1 = nullptr;
    QLabel* m_ada2 = nullptr;
    QLabel* m_inNew = nullptr;
    QLineEdit* m_inDate = nullptr;
    QList<QLineEdit*> m_inNum;
    QTextEdit* m_helpBox = nullptr;
    Grid* m_grid1 = nullptr;
    QList<Grid*> m_countGrids;
    QLabel* m_label4 = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_importResults = nullptr;
    QPushButton* m_exportTable = nullptr;
    QPushButton* m_checkNumbers = nullptr;
    QPushButton* m_statistics = nullptr;
    SetupBox* m_numColBox = nullptr;
    SetupBox* m_highNumBox = nullptr;
    HelpPanel* m_helpPanel = nullptr;
    QLabel* m_gameLabel = nullptr;
    QComboBox* m_gameChoice = nullptr;
    QList<Game> m_choiceGames; // the choice's games by index; index 0 (Classic) is no game
    bool m_fillingChoice = false;
    QTableView* m_gameView = nullptr;
    GameDrawsModel* m_gameModel = nullptr;
    QLineEdit* m_inMain = nullptr;
    QLabel* m_bonusPlus = nullptr;
    QLineEdit* m_inBonus = nullptr;
    bool m_gameLayout = false; // the count grids are laid out for a game's pools
    bool m_inDateCheck = false;
    // The date box was just refused while the focus went to Add Record: the click that
    // moved it there must not store the row nor repeat the message.
    bool m_dateRefusedForCalc = false;
};

} // namespace nb
