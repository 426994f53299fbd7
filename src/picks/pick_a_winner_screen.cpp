/*
 * Lets the player set a lottery's shape, a number source and a count of entry forms, then picks
 * random sets and shows them in a grid. A game database goes through loadGame, setupGameGrid and
 * calculateGame and keeps its tickets in m_tickets; otherwise setupPickGrid and pickNumbers work
 * on the shared state and PickSets. Calculate empties the grid, reads the boxes, lays out the
 * columns, picks, shows the numbers and runs the ball animation. The counts must be stored before
 * the grid is laid out, as its columns follow from them.
 */
#include "picks/pick_a_winner_screen.h"

#include "games/game_database.h"
#include "picks/pick_engine.h"
#include "picks/picks_printout.h"
#include "platform/balls.h"
#include "platform/grid.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "shell/field_entry.h"
#include "shell/navigator.h"
#include "shell/setup_box.h"
#include "shell/shared_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <exception>

namespace nb {

namespace {

const QString HelpTitle = QStringLiteral("Help");

// Numbers on this screen: plain digits right-justified in two characters; 0 is blank.
QString twoChars(int value)
{
    return rightJustify(value == 0 ? QString() : QString::number(value), 2);
}

QString heading(int n)
{
    return QLatin1Char(' ') + QString::number(n);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(geometry);
    ui::setBackground(f, ui::colors::Blue);
    ui::setForeground(f, ui::colors::White);
    return f;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    o->setAccessibleName(caption.trimmed()); // the caption's leading space is only spacing
    o->setGeometry(geometry);
    o->setFont(ui::sansFont(8.25));
    QPalette pal = o->palette();
    pal.setColor(QPalette::Window, ui::colors::Cyan);
    pal.setColor(QPalette::Button, ui::colors::Cyan);
    pal.setColor(QPalette::Base, ui::colors::White); // the indicator's circle
    pal.setColor(QPalette::WindowText, ui::colors::Black);
    pal.setColor(QPalette::ButtonText, ui::colors::Black);
    pal.setColor(QPalette::Text, ui::colors::Black); // the dot
    o->setPalette(pal);
    o->setAutoFillBackground(true);
    return o;
}

// What the user is told when a pick did not pick every set.
QString pickMessage(PickResult result, int source)
{
    switch (result) {
    case PickResult::Picked:
        break;
    case PickResult::GaveUp:
        return QStringLiteral(" No enough Data");
    case PickResult::NoRecords:
        return QStringLiteral(" No records in database");
    case PickResult::ThirdNotDrawn:
        // A third is named by its source. Any source other than the top or middle third gets the
        // bottom wording, so the caller must pass the source that was in force during the pick.
        return source == Source::TopThird      ? QStringLiteral(" Not enough top data")
               : source == Source::MiddleThird ? QStringLiteral(" Not enough middle data")
                                               : QStringLiteral(" Not enough bottom data");
    case PickResult::Failed:
        return QStringLiteral(" Unknown error in Calculation.");
    }
    return QString();
}

PictureBox* pictureBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    p->setBackColor(ui::colors::Blue);
    return p;
}

} // namespace

PickAWinnerScreen::PickAWinnerScreen(SharedState& state, Platform& platform, Navigator& nav, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("Pick-a-Winner"), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state), m_platform(platform), m_nav(nav)
{
    setObjectName(QStringLiteral("Lottery"));
    setHelpSection(*this, QStringLiteral("pick"));
    // Closing the window takes the same way out as the Exit button, so the main menu is shown in
    // both cases.
    setCloseRequestHandler([this] { exitToMenu(); });

    // The order matters: the setup boxes and the connections take pointers to controls made here,
    // and load fills those controls and checks an option whose handler is already connected.
    buildControls();
    wireSetupBoxes();
    wireButtons();
    load();
}

