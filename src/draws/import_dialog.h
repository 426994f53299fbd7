#pragma once

#include "draws/draws_import.h"
#include "draws/game_import.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace nb {

class DateService;
class Platform;
struct SharedState;

// The preview of an import: what was recognised in the results file, its first rows as
// read with each column's role, and what OK would do. Any column's role, the date order
// and (for an empty or replaced database) the shape can be changed; each change reads the
// file again. A game database that holds draws reads the file for its game; an empty one,
// or an empty or replaced classic one, offers the games the file's draws fit, the most
// common first. Nothing changes the database.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const SharedState& state, const DateService& dates, const QString& path, QByteArray bytes,
                 bool replace, QWidget* parent = nullptr);

    const ImportPlan& plan() const { return m_plan; }
    // The game the draws are read for; none for a classic database.
    const std::optional<Game>& game() const { return m_game; }
    // With a game: what OK does to the game database (plan() has its counts).
    const GameImportPlan& gamePlan() const { return m_gamePlan; }

private:
    // The rows that say how the file is read: what was recognised, the date order, the shape.
    QFormLayout* buildReadingRows();
    // The message, the first rows, the counts and the rows not taken.
    void buildPreview(QVBoxLayout& layout);
    QHBoxLayout* buildButtons();
    // Each change of order or shape reads the file again.
    void connectOptions();
    // The games offered: the database's own when it holds draws, else those the draws fit.
    void offerGames();
    void chooseGame(int index);
    // The roles the game's draws can have.
    void fillRoleChoices();
    // Gives one column a role; a role that takes another column's place moves it there.
    void setRole(int column, ColumnRole role);
    // The roles shown: the ones given, else as the file was read.
    QList<ColumnRole> shownRoles() const;

    void replan();
    void showPlan();
    void showFormat();
    void showRoles();
    void showColumnRole();
    // The choice of draw, shown when the file has several a day.
    void showDrawsOfDay();
    // Each column's role as shown, a column of a draw of the day not read named so.
    QStringList shownRoleTexts() const;
    void showFirstRows();
    void showOutcome();

    const SharedState& m_state;
    const DateService& m_dates;
    QByteArray m_bytes;
    bool m_replace;
    ResultsOptions m_options;
    ImportPlan m_plan;
    QList<Game> m_games;          // offered, in the list's order
    bool m_classicOffered = false; // the list's first entry is the classic database
    std::optional<Game> m_game;
    GameImportPlan m_gamePlan;

    QLabel* m_format = nullptr;
    QComboBox* m_gameChoice = nullptr;
    QComboBox* m_order = nullptr;
    QLabel* m_orderNote = nullptr;
    QSpinBox* m_numbers = nullptr;
    QSpinBox* m_highest = nullptr;
    QComboBox* m_column = nullptr;
    QComboBox* m_role = nullptr;
    QPushButton* m_recognised = nullptr;
    QFormLayout* m_readingRows = nullptr;
    QComboBox* m_drawOfDay = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QTableWidget* m_rows = nullptr;
    QLabel* m_counts = nullptr;
    QPlainTextEdit* m_notTaken = nullptr;
    QPushButton* m_ok = nullptr;
};

// Import from a results file on the database screen (merge) or the menu's open (replace):
// reads the file, shows the preview, and applies it on OK: into the classic table, or the
// game database in memory when the draws were read for a game. True when the database
// changed. An unreadable file is reported with a message and changes nothing.
bool importResultsFile(SharedState& state, Platform& platform, const QString& path, bool replace,
                       QWidget* parent);

} // namespace nb
