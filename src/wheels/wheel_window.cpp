/*
 * Lets the player type numbers and a guarantee, has a wheel of tickets built on a worker thread,
 * and shows the tickets with their cost, proof, shares beyond the guarantee and results against
 * past draws. Long work goes through startJob(), which runs one function on the worker and hands a
 * second one to endJob() to run on the window's thread. A build chains three such jobs: the
 * search, the proof of its tickets and the count of the shares; opening a wheel file enters the
 * chain at the proof. The table reads m_wheel and m_bonusSets in place, so the model is detached
 * before the wheel is replaced or destroyed. m_stopSearch ends the search alone, while m_closing
 * ends the proof and the count and keeps a finished job from touching a closing window.
 */
#include "wheels/wheel_window.h"

#include "draws/distribution.h"
#include "draws/draw_list.h"
#include "draws/game_pool_numbers.h"
#include "games/game_database.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/ui_kit.h"
#include "shell/file_chooser.h"
#include "shell/printout.h"
#include "shell/shared_state.h"
#include "shell/startup.h"
#include "wheels/wheel_bonus.h"
#include "wheels/wheel_build.h"
#include "wheels/wheel_draws.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_report.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

namespace nb {

namespace {

const QString Title = QStringLiteral("Wheel");

// Auto-default is switched off because a QDialog otherwise presses such a button on Enter, and
// Enter in the line edits is wired to build(). The button has no parent yet; the layout it is
// added to gives it one.
QPushButton* windowButton(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFont(ui::sansFont(9.75));
    return b;
}

// Adds the suffix only when the name has none: "lotto" becomes "lotto.csv", while "lotto.txt"
// stays as the user typed it.
QString withSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

} // namespace

// The tickets as a table: one row a ticket, one column a place; texts made when shown, so
// a wheel of any size costs no more than its tickets.
class TicketsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // `bonusSets`: played with every ticket, each a row of its own after the main numbers.
    void setTickets(const std::vector<Ticket>* tickets, int ticketSize, const std::vector<Ticket>* bonusSets = nullptr)
    {
        // The pointers change between the two reset calls, so an attached view drops its indexes
        // and asks again for rows and columns. The model borrows both lists: the caller must keep
        // them alive, and must call this again when their sizes change.
        beginResetModel();
        m_tickets = tickets;
        m_ticketSize = ticketSize;
        // An empty list is stored as null, so that setCount() gives 1 rather than 0. With 0 the
        // table would lose all its rows, data() would divide by zero and bonusPlaces() would read
        // the front of an empty list.
        m_bonusSets = bonusSets && !bonusSets->empty() ? bonusSets : nullptr;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells of a flat table have no children, hence 0. Otherwise
        // each ticket takes one row for each bonus set: 10 tickets with 3 sets give 30 rows.
        return parent.isValid() || !m_tickets ? 0 : int(m_tickets->size() * setCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_tickets ? 0 : m_ticketSize + bonusPlaces();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_tickets)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        const std::size_t row = std::size_t(index.row());
        // The rows of one ticket lie together, one for each bonus set. With 3 sets, row 7 is
        // ticket 7 / 3 = 2 with bonus set 7 % 3 = 1, both counted from 0.
        const Ticket& ticket = (*m_tickets)[row / setCount()];
        const std::size_t column = std::size_t(index.column());
        if (column < ticket.size())
            return ticket[column];
        // Reached for columns past the ticket's own numbers. Those from m_ticketSize on belong to
        // the bonus set; a column between the end of a shorter ticket and m_ticketSize stays
        // blank.
        if (m_bonusSets && column >= std::size_t(m_ticketSize)) {
            const Ticket& bonus = (*m_bonusSets)[row % setCount()];
            const std::size_t place = column - std::size_t(m_ticketSize);
            // The number of bonus columns comes from the first set, so a shorter set leaves its
            // last cells blank instead of being read past its end.
            return place < bonus.size() ? QVariant(bonus[place]) : QVariant();
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // With tickets of 6 numbers the sections 0 to 5 read 1 to 6, and section 6 reads B1. Row
        // headers count rows from 1, so they number ticket and bonus set pairs when there are
        // bonus sets.
        if (orientation == Qt::Horizontal && section >= m_ticketSize)
            return QStringLiteral("B%1").arg(section - m_ticketSize + 1);
        return section + 1;
    }

private:
    // At least 1, since setTickets() turns an empty list into null; data() relies on this when it
    // divides by it.
    std::size_t setCount() const { return m_bonusSets ? m_bonusSets->size() : 1; }
    int bonusPlaces() const { return m_bonusSets ? int(m_bonusSets->front().size()) : 0; }

    // Borrowed from the window and null while no wheel is shown; rowCount(), columnCount() and
    // data() test it first.
    const std::vector<Ticket>* m_tickets = nullptr;
    int m_ticketSize = 0;
    const std::vector<Ticket>* m_bonusSets = nullptr;
};

// The order matters: wireControls() connects widgets that buildControls() has made, and because
// the starting values are set before the wiring, they set off none of the handlers.
// updateControls() then brings the buttons into line with a window that has no wheel yet.
WheelWindow::WheelWindow(SharedState& state, Platform& platform, const QString& cachePath, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_cachePath(cachePath)
{
    setObjectName(QStringLiteral("Wheel"));
    setWindowTitle(Title);
    setHelpSection(*this, QStringLiteral("wheel"));
    setFont(ui::sansFont(8.25));
    buildControls();
    wireControls();
    updateControls();
    m_status->setText(QStringLiteral("Type your numbers, choose the guarantee and press Build."));
    resize(900, 720);
    m_numbers->setFocus(Qt::OtherFocusReason);
}

// The worker is ended first, as its functions hold pointers to m_stopSearch and m_closing and its
// progress calls go to this window.
WheelWindow::~WheelWindow()
{
    stopAndWait();
    // The model points into m_wheel, which goes before the view's children.
    m_model->setTickets(nullptr, 0);
}

void WheelWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numbersBox());
    layout->addWidget(searchBox());
    layout->addLayout(resultsLayout(), 1);
    layout->addLayout(buttonRow());
}