void PickAWinnerScreen::buildControls()
{
    // Controls inside a frame are placed relative to that frame, not to the window, because the
    // frame is their parent.
    QGroupBox* setup = frame(this, "Frame2", QStringLiteral("  Lottery setup  "), ui::tw(135, 90, 4110, 1770));
    ui::label(setup, "Label5", QStringLiteral(" Total number of choices in the lottery"), ui::tw(135, 360, 3510, 285));
    m_inColNum = ui::inputBox(setup, "InColNum", ui::tw(3645, 360, 330, 285), 32767);
    m_inColNum->setAccessibleName(QStringLiteral("Total number of choices in the lottery"));
    ui::label(setup, "Label6", QStringLiteral(" Numbers in the lottery range from 1 to"), ui::tw(135, 810, 3510, 285));
    m_inHighNum = ui::inputBox(setup, "InHighNum", ui::tw(3645, 810, 330, 285), 2);
    m_inHighNum->setAccessibleName(QStringLiteral("Numbers in the lottery range from 1 to"));
    ui::label(setup, "Label7", QStringLiteral(" Number of entry forms being played"), ui::tw(135, 1260, 3510, 285));
    m_inNumRows = ui::inputBox(setup, "InNumRows", ui::tw(3645, 1260, 330, 285), 2);
    m_inNumRows->setAccessibleName(QStringLiteral("Number of entry forms being played"));
    // A first value; both load and loadGame replace it with the SetNumLines setting.
    m_inNumRows->setText(QStringLiteral(" 1"));

    QGroupBox* sources = frame(this, "Frame1", QStringLiteral(" Pick random numbers from amongst: "),
                               ui::tw(5355, 90, 3975, 1770));
    // The index carries meaning: wireButtons ties place 0 to the full range and places 1 to 3 to
    // the thirds in the order top, middle, bottom.
    m_options[0] = option(sources, "Option1", QStringLiteral(" Full range of numbers in the lottery"), ui::tw(180, 360, 3585, 300));
    m_options[1] = option(sources, "Option2", QStringLiteral(" Top third of numbers in database"), ui::tw(180, 675, 3585, 300));
    m_options[2] = option(sources, "Option3", QStringLiteral(" Middle third of numbers in database"), ui::tw(180, 990, 3585, 300));
    m_options[3] = option(sources, "Option4", QStringLiteral(" Bottom third of numbers in database"), ui::tw(180, 1305, 3585, 300));

    // BallRow holds plain pointers to boxes parented to this window, so the row is usable while
    // the window lives. The balls start 510 apart and are 465 wide, which leaves a gap of 45.
    m_balls.status = pictureBox(this, QStringLiteral("Picture7"), ui::tw(1800, 2010, 1095, 240));
    m_balls.status->setFont(ui::sansFont(9.75));
    m_balls.status->setForeColor(ui::colors::Red);
    static constexpr int ballX[6] = {750, 1260, 1770, 2280, 2790, 3300};
    for (int b = 0; b < 6; ++b)
        m_balls.balls[static_cast<size_t>(b)] =
            pictureBox(this, QStringLiteral("Balls%1").arg(b), ui::tw(ballX[b], 2280, 465, 465));

    m_infoLabel = ui::label(this, "InfoLabel1", QString(), ui::tw(7395, 2280, 165, 255), ui::colors::Cyan, true,
                            Qt::AlignCenter);
    m_infoLabel->hide();

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setAccessibleName(QStringLiteral("Picks"));
    m_grid->setGeometry(ui::tw(135, 2760, 7620, 3120));
    m_grid->setFont(ui::sansFont(9.75));
    // Row 0 and column 0 hold the headings, so set r stands in row r and its numbers start in
    // column 1.
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    // With no scroll bars, whatever does not fit cannot be reached. Both grid setups therefore
    // divide the whole inner width and height among the columns and rows.
    m_grid->setScrollBars(false, false);

    // Check Numbers with the sets in the grid, from the free area right of it; made before
    // the help box, which covers it whole while open (the box's top is at 3000).
    // The grid of ten numbers reaches 7475: the smaller font keeps the caption whole beside it.
    m_checkPicks = ui::button(this, "CheckPicks", QStringLiteral("Check &These Picks..."), ui::tw(7545, 3015, 1860, 325),
                              ui::sansFont(8.25));
    // The sets are gathered at the click, so the window gets what is shown then and not what was
    // there when the button was made.
    connect(m_checkPicks, &QPushButton::clicked, this, [this] { m_nav.showCheckNumbers(setsInGrid()); });
    // The Wheel window below it, wholly under the help box while that is open.
    m_wheel = ui::button(this, "WheelButton", QStringLiteral("&Wheel..."), ui::tw(7545, 3420, 1860, 325),
                         ui::sansFont(8.25));
    connect(m_wheel, &QPushButton::clicked, this, [this] { m_nav.showWheel(); });

    m_helpBox = ui::helpBox(this, "HelpBox", ui::tw(0, 3000, 9480, 2940), true);

    ui::label(this, "Label4", QString(), ui::tw(0, 5940, 9480, 420), ui::colors::LightGrey);
    m_exit = ui::button(this, "Exit1", QStringLiteral("E&xit to Menu"), ui::tw(315, 6000, 1500, 325));
    m_printer = ui::button(this, "Printer1", QStringLiteral("To &Printer"), ui::tw(2295, 6000, 1365, 325));
    m_clearAll = ui::button(this, "ClearAll", QStringLiteral("Clear &All"), ui::tw(4095, 6000, 1230, 325));
    m_helpButton = ui::button(this, "Helpbut", QStringLiteral("&Help"), ui::tw(5895, 6000, 1410, 325));
    m_calculate = ui::button(this, "CalcRandNo", QStringLiteral("&Calculate"), ui::tw(7830, 6000, 1320, 325));
    m_help = new HelpPanel(m_helpButton, m_helpBox, &PickAWinnerScreen::helpText, false);
}

