/*
 * Builds the statistics dialog once, in its constructor: the shared state becomes a list of dates
 * or draws and one PoolView per pool, and each view becomes a heading, a sentence and a sortable
 * table, with the calendar and the buttons below. The lists m_pools, m_sentences and m_tables are
 * filled in step, main pool first, so one index serves all three. The printout is read back from
 * them, so it follows the order the user has sorted the tables into.
 */
#include "analysis/statistics_window.h"

#include "analysis/check_report.h"
#include "analysis/draw_calendar.h"
#include "analysis/stats_report.h"
#include "analysis/table_model.h"
#include "draws/game_entry.h"
#include "platform/dates.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/ui_kit.h"
#include "shell/printout.h"
#include "shell/shared_state.h"
#include "shell/startup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nb {

namespace {

// The calendar reads only the dates: a game database's draws as records 1..count.
DrawList datesOf(const GameDraws& db)
{
    DrawList list;
    list.draws.reserve(qsizetype(db.draws.size()));
    int record = 0;
    for (const GameDraw& d : db.draws) {
        Draw draw;
        // Counts from 1 in stored order, as poolStatistics numbers its records. The draws' numbers
        // are not copied, so this list must not be handed to numberStatistics.
        draw.record = ++record;
        draw.date = d.date;
        list.draws.append(draw);
    }
    return list;
}

// A sentence broken between words into lines of at most `width` characters, for the page.
QStringList wrappedLines(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. At width 10, "number" and "gap" make 6 + 1 + 3 = 10
        // and share a line, while "gaps" would make 11 and starts a new one. A word longer than
        // the width is not cut but gets a line to itself.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still pending when the words run out; a text without words gives no lines
    // at all.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The sentence under a pool's heading: the test's verdict, and what it assumes.
QString poolSentence(const SharedState& state, const NumberStatistics& stats, GamePool pool)
{
    QString text = fitSentence(stats);
    // A classic database has no game shape to ask about, so its sentence is the verdict alone.
    if (state.GameDb) {
        const QString assumption = poolTestAssumption(state.GameDb->game.shape, pool);
        if (!assumption.isEmpty())
            text += QLatin1Char(' ') + assumption;
    }
    return text;
}

} // namespace

QList<StatisticsWindow::PoolView> StatisticsWindow::poolViews(const SharedState& state, const DrawList& list) const
{
    // Only this classic case takes its numbers from the list; with a game database the list holds
    // dates only, and the figures come from poolStatistics.
    if (!state.GameDb) {
        const NumberStatistics stats = numberStatistics(list);
        return {{QStringLiteral("%1 draws of %2 numbers from 1 to %3.")
                     .arg(stats.draws)
                     .arg(stats.numbersPerDraw)
                     .arg(stats.highest),
                 stats}};
    }
    const GameDraws& db = *state.GameDb;
    const GameShape& shape = db.game.shape;
    QList<PoolView> pools;
    // The name and the ranges go in through one arg call, which replaces both markers in a single
    // pass, so a percent sign with a digit in a game's name is not taken for a marker.
    pools.append({QStringLiteral("%1 draws of %2: %3.")
                      .arg(db.draws.size())
                      .arg(db.game.name, drawRangesText(shape)),
                  poolStatistics(db, GamePool::Main)});
    pools.first().heading += QStringLiteral(" The main numbers:");
    // A game without a bonus stays at one pool, which later gives the dialog one table and the
    // simpler copy button.
    switch (shape.bonusKind) {
    case BonusKind::None:
        break;
    case BonusKind::SeparatePool:
        pools.append({QStringLiteral("The bonus numbers, %1 a draw from %2 to %3:")
                          .arg(shape.bonusCount)
                          .arg(shape.bonusLowest)
                          .arg(shape.bonusHighest),
                      poolStatistics(db, GamePool::Bonus)});
        break;
    case BonusKind::Supplementary:
        pools.append({QStringLiteral("The supplementaries, %1 a draw from the numbers the main draw leaves of 1 to %2:")
                          .arg(shape.bonusCount)
                          .arg(shape.mainHighest),
                      poolStatistics(db, GamePool::Bonus)});
        break;
    }
    return pools;
}

StatisticsWindow::StatisticsWindow(SharedState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform)
{
    setObjectName(QStringLiteral("Statistics"));
    setHelpSection(*this, QStringLiteral("analysis"));
    setWindowTitle(QStringLiteral("Statistics"));
    setFont(ui::sansFont(8.25));
    const DateService& dates = platform.dates();
    // Both kinds of database end up as a DrawList, since drawCalendar below needs one either way.
    const DrawList list = state.GameDb ? datesOf(*state.GameDb) : drawListOf(state, dates);
    // The pools must be ready before the layout, because the loop below makes its widgets from
    // them.
    m_pools = poolViews(state, list);

    auto* layout = new QVBoxLayout(this);
    for (qsizetype i = 0; i < m_pools.size(); ++i) {
        const PoolView& pool = m_pools[i];
        layout->addWidget(new QLabel(pool.heading));
        // Position decides the pool: index 0 is the main pool, and poolViews adds at most one
        // more, the bonus.
        auto* sentence = new QLabel(poolSentence(state, pool.stats, i == 0 ? GamePool::Main : GamePool::Bonus));
        sentence->setObjectName(i == 0 ? QStringLiteral("FitSentence") : QStringLiteral("BonusFitSentence"));
        sentence->setWordWrap(true);
        layout->addWidget(sentence);
        m_sentences.append(sentence);

        auto* table = new CopyTableView;
        table->setObjectName(i == 0 ? QStringLiteral("StatsTable") : QStringLiteral("BonusStatsTable"));
        // Filled before the columns are sized, as the widths are measured from the contents.
        table->tableModel()->setTable(statsHeadings(), statsRows(pool.stats, dates));
        table->resizeColumnsToContents();
        table->horizontalHeader()->setStretchLastSection(true);
        // The main pool has many numbers, a bonus pool a handful.
        layout->addWidget(table, i == 0 ? 3 : 2);
        m_tables.append(table);
    }

    layout->addWidget(new QLabel(QStringLiteral("Draw calendar (dates that break the pattern of the auto dates):")));
    m_calendar = new QPlainTextEdit;
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setReadOnly(true);
    QStringList lines;
    // The breaks are judged against the state's AutoDateAdd, and one line is written for each.
    for (const CalendarBreak& b : drawCalendar(list, state.AutoDateAdd))
        lines << calendarBreakText(b, dates);
    m_calendar->setPlainText(lines.isEmpty() ? QStringLiteral("No gaps") : lines.join(QLatin1Char('\n')));
    layout->addWidget(m_calendar, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("&Copy Table"));
    copy->setObjectName(QStringLiteral("CopyButton"));
    QList<QPushButton*> row{copy};
    // Printing is offered for game databases only; otherwise the row holds just Copy and Close.
    if (state.GameDb) {
        auto* print = new QPushButton(QStringLiteral("To &Printer"));
        print->setObjectName(QStringLiteral("PrintButton"));
        connect(print, &QPushButton::clicked, this, &StatisticsWindow::printTables);
        row << print;
    }
    auto* close = new QPushButton(QStringLiteral("Cl&ose"));
    close->setObjectName(QStringLiteral("CloseButton"));
    row << close;
    buttons->addStretch();
    for (QPushButton* b : row) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
        // table would then click one of them.
        b->setAutoDefault(false);
        b->setFont(ui::sansFont(9.75));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // With a single table there is nothing to choose, so the button is wired straight to it.
    if (m_tables.size() == 1) {
        connect(copy, &QPushButton::clicked, m_tables.first(), &CopyTableView::copyToClipboard);
    } else {
        // Copy takes the table that has the focus (the button takes none), the main pool's
        // until another is clicked.
        copy->setFocusPolicy(Qt::NoFocus);
        // The choice is made at each click. If the focus is in the calendar, no table has it and
        // the main pool's table is copied.
        connect(copy, &QPushButton::clicked, this, [this] {
            CopyTableView* chosen = m_tables.first();
            for (CopyTableView* t : m_tables)
                if (t->hasFocus())
                    chosen = t;
            chosen->copyToClipboard();
        });
    }
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(900, m_tables.size() > 1 ? 800 : 640);
    // With the focus in the table from the start, Ctrl+C copies it without a click first, since
    // the table itself handles that key.
    m_tables.first()->setFocus(Qt::OtherFocusReason);
}

QString StatisticsWindow::sentence() const
{
    // There is at least one sentence, because poolViews returns at least one pool on every path.
    return m_sentences.first()->text();
}

QStringList StatisticsWindow::sentences() const
{
    QStringList out;
    for (const QLabel* l : m_sentences)
        out << l->text();
    return out;
}

QString StatisticsWindow::calendarText() const
{
    return m_calendar->toPlainText();
}

QStringList StatisticsWindow::reportLines() const
{
    // The table's width: a sentence breaks where the table ends.
    constexpr int PrintedWidth = 95;
    // One width for each of the nine columns of statsHeadings, in the same order; a column added
    // there needs an entry here too.
    const QList<int> widths{-6, -6, -8, -10, 10, -6, -11, -11, -11};
    QStringList lines;
    for (qsizetype i = 0; i < m_pools.size(); ++i) {
        // The heading and the sentence may each take several lines; an empty line sets them off
        // from the table, and another one ends the pool.
        lines << wrappedLines(m_pools[i].heading, PrintedWidth) << wrappedLines(m_sentences[i]->text(), PrintedWidth)
              << QString();
        lines << fixedColumns(statsHeadings(), widths);
        // Read from the model rather than from the statistics, so the rows print in the order
        // shown on screen.
        for (const QStringList& cells : m_tables[i]->tableModel()->cellsInOrder())
            lines << fixedColumns(cells, widths);
        lines << QString();
    }
    return lines;
}

void StatisticsWindow::printTables()
{
    // Asked before the busy state is set, so declining leaves the platform as it was.
    if (!confirmPrintout(m_platform))
        return;
    // A database without a title gets a general one, so the page does not end in "Statistics of"
    // and nothing after it.
    const QString title = m_state.DbTitle.isEmpty() ? QStringLiteral("Statistics of the draws")
                                                    : QStringLiteral("Statistics of ") + m_state.DbTitle;
    m_platform.setBusy(true);
    printReport(m_platform.printer(), title, reportLines(), pageLinesAtPrintout(m_state, m_platform));
    m_platform.setBusy(false);
}

} // namespace nb
