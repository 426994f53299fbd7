#pragma once

#include "analysis/check_report.h"
#include "analysis/game_check.h"

#include <QDialog>
#include <QList>

#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace nb {

class CopyTableView;
class Platform;
struct SharedState;

// Check Numbers: up to ten sets of the database's size against all draws, the last N or
// a span of dates; per set how many draws matched each count beside what chance gives,
// the best match, and a sortable table of the draws that matched at least M numbers. With
// a game database a set is a ticket of the game, counted by prize tier.
class CheckNumbersWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxSets = Limits::SetsPerPick;

    // `sets` fill the first lines (the picks of Pick-a-Winner); given any, they are
    // checked at once.
    CheckNumbersWindow(SharedState& state, Platform& platform, const QList<QList<int>>& sets,
                       QWidget* parent = nullptr);

    void check();
    void printResults();

    // What the report box shows (tests, and the printout's first part).
    QStringList reportLines() const { return m_reportLines; }

private:
    QGridLayout* buildSetBoxes(const QList<QList<int>>& sets);
    QGroupBox* buildRangeBox();
    QVBoxLayout* buildActions();
    void buildResults(QVBoxLayout* layout);
    bool readRange(DrawRange& range, QString& text);
    int drawTotal() const;
    QString setText(const QList<int>& set) const;
    void checkGame(const DrawRange& range, const QString& rangeText);
    QStringList gameReportLines() const;

    // The hits table keeps at most this many draws a ticket: 100,000 draws and "at least 0"
    // would be more rows than anyone reads.
    static constexpr qsizetype MaxGameHits = 5000;

    SharedState& m_state;
    Platform& m_platform;
    DrawList m_list;
    std::shared_ptr<const GameDraws> m_game; // null for a classic database

    QList<QLineEdit*> m_sets;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_last = nullptr;
    QRadioButton* m_dates = nullptr;
    QSpinBox* m_lastCount = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QSpinBox* m_atLeast = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QLabel* m_hitsLabel = nullptr;
    CopyTableView* m_hits = nullptr;

    bool m_checked = false;
    CheckResult m_result;
    struct GameSet {
        int line = 0;
        GameTicket ticket;
        GameTicketCheck check;
    };
    QList<GameSet> m_gameSets;
    qsizetype m_gameDraws = 0; // draws in the check
    QString m_rangeText;
    QStringList m_refused; // "Set 3: not checked, 50 is not within 1 to 49"
    QStringList m_reportLines;
};

} // namespace nb