void PickAWinnerScreen::wireSetupBoxes()
{
    // This box is kept in a member because loadGame gives it the game's own range and
    // colNumLostFocus calls its standard handling. The next() chain runs from choices to highest
    // number to entry forms to Calculate.
    m_colNumBox = new SetupBox(m_inColNum, m_state, m_platform, SetupBox::Accepts::Digits);
    m_colNumBox->range(Limits::NumbersPerDraw).next(m_inHighNum).onLostFocus([this] {
        colNumLostFocus();
    });
    (new SetupBox(m_inHighNum, m_state, m_platform, SetupBox::Accepts::Digits))
        ->range(Limits::HighestNumber)
        .next(m_inNumRows);
    (new SetupBox(m_inNumRows, m_state, m_platform, SetupBox::Accepts::Digits))
        ->range(Limits::SetsPerPick, QStringLiteral(" Must be 1 to %1").arg(Limits::SetsPerPick))
        .next(m_calculate);
}

void PickAWinnerScreen::wireButtons()
{
    // toggled also fires for the option being switched off. Without the test on `on`, the option
    // losing its mark could store its source over the new one.
    connect(m_options[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_state.PickSource = Source::FullRange;
    });
    // Options 1 to 3 hand on sources 2 to 4, so the Middle third at place 2 calls chooseThird(3).
    for (int i = 1; i < 4; ++i)
        connect(m_options[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseThird(i + 1);
        });
    connect(m_exit, &QPushButton::clicked, this, &PickAWinnerScreen::exitToMenu);
    connect(m_printer, &QPushButton::clicked, this, &PickAWinnerScreen::printSets);
    connect(m_clearAll, &QPushButton::clicked, this, &PickAWinnerScreen::clearAll);
    connect(m_helpButton, &QPushButton::clicked, this, &PickAWinnerScreen::toggleHelp);
    connect(m_calculate, &QPushButton::clicked, this, &PickAWinnerScreen::calculate);
}

// The screen's load: the shape from the draws in memory (or the settings), the grid and
// the balls at rest.
void PickAWinnerScreen::load()
{
    // A game database brings its own shape, and none of the classic setup below is run for it.
    if (isGameDatabase(m_state)) {
        loadGame();
        return;
    }
    // The first index is the number's place in the set and the second is the set, the reverse of
    // the grid's row and column order.
    m_state.PickSets.create(Limits::NumbersPerDraw + 1, Limits::SetsPerPick);
    m_state.PickPool.create(1, Limits::HighestNumber);
    m_state.PickSource = 0;
    selectFullRange();
    // With no draws in memory the settings stand in for a database. Six choices give a DbColCount
    // of 8, and the code below reads the Db fields without asking where they came from.
    if (m_state.RecCount <= 0) {
        m_state.DbColCount = static_cast<qint16>(m_state.SetNumChoices + 2);
        m_state.DbHighNum = m_state.SetHighNum;
    } else {
        m_infoLabel->setText(QStringLiteral(" File in Memory \r\n  ") + m_state.DbTitle + QStringLiteral("  "));
        m_infoLabel->adjustSize();
        // A long title grows the label to the right; keep it inside the window.
        if (m_infoLabel->geometry().right() >= width())
            m_infoLabel->move(qMax(0, width() - m_infoLabel->width()), m_infoLabel->y());
        m_infoLabel->show();
    }
    m_inNumRows->setText(QString::number(m_state.SetNumLines));
    m_state.PickGridRows = Limits::SetsPerPick + 1;
    // The plain count of numbers goes in here; setupPickGrid adds the heading column to it.
    m_state.PickNumChoices = static_cast<qint16>(numbersPerDraw(m_state));
    setupPickGrid();
    setBoxNumber(m_inColNum, numbersPerDraw(m_state));
    setBoxNumber(m_inHighNum, m_state.DbHighNum);
    startColor(m_balls);
    m_calculate->setFocus(Qt::OtherFocusReason);
}