// The player's numbers and keys.
QGroupBox* WheelWindow::numbersBox()
{
    auto* numbersBox = new QGroupBox(QStringLiteral("Your numbers"));
    auto* numbersGrid = new QGridLayout(numbersBox);
    m_numbers = new QLineEdit;
    m_numbers->setObjectName(QStringLiteral("Numbers"));
    m_numbers->setAccessibleName(QStringLiteral("Your numbers"));
    auto* numbersLabel = new QLabel(QStringLiteral("Your n&umbers:"));
    numbersLabel->setBuddy(m_numbers);
    numbersGrid->addWidget(numbersLabel, 0, 0);
    numbersGrid->addWidget(m_numbers, 0, 1, 1, 5);
    numbersGrid->addWidget(new QLabel(QStringLiteral("Take them:")), 1, 0);
    auto* fromPicks = windowButton(QStringLiteral("From the last &picks"), "FromPicks");
    auto* top = windowButton(QStringLiteral("&Top third"), "TopThird");
    auto* middle = windowButton(QStringLiteral("Midd&le third"), "MiddleThird");
    auto* bottom = windowButton(QStringLiteral("Botto&m third"), "BottomThird");
    auto* sources = new QHBoxLayout;
    sources->addWidget(fromPicks);
    sources->addSpacing(12);
    sources->addWidget(new QLabel(QStringLiteral("or from a third of the distribution:")));
    for (QPushButton* b : {top, middle, bottom})
        sources->addWidget(b);
    sources->addStretch();
    numbersGrid->addLayout(sources, 1, 1, 1, 5);
    connect(fromPicks, &QPushButton::clicked, this, &WheelWindow::fillFromPicks);
    connect(top, &QPushButton::clicked, this, [this] { fillFromThird(Source::TopThird); });
    connect(middle, &QPushButton::clicked, this, [this] { fillFromThird(Source::MiddleThird); });
    connect(bottom, &QPushButton::clicked, this, [this] { fillFromThird(Source::BottomThird); });
    // The bonus row exists only for a game that draws its bonus numbers from a pool of their own.
    // Code that uses m_bonus later tests it for null, and the two radio buttons are read only when
    // m_bonus is set.
    if (isGameDatabase(m_state) && m_state.GameDb->game.shape.bonusKind == BonusKind::SeparatePool) {
        const GameShape& shape = m_state.GameDb->game.shape;
        m_bonus = new QLineEdit;
        m_bonus->setObjectName(QStringLiteral("BonusNumbers"));
        m_bonus->setAccessibleName(QStringLiteral("Bonus numbers"));
        auto* bonusLabel = new QLabel(QStringLiteral("Bonus numbers:"));
        bonusLabel->setBuddy(m_bonus);
        // The two radio buttons end up with the group box as their common parent, which is what
        // makes them exclude each other. Fixed is the starting choice.
        m_bonusFixed = new QRadioButton(QStringLiteral("kept fi&xed on every ticket"));
        m_bonusFixed->setObjectName(QStringLiteral("BonusFixed"));
        m_bonusFixed->setChecked(true);
        m_bonusApart = new QRadioButton(shape.bonusCount == 1
                                            ? QStringLiteral("&wheeled apart: each of them with every ticket")
                                            : QStringLiteral("&wheeled apart: every set of %1 with every ticket")
                                                  .arg(shape.bonusCount));
        m_bonusApart->setObjectName(QStringLiteral("BonusApart"));
        auto* bonusRow = new QHBoxLayout;
        bonusRow->addWidget(m_bonus, 1);
        bonusRow->addWidget(new QLabel(QStringLiteral("(%1 from %2 to %3)")
                                           .arg(shape.bonusCount)
                                           .arg(shape.bonusLowest)
                                           .arg(shape.bonusHighest)));
        bonusRow->addWidget(m_bonusFixed);
        bonusRow->addWidget(m_bonusApart);
        // The bonus row takes grid row 3, below the key numbers in row 2, although it is added
        // before them.
        numbersGrid->addWidget(bonusLabel, 3, 0);
        numbersGrid->addLayout(bonusRow, 3, 1, 1, 5);
    }
    m_keys = new QLineEdit;
    m_keys->setObjectName(QStringLiteral("Keys"));
    m_keys->setAccessibleName(QStringLiteral("Key numbers"));
    auto* keysLabel = new QLabel(QStringLiteral("&Key numbers:"));
    keysLabel->setBuddy(m_keys);
    numbersGrid->addWidget(keysLabel, 2, 0);
    numbersGrid->addWidget(m_keys, 2, 1, 1, 2);
    numbersGrid->addWidget(new QLabel(QStringLiteral("(on every ticket; fewer than the guarantee's first number)")),
                           2, 3, 1, 3);
    numbersGrid->setColumnStretch(2, 1);
    return numbersBox;
}

