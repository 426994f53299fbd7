#pragma once

#include "analysis/number_stats.h"
#include "analysis/pool_stats.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;

namespace nb {

class CopyTableView;
class Platform;
struct SharedState;

// Statistics: what chance says about the counts (a chi-square test in one sentence), a
// sortable table of every number with its count, expectation and gaps (Ctrl+C copies it),
// and the draw calendar: dates that break the database's own pattern. A game database with
// a bonus has a table and a sentence for each pool, and a printout of both.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    StatisticsWindow(SharedState& state, Platform& platform, QWidget* parent = nullptr);

    // The first pool's (a classic database has one).
    CopyTableView* table() const { return m_tables.first(); }
    QString sentence() const;
    // Each pool's, main pool first.
    QList<CopyTableView*> tables() const { return m_tables; }
    QStringList sentences() const;
    QString calendarText() const;

    // The game database's pools as printed: each pool's heading, sentence and table.
    QStringList reportLines() const;
    void printTables();

private:
    struct PoolView {
        QString heading;
        NumberStatistics stats;
    };
    QList<PoolView> poolViews(const SharedState& state, const DrawList& list) const;

    SharedState& m_state;
    Platform& m_platform;
    QList<PoolView> m_pools;
    QList<QLabel*> m_sentences;
    QList<CopyTableView*> m_tables;
    QPlainTextEdit* m_calendar = nullptr;
};

} // namespace nb
