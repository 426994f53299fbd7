#pragma once

#include "games/game.h"

#include <QDate>
#include <QString>

#include <array>
#include <span>
#include <vector>

namespace nb {

// One draw of a game database, 32 bytes whatever the game: a keno history of 100,000
// draws is 3.2 MB. Only the game's first K main and B bonus places are used; the rest
// stay 0. Numbers are kept in the order they were entered or read.
struct GameDraw {
    QDate date; // invalid when the draw has none
    std::array<quint8, GameLimits::MaxMainCount> main{};
    std::array<quint8, GameLimits::MaxBonusCount> bonus{};

    bool operator==(const GameDraw&) const = default;
};
static_assert(sizeof(GameDraw) <= 32);

// The two-step rule that dates a new draw: `add` days after one draw, `days` after the
// next, `next` the step to use for the next new draw (each 0..7).
struct AutoDateRule {
    int add = 0;
    int days = 7;
    int next = 7;

    bool operator==(const AutoDateRule&) const = default;
};

// A game database in memory: the game, the title and the dating rule, and the draws in
// their order (oldest first as entered; nothing here sorts them).
struct GameDraws {
    Game game;
    QString title;
    AutoDateRule autoDate;
    std::vector<GameDraw> draws;

    std::span<const quint8> mainOf(const GameDraw& d) const { return {d.main.data(), size_t(game.shape.mainCount)}; }
    std::span<const quint8> bonusOf(const GameDraw& d) const { return {d.bonus.data(), size_t(game.shape.bonusCount)}; }
};

// What is wrong with a draw's numbers, for the entry check and the file reader; the screen
// chooses its own words from it (or shows `describeDrawFault`).
enum class DrawFault {
    None,
    MainOutsidePool,     // a main number outside 1..N
    MainRepeated,        // a main number twice
    BonusOutsidePool,    // a bonus number outside L..M (supplementaries: 1..N)
    BonusRepeated,       // a bonus number twice
    SupplementaryIsMain, // a supplementary equal to a main number
    TooManyMain,         // more than K main numbers
    TooManyBonus,        // more than B bonus numbers
};

struct DrawCheck {
    DrawFault fault = DrawFault::None;
    int number = 0; // the number at fault

    bool ok() const { return fault == DrawFault::None; }
};

// Checks each number against its pool. The lists may be partial (entry checks as the
// numbers come); a separate pool's numbers may equal main numbers freely.
DrawCheck checkDraw(const GameShape& shape, std::span<const int> main, std::span<const int> bonus);
DrawCheck checkDraw(const GameShape& shape, const GameDraw& draw);

// "number 70 is outside 1..69", "supplementary 12 is one of the main numbers".
QString describeDrawFault(const GameShape& shape, const DrawCheck& check);

} // namespace nb
