/*
 * Presents a shared list of draws as a read-only table, turning the stored order round so that the
 * last draw stands in row 0. The model copies no draws: it keeps a row count of its own, and cell
 * texts are made from the shared list on request. Whoever appends to that list must call
 * drawAppended() afterwards, as the view learns of new rows only there.
 */
#include "draws/game_draws_model.h"

#include "games/game_draws.h"
#include "platform/dates.h"

namespace nb {

GameDrawsModel::GameDrawsModel(const DateService& dates, QObject* parent) : QAbstractTableModel(parent), m_dates(dates)
{
}

void GameDrawsModel::setDraws(std::shared_ptr<const GameDraws> draws)
{
    beginResetModel();
    m_draws = std::move(draws);
    m_rows = m_draws ? int(m_draws->draws.size()) : 0;
    endResetModel();
}

void GameDrawsModel::drawAppended()
{
    const int rows = m_draws ? int(m_draws->draws.size()) : 0;
    // Without growth there is nothing to insert, so the whole model is reset instead.
    if (rows <= m_rows) {
        setDraws(m_draws);
        return;
    }
    // The newest draws stand on top.
    beginInsertRows({}, 0, rows - m_rows - 1);
    // Until this line the old count stays in force, so rows asked for after an append but before
    // this call still show their former draws. Growing from 20 to 21 inserts row 0 alone.
    m_rows = rows;
    endInsertRows();
}

int GameDrawsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GameDrawsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_draws)
        return 0;
    return 2 + m_draws->game.shape.mainCount + m_draws->game.shape.bonusCount;
}

QVariant GameDrawsModel::data(const QModelIndex& index, int role) const
{
    if (!m_draws || !index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // With 20 rows, view row 0 is draw index 19, shown as Record 20.
    const int drawIndex = m_rows - 1 - index.row();
    const GameDraw& draw = m_draws->draws[size_t(drawIndex)];
    const int mainCount = m_draws->game.shape.mainCount;
    const int c = index.column();
    if (c == 0)
        return QString::number(drawIndex + 1);
    if (c == 1)
        return draw.date.isValid() ? m_dates.format(draw.date) : QString();
    if (c < 2 + mainCount)
        return QString::number(draw.main[size_t(c - 2)]);
    // With 5 main numbers, column 7 is the first bonus number, b = 0, and its heading ends in 7 -
    // 1 - 5 = 1.
    const int b = c - 2 - mainCount;
    return b < m_draws->game.shape.bonusCount ? QString::number(draw.bonus[size_t(b)]) : QVariant();
}

QVariant GameDrawsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !m_draws)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const GameShape& shape = m_draws->game.shape;
    if (section == 0)
        return QStringLiteral("Record");
    if (section == 1)
        return QStringLiteral("Date");
    if (section < 2 + shape.mainCount)
        return QString::number(section - 1);
    const QChar kind = shape.bonusKind == BonusKind::Supplementary ? QLatin1Char('S') : QLatin1Char('B');
    return kind + QString::number(section - 1 - shape.mainCount);
}

} // namespace nb