void PickAWinnerScreen::loadGame()
{
    // GameDb is dereferenced without a test, so this may run only after isGameDatabase has said
    // yes, as load does.
    const GameDraws& db = *m_state.GameDb;
    const GameShape& shape = db.game.shape;
    // Sized for the game's biggest ticket, yet never smaller than a classic pick, since
    // calculateGame copies main numbers into places 1 to count.
    m_state.PickSets.create(std::max(shape.ticketMax, Limits::NumbersPerDraw) + 1, Limits::SetsPerPick);
    m_state.PickPool.create(1, Limits::HighestNumber);
    m_state.PickSource = 0;
    selectFullRange();
    // A database without a title is shown under the name of its game.
    m_infoLabel->setText(QStringLiteral(" File in Memory \r\n  ") +
                         (m_state.DbTitle.isEmpty() ? db.game.name : m_state.DbTitle) + QStringLiteral("  "));
    m_infoLabel->adjustSize();
    if (m_infoLabel->geometry().right() >= width())
        m_infoLabel->move(qMax(0, width() - m_infoLabel->width()), m_infoLabel->y());
    m_infoLabel->show();
    m_inNumRows->setText(QString::number(m_state.SetNumLines));
    // The game fixes its pools; only a keno ticket's count is the player's to choose.
    m_colNumBox->range(shape.ticketMax, QStringLiteral(" Must be from %1 to %2").arg(shape.ticketMin).arg(shape.ticketMax));
    setBoxNumber(m_inColNum, shape.ticketMax);
    m_inColNum->setEnabled(shape.isKeno());
    setBoxNumber(m_inHighNum, shape.mainHighest);
    // The highest number belongs to the game's pool, so the box just displays it; the pick takes
    // its pools from the database and does not read this box.
    m_inHighNum->setEnabled(false);
    setupGameGrid(shape.ticketMax);
    startColor(m_balls);
    m_calculate->setFocus(Qt::OtherFocusReason);
}

void PickAWinnerScreen::setupGameGrid(int mainPlaces)
{
    const GameShape& shape = m_state.GameDb->game.shape;
    const int bonusPlaces = shape.bonusKind == BonusKind::SeparatePool ? shape.bonusCount : 0;
    // One heading column, then the main numbers, then the bonus numbers. A game of 5 main and 2
    // bonus numbers has 8 columns and asks for 8 * 690 - 250 = 5270 twips.
    const int cols = 1 + mainPlaces + bonusPlaces;
    m_grid->beginUpdate();
    m_grid->setCols(cols);
    m_grid->setRows(Limits::SetsPerPick + 1);
    // As wide as a classic grid of that many columns, but never over the buttons beside it:
    // a bigger ticket shares that width.
    const int classicWidest = (Limits::NumbersPerDraw + 1) * 690 - 250;
    m_grid->setWidthTwips(std::min(cols * 690 - 250, classicWidest));
    m_grid->setColWidth(0, 400);
    const int inner = m_grid->width() - 2 * m_grid->frameWidth() - ui::px(400);
    // Whole pixels are shared out and the first columns take the remainder. 100 pixels over 7
    // columns give 14 each with 2 left over, so columns 1 and 2 get 15 and the sum is 100 again.
    for (int c = 1; c < cols; ++c)
        m_grid->setColWidth(c, ui::twips(inner / (cols - 1) + (c <= inner % (cols - 1) ? 1 : 0)));
    const int rows = m_grid->rows();
    const int innerHeight = m_grid->height() - 2 * m_grid->frameWidth();
    // Rows count from 0, hence `<` here where the columns, counted from 1, use `<=`. 208 pixels
    // over 11 rows give 18 each and 10 left over, so rows 0 to 9 get 19.
    for (int r = 0; r < rows; ++r)
        m_grid->setRowHeight(r, ui::twips(innerHeight / rows + (r < innerHeight % rows ? 1 : 0)));
    for (int c = 0; c < cols; ++c) {
        m_grid->setFixedAlignment(c, Grid::Alignment::Centre);
        m_grid->setColAlignment(c, Grid::Alignment::Centre);
    }
    // Headings are written afresh because a new count moves the bonus columns. The body cells are
    // not touched here; calculate and colNumLostFocus empty them beforehand.
    m_grid->setCell(0, 0, QStringLiteral("No."));
    for (int c = 1; c <= mainPlaces; ++c)
        m_grid->setCell(0, c, heading(c));
    for (int b = 1; b <= bonusPlaces; ++b)
        m_grid->setCell(0, mainPlaces + b, QStringLiteral("B%1").arg(b));
    for (int r = 1; r < rows; ++r)
        m_grid->setCell(r, 0, heading(r));
    m_grid->endUpdate();
}

