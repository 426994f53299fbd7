/*
 * Builds the dialog that compares typed number sets with the stored draws, then shows and prints
 * the outcome. The constructor lays out the widgets for either a classic draw list or a game,
 * depending on whether m_game is set. A check reads the range of draws first, parses each filled
 * box, and fills the report text and the hits table; games take their own path through checkGame.
 * The outcome stays in members such as m_result, m_reportLines and m_rangeText, and printing works
 * from these and the table, not from the entry boxes. Printing therefore needs a completed check.
 */
#include "analysis/check_numbers_window.h"

#include "analysis/number_set.h"
#include "analysis/table_model.h"
#include "platform/dates.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/ui_kit.h"
#include "shell/shared_state.h"
#include "shell/printout.h"
#include "shell/startup.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nb {

namespace {
const QString Title = QStringLiteral("Check Numbers");

// What a ticket holds: "5 numbers from 1 to 69 + 1 from 1 to 26", "1 to 10 numbers from 1 to 80".
QString ticketRangesText(const GameShape& s)
{
    const QString count = s.ticketMin == s.ticketMax ? QString::number(s.ticketMin)
                                                     : QStringLiteral("%1 to %2").arg(s.ticketMin).arg(s.ticketMax);
    QString text = QStringLiteral("%1 numbers from 1 to %2").arg(count).arg(s.mainHighest);
    // Only a separate pool has a count and range of its own to name; with any other bonus kind the
    // text ends after the main numbers.
    if (s.bonusKind == BonusKind::SeparatePool)
        text += QStringLiteral(" + %1 from %2 to %3").arg(s.bonusCount).arg(s.bonusLowest).arg(s.bonusHighest);
    return text;
}

} // namespace

// m_game shares ownership of the game's draws, so they stay alive as long as this window does. It
// is null for a classic database, and every build method below branches on that.
CheckNumbersWindow::CheckNumbersWindow(SharedState& state, Platform& platform, const QList<QList<int>>& sets,
                                       QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_list(drawListOf(state, platform.dates())),
      m_game(state.GameDb)
{
    setObjectName(QStringLiteral("CheckNumbers"));
    setHelpSection(*this, QStringLiteral("analysis"));
    setWindowTitle(Title);
    // Set before the boxes are built, because buildSetBoxes measures a digit in this window's font
    // to work out their minimum width.
    setFont(ui::sansFont(8.25));

    auto* layout = new QVBoxLayout(this);
    // The name, the ranges and the bonus hint go in through one arg call, so a percent sign
    // followed by a digit in a game's name is not taken for a place to fill.
    if (m_game)
        layout->addWidget(new QLabel(QStringLiteral("Up to %1 tickets of %2: %3, with blanks or commas between the "
                                                    "numbers%4:")
                                         .arg(MaxSets)
                                         .arg(m_game->game.name, ticketRangesText(m_game->game.shape),
                                              m_game->game.shape.bonusKind == BonusKind::SeparatePool
                                                  ? QStringLiteral(" and a + before the bonus numbers")
                                                  : QString())));
    else
        layout->addWidget(new QLabel(QStringLiteral("Up to %1 sets of %2 numbers from 1 to %3, with blanks or commas "
                                                    "between the numbers:")
                                         .arg(MaxSets)
                                         .arg(m_list.numbersPerDraw)
                                         .arg(m_list.highest)));
    layout->addLayout(buildSetBoxes(sets));
    auto* options = new QHBoxLayout;
    options->addWidget(buildRangeBox());
    options->addLayout(buildActions(), 1);
    layout->addLayout(options);
    buildResults(layout);

    resize(760, 680);
    // This has to come last: check reads the range buttons and the match count and writes to the
    // report and the table, which are null until the build methods have run.
    if (!sets.isEmpty())
        check();
}

// Returns a layout without a parent; the boxes become children of the window when the constructor
// adds it. Sets beyond MaxSets are not shown, and so not checked either.
QGridLayout* CheckNumbersWindow::buildSetBoxes(const QList<QList<int>>& sets)
{
    auto* setGrid = new QGridLayout;
    for (int i = 0; i < MaxSets; ++i) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Set%1").arg(i + 1));
        if (i < sets.size())
            box->setText(setText(sets[i]));
        // Three digit widths for each number of the largest ticket: a ticketMax of 10 gives a box
        // at least 30 digits wide.
        if (m_game)
            box->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 3 * m_game->game.shape.ticketMax);
        auto* label = new QLabel(QStringLiteral("Set %1").arg(i + 1));
        // Five rows, filled downwards, with a label column and a box column for each group of
        // five. Set 7 has i = 6, so it lands in row 1 with its label in column 2 and its box in
        // column 3.
        setGrid->addWidget(label, i % 5, (i / 5) * 2);
        setGrid->addWidget(box, i % 5, (i / 5) * 2 + 1);
        // The position in m_sets plus one is the set's line number in reports, so the boxes must
        // be appended in the order of their labels.
        m_sets.append(box);
        // Enter in a set box checks rather than closing the window.
        connect(box, &QLineEdit::returnPressed, this, &CheckNumbersWindow::check);
    }
    return setGrid;
}

