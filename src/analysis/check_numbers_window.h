#pragma once

#include "analysis/check_report.h"

#include <QDialog>
#include <QList>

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
// the best match, and a sortable table of the draws that matched at least M numbers.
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

    SharedState& m_state;
    Platform& m_platform;
    DrawList m_list;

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
    QString m_rangeText;
    QStringList m_refused; // "Set 3: not checked, 50 is not within 1 to 49"
    QStringList m_reportLines;
};

} // namespace nb