void PickAWinnerScreen::calculateGame()
{
    const GameDraws& db = *m_state.GameDb;
    const GameShape& shape = db.game.shape;
    // Dropped before any check, so a refused or failed pick leaves no old tickets for the printout
    // or Check Numbers while the grid is empty.
    m_tickets.clear();
    m_state.PickSets.create(std::max(shape.ticketMax, Limits::NumbersPerDraw) + 1, Limits::SetsPerPick);
    const int count = readSetupBox(m_inColNum, GameLimits::MaxMainCount);
    const int sets = readSetupBox(m_inNumRows, Limits::SetsPerPick);
    // A blank or zero box counts as missing, and so does a negative number.
    if (count <= 0 || sets <= 0) {
        m_platform.message(QStringLiteral("Cannot work with missing number "), QStringLiteral("Error"));
        return;
    }
    // A count outside the game's range is refused here, although pickGameTickets would clamp it.
    // The grid and the bonus columns below are placed by `count`, so it must equal the number of
    // main numbers really picked.
    if (count < shape.ticketMin || count > shape.ticketMax) {
        m_platform.message(QStringLiteral(" Must be from %1 to %2").arg(shape.ticketMin).arg(shape.ticketMax), HelpTitle);
        m_inColNum->setFocus(Qt::OtherFocusReason);
        return;
    }
    setupGameGrid(count);
    const GamePicks picks = pickGameTickets(db, {sets, count, m_state.PickSource}, m_platform.random());
    if (picks.result != PickResult::Picked) {
        // The message must come before selectFullRange, which overwrites PickSource; afterwards a
        // failed top third would be reported with the wrong wording.
        m_platform.message(pickMessage(picks.result, m_state.PickSource), HelpTitle);
        selectFullRange();
        return;
    }
    m_tickets = picks.tickets;
    m_state.PickNumLines = static_cast<qint16>(sets);
    // Stored with the heading column counted in, as setupPickGrid leaves it: 6 numbers are kept as
    // 7.
    m_state.PickNumChoices = static_cast<qint16>(count + 1);
    m_grid->beginUpdate();
    for (size_t t = 0; t < m_tickets.size(); ++t) {
        const PickedTicket& ticket = m_tickets[t];
        // Tickets count from 0 and row 0 holds headings, so ticket 0 goes to row 1. With 5 main
        // numbers, the second bonus number (b = 1) lands in column 5 + 1 + 1 = 7.
        const int row = int(t) + 1;
        for (size_t i = 0; i < ticket.main.size(); ++i) {
            m_grid->setCell(row, int(i) + 1, twoChars(ticket.main[i]));
            // The last picks, for the Wheel window: the main numbers.
            m_state.PickSets.at(int(i) + 1, row) = static_cast<qint16>(ticket.main[i]);
        }
        // A bonus pool may start at 0 (a Superzahl): 0 is a number here.
        for (size_t b = 0; b < ticket.bonus.size(); ++b)
            m_grid->setCell(row, count + int(b) + 1, rightJustify(QString::number(ticket.bonus[b]), 2));
    }
    m_grid->endUpdate();
    m_grid->viewport()->repaint();
    // runBallAnimation ends the busy state itself. Should something throw before that, the handler
    // in calculate ends it.
    m_platform.setBusy(true);
    runBallAnimation(m_balls, m_platform);
}

