#pragma once

#include "games/game.h"
#include "games/game_draws.h"

#include <QDate>

#include <initializer_list>
#include <vector>

namespace nb::test {

// One draw as a test writes it: the main numbers, then the bonus numbers.
struct DrawRow {
    std::vector<int> main;
    std::vector<int> bonus;
};

// A game database of `shape` (as `5/69+1/26` writes it) with these draws, dated a week apart.
inline GameDraws gameWith(const QString& shape, std::initializer_list<DrawRow> rows, const QString& name = QStringLiteral("Test game"))
{
    GameDraws db;
    db.game.name = name;
    db.game.shape = *parseShape(shape);
    db.title = name;
    QDate date(2024, 1, 6);
    for (const DrawRow& row : rows) {
        GameDraw d;
        d.date = date;
        date = date.addDays(7);
        for (size_t i = 0; i < row.main.size(); ++i)
            d.main[i] = quint8(row.main[i]);
        for (size_t i = 0; i < row.bonus.size(); ++i)
            d.bonus[i] = quint8(row.bonus[i]);
        db.draws.push_back(d);
    }
    return db;
}

// `count` draws of `shape` that reach every number of each pool, each draw valid: the
// main numbers run on by one place a draw, the bonus numbers follow them.
inline GameDraws gameOfCount(const QString& shape, int count, const QString& name = QStringLiteral("Test game"))
{
    GameDraws db = gameWith(shape, {}, name);
    const GameShape& s = db.game.shape;
    for (int i = 0; i < count; ++i) {
        GameDraw d;
        d.date = QDate(2000, 1, 1).addDays(i);
        for (int k = 0; k < s.mainCount; ++k)
            d.main[size_t(k)] = quint8((i + k) % s.mainHighest + 1);
        for (int b = 0; b < s.bonusCount; ++b)
            d.bonus[size_t(b)] = s.bonusKind == BonusKind::Supplementary
                                     ? quint8((i + s.mainCount + b) % s.mainHighest + 1)
                                     : quint8(s.bonusLowest + (i + b) % s.bonusPoolSize());
        db.draws.push_back(d);
    }
    return db;
}

} // namespace nb::test