// The guarantee and the search.
QGroupBox* WheelWindow::searchBox()
{
    // k is the top of both guarantee boxes, since a ticket of k numbers cannot match more than k.
    // The starting value 3 is cut to k for shorter tickets: with k = 2 both boxes start at 2.
    const int k = wheelTicketSize(m_state);
    const Game game = databaseGame(m_state);
    auto* searchBox = new QGroupBox(QStringLiteral("Guarantee and search"));
    auto* searchLayout = new QVBoxLayout(searchBox);
    auto* guaranteeRow = new QHBoxLayout;
    m_t = new QSpinBox;
    m_t->setObjectName(QStringLiteral("GuaranteeT"));
    m_t->setAccessibleName(QStringLiteral("Guaranteed match"));
    m_t->setRange(1, k);
    m_t->setValue(std::min(3, k));
    m_m = new QSpinBox;
    m_m->setObjectName(QStringLiteral("GuaranteeM"));
    m_m->setAccessibleName(QStringLiteral("If so many of your numbers are drawn"));
    m_m->setRange(1, k);
    m_m->setValue(std::min(3, k));
    auto* guaranteeLabel = new QLabel(QStringLiteral("&Guarantee:"));
    guaranteeLabel->setBuddy(m_t);
    m_fullWheel = new QCheckBox(QStringLiteral("&Full wheel (every ticket of your numbers)"));
    m_fullWheel->setObjectName(QStringLiteral("FullWheel"));
    m_ticketSize = new QLabel(isGameDatabase(m_state)
                                  ? QStringLiteral("Tickets of %1 numbers, as a ticket of %2.").arg(k).arg(game.name)
                                  : QStringLiteral("Tickets of %1 numbers, as a draw of your lottery.").arg(k));
    m_ticketSize->setObjectName(QStringLiteral("TicketSize"));
    if (game.shape.isKeno()) {
        // A keno ticket marks any count of its range: the player says how many.
        m_kenoSize = new QSpinBox;
        m_kenoSize->setObjectName(QStringLiteral("KenoTicketSize"));
        m_kenoSize->setAccessibleName(QStringLiteral("Numbers a ticket marks"));
        m_kenoSize->setRange(game.shape.ticketMin, game.shape.ticketMax);
        m_kenoSize->setValue(game.shape.ticketMax);
        // Replaces the whole sentence set above, because here the label follows the box and the
        // two are read together, the count first and then these words.
        m_ticketSize->setText(QStringLiteral("numbers a ticket of %1 marks.").arg(game.name));
    }
    guaranteeRow->addWidget(guaranteeLabel);
    guaranteeRow->addWidget(m_t);
    guaranteeRow->addWidget(new QLabel(QStringLiteral("of them on one ticket if")));
    guaranteeRow->addWidget(m_m);
    guaranteeRow->addWidget(new QLabel(QStringLiteral("of your numbers are drawn")));
    guaranteeRow->addSpacing(12);
    guaranteeRow->addWidget(m_fullWheel);
    guaranteeRow->addStretch();
    if (m_kenoSize)
        guaranteeRow->addWidget(m_kenoSize);
    guaranteeRow->addWidget(m_ticketSize);
    searchLayout->addLayout(guaranteeRow);

    auto* timeRow = new QHBoxLayout;
    m_seconds = new QSpinBox;
    m_seconds->setObjectName(QStringLiteral("Seconds"));
    m_seconds->setAccessibleName(QStringLiteral("Search time in seconds"));
    m_seconds->setRange(1, 3600);
    m_seconds->setValue(5);
    auto* secondsLabel = new QLabel(QStringLiteral("Searc&h for"));
    secondsLabel->setBuddy(m_seconds);
    m_price = new QDoubleSpinBox;
    m_price->setObjectName(QStringLiteral("Price"));
    m_price->setAccessibleName(QStringLiteral("Ticket price"));
    m_price->setPrefix(m_state.SetCurSym);
    m_price->setDecimals(2);
    m_price->setRange(0, 1'000'000);
    // A game without a price of its own starts at 1.0. The price enters only the cost line, so it
    // can be changed after a build without searching again.
    m_price->setValue(game.price ? game.price->toDouble() : 1.0);
    auto* priceLabel = new QLabel(QStringLiteral("Ticket pr&ice:"));
    priceLabel->setBuddy(m_price);
    m_build = windowButton(QStringLiteral("&Build"), "BuildButton");
    m_stop = windowButton(QStringLiteral("&Stop"), "StopButton");
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("Progress"));
    // A thousand steps: showProgress() turns the share of the budget used into a value on this
    // scale, so 0.25 becomes 250.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_best = new QLabel;
    m_best->setObjectName(QStringLiteral("BestSoFar"));
    // Room for a five-digit count is kept from the start, so the progress bar beside the label
    // does not change width as the text appears and changes.
    m_best->setMinimumWidth(m_best->fontMetrics().horizontalAdvance(QStringLiteral("Best so far: 99,999 tickets")));
    timeRow->addWidget(secondsLabel);
    timeRow->addWidget(m_seconds);
    timeRow->addWidget(new QLabel(QStringLiteral("seconds")));
    timeRow->addSpacing(12);
    timeRow->addWidget(priceLabel);
    timeRow->addWidget(m_price);
    timeRow->addSpacing(12);
    timeRow->addWidget(m_build);
    timeRow->addWidget(m_stop);
    timeRow->addWidget(m_progress, 1);
    timeRow->addWidget(m_best);
    searchLayout->addLayout(timeRow);
    return searchBox;
}

