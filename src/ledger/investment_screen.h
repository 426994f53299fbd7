#pragma once

#include "platform/ui_kit.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace nb {

class Grid;
class HelpPanel;
class Navigator;
class Platform;
struct SharedState;
struct TrackerVars;

// The investment tracker: a two-column ledger typed straight into the grid, with
// Calculate, Insert blank line, the ledger file, the statement and a help panel.
class InvestmentScreen : public ui::ScreenWindow {
    Q_OBJECT
public:
    InvestmentScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent = nullptr);

    // Button actions.
    void calculate();
    void insertLine();
    void toggleHelp();
    void exitToMenu();
    void openFile();
    void saveFile();
    void printStatement();

    // What "Open File" does once a path is chosen ("" = cancelled): read it, recalculate
    // and show the screen with the Total in view. Also the way in for a ledger named on the
    // command line.
    void openLedgerPath(const QString& path);

    // Calculation and the grid drawn from the ledger.
    void calcLedger();
    void showLedger();
    void layoutLedgerGrid();

    static QString helpText();

    Grid* grid() const { return m_grid; }

private:
    // Scrolls the grid so that the Total row is in view.
    void scrollToTotal();
    void cellSelected(int row, int col);
    void gridGotFocus();
    void gridKeyDown(int key);
    void gridKeyPressed(int* keyAscii);
    void typeInto(int keyAscii);
    void makeEditingCellCurrent();
    void writeDescription(const QString& text);
    void writeAmount(const QString& buffer);
    void showChanges();
    // Save and print take what the screen shows: edits not yet calculated are first.
    void calculatePendingEdits();
    bool editsHoldRows() const;
    void leaveToMenu();

    SharedState& m_state;
    Platform& m_platform;
    Navigator& m_nav;
    TrackerVars& m_vars;

    Grid* m_grid = nullptr;
    QTextEdit* m_helpText = nullptr;
    QLabel* m_netInfo = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_calc = nullptr;
    HelpPanel* m_helpPanel = nullptr;
    bool m_editedSinceCalc = false; // cells typed since the last Calculate (the notice shows)
};

} // namespace nb
