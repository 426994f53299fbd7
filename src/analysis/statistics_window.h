#pragma once

#include "analysis/number_stats.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace nb {

class CopyTableView;
class Platform;
struct SharedState;

// Statistics: what chance says about the counts (a chi-square test in one sentence), a
// sortable table of every number with its count, expectation and gaps (Ctrl+C copies it),
// and the draw calendar: dates that break the database's own pattern.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    StatisticsWindow(SharedState& state, Platform& platform, QWidget* parent = nullptr);

    CopyTableView* table() const { return m_table; }
    QString sentence() const;
    QString calendarText() const;

private:
    QLabel* m_sentence = nullptr;
    CopyTableView* m_table = nullptr;
    QPlainTextEdit* m_calendar = nullptr;
};

} // namespace nb