// The wheel: its count, cost and proof, the tickets, and what they give beyond.
QBoxLayout* WheelWindow::resultsLayout()
{
    auto* layout = new QVBoxLayout;
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("TicketCount"));
    m_cost = new QLabel;
    m_cost->setObjectName(QStringLiteral("Cost"));
    m_proofText = new QLabel;
    m_proofText->setObjectName(QStringLiteral("Proof"));
    m_proofText->setWordWrap(true);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    for (QLabel* l : {m_count, m_cost, m_proofText, m_status})
        layout->addWidget(l);

    auto* results = new QHBoxLayout;
    // Owned by the window as a QObject child, so it is still there when the destructor of the
    // window detaches it from m_wheel.
    m_model = new TicketsModel(this);
    m_tickets = new QTableView;
    m_tickets->setObjectName(QStringLiteral("Tickets"));
    m_tickets->setAccessibleName(QStringLiteral("Tickets"));
    m_tickets->setModel(m_model);
    m_tickets->setFont(ui::sansFont(9.75));
    // The columns share the width of the table but do not shrink below two digits and a margin.
    // The rows have one fixed height, so the view need not measure the contents of the rows, which
    // counts when a wheel has very many.
    m_tickets->horizontalHeader()->setMinimumSectionSize(m_tickets->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12);
    m_tickets->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tickets->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tickets->verticalHeader()->setDefaultSectionSize(m_tickets->fontMetrics().height() + 6);
    results->addWidget(m_tickets, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Beyond the guarantee:")));
    m_shares = new QPlainTextEdit;
    m_shares->setObjectName(QStringLiteral("Shares"));
    m_shares->setAccessibleName(QStringLiteral("Beyond the guarantee"));
    m_shares->setReadOnly(true);
    right->addWidget(m_shares, 1);
    right->addWidget(new QLabel(QStringLiteral("Against the draws in memory:")));
    m_draws = new QPlainTextEdit;
    m_draws->setObjectName(QStringLiteral("DrawsCheck"));
    m_draws->setAccessibleName(QStringLiteral("Against the draws"));
    m_draws->setReadOnly(true);
    // Each line of the check stays on one line and the box scrolls sideways instead.
    m_draws->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(m_draws, 2);
    results->addLayout(right, 4);
    layout->addLayout(results, 1);
    return layout;
}