// Which draws: all, the last N, or a span of dates (offered as the draws' own span).
QGroupBox* CheckNumbersWindow::buildRangeBox()
{
    auto* range = new QGroupBox(QStringLiteral("Draws"));
    m_all = new QRadioButton(QStringLiteral("&All %1 draws").arg(drawTotal()));
    m_all->setObjectName(QStringLiteral("AllDraws"));
    m_last = new QRadioButton(QStringLiteral("The &last"));
    m_last->setObjectName(QStringLiteral("LastDraws"));
    m_lastCount = new QSpinBox;
    m_lastCount->setObjectName(QStringLiteral("LastCount"));
    // The maximum is kept at 1 or more so that an empty database still gives the spin box a proper
    // range.
    m_lastCount->setRange(1, std::max<int>(1, drawTotal()));
    // Reads the maximum just set: 30 draws start the box at 30, 2000 draws start it at 50.
    m_lastCount->setValue(std::min<int>(50, m_lastCount->maximum()));
    m_dates = new QRadioButton(QStringLiteral("&From"));
    m_dates->setObjectName(QStringLiteral("DateRange"));
    m_from = new QLineEdit;
    m_from->setObjectName(QStringLiteral("FromDate"));
    m_to = new QLineEdit;
    m_to->setObjectName(QStringLiteral("ToDate"));
    const DateSpan span = m_game ? datedSpanOf(m_game->draws) : datedSpan(m_list);
    // Without a valid span both date boxes stay empty, and the user has to type the dates before
    // that choice can be used.
    if (span.first.isValid()) {
        m_from->setText(m_platform.dates().format(span.first));
        m_to->setText(m_platform.dates().format(span.last));
    }
    m_all->setChecked(true);
    // One exclusive group with one button checked from the start, so exactly one choice holds.
    // readRange relies on this when it takes "neither all nor last" to mean dates.
    auto* group = new QButtonGroup(this);
    group->addButton(m_all);
    group->addButton(m_last);
    group->addButton(m_dates);

    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(m_all, 0, 0, 1, 4);
    rangeLayout->addWidget(m_last, 1, 0);
    rangeLayout->addWidget(m_lastCount, 1, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("draws")), 1, 2, 1, 2);
    rangeLayout->addWidget(m_dates, 2, 0);
    rangeLayout->addWidget(m_from, 2, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("to")), 2, 2);
    rangeLayout->addWidget(m_to, 2, 3);
    return range;
}

// How many matches make a draw worth listing, and the window's buttons.
QVBoxLayout* CheckNumbersWindow::buildActions()
{
    // The most numbers a set can hold, and so the highest count of matches that can be asked for.
    const int k = m_game ? m_game->game.shape.ticketMax : m_list.numbersPerDraw;
    auto* right = new QVBoxLayout;
    auto* atLeastRow = new QHBoxLayout;
    auto* atLeastLabel = new QLabel(QStringLiteral("List draws with at least"));
    m_atLeast = new QSpinBox;
    m_atLeast->setObjectName(QStringLiteral("AtLeast"));
    // Zero is allowed and asks for every draw of the range, matched or not.
    m_atLeast->setRange(0, k);
    // Starts at 3, or at k where a set is smaller: with two numbers per draw it starts at 2.
    m_atLeast->setValue(std::min(3, k));
    atLeastLabel->setBuddy(m_atLeast);
    atLeastRow->addWidget(atLeastLabel);
    atLeastRow->addWidget(m_atLeast);
    atLeastRow->addWidget(new QLabel(QStringLiteral("matching numbers")));
    atLeastRow->addStretch();
    right->addLayout(atLeastRow);

    auto* buttons = new QHBoxLayout;
    auto* checkButton = new QPushButton(QStringLiteral("&Check"));
    checkButton->setObjectName(QStringLiteral("CheckButton"));
    auto* printButton = new QPushButton(QStringLiteral("To &Printer"));
    printButton->setObjectName(QStringLiteral("PrintButton"));
    auto* closeButton = new QPushButton(QStringLiteral("Cl&ose"));
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {checkButton, printButton, closeButton}) {
        // A push button in a QDialog is auto-default unless told otherwise, and Enter would then
        // click one of them in addition to running the check from a set box.
        b->setAutoDefault(false);
        b->setFont(ui::sansFont(9.75));
        buttons->addWidget(b);
    }
    connect(checkButton, &QPushButton::clicked, this, &CheckNumbersWindow::check);
    connect(printButton, &QPushButton::clicked, this, &CheckNumbersWindow::printResults);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    right->addStretch();
    right->addLayout(buttons);
    return right;
}