void PickAWinnerScreen::setBoxNumber(QLineEdit* box, int value)
{
    box->setText(twoChars(value));
}

void PickAWinnerScreen::selectFullRange()
{
    // Checking an option that is already checked emits nothing.
    m_options[0]->setChecked(true);
    m_state.PickSource = Source::FullRange;
}

void PickAWinnerScreen::chooseThird(int source)
{
    // A third is a ranking of drawn numbers and needs at least one draw. Game databases are
    // counted by drawCount, the classic ones by RecCount.
    if (isGameDatabase(m_state) ? drawCount(m_state) != 0 : m_state.RecCount != 0) {
        m_state.PickSource = static_cast<qint16>(source);
        return;
    }
    m_platform.message(QStringLiteral(" No database"), HelpTitle);
    // Checking the first option also unchecks the third that was just clicked, so the buttons and
    // PickSource agree again.
    selectFullRange();
}

void PickAWinnerScreen::setupPickGrid()
{
    // Turns the count of numbers into a count of columns: 6 becomes 7. The step is not repeatable,
    // so load, colNumLostFocus and calculate store a plain count before each call; a second call
    // without that would add a column.
    m_state.PickNumChoices += 1;
    const int cols = m_state.PickNumChoices;
    m_grid->beginUpdate();
    m_grid->setCols(cols);
    m_grid->setRows(m_state.PickGridRows);
    // Six numbers make 7 columns and 7 * 690 - 250 = 4580 twips; ten make 11 columns and 7340.
    m_grid->setWidthTwips(cols * 690 - 250);
    m_grid->setColWidth(0, 400);
    // The number columns share what the grid's width leaves after the heading column,
    // in whole pixels, the first ones taking the remainder.
    if (cols > 1) {
        // A stored count of 0 leaves the heading column alone, cols = 1. The test around this
        // block keeps the divisions by cols - 1 from dividing by zero.
        const int inner = m_grid->width() - 2 * m_grid->frameWidth() - ui::px(400);
        const int each = inner / (cols - 1);
        const int extra = inner % (cols - 1);
        for (int c = 1; c < cols; ++c)
            m_grid->setColWidth(c, ui::twips(each + (c <= extra ? 1 : 0)));
    }
    // The rows share the grid's height (no scroll bars), the first ones taking the rest.
    const int rows = qMax<int>(m_state.PickGridRows, 1);
    const int innerHeight = m_grid->height() - 2 * m_grid->frameWidth();
    for (int r = 0; r < rows; ++r)
        m_grid->setRowHeight(r, ui::twips(innerHeight / rows + (r < innerHeight % rows ? 1 : 0)));
    for (int c = 0; c < cols; ++c)
        m_grid->setFixedAlignment(c, Grid::Alignment::Centre);
    for (int c = 1; c < cols; ++c)
        m_grid->setColAlignment(c, Grid::Alignment::Centre);
    m_grid->setCell(0, 0, QStringLiteral("No."));
    for (int c = 1; c < cols; ++c)
        m_grid->setCell(0, c, heading(c));
    for (int r = 1; r <= Limits::SetsPerPick && r < m_grid->rows(); ++r)
        m_grid->setCell(r, 0, heading(r));
    m_grid->endUpdate();
    m_grid->setSelEndCol(1);
    m_grid->setSelEndRow(1);
}

void PickAWinnerScreen::clearPickGrid()
{
    // Selects everything from cell (1, 1) to the last row and column, so one setText empties all
    // the numbers and the headings stay. The fill style then has to go back to CurrentCell, or a
    // later setText would fill a whole selection.
    m_grid->setSelStartRow(1);
    m_grid->setSelStartCol(1);
    m_grid->setSelEndRow(m_grid->rows() - 1);
    m_grid->setSelEndCol(m_grid->cols() - 1);
    m_grid->setFillStyle(Grid::FillStyle::Selection);
    m_grid->setText(QString());
    m_grid->setFillStyle(Grid::FillStyle::CurrentCell);
    m_grid->setSelEndCol(1);
    m_grid->setSelEndRow(1);
}