QBoxLayout* WheelWindow::buttonRow()
{
    auto* buttons = new QHBoxLayout;
    auto* check = windowButton(QStringLiteral("Check against the &draws"), "CheckDraws");
    auto* print = windowButton(QStringLiteral("To P&rinter"), "PrintButton");
    auto* copy = windowButton(QStringLiteral("&Copy"), "CopyButton");
    auto* csv = windowButton(QStringLiteral("&Export CSV..."), "ExportButton");
    auto* save = windowButton(QStringLiteral("S&ave..."), "SaveButton");
    auto* open = m_open = windowButton(QStringLiteral("Ope&n..."), "OpenButton");
    auto* close = windowButton(QStringLiteral("Cl&ose"), "CloseButton");
    for (QPushButton* b : {check, print, copy, csv, save, open})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    // The buttons that updateControls() enables only while there is a wheel and no job runs. Open
    // is kept apart in m_open, since it needs no wheel, and Close stays enabled at all times.
    m_needWheel = {check, print, copy, csv, save};

    connect(check, &QPushButton::clicked, this, &WheelWindow::checkDraws);
    connect(print, &QPushButton::clicked, this, &WheelWindow::printWheel);
    connect(copy, &QPushButton::clicked, this, &WheelWindow::copyTickets);
    connect(csv, &QPushButton::clicked, this, &WheelWindow::exportCsv);
    connect(save, &QPushButton::clicked, this, &WheelWindow::saveWheel);
    connect(open, &QPushButton::clicked, this, &WheelWindow::openWheel);
    // accept() ends in done(), which stops the worker before the dialog closes.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

void WheelWindow::wireControls()
{
    connect(m_build, &QPushButton::clicked, this, &WheelWindow::build);
    connect(m_stop, &QPushButton::clicked, this, &WheelWindow::stop);
    // Enter in a box builds rather than closing the window.
    connect(m_numbers, &QLineEdit::returnPressed, this, &WheelWindow::build);
    connect(m_keys, &QLineEdit::returnPressed, this, &WheelWindow::build);
    // The flag tells keepGuaranteeInOrder() which of the two boxes was changed, and so which one
    // has to give way.
    connect(m_t, &QSpinBox::valueChanged, this, [this] { keepGuaranteeInOrder(true); });
    connect(m_m, &QSpinBox::valueChanged, this, [this] { keepGuaranteeInOrder(false); });
    connect(m_fullWheel, &QCheckBox::toggled, this, [this] { updateControls(); });
    connect(m_price, &QDoubleSpinBox::valueChanged, this, [this] { showCost(); });
    // A new ticket size becomes the top of both boxes, and setRange() cuts a value that is now too
    // high. Going from 5 to 4 with t = m = 5, t falls to 4 first and m follows, so t <= m holds at
    // each step between.
    if (m_kenoSize)
        connect(m_kenoSize, &QSpinBox::valueChanged, this, [this](int k) {
            m_t->setRange(1, k);
            m_m->setRange(1, k);
        });
    if (m_bonus)
        connect(m_bonus, &QLineEdit::returnPressed, this, &WheelWindow::build);
}

// Raising t to 4 while m is 3 sets m to 4; lowering m to 2 while t is 3 sets t to 2. The
// setValue() here fires the other box's handler, which comes back in, finds the two equal and
// returns, so the calls do not go round in circles. Both boxes have the same range, so the value
// pushed across fits.
void WheelWindow::keepGuaranteeInOrder(bool tChanged)
{
    // t <= m: the box just changed pushes the other along.
    if (m_t->value() <= m_m->value())
        return;
    if (tChanged)
        m_m->setValue(m_t->value());
    else
        m_t->setValue(m_m->value());
}

// Called after each change of the state it reads: a job started or ended, a wheel shown, the full
// wheel box toggled.
void WheelWindow::updateControls()
{
    const bool working = isWorking();
    m_build->setEnabled(!working);
    // Stop is tied to the search and not to any job, as stop() sets a flag that the proof, the
    // count of shares and the draws check are not given.
    m_stop->setEnabled(m_searching);
    // A full wheel takes its guarantee from the ticket size in readRequest(), so the two boxes
    // have no say while it is ticked.
    m_t->setEnabled(!m_fullWheel->isChecked());
    m_m->setEnabled(!m_fullWheel->isChecked());
    for (QPushButton* b : m_needWheel)
        b->setEnabled(m_wheel.has_value() && !working);
    m_open->setEnabled(!working);
}

// An empty result means that the player has been told why and the box has the focus, so the caller
// just returns. Commas become blanks first, so "3, 9,12" is read as 3, 9 and 12. `what` is worded
// to fit into both messages.
std::optional<std::vector<int>> WheelWindow::readNumbers(QLineEdit* box, const QString& what)
{
    QString text = box->text();
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    std::optional<std::vector<int>> numbers = parseNumberList(text);
    if (!numbers) {
        m_platform.message(QStringLiteral("Type %1 as whole numbers with blanks or commas between them.").arg(what),
                           Title);
        box->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The top number comes from the game's main pool where a game database is open, otherwise from
    // highestNumber(), and where that gives nothing above 0 the limit is MaxWheelNumber.
    const int highest = isGameDatabase(m_state)    ? m_state.GameDb->game.shape.mainHighest
                        : highestNumber(m_state) > 0 ? highestNumber(m_state)
                                                     : MaxWheelNumber;
    for (int n : *numbers) {
        if (n < 1 || n > highest) {
            m_platform.message(QStringLiteral("%1 is not a number of this lottery: %2 run from 1 to %3.")
                                   .arg(n)
                                   .arg(what)
                                   .arg(highest),
                               Title);
            box->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    }
    return numbers;
}

// Reads the boxes in turn and stops at the first that is wrong, with a message and the focus
// moved. The bonus sets are not part of the returned request: they are left in m_requestBonusSets,
// and build() takes them from there.
std::optional<WheelRequest> WheelWindow::readRequest()
{
    if (m_numbers->text().trimmed().isEmpty()) {
        m_platform.message(QStringLiteral("Type your numbers first, or take them from the last picks or a third of "
                                          "the distribution."),
                           Title);
        m_numbers->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    const std::optional<std::vector<int>> numbers = readNumbers(m_numbers, QStringLiteral("your numbers"));
    if (!numbers)
        return std::nullopt;
    const std::optional<std::vector<int>> keys = readNumbers(m_keys, QStringLiteral("the key numbers"));
    if (!keys)
        return std::nullopt;
    WheelRequest request;
    request.numbers = *numbers;
    request.keys = *keys;
    request.ticketSize = m_kenoSize ? m_kenoSize->value() : wheelTicketSize(m_state);
    // A full wheel is the guarantee with t and m both at the ticket size: each draw of that many
    // of the player's numbers must be on a ticket whole. For 8 numbers on tickets of 6 that takes
    // all C(8,6) = 28 tickets.
    request.t = m_fullWheel->isChecked() ? request.ticketSize : m_t->value();
    request.m = m_fullWheel->isChecked() ? request.ticketSize : m_m->value();
    const QString problem = checkRequest(request);
    if (!problem.isEmpty()) {
        m_platform.message(problem, Title);
        m_numbers->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Emptied before the box is read, so that a refused entry does not leave the sets of an
    // earlier request behind.
    m_requestBonusSets.clear();
    // readNumbers() does not serve here because it tests against the range of the main numbers.
    // bonusSets() is given the shape of the game instead, and its own reason is shown when it
    // refuses.
    if (m_bonus) {
        QString text = m_bonus->text();
        text.replace(QLatin1Char(','), QLatin1Char(' '));
        const std::optional<std::vector<int>> bonus = parseNumberList(text);
        QString error;
        const std::optional<std::vector<Ticket>> sets =
            bonus ? bonusSets(m_state.GameDb->game.shape, *bonus,
                              m_bonusApart->isChecked() ? BonusPlay::Apart : BonusPlay::Fixed, &error)
                  : std::nullopt;
        // Two failures meet here: without `bonus` the text was not a list of numbers, and with it
        // bonusSets() turned the numbers down and `error` says why.
        if (!sets) {
            m_platform.message(bonus ? error : QStringLiteral("Type the bonus numbers as whole numbers with blanks or "
                                                              "commas between them."),
                               Title);
            m_bonus->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        m_requestBonusSets = *sets;
    }
    return normalizedRequest(request);
}

// Puts together the numbers of all pick sets. The std::set drops repeats and sorts, so the sets 3
// 9 12 and 9 20 give 3 9 12 20. Places and sets count from 1, and an entry of 0 or less is
// skipped. A table not yet allocated gives no numbers and ends in the same message as an empty
// one.
void WheelWindow::fillFromPicks()
{
    std::set<int> numbers;
    const Table<qint16>& sets = m_state.PickSets;
    if (sets.isAllocated())
        for (int set = 1; set <= sets.maxSecond(); ++set)
            for (int place = 1; place <= sets.maxFirst(); ++place)
                if (sets.at(place, set) > 0)
                    numbers.insert(sets.at(place, set));
    if (numbers.empty()) {
        m_platform.message(QStringLiteral("There are no picks yet: pick numbers on Pick-a-Winner first."), Title);
        return;
    }
    m_numbers->setText(numberListText(std::vector<int>(numbers.begin(), numbers.end())));
}

void WheelWindow::fillFromThird(int source)
{
    if (drawCount(m_state) <= 0) {
        m_platform.message(QStringLiteral("There are no draws in memory to rank: open or type the draws first."), Title);
        return;
    }
    std::vector<int> numbers =
        isGameDatabase(m_state) ? gamePoolNumbers(*m_state.GameDb, false, source) : numbersOfThird(m_state, source);
    // The box shows the numbers in ascending order, whatever order the ranking gave them in.
    std::sort(numbers.begin(), numbers.end());
    m_numbers->setText(numberListText(numbers));
}

void WheelWindow::build()
{
    // Needed although the Build button is disabled during a job, because Enter in one of the boxes
    // calls this directly.
    if (isWorking())
        return;
    const std::optional<WheelRequest> request = readRequest();
    if (!request)
        return;

    SearchOptions options;
    options.seconds = m_seconds->value();
    // A preset m_seed makes the search repeatable; without one each build draws a new seed and may
    // find a different wheel.
    options.seed = m_seed ? *m_seed : QRandomGenerator::global()->generate64();
    // The worker reads the member itself through this pointer, so the window must not go before
    // the thread has ended; stopAndWait() sees to that.
    options.stop = &m_stopSearch;
    // The number that startJob() is about to give this job. It is worked out here because the
    // progress function has to carry it, so no other job may be started between this line and the
    // startJob() call below.
    const int id = m_jobId + 1;
    options.progress = [this, id](int bestSize, double fraction) {
        // Called on the worker: the labels change on this thread.
        QMetaObject::invokeMethod(
            this, [this, id, bestSize, fraction] {
                // A queued call may arrive after its search has ended, when the proof or another
                // build is already running. The number and the flag together drop such late
                // reports, which would otherwise move the bar back.
                if (id == m_jobId && m_searching)
                    showProgress(bestSize, fraction);
            },
            Qt::QueuedConnection);
    };

    // Cleared before the worker starts: left over from an earlier press of Stop, the flag would
    // end the new search at once. m_searching is also set before startJob(), whose
    // updateControls() call enables Stop by it.
    m_stopSearch = false;
    m_searching = true;
    m_progress->setValue(0);
    m_best->clear();
    m_status->setText(QStringLiteral("Searching..."));
    // Shared by both functions below. The worker writes the result and the finishing function
    // reads it after the thread has ended, so no lock is needed.
    auto result = std::make_shared<WheelBuild>();
    const QString cachePath = m_cachePath;
    // The worker gets its own copies of the request, options and cache path, so the player may go
    // on typing in the boxes while the search runs.
    startJob([result, request = *request, options, cachePath] { *result = buildWheel(request, options, cachePath); },
             [this, result, bonusSets = m_requestBonusSets] {
                 m_bonusSets = bonusSets;
                 m_searching = false;
                 // A search can end before its time is up, for instance at the lower bound, and
                 // then the bar is filled. After Stop it stays where it was.
                 if (!result->stopped)
                     m_progress->setValue(m_progress->maximum());
                 if (!result->error.isEmpty()) {
                     m_status->setText(result->error);
                     m_platform.message(result->error, Title);
                     return;
                 }
                 // Must come before startCheck() below, which takes its copy from m_wheel.
                 showWheel(result->wheel, result->bound);
                 QStringList notes;
                 if (result->stopped)
                     notes << QStringLiteral("Stopped: the best wheel found so far.");
                 // The stronger statement wins: at the lower bound no smaller wheel exists, so it
                 // no longer matters whether this one came from the cache.
                 if (result->reachedBound())
                     notes << QStringLiteral("No wheel of this guarantee can have fewer tickets.");
                 else if (result->fromCache)
                     notes << QStringLiteral("The search found no smaller wheel than the one kept from an earlier "
                                             "build.");
                 if (!result->cacheProblem.isEmpty())
                     notes << result->cacheProblem;
                 m_status->setText(notes.join(QLatin1Char(' ')));
                 startCheck();
             });
}

// Only raises the flag and returns. The search then ends through endJob() like any other, and its
// best wheel so far is shown, proved and counted.
void WheelWindow::stop()
{
    m_stopSearch = true;
}

void WheelWindow::showProgress(int bestSize, double fraction)
{
    // The clamp keeps a share slightly over 1, as a clock may give, within the bar; 0.375 becomes
    // 375.
    m_progress->setValue(int(std::clamp(fraction, 0.0, 1.0) * m_progress->maximum()));
    m_best->setText(QStringLiteral("Best so far: %1 tickets").arg(bestSize));
}

void WheelWindow::showWheel(const Wheel& wheel, const LowerBound& bound)
{
    // The table reads the tickets inside m_wheel, and the assignment below replaces them, so the
    // model lets go first.
    m_model->setTickets(nullptr, 0);
    m_wheel = wheel;
    m_bound = bound;
    // The proof and the share lines belong to the wheel just replaced; cleared here, they cannot
    // be printed with the new one before its own check is done.
    m_proof.reset();
    m_shareLines.clear();
    // m_bonusSets must already hold the sets for this wheel, since the model decides at this call
    // whether there are any. build() fills the list and openWheel() empties it before calling
    // here.
    m_model->setTickets(&m_wheel->tickets, m_wheel->request.ticketSize, &m_bonusSets);
    m_count->setText(ticketCountText(m_wheel->tickets.size(), m_bound));
    showCost();
    m_proofText->setText(QStringLiteral("Checking the tickets..."));
    m_shares->clear();
    m_draws->clear();
    emit ticketsShown();
}

void WheelWindow::showCost()
{
    // The price box calls this on each change, also before the first wheel exists.
    if (!m_wheel)
        return;
    if (m_bonusSets.size() <= 1) {
        m_cost->setText(costText(m_wheel->tickets.size(), m_price->value(), m_state.SetCurSym) +
                        (m_bonusSets.empty() ? QString()
                                             : QStringLiteral(" The bonus %1 is on every ticket.")
                                                   .arg(numberListText(m_bonusSets.front()))));
        return;
    }
    // Every main ticket is bought once with each bonus set.
    const std::size_t bought = m_wheel->tickets.size() * m_bonusSets.size();
    m_cost->setText(costText(bought, m_price->value(), m_state.SetCurSym) +
                    QStringLiteral(" (%1 tickets, each with the %2 sets of your bonus numbers)")
                        .arg(m_wheel->tickets.size())
                        .arg(m_bonusSets.size()));
}

// The proof of the tickets as shown, then the shares beyond the guarantee, on the worker:
// the proof is shown first, as the shares of a large wheel take some seconds more.
void WheelWindow::startCheck()
{
    // Both jobs work on this copy and not on m_wheel, and the finishing functions describe the
    // same copy, so the text fits the tickets that were checked.
    auto wheel = std::make_shared<const Wheel>(*m_wheel);
    auto proof = std::make_shared<WheelProof>();
    // The proof watches m_closing and not m_stopSearch. After a stopped search that flag is still
    // set, and the proof of the wheel found so far would be cut off before it began.
    const std::atomic<bool>* closing = &m_closing;
    startJob([wheel, proof, closing] { *proof = proveWheel(*wheel, closing); },
             [this, wheel, proof] {
                 m_proof = *proof;
                 m_proofText->setText(proofText(*wheel, *proof));
                 m_shares->setPlainText(QStringLiteral("Counting..."));
                 auto shares = std::make_shared<std::vector<MatchShares>>();
                 const std::atomic<bool>* closing = &m_closing;
                 // Started from inside the finishing function of the proof, which works because
                 // endJob() has let go of the old thread by then.
                 startJob([wheel, shares, closing] { *shares = sharesBeyondGuarantee(*wheel, closing); },
                          [this, wheel, shares] {
                              m_shareLines = shareLines(*wheel, *shares);
                              m_shares->setPlainText(
                                  m_shareLines.isEmpty()
                                      ? QStringLiteral("Nothing beyond the guarantee: no ticket can match more of "
                                                       "the numbers drawn.")
                                      : m_shareLines.join(QLatin1Char('\n')));
                              // Marks the end of the whole chain, with the proof and the shares in
                              // place; ticketsShown() came earlier, before either was known.
                              emit wheelChecked();
                          });
             });
}

// `action` is a verb that completes the message, as in "Nothing to print yet". The message is
// shown here, so a caller only has to return on false.
bool WheelWindow::haveWheel(const QString& action)
{
    if (m_wheel)
        return true;
    m_platform.message(QStringLiteral("Nothing to %1 yet: build a wheel or open one first.").arg(action), Title);
    return false;
}

void WheelWindow::checkDraws()
{
    if (isWorking() || !haveWheel(QStringLiteral("check")))
        return;
    if (drawCount(m_state) <= 0) {
        m_platform.message(QStringLiteral("There are no draws in memory: open or type the draws first."), Title);
        return;
    }
    auto wheel = std::make_shared<const Wheel>(*m_wheel);
    auto check = std::make_shared<WheelDrawsCheck>();
    m_draws->setPlainText(QStringLiteral("Checking..."));
    // The worker holds its own share of the draws: the database may change meanwhile.
    std::function<void()> work;
    // Both sources are captured here, on the window's thread. The draw list is built before the
    // worker starts, so the worker does not read m_state.
    if (isGameDatabase(m_state))
        work = [game = std::shared_ptr<const GameDraws>(m_state.GameDb), wheel, check] {
            *check = checkAgainstDraws(*wheel, *game);
        };
    else
        work = [list = std::make_shared<DrawList>(drawListOf(m_state, m_platform.dates())), wheel, check] {
            *check = checkAgainstDraws(*wheel, *list);
        };
    startJob(work,
             [this, wheel, check] {
                 m_draws->setPlainText(drawsCheckLines(*wheel, *check, m_platform.dates()).join(QLatin1Char('\n')));
             });
}

void WheelWindow::printWheel()
{
    // The test for a running job also means that the proof and the shares are complete before they
    // are put on paper.
    if (isWorking() || !haveWheel(QStringLiteral("print")))
        return;
    if (!confirmPrintout(m_platform))
        return;
    WheelReport report;
    report.wheel = *m_wheel;
    report.bound = m_bound;
    // Cost and proof are taken from the labels, so the printout says what the window shows,
    // including a price changed since the build.
    report.cost = m_cost->text();
    report.proof = m_proofText->text();
    report.shares = m_shareLines;
    const WheelRequest& r = m_wheel->request;
    const QString title = QStringLiteral("Wheel %1 on %2 numbers")
                              .arg(guaranteeText(r.t, r.m, r.ticketSize))
                              .arg(r.numbers.size());
    m_platform.setBusy(true);
    printReport(m_platform.printer(), title, wheelReportLines(report), pageLinesAtPrintout(m_state, m_platform));
    m_platform.setBusy(false);
}

void WheelWindow::copyTickets()
{
    if (!haveWheel(QStringLiteral("copy")))
        return;
    // Without bonus sets the main tickets are copied as they are. With them there is one line for
    // each ticket and bonus set pair, in the order of the table rows: 10 tickets with 3 sets make
    // 30 lines.
    if (m_bonusSets.empty()) {
        QGuiApplication::clipboard()->setText(ticketsText(*m_wheel));
        return;
    }
    QString text;
    for (const Ticket& ticket : m_wheel->tickets)
        for (const Ticket& bonus : m_bonusSets)
            text += ticketWithBonusText(ticket, bonus) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

void WheelWindow::exportCsv()
{
    if (!haveWheel(QStringLiteral("export")))
        return;
    // The name offered follows the wheel file last saved or opened: "week.wheel" gives "week.csv".
    // Exporting leaves m_fileName alone, as that names a wheel file and not a table.
    const QString preset = m_fileName.isEmpty() ? QStringLiteral("wheel.csv")
                                                : QFileInfo(m_fileName).completeBaseName() + QStringLiteral(".csv");
    QString path = m_platform.fileDialog(FileDialogKind::Save, QLatin1String(CsvFilter), preset,
                                         m_platform.lastFolder(FileKind::Wheels));
    // An empty path means that the dialog was cancelled, which is no error and needs no message.
    if (path.isEmpty())
        return;
    path = withSuffix(path, QStringLiteral("csv"));
    m_platform.rememberFolder(FileKind::Wheels, QFileInfo(path).absolutePath());
    QString why;
    if (!writeWheelCsv(path, *m_wheel, &why))
        m_platform.message(QStringLiteral("The table could not be written to %1: %2").arg(path, why),
                           QStringLiteral("Saving Error"));
}

void WheelWindow::saveWheel()
{
    if (!haveWheel(QStringLiteral("save")))
        return;
    const QString preset = m_fileName.isEmpty() ? QStringLiteral("wheel.wheel") : m_fileName;
    QString path = m_platform.fileDialog(FileDialogKind::Save, QLatin1String(WheelFilter), preset,
                                         m_platform.lastFolder(FileKind::Wheels));
    if (path.isEmpty())
        return;
    path = withSuffix(path, QStringLiteral("wheel"));
    // Remembered before the writing, so the next dialog opens in the chosen folder even if this
    // attempt fails.
    m_platform.rememberFolder(FileKind::Wheels, QFileInfo(path).absolutePath());
    QString why;
    if (!writeWheelFile(path, *m_wheel, &why)) {
        m_platform.message(QStringLiteral("The wheel could not be saved to %1: %2").arg(path, why),
                           QStringLiteral("Saving Error"));
        return;
    }
    // Reached only after a successful write. The name is then offered at the next save or open and
    // gives the CSV export its name.
    m_fileName = QFileInfo(path).fileName();
}

void WheelWindow::openWheel()
{
    if (isWorking())
        return;
    const QString path = m_platform.fileDialog(FileDialogKind::Open, QLatin1String(WheelFilter), m_fileName,
                                               m_platform.lastFolder(FileKind::Wheels));
    if (path.isEmpty())
        return;
    m_platform.rememberFolder(FileKind::Wheels, QFileInfo(path).absolutePath());
    const WheelFileResult read = readWheelFile(path);
    // Nothing in the window has changed up to here apart from the remembered folder, so a file
    // that cannot be read leaves the present wheel and boxes as they were.
    if (!read.wheel) {
        m_platform.message(QStringLiteral("%1 cannot be opened as a wheel: %2").arg(path, read.error),
                           QStringLiteral("Loading Error"));
        return;
    }
    m_fileName = QFileInfo(path).fileName();
    m_progress->setValue(0);
    m_best->clear();
    const WheelRequest& r = read.wheel->request;
    m_numbers->setText(numberListText(r.numbers));
    m_keys->setText(numberListText(r.keys));
    // The same reading of a full wheel as in readRequest(): t and m both equal to the ticket size.
    const bool full = r.t == r.ticketSize && r.m == r.ticketSize;
    m_fullWheel->setChecked(full);
    // A file may hold larger tickets than the boxes allow; setValue() would then cut m and show a
    // guarantee the wheel does not have, so the boxes are left alone. m goes first, so t <= m
    // already holds when t is set and neither box pushes the other: from 3 and 3 to t = 2, m = 5,
    // m becomes 5 and then t becomes 2.
    if (!full && r.m <= m_m->maximum()) {
        m_m->setValue(r.m);
        m_t->setValue(r.t);
    }
    // A wheel file holds the main tickets only.
    m_bonusSets.clear();
    showWheel(*read.wheel, lowerBound(designShape(r)));
    const int k = wheelTicketSize(m_state);
    // Tickets of another size than the present draws are still shown, with both sizes named in the
    // status line.
    m_status->setText(r.ticketSize == k ? QStringLiteral("Opened %1.").arg(m_fileName)
                                        : QStringLiteral("Opened %1: its tickets hold %2 numbers, the draws in memory "
                                                         "%3.")
                                              .arg(m_fileName)
                                              .arg(r.ticketSize)
                                              .arg(k));
    // Opened tickets go through the same proof as built ones, so the proof line speaks of the
    // tickets as read.
    startCheck();
}

// There is one m_thread and one m_finish, so no job may be running when this is called. Callers
// either test isWorking() first or are themselves a finishing function, which endJob() calls after
// clearing both. `work` runs on the worker and must not touch widgets; `finish` runs on the
// window's thread.
void WheelWindow::startJob(std::function<void()> work, std::function<void()> finish)
{
    const int id = ++m_jobId;
    m_finish = std::move(finish);
    m_thread = QThread::create(std::move(work));
    // The signal comes from the worker, and the queued connection brings endJob() to the window's
    // thread. The job number goes along so that endJob() can tell a late signal from that of the
    // current job.
    connect(m_thread, &QThread::finished, this, [this, id] { endJob(id); }, Qt::QueuedConnection);
    m_thread->start();
    updateControls();
}

void WheelWindow::endJob(int id)
{
    // Both tests are needed. After stopAndWait() the number still matches when no new job was
    // started, and only the null m_thread shows that the job is already dealt with.
    if (id != m_jobId || !m_thread)
        return; // a job that stopAndWait() already ended
    // The finished signal is sent shortly before the thread has really ended, and deleting a
    // QThread that still runs is fatal.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // Moved to a local first, because the function may call startJob(), which assigns m_finish.
    // Run from the member, it would be replaced in the middle of its own call.
    const std::function<void()> finish = std::move(m_finish);
    m_finish = nullptr;
    updateControls();
    // When the window is closing, the result is dropped rather than shown.
    if (finish && !m_closing)
        finish(); // may start the next job
    // The finishing function may have cleared m_searching, set a wheel or started another job, and
    // the buttons depend on all three.
    updateControls();
}

// Raises both flags, since the search watches one and the proof and share count the other, then
// blocks until the thread is gone. The draws check is given neither, so waiting for it lasts until
// it is complete. A second call does no harm: done() and the destructor both come here, and the
// later one finds no thread and returns.
void WheelWindow::stopAndWait()
{
    m_closing = true;
    m_stopSearch = true;
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The pending finishing function is dropped, and with it the results it holds. A finished
    // signal still in the queue then reaches endJob() and is ignored there.
    m_finish = nullptr;
    m_searching = false;
}

// accept() and reject() both end here, so the Close button and Escape alike stop the worker before
// the dialog is hidden.
void WheelWindow::done(int result)
{
    stopAndWait();
    QDialog::done(result);
}

} // namespace nb
