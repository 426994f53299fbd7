#pragma once

#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"
#include "wheels/wheel_proof.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QPushButton;
class QSpinBox;
class QTableView;
class QThread;

namespace nb {

class Platform;
class TicketsModel;
struct SharedState;

// The Wheel window: the player's numbers (typed, from the last picks or from a third of
// the ranking), key numbers and the guarantee "t if m" on tickets of the database's size
// (a game's ticket count; a separate bonus pool's numbers kept fixed or wheeled apart).
// Build searches on a worker thread for the time set; Stop keeps the best wheel so far.
// The tickets are shown with their count beside the lower bound, their cost, the proof run
// on them and what they give beyond the guarantee; they can be printed, copied, exported,
// saved, opened again and checked against the draws in memory.
//
// One worker at a time runs the search, then the proof and shares of the tickets shown
// (or the check against the draws); the window stays live meanwhile. Closing the window
// stops the worker and waits for it.
class WheelWindow : public QDialog {
    Q_OBJECT
public:
    // `cachePath`: the file of good designs found on this machine; empty for none.
    WheelWindow(SharedState& state, Platform& platform, const QString& cachePath, QWidget* parent = nullptr);
    ~WheelWindow() override;

    // The buttons' actions.
    void fillFromPicks();
    void fillFromThird(int source);
    void build();
    void stop();
    void checkDraws();
    void printWheel();
    void copyTickets();
    void exportCsv();
    void saveWheel();
    void openWheel();

    // True while the search, the proof or the check against the draws runs.
    bool isWorking() const { return m_thread != nullptr; }
    bool isSearching() const { return m_searching; }
    // The wheel shown, and its proof once checked.
    const std::optional<Wheel>& wheel() const { return m_wheel; }
    const std::optional<WheelProof>& proof() const { return m_proof; }
    // The seed of the searches; without it every Build takes a fresh one.
    void setSeed(std::uint64_t seed) { m_seed = seed; }

    // Every way out (Close, Escape, the window manager) stops the worker and waits for it.
    void done(int result) override;

signals:
    // The tickets of a Build or an Open are shown.
    void ticketsShown();
    // Their proof and shares are shown.
    void wheelChecked();

private:
    void buildControls();
    QGroupBox* numbersBox();
    QGroupBox* searchBox();
    QBoxLayout* resultsLayout();
    QBoxLayout* buttonRow();
    void wireControls();
    std::optional<WheelRequest> readRequest();
    std::optional<std::vector<int>> readNumbers(QLineEdit* box, const QString& what);
    void keepGuaranteeInOrder(bool tChanged);
    void showProgress(int bestSize, double fraction);
    void showWheel(const Wheel& wheel, const LowerBound& bound);
    void startCheck();
    void showCost();
    void updateControls();
    bool haveWheel(const QString& action);

    // Runs `work` on the worker thread, then `finish` on this one.
    void startJob(std::function<void()> work, std::function<void()> finish);
    void endJob(int id);
    void stopAndWait();

    SharedState& m_state;
    Platform& m_platform;
    QString m_cachePath;

    QLineEdit* m_numbers = nullptr;
    QLineEdit* m_keys = nullptr;
    QSpinBox* m_t = nullptr;
    QSpinBox* m_m = nullptr;
    QCheckBox* m_fullWheel = nullptr;
    QLabel* m_ticketSize = nullptr;
    QSpinBox* m_kenoSize = nullptr;       // a keno game's ticket count; null otherwise
    QLineEdit* m_bonus = nullptr;         // a separate pool's numbers; null without one
    QRadioButton* m_bonusFixed = nullptr;
    QRadioButton* m_bonusApart = nullptr;
    QSpinBox* m_seconds = nullptr;
    QDoubleSpinBox* m_price = nullptr;
    QPushButton* m_build = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_best = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_cost = nullptr;
    QLabel* m_proofText = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_tickets = nullptr;
    TicketsModel* m_model = nullptr;
    QPlainTextEdit* m_shares = nullptr;
    QPlainTextEdit* m_draws = nullptr;
    QList<QPushButton*> m_needWheel; // buttons that act on the wheel shown
    QPushButton* m_open = nullptr;

    std::optional<Wheel> m_wheel;
    std::vector<Ticket> m_bonusSets;        // played with every ticket of the wheel shown
    std::vector<Ticket> m_requestBonusSets; // those of the build being run
    LowerBound m_bound;
    std::optional<WheelProof> m_proof;
    QStringList m_shareLines;
    QString m_fileName; // the wheel file last saved or opened, for the next preset name
    std::optional<std::uint64_t> m_seed;

    QThread* m_thread = nullptr;
    int m_jobId = 0;
    std::function<void()> m_finish;
    bool m_searching = false;
    std::atomic<bool> m_stopSearch{false};
    std::atomic<bool> m_closing{false};
};

} // namespace nb
