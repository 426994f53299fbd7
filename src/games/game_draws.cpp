/*
 * Checks a draw's numbers against the rules of its game and puts a fault into words. Both forms of
 * checkDraw() end in the one taking spans, which stops at the first fault and returns it with the
 * number to show. describeDrawFault() needs the same shape to fill in the limits.
 */
#include "games/game_draws.h"

#include <algorithm>

namespace nb {

namespace {

// Looks only at the places before this one, so a repeat is reported at its second appearance.
bool repeats(std::span<const int> numbers, qsizetype at)
{
    return std::find(numbers.begin(), numbers.begin() + at, numbers[at]) != numbers.begin() + at;
}

} // namespace

DrawCheck checkDraw(const GameShape& shape, std::span<const int> main, std::span<const int> bonus)
{
    // For the two faults of too many numbers, the number returned is how many were given.
    if (main.size() > size_t(shape.mainCount))
        return {DrawFault::TooManyMain, int(main.size())};
    if (bonus.size() > size_t(shape.bonusCount))
        return {DrawFault::TooManyBonus, int(bonus.size())};
    // The range comes before the repeat test, so two unfilled zeros are reported as outside the
    // pool, not as repeated.
    for (size_t i = 0; i < main.size(); ++i) {
        if (main[i] < 1 || main[i] > shape.mainHighest)
            return {DrawFault::MainOutsidePool, main[i]};
        if (repeats(main, qsizetype(i)))
            return {DrawFault::MainRepeated, main[i]};
    }
    for (size_t i = 0; i < bonus.size(); ++i) {
        if (bonus[i] < shape.bonusLowest || bonus[i] > shape.bonusHighest)
            return {DrawFault::BonusOutsidePool, bonus[i]};
        if (repeats(bonus, qsizetype(i)))
            return {DrawFault::BonusRepeated, bonus[i]};
        if (shape.bonusKind == BonusKind::Supplementary && std::find(main.begin(), main.end(), bonus[i]) != main.end())
            return {DrawFault::SupplementaryIsMain, bonus[i]};
    }
    return {};
}

DrawCheck checkDraw(const GameShape& shape, const GameDraw& draw)
{
    std::array<int, GameLimits::MaxMainCount> main{};
    std::array<int, GameLimits::MaxBonusCount> bonus{};
    // The clamps keep the copies inside the arrays for a shape nobody has checked yet.
    const size_t k = size_t(std::clamp(shape.mainCount, 0, GameLimits::MaxMainCount));
    const size_t b = size_t(std::clamp(shape.bonusCount, 0, GameLimits::MaxBonusCount));
    std::copy_n(draw.main.begin(), k, main.begin());
    std::copy_n(draw.bonus.begin(), b, bonus.begin());
    // The game's places are passed whether filled or not: a main 0 is a fault, while a bonus 0
    // passes when its pool starts at 0.
    return checkDraw(shape, std::span<const int>(main.data(), k), std::span<const int>(bonus.data(), b));
}

QString describeDrawFault(const GameShape& shape, const DrawCheck& check)
{
    const bool supplementary = shape.bonusKind == BonusKind::Supplementary;
    const QString bonusWord = supplementary ? QStringLiteral("supplementary") : QStringLiteral("bonus number");
    switch (check.fault) {
    case DrawFault::None:
        return {};
    case DrawFault::MainOutsidePool:
        return QStringLiteral("number %1 is outside 1..%2").arg(check.number).arg(shape.mainHighest);
    case DrawFault::MainRepeated:
        return QStringLiteral("number %1 is repeated").arg(check.number);
    case DrawFault::BonusOutsidePool:
        return QStringLiteral("%1 %2 is outside %3..%4")
            .arg(bonusWord)
            .arg(check.number)
            .arg(shape.bonusLowest)
            .arg(shape.bonusHighest);
    case DrawFault::BonusRepeated:
        return QStringLiteral("%1 %2 is repeated").arg(bonusWord).arg(check.number);
    case DrawFault::SupplementaryIsMain:
        return QStringLiteral("supplementary %1 is one of the main numbers").arg(check.number);
    case DrawFault::TooManyMain:
        return QStringLiteral("%1 main numbers, the game draws %2").arg(check.number).arg(shape.mainCount);
    case DrawFault::TooManyBonus:
        if (shape.bonusCount == 0)
            return QStringLiteral("the game draws no bonus numbers");
        return QStringLiteral("%1 bonus numbers, the game draws %2").arg(check.number).arg(shape.bonusCount);
    }
    return {};
}

} // namespace nb