// The report per set, then the table of the draws that matched.
void CheckNumbersWindow::buildResults(QVBoxLayout* layout)
{
    m_report = new QPlainTextEdit;
    m_report->setObjectName(QStringLiteral("Report"));
    m_report->setReadOnly(true);
    // The report lines are aligned with blanks by fixedColumns, so the columns only line up in a
    // fixed-pitch font and with wrapping off.
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_report, 3);
    m_hitsLabel = new QLabel;
    layout->addWidget(m_hitsLabel);
    m_hits = new CopyTableView;
    m_hits->setObjectName(QStringLiteral("Hits"));
    m_hits->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_hits, 2);
}

// Turns the chosen radio button into a range and the sentence that opens the report. On a bad date
// it shows a message, moves the focus to the box at fault and returns false; the caller then
// stops, leaving the previous results in place.
bool CheckNumbersWindow::readRange(DrawRange& range, QString& text)
{
    const DateService& dates = m_platform.dates();
    if (m_all->isChecked()) {
        range.kind = DrawRange::Kind::All;
        text = QStringLiteral("All %1 draws.").arg(drawTotal());
        return true;
    }
    if (m_last->isChecked()) {
        range.kind = DrawRange::Kind::Last;
        range.last = m_lastCount->value();
        // Only the sentence is capped at the number of draws. An empty database, where the spin
        // box stands at 1, reads "The last 0 of 0 draws."
        text = QStringLiteral("The last %1 of %2 draws.").arg(std::min<int>(range.last, drawTotal())).arg(drawTotal());
        return true;
    }
    range.kind = DrawRange::Kind::Dates;
    range.from = dates.parse(m_from->text());
    range.to = dates.parse(m_to->text());
    // The first date is tested before the second, so with two bad entries the user is sent to the
    // first one. Both must be valid before they are compared below.
    for (QLineEdit* box : {m_from, m_to}) {
        if (!dates.parse(box->text()).isValid()) {
            m_platform.message(QStringLiteral("\"%1\" is not a date. Type it as %2.")
                                   .arg(box->text(), dates.format(QDate(1997, 1, 18))),
                               Title);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Equal dates pass and give a span of a single day.
    if (range.from > range.to) {
        m_platform.message(QStringLiteral("The first date is after the second."), Title);
        m_from->setFocus(Qt::OtherFocusReason);
        return false;
    }
    text = QStringLiteral("The draws from %1 to %2.").arg(dates.format(range.from), dates.format(range.to));
    return true;
}

// A set handed over is a whole ticket: the main numbers, then a separate pool's.
QString CheckNumbersWindow::setText(const QList<int>& set) const
{
    if (!m_game || m_game->game.shape.bonusKind != BonusKind::SeparatePool)
        return numberSetText(set);
    const int bonus = m_game->game.shape.bonusCount;
    // With no more numbers than the bonus count there are no main numbers to split off, so the set
    // is written as a plain list.
    if (set.size() <= bonus)
        return numberSetText(set);
    // The bonus numbers are the last ones of the list: six numbers with a bonusCount of 1 split
    // into the first five and the sixth.
    return gameTicketText({set.mid(0, set.size() - bonus), set.mid(set.size() - bonus)});
}

// Counts the whole database, before any range is applied, from whichever of the two sources this
// window uses.
int CheckNumbersWindow::drawTotal() const
{
    return m_game ? int(m_game->draws.size()) : int(m_list.draws.size());
}

// Runs on the Check button, on Enter in a set box and from the constructor. The old results are
// replaced only once the range is valid and at least one box holds text, so a failed attempt
// leaves the last report printable.
void CheckNumbersWindow::check()
{
    DrawRange range;
    QString rangeText;
    if (!readRange(range, rangeText))
        return;
    if (m_game) {
        checkGame(range, rangeText);
        return;
    }

    // Each set carries its line number because empty and refused boxes are skipped: with only
    // boxes 1 and 3 filled, the report still speaks of sets 1 and 3.
    QList<QPair<int, QList<int>>> valid;
    QStringList refused;
    for (int i = 0; i < m_sets.size(); ++i) {
        const QString text = m_sets[i]->text();
        if (text.trimmed().isEmpty())
            continue;
        const NumberSet set = parseNumberSet(text, m_list.numbersPerDraw, m_list.highest);
        if (set.isValid())
            valid.append({i + 1, set.numbers});
        else
            refused << QStringLiteral("Set %1 is not checked: %2.").arg(i + 1).arg(set.error);
    }
    // Stops only when every box is blank. If all the typed sets were refused the check goes on, so
    // that the report can give the reasons.
    if (valid.isEmpty() && refused.isEmpty()) {
        m_platform.message(QStringLiteral("Type the numbers of a set first."), Title);
        m_sets.first()->setFocus(Qt::OtherFocusReason);
        return;
    }

    m_result = checkSets(m_list, valid, range, m_atLeast->value());
    // The arg call applies to the added sentence alone, not to the range text in front of it.
    m_rangeText = rangeText + QStringLiteral(" %1 in the check.").arg(m_result.draws.size());
    m_refused = refused;
    m_checked = true;

    m_reportLines = QStringList{m_rangeText, QString()};
    if (!refused.isEmpty())
        m_reportLines << refused << QString();
    for (const CheckResult::Set& set : m_result.sets)
        m_reportLines << setReportLines(m_list, m_result, set, m_platform.dates()) << QString();
    m_report->setPlainText(m_reportLines.join(QLatin1Char('\n')));

    const QList<TableRow> rows = hitTableRows(hitRows(m_list, m_result), m_platform.dates());
    m_hits->tableModel()->setTable(hitHeadings(), rows);
    m_hits->resizeColumnsToContents();
    m_hitsLabel->setText(rows.isEmpty()
                             ? QStringLiteral("No draw matched %1 or more numbers of a set.").arg(m_result.atLeast)
                             : QStringLiteral("%1 draws matched at least %2 numbers of a set (click a heading to "
                                              "sort):")
                                   .arg(rows.size())
                                   .arg(m_result.atLeast));
}

// The game counterpart of the second half of check, called after the range has been read. It
// follows the same steps, but parses tickets, counts by prize tier and limits the hits kept for
// each ticket.
void CheckNumbersWindow::checkGame(const DrawRange& range, const QString& rangeText)
{
    const GameShape& shape = m_game->game.shape;
    QList<GameSet> sets;
    QStringList refused;
    for (int i = 0; i < m_sets.size(); ++i) {
        const QString text = m_sets[i]->text();
        if (text.trimmed().isEmpty())
            continue;
        QString why;
        // The check part stays empty here and is filled below, once all boxes are parsed and the
        // draws in range are known.
        if (const std::optional<GameTicket> ticket = parseGameTicket(text, shape, why))
            sets.append({i + 1, *ticket, {}});
        else
            refused << QStringLiteral("Set %1 is not checked: %2.").arg(i + 1).arg(why);
    }
    if (sets.isEmpty() && refused.isEmpty()) {
        m_platform.message(QStringLiteral("Type the numbers of a set first."), Title);
        m_sets.first()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<int> draws = gameDrawsInRange(*m_game, range);
    const int atLeast = m_atLeast->value();
    for (GameSet& set : sets)
        set.check = checkGameTicket(*m_game, draws, set.ticket, atLeast, MaxGameHits);
    m_gameSets = sets;
    m_gameDraws = draws.size();
    // A game uses only atLeast from m_result, which gameReportLines reads; the reset clears
    // everything else.
    m_result = CheckResult{};
    m_result.atLeast = atLeast;
    m_rangeText = rangeText + QStringLiteral(" %1 in the check.").arg(draws.size());
    m_refused = refused;
    m_checked = true;

    m_reportLines = QStringList{m_rangeText, QString()};
    if (!refused.isEmpty())
        m_reportLines << refused << QString();
    qint64 leftOut = 0;
    QList<TableRow> rows;
    for (const GameSet& set : m_gameSets) {
        m_reportLines << gameSetReportLines(*m_game, set.line, set.ticket, set.check, m_gameDraws, m_platform.dates())
                      << QString();
        // Sums the hits over the limit across all tickets, so the label can give the full count
        // although the table holds fewer rows.
        leftOut += set.check.hitsLeftOut;
        for (const GameTicketCheck::Hit& hit : set.check.hits) {
            const GameHitRow h = gameHitRow(*m_game, set.line, set.ticket, hit);
            TableRow r;
            r.cells << QString::number(h.line) << QString::number(h.record)
                    << (h.date.isValid() ? m_platform.dates().format(h.date) : QString()) << h.numbers;
            // Keys run parallel to the cells and carry the values to sort by: dates as day numbers
            // instead of formatted text, with -1 for a draw without a date.
            r.keys << h.line << h.record << (h.date.isValid() ? h.date.toJulianDay() : qint64(-1)) << h.numbers;
            // The bonus column exists only for games with a bonus. Cells, keys, headings and the
            // printed widths all have to follow the same condition, or the columns shift.
            if (shape.hasBonus()) {
                r.cells << h.bonus;
                r.keys << h.bonus;
            }
            r.cells << h.tier;
            // The tier is shown by its text but sorted by its rank.
            r.keys << h.rank;
            rows.append(r);
        }
    }
    m_report->setPlainText(m_reportLines.join(QLatin1Char('\n')));
    const QStringList headings = gameHitHeadings(shape);
    m_hits->tableModel()->setTable(headings, rows);
    m_hits->resizeColumnsToContents();
    if (rows.isEmpty())
        m_hitsLabel->setText(QStringLiteral("No draw matched %1 or more numbers of a set.").arg(atLeast));
    else if (leftOut > 0)
        m_hitsLabel->setText(QStringLiteral("%1 draws matched at least %2 numbers of a set; the first %3 of each set "
                                            "are listed (click a heading to sort):")
                                 .arg(qint64(rows.size()) + leftOut)
                                 .arg(atLeast)
                                 .arg(MaxGameHits));
    else
        m_hitsLabel->setText(QStringLiteral("%1 draws matched at least %2 numbers of a set (click a heading to sort):")
                                 .arg(rows.size())
                                 .arg(atLeast));
}

// The printed report of a game: the range, each ticket's tiers, then the hits in the order shown.
QStringList CheckNumbersWindow::gameReportLines() const
{
    // These lines already hold the range, the refused sets and each ticket's block, so
    // printResults does not add the refused sets again for a game.
    QStringList lines = m_reportLines;
    const QList<QStringList> cells = m_hits->tableModel()->cellsInOrder();
    if (cells.isEmpty()) {
        lines << QStringLiteral("No draw matched %1 or more numbers of a set.").arg(m_result.atLeast);
        return lines;
    }
    const GameShape& shape = m_game->game.shape;
    lines << QStringLiteral("Draws with at least %1 matching numbers:").arg(m_result.atLeast);
    // Negative widths align right, positive ones left. The numbers column allows five characters
    // per number less the last blank: five main numbers give 24. There must be one width per
    // heading, hence the extra one for a bonus.
    QList<int> widths{-3, -6, 10, 5 * shape.mainCount - 1};
    if (shape.hasBonus())
        widths << 5 * shape.bonusCount - 1;
    widths << -7;
    lines << fixedColumns(gameHitHeadings(shape), widths);
    for (const QStringList& row : cells)
        lines << fixedColumns(row, widths);
    return lines;
}

void CheckNumbersWindow::printResults()
{
    if (!m_checked) {
        m_platform.message(QStringLiteral("Nothing to print yet: click Check first."), Title);
        return;
    }
    if (m_platform.message(QStringLiteral("Continue with Printout."), QStringLiteral("Printer"), Buttons::YesNo)
        != Answer::Yes)
        return;
    QStringList lines;
    if (m_game) {
        lines = gameReportLines();
    } else {
        // Built from the stored results and the table's present order, so boxes edited since the
        // check do not change the printout, while a new sort order does.
        lines = checkReportLines(m_list, m_result, m_hits->tableModel()->cellsInOrder(), m_rangeText,
                                 m_platform.dates());
        // The report opens with the range and a blank line; the refused sets and a blank line go
        // in after those two, as in the report box.
        if (!m_refused.isEmpty())
            lines = lines.mid(0, 2) + m_refused + QStringList{QString()} + lines.mid(2);
    }
    const QString title = m_state.DbTitle.isEmpty() ? QStringLiteral("Numbers checked against the draws")
                                                    : QStringLiteral("Numbers checked against ") + m_state.DbTitle;
    m_platform.setBusy(true);
    printReport(m_platform.printer(), title, lines, pageLinesAtPrintout(m_state, m_platform));
    m_platform.setBusy(false);
}

} // namespace nb
