#include "analysis/statistics_window.h"

#include "analysis/draw_calendar.h"
#include "analysis/stats_report.h"
#include "analysis/table_model.h"
#include "platform/dates.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/ui_kit.h"
#include "shell/shared_state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nb {

StatisticsWindow::StatisticsWindow(SharedState& state, Platform& platform, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Statistics"));
    setHelpSection(*this, QStringLiteral("analysis"));
    setWindowTitle(QStringLiteral("Statistics"));
    setFont(ui::sansFont(8.25));
    const DateService& dates = platform.dates();
    const DrawList list = drawListOf(state, dates);
    const NumberStatistics stats = numberStatistics(list);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("%1 draws of %2 numbers from 1 to %3.")
                                   .arg(stats.draws)
                                   .arg(stats.numbersPerDraw)
                                   .arg(stats.highest));
    layout->addWidget(heading);
    m_sentence = new QLabel(fitSentence(stats));
    m_sentence->setObjectName(QStringLiteral("FitSentence"));
    m_sentence->setWordWrap(true);
    layout->addWidget(m_sentence);

    m_table = new CopyTableView;
    m_table->setObjectName(QStringLiteral("StatsTable"));
    m_table->tableModel()->setTable(statsHeadings(), statsRows(stats, dates));
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 3);

    layout->addWidget(new QLabel(QStringLiteral("Draw calendar (dates that break the pattern of the auto dates):")));
    m_calendar = new QPlainTextEdit;
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setReadOnly(true);
    QStringList lines;
    for (const CalendarBreak& b : drawCalendar(list, state.AutoDateAdd))
        lines << calendarBreakText(b, dates);
    m_calendar->setPlainText(lines.isEmpty() ? QStringLiteral("No gaps") : lines.join(QLatin1Char('\n')));
    layout->addWidget(m_calendar, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("&Copy Table"));
    copy->setObjectName(QStringLiteral("CopyButton"));
    auto* close = new QPushButton(QStringLiteral("Cl&ose"));
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addStretch();
    for (QPushButton* b : {copy, close}) {
        b->setAutoDefault(false);
        b->setFont(ui::sansFont(9.75));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, m_table, &CopyTableView::copyToClipboard);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(900, 640);
    m_table->setFocus(Qt::OtherFocusReason);
}

QString StatisticsWindow::sentence() const
{
    return m_sentence->text();
}

QString StatisticsWindow::calendarText() const
{
    return m_calendar->toPlainText();
}

} // namespace nb