void PickAWinnerScreen::colNumLostFocus()
{
    // The standard handling comes first, and the text is read after it, so any change it makes to
    // the box counts.
    m_colNumBox->standardLostFocus();
    if (isGameDatabase(m_state)) {
        const int count = leadingNumber(m_inColNum->text());
        clearPickGrid();
        // The tickets go together with the cells, since printing and Check Numbers read m_tickets
        // and not the grid.
        m_tickets.clear();
        // Leaving the box brings the count into the ticket range just for the layout: with a range
        // of 2 to 10, a count of 0 shows 2 columns of main numbers. The box's text is not
        // rewritten here.
        setupGameGrid(ticketCountWithin(m_state.GameDb->game.shape, count));
        return;
    }
    // Capped at NumbersPerDraw so the grid does not grow wider than its place beside the buttons.
    // This also replaces the raised count from the last setup with a plain one.
    m_state.PickNumChoices = static_cast<qint16>(qMin(leadingNumber(m_inColNum->text()), Limits::NumbersPerDraw));
    clearPickGrid();
    setupPickGrid();
}

void PickAWinnerScreen::showPickSets()
{
    // PickNumChoices includes the heading column by now, so `j <` stops at the last number: 7
    // gives places 1 to 6. setupPickGrid must have run for this to hold.
    m_grid->beginUpdate();
    for (int i = 1; i <= m_state.PickNumLines; ++i)
        for (int j = 1; j < m_state.PickNumChoices; ++j)
            m_grid->setCell(i, j, twoChars(m_state.PickSets.at(j, i)));
    m_grid->endUpdate();
    // The pauses of the animation handle no events: show the numbers now.
    m_grid->viewport()->repaint();
}

void PickAWinnerScreen::calculate()
{
    try {
        if (isGameDatabase(m_state)) {
            clearPickGrid();
            calculateGame();
            // Repeated here because the game path returns early. calculateGame comes back to this
            // point after a refusal too, so the help box closes either way.
            if (m_help->isOpen())
                m_help->close();
            return;
        }
        m_state.PickSets.create(Limits::NumbersPerDraw, Limits::SetsPerPick);
        m_state.EditFlag = 0;
        clearPickGrid();

        // The thirds are ranked from the database, so typed values give way to the database's own
        // shape. This has to happen before the boxes are read below.
        if (m_state.PickSource >= Source::TopThird && m_state.PickSource <= Source::BottomThird) {
            setBoxNumber(m_inColNum, numbersPerDraw(m_state));
            setBoxNumber(m_inHighNum, m_state.DbHighNum);
        }
        // Pasted text can bypass the key filter: anything below 1 counts as missing.
        auto readBox = [](QLineEdit* box, int max) { return qMax(readSetupBox(box, max), 0); };
        m_state.PickHighNum = static_cast<qint16>(readBox(m_inHighNum, Limits::HighestNumber));
        m_state.PickNumChoices = static_cast<qint16>(readBox(m_inColNum, Limits::NumbersPerDraw));
        m_state.PickNumLines = static_cast<qint16>(readBox(m_inNumRows, Limits::SetsPerPick));
        // Stops before the grid is laid out and before pickNumbers could be asked for zero numbers
        // or sets.
        if (m_state.PickHighNum == 0 || m_state.PickNumChoices == 0 || m_state.PickNumLines == 0) {
            m_platform.message(QStringLiteral("Cannot work with missing number "), QStringLiteral("Error"));
            return;
        }

        // Raises PickNumChoices by one, so pickNumbers starts with 7 for six numbers. Moving this
        // call behind the pick would change what pickNumbers reads from the state.
        setupPickGrid();
        const PickResult result = pickNumbers(m_state, m_platform.random());
        if (result == PickResult::Failed)
            m_platform.setBusy(false);
        // A message and a stop are separate matters. Every result but Picked is reported, while
        // pickFailed decides whether to give up; a result that passes it still has its sets shown
        // and animated.
        if (result != PickResult::Picked)
            m_platform.message(pickMessage(result, m_state.PickSource), HelpTitle);
        if (pickFailed(result)) {
            selectFullRange();
            return;
        }

        m_platform.setBusy(true);
        showPickSets();
        runBallAnimation(m_balls, m_platform);
    } catch (const std::exception&) {
        // The exception may have come after setBusy(true) and before the animation's own reset, so
        // the busy state is ended here before the message appears.
        m_platform.setBusy(false);
        m_platform.message(QStringLiteral(" Unknown error in Calculation."), HelpTitle);
    }
    if (m_help->isOpen())
        m_help->close();
}

