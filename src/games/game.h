#pragma once

#include "shell/currency.h"
#include "shell/limits.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace nb {

// The limits of a game, each named once; screens and files read them from here.
namespace GameLimits {
constexpr int MaxMainCount = 20;   // numbers drawn from the main pool
constexpr int MaxMainHighest = 99; // the main pool is 1..N, N at most this
constexpr int MaxBonusCount = 3;   // separate-pool numbers or supplementaries
constexpr int MaxBonusHighest = 99;
// A classic game is what the program held before games: at most 10 numbers of at most 60,
// no bonus, and a database of it holds at most 2,000 draws.
constexpr int ClassicMaxNumbers = Limits::NumbersPerDraw;
constexpr int ClassicMaxHighest = Limits::HighestNumber;
constexpr int ClassicMaxDraws = Limits::MaxRecords;
// What a game database holds: every keno draw since the 1980s fits many times over, and
// a file of this many 20-number draws stays well inside the 64 MiB the reader takes.
constexpr int MaxDraws = 500000;
} // namespace GameLimits

enum class BonusKind {
    None,
    SeparatePool,  // B numbers from their own pool L..M (Powerball, lucky stars, Superzahl)
    Supplementary, // S more numbers from the main pool after the main ones (UK Lotto's bonus)
};

// The rules of a game: what is drawn and what a ticket marks.
struct GameShape {
    int mainCount = 6;    // K numbers drawn...
    int mainHighest = 49; // ...from 1..N
    BonusKind bonusKind = BonusKind::None;
    int bonusCount = 0;   // B or S; 0 without a bonus
    int bonusLowest = 0;  // a separate pool is L..M (L 0 or 1); supplementaries are 1..N
    int bonusHighest = 0;
    int ticketMin = 6;    // a ticket marks A..C main numbers; a lotto's ticket marks K
    int ticketMax = 6;

    static GameShape lotto(int count, int highest);
    static GameShape withPool(int count, int highest, int bonusCount, int bonusLowest, int bonusHighest);
    static GameShape withSupplementaries(int count, int highest, int supplementaries);
    static GameShape keno(int count, int highest, int ticketMin, int ticketMax);

    bool hasBonus() const { return bonusKind != BonusKind::None; }
    // A keno-type game: a ticket marks other than the K numbers drawn.
    bool isKeno() const { return ticketMin != mainCount || ticketMax != mainCount; }
    // The numbers the bonus is drawn from (0 without a bonus).
    int bonusPoolSize() const;

    bool operator==(const GameShape&) const = default;
};

// What the program held before games: no bonus, at most 10 numbers of at most 60, a
// ticket of the numbers drawn. A database of a classic game with at most 2,000 draws
// keeps the .lto paths.
bool isClassic(const GameShape& shape);
// What a classic database (a .lto file) cannot hold of a game and its draws, for the
// message that refuses it: "the bonus numbers", "20 numbers a draw", "numbers up to 80",
// "a ticket of 1 to 10 numbers", "4,210 draws"; empty when it holds them all.
QString beyondClassic(const GameShape& shape, qsizetype drawCount);

// Empty when the shape is within the limits, else why not (for the user to read).
QString shapeError(const GameShape& shape);

// A shape as text: `K/N`, then `+B/M` for a separate pool (`+B/0-M` when it starts at 0)
// or `+Bs` for supplementaries, then ` pick A-C` for a keno ticket: `5/69+1/26`,
// `6/59+1s`, `6/49+1/0-9`, `20/80 pick 1-10`. Parsing also takes blanks anywhere,
// `+B/1-M`, and ` pick C` for `pick C-C`; a shape outside the limits is refused with
// its reason in `error`.
std::optional<GameShape> parseShape(QStringView text, QString* error = nullptr);
QString formatShape(const GameShape& shape);

// The weekdays a game is drawn on, as a set of Qt::DayOfWeek (bit day - 1).
struct DrawDays {
    quint8 mask = 0; // 0: not known

    bool has(Qt::DayOfWeek day) const { return mask & (1u << (int(day) - 1)); }
    bool operator==(const DrawDays&) const = default;
};
// "Mon Wed Sat" (English three-letter names, any case) or "daily"; empty text is no days.
std::optional<DrawDays> parseDrawDays(QStringView text);
QString formatDrawDays(DrawDays days);

// A game: a name and its shape, and what the player is told about it.
struct Game {
    QString name;
    GameShape shape;
    QString help;                  // one line saying what the game is
    std::optional<Currency> price; // a ticket's price in the lottery's own money
    DrawDays drawDays;

    bool operator==(const Game&) const = default;
};

// "Powerball (5/69+1/26)"; a game named by its shape is named once ("6/49").
QString gameNameAndShape(const Game& game);

// A price as the presets and the settings write it ("2", "2.5", "0.35"), and back.
std::optional<Currency> parsePrice(QStringView text);
QString formatPrice(Currency price);

// The longest name a game takes: it stands in headers, lists and printouts.
inline constexpr int GameNameLength = 40;

} // namespace nb