void PickAWinnerScreen::printSets()
{
    if (isGameDatabase(m_state)) {
        // Game tickets are printed from m_tickets because PickSets receives just their main
        // numbers, without the bonus ones.
        printGameTickets(m_tickets, m_state.GameDb->game, m_platform);
        return;
    }
    printPicks(m_state, m_platform);
}

void PickAWinnerScreen::clearAll()
{
    clearPickGrid();
    // The picks live in three places: the grid cells, the game tickets and PickSets. All three are
    // reset so that printing, Check Numbers and the state agree with the empty grid.
    m_tickets.clear();
    m_state.PickSets.create(Limits::NumbersPerDraw, Limits::SetsPerPick);
}

void PickAWinnerScreen::toggleHelp()
{
    m_help->toggle();
}

void PickAWinnerScreen::exitToMenu()
{
    m_nav.unload(Screen::PickAWinner);
    m_nav.show(Screen::MainMenu);
}

QString PickAWinnerScreen::helpText()
{
    static const char* const paragraphs[] = {
        "Pre-programmed on startup for the 6/49 Lottery. If a database is loaded, its settings will take effect.",
        "Can be tailored to any lottery by changing the numbers in the first two yellow input boxes.",
        "Simply click on a box and type in the numbers pertaining to your lottery and then press the <Enter> key.",
        "In the first box type in the number of picks allowed in this lottery then press the <Enter> key.",
        "In the second box type the highest number in the lottery selection then press the <Enter> key.",
        "In the third box type in how many entries you wish to play in this lottery then press the <Enter> key.",
        "With the Full Range of Numbers in Lottery option button checked, click on the 'Calculate' button to "
        "display the computer generated random results.",
        "From a Database with data of winning sets, random picks can be made. Using 6/49 as an example:",
        "Numbers in the database are first sorted from highest to lowest number of times they have been drawn.",
        "Top Third of Numbers in Database option checked, Calculate will randomly pick 6 numbers from the top 16.",
        "Middle Third of Numbers in Database option checked, Calculate picks 6 numbers from the next 16.",
        "Bottom Third of Numbers in Database option checked, Calculate picks 6 numbers from the last 17.",
        "If all numbers from 1 to 49 are not represented a 'Not enough data' message results. Best with lots of "
        "Data.",
        "Click 'To Printer' for a printout of the sets. Click 'Clear All' to clear results.",
        "To use with 3 highest scoring numbers from previous draws, change first input box to the number of picks "
        "required to complete the set.",
    };
    const QString crlf = QStringLiteral("\r\n");
    // The text is plain, so runs of spaces push the title and the closing word toward the middle.
    // Paragraphs are parted by an empty line, made of two line breaks.
    QString text = QString(50, QLatin1Char(' ')) + QStringLiteral("How to use Pick-a-Winner") + crlf + crlf;
    for (const char* p : paragraphs)
        text += QLatin1String(p) + crlf + crlf;
    text += QString(70, QLatin1Char(' ')) + QStringLiteral("End") + crlf;
    return text;
}

QList<QList<int>> PickAWinnerScreen::setsInGrid() const
{
    QList<QList<int>> sets;
    // Game sets come from the tickets and not from the cells: a bonus number may be 0, which the
    // reading of cells below would drop as a blank. Main numbers come first, then the bonus
    // numbers, in one list.
    if (isGameDatabase(m_state)) {
        for (const PickedTicket& ticket : m_tickets) {
            QList<int> set(ticket.main.begin(), ticket.main.end());
            set.append(QList<int>(ticket.bonus.begin(), ticket.bonus.end()));
            sets.append(set);
        }
        return sets;
    }
    for (int r = 1; r < m_grid->rows(); ++r) {
        QList<int> set;
        for (int c = 1; c < m_grid->cols(); ++c) {
            // A cell such as " 7" is trimmed and read as 7. An empty cell converts to 0 and is
            // skipped, so a row without numbers yields no set.
            const int n = m_grid->cell(r, c).trimmed().toInt();
            if (n > 0)
                set.append(n);
        }
        if (!set.isEmpty())
            sets.append(set);
    }
    return sets;
}

} // namespace nb
