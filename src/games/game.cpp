/*
 * Builds, checks, parses and prints the rules of a game, along with its draw days and ticket
 * price. The factories fill a GameShape without checking it; shapeError() judges the limits, and
 * parseShape() runs it on whatever the text gave, so a shape it returns is within them. For a
 * shape that a factory built and shapeError() accepts, formatShape() writes text that parseShape()
 * reads back as an equal shape. Nothing is kept between calls.
 */
#include "games/game.h"

#include "platform/text_file.h"

#include <QStringList>

namespace nb {

GameShape GameShape::lotto(int count, int highest)
{
    GameShape s;
    s.mainCount = count;
    s.mainHighest = highest;
    // Both ends equal to the count is what makes isKeno() false. The bonus factories start from
    // here, so their tickets mark the main count too.
    s.ticketMin = s.ticketMax = count;
    return s;
}

GameShape GameShape::withPool(int count, int highest, int bonusCount, int bonusLowest, int bonusHighest)
{
    GameShape s = lotto(count, highest);
    s.bonusKind = BonusKind::SeparatePool;
    s.bonusCount = bonusCount;
    s.bonusLowest = bonusLowest;
    s.bonusHighest = bonusHighest;
    return s;
}

GameShape GameShape::withSupplementaries(int count, int highest, int supplementaries)
{
    GameShape s = lotto(count, highest);
    s.bonusKind = BonusKind::Supplementary;
    s.bonusCount = supplementaries;
    // The bounds repeat the main pool's because shapeError() refuses supplementaries with others,
    // and checkDraw() reads the bonus range from these fields.
    s.bonusLowest = 1;
    s.bonusHighest = highest;
    return s;
}

GameShape GameShape::keno(int count, int highest, int ticketMin, int ticketMax)
{
    GameShape s = lotto(count, highest);
    s.ticketMin = ticketMin;
    s.ticketMax = ticketMax;
    return s;
}

int GameShape::bonusPoolSize() const
{
    switch (bonusKind) {
    case BonusKind::None:
        return 0;
    case BonusKind::SeparatePool:
        // Both ends belong to the pool: 0..9 holds 10 numbers, 1..26 holds 26.
        return bonusHighest - bonusLowest + 1;
    case BonusKind::Supplementary:
        return mainHighest;
    }
    return 0;
}

bool isClassic(const GameShape& shape)
{
    // A count of 0 draws leaves the draw limit out, so only the shape is judged. shapeError() is
    // needed as well: 0/49 with a ticket of 0 exceeds nothing classic, yet it is no game.
    return shapeError(shape).isEmpty() && beyondClassic(shape, 0).isEmpty();
}

QString beyondClassic(const GameShape& s, qsizetype drawCount)
{
    using namespace GameLimits;
    // The tests run in a fixed order and the first hit is the answer: 20/80 pick 1-10 gives "20
    // numbers a draw" and never reaches its pool or its ticket.
    if (s.hasBonus())
        return s.bonusKind == BonusKind::Supplementary ? QStringLiteral("the supplementary numbers")
                                                       : QStringLiteral("the bonus numbers");
    if (s.mainCount > ClassicMaxNumbers)
        return QStringLiteral("%1 numbers a draw").arg(s.mainCount);
    if (s.mainHighest > ClassicMaxHighest)
        return QStringLiteral("numbers up to %1").arg(s.mainHighest);
    if (s.isKeno())
        return QStringLiteral("a ticket of %1 to %2 numbers").arg(s.ticketMin).arg(s.ticketMax);
    // The L in the format groups the digits by the default locale, so 4210 reads 4,210 in English.
    if (drawCount > ClassicMaxDraws)
        return QStringLiteral("%L1 draws").arg(drawCount);
    return {};
}

QString shapeError(const GameShape& s)
{
    using namespace GameLimits;
    if (s.mainCount < 1 || s.mainCount > MaxMainCount)
        return QStringLiteral("a game draws 1 to %1 main numbers").arg(MaxMainCount);
    if (s.mainHighest > MaxMainHighest)
        return QStringLiteral("the main numbers go up to %1 at most").arg(MaxMainHighest);
    // The count is at least 1 by now, so this also refuses a highest number that is zero or
    // negative.
    if (s.mainHighest < s.mainCount)
        return QStringLiteral("%1 main numbers cannot be drawn from 1..%2").arg(s.mainCount).arg(s.mainHighest);
    switch (s.bonusKind) {
    case BonusKind::None:
        if (s.bonusCount != 0)
            return QStringLiteral("a game without a bonus draws no bonus numbers");
        break;
    case BonusKind::SeparatePool:
        if (s.bonusCount < 1 || s.bonusCount > MaxBonusCount)
            return QStringLiteral("a bonus pool draws 1 to %1 numbers").arg(MaxBonusCount);
        if (s.bonusLowest != 0 && s.bonusLowest != 1)
            return QStringLiteral("a bonus pool starts at 0 or 1");
        if (s.bonusHighest > MaxBonusHighest)
            return QStringLiteral("the bonus numbers go up to %1 at most").arg(MaxBonusHighest);
        // Catches an upside-down pool as well: 5 down to 1 gives a size of -3, below the count of
        // at least 1. Three numbers from 0..2 just fit, since the size is 3.
        if (s.bonusPoolSize() < s.bonusCount)
            return QStringLiteral("%1 bonus numbers cannot be drawn from %2..%3")
                .arg(s.bonusCount)
                .arg(s.bonusLowest)
                .arg(s.bonusHighest);
        break;
    case BonusKind::Supplementary:
        if (s.bonusCount < 1 || s.bonusCount > MaxBonusCount)
            return QStringLiteral("a game draws 1 to %1 supplementary numbers").arg(MaxBonusCount);
        if (s.bonusLowest != 1 || s.bonusHighest != s.mainHighest)
            return QStringLiteral("supplementary numbers come from the main pool");
        // Supplementaries are drawn after the main numbers without putting those back, so the pool
        // must hold both: 6 main and 1 supplementary need at least 1..7.
        if (s.mainCount + s.bonusCount > s.mainHighest)
            return QStringLiteral("%1 main and %2 supplementary numbers cannot be drawn from 1..%3")
                .arg(s.mainCount)
                .arg(s.bonusCount)
                .arg(s.mainHighest);
        break;
    }
    // Refuses an empty range, a reversed one, and one beyond the numbers drawn: for 20/80, pick
    // 11-21 fails because 21 is above 20.
    if (s.ticketMin < 1 || s.ticketMin > s.ticketMax || s.ticketMax > s.mainCount)
        return QStringLiteral("a ticket marks 1 to %1 of the main numbers").arg(s.mainCount);
    return {};
}

namespace {

// A cursor over a shape's text with the blanks taken out.
class ShapeText {
public:
    // Dropping blanks and lowering case once lets the reader compare plain words: "6 / 59 + 1S"
    // becomes "6/59+1s". Blanks inside a number go too, so "4 9" reads as 49.
    explicit ShapeText(QStringView text)
    {
        for (const QChar c : text)
            if (!c.isSpace())
                m_text += c.toLower();
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Moves on only when the word matches. A failed take leaves the cursor in place, so
    // alternatives can be tried one after another.
    bool take(QLatin1String word)
    {
        if (!QStringView(m_text).mid(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }
    bool take(char c) { return take(QLatin1String(&c, 1)); }
    // Up to four digits: more is no game's number (and could overflow).
    std::optional<int> number()
    {
        int v = 0;
        int digits = 0;
        // isDigit() also accepts digits of other scripts, for which subtracting '0' gives no digit
        // value; the test below 128 keeps to ASCII.
        while (!atEnd() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128) {
            // The cursor is already past four digits here, so a caller has to give up rather than
            // try another reading, as readShape() does.
            if (++digits > 4)
                return std::nullopt;
            v = v * 10 + (m_text[m_pos].unicode() - '0');
            ++m_pos;
        }
        return digits ? std::optional<int>(v) : std::nullopt;
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

// Reads from left to right and judges the form alone: 60/6 with a pool below its fellow or 9999/1
// both come out as shapes, for parseShape() to refuse by the limits.
std::optional<GameShape> readShape(ShapeText& t)
{
    const std::optional<int> count = t.number();
    if (!count || !t.take('/'))
        return std::nullopt;
    const std::optional<int> highest = t.number();
    if (!highest)
        return std::nullopt;
    GameShape shape = GameShape::lotto(*count, *highest);
    if (t.take('+')) {
        const std::optional<int> bonus = t.number();
        if (!bonus)
            return std::nullopt;
        if (t.take('s')) {
            shape = GameShape::withSupplementaries(*count, *highest, *bonus);
        } else if (t.take('/')) {
            // The first number is taken as the top until a dash shows it was the bottom: "+1/26"
            // gives 1..26, while in "+1/0-9" the 0 moves to low and 9 becomes high.
            std::optional<int> low = 1;
            std::optional<int> high = t.number();
            if (high && t.take('-')) {
                low = high;
                high = t.number();
            }
            if (!high)
                return std::nullopt;
            shape = GameShape::withPool(*count, *highest, *bonus, *low, *high);
        } else {
            return std::nullopt;
        }
    }
    if (t.take(QLatin1String("pick"))) {
        const std::optional<int> from = t.number();
        std::optional<int> to = from;
        if (from && t.take('-'))
            to = t.number();
        if (!from || !to)
            return std::nullopt;
        // Set after the bonus is read, because the bonus factories build the shape anew with a
        // plain ticket. A single number serves as both ends.
        shape.ticketMin = *from;
        shape.ticketMax = *to;
    }
    // Anything left over fails the whole text, so "6/49x" is not taken for 6/49.
    if (!t.atEnd())
        return std::nullopt;
    return shape;
}

} // namespace

std::optional<GameShape> parseShape(QStringView text, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<GameShape> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.trimmed().isEmpty())
        return fail(QStringLiteral("no game's shape given"));
    ShapeText t(text);
    const std::optional<GameShape> shape = readShape(t);
    if (!shape)
        return fail(QStringLiteral("\"%1\" is not a game's shape: write K/N, then +B/M or +Bs for a bonus, "
                                   "then \" pick A-C\" for keno (5/69+1/26, 6/59+1s, 20/80 pick 1-10)")
                        .arg(text.trimmed()));
    // The form is right at this point; the limits give a reason of their own, put after the text
    // as the user wrote it.
    const QString why = shapeError(*shape);
    if (!why.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(text.trimmed(), why));
    return shape;
}

QString formatShape(const GameShape& s)
{
    QString text = QStringLiteral("%1/%2").arg(s.mainCount).arg(s.mainHighest);
    switch (s.bonusKind) {
    case BonusKind::None:
        break;
    case BonusKind::SeparatePool:
        // A pool from 1 gets the short form, "+1/26"; one from 0 must name its start, "+1/0-9", or
        // it would be read back as beginning at 1.
        text += s.bonusLowest == 1 ? QStringLiteral("+%1/%2").arg(s.bonusCount).arg(s.bonusHighest)
                                   : QStringLiteral("+%1/%2-%3").arg(s.bonusCount).arg(s.bonusLowest).arg(s.bonusHighest);
        break;
    case BonusKind::Supplementary:
        text += QStringLiteral("+%1s").arg(s.bonusCount);
        break;
    }
    // Both ends are written even when equal, so a text read as "pick 5" comes back as "pick 5-5".
    if (s.isKeno())
        text += QStringLiteral(" pick %1-%2").arg(s.ticketMin).arg(s.ticketMax);
    return text;
}

QString gameNameAndShape(const Game& game)
{
    const QString shape = formatShape(game.shape);
    return game.name == shape ? shape : QStringLiteral("%1 (%2)").arg(game.name, shape);
}

namespace {

// The index of a name is its bit in DrawDays::mask, from Monday at 0 to Sunday at 6, so the order
// must not change.
constexpr const char* DayNames[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
constexpr quint8 EveryDay = 0x7f;

} // namespace

// One unknown word refuses the whole text, and "daily" counts only when it stands alone. Names
// repeated fall on the same bit. "Mon Wed Sat" sets bits 0, 2 and 5, a mask of 1 + 4 + 32 = 37.
// Only spaces part the names, so "Mon,Wed" is refused.
std::optional<DrawDays> parseDrawDays(QStringView text)
{
    DrawDays days;
    const QString lower = text.trimmed().toString().toLower();
    if (lower == QLatin1String("daily"))
        return DrawDays{EveryDay};
    for (const QString& word : lower.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int day = 0;
        while (day < 7 && word != QLatin1String(DayNames[day]))
            ++day;
        if (day == 7)
            return std::nullopt;
        days.mask |= quint8(1u << day);
    }
    return days;
}

QString formatDrawDays(DrawDays days)
{
    // Seven days named one by one give the same mask, so they are written as "daily" too.
    if (days.mask == EveryDay)
        return QStringLiteral("daily");
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        if (days.mask & (1u << day)) {
            QString name = QLatin1String(DayNames[day]);
            name[0] = name[0].toUpper();
            names.append(name);
        }
    }
    return names.join(QLatin1Char(' '));
}

std::optional<Currency> parsePrice(QStringView text)
{
    const QStringView t = text.trimmed();
    // Digits with at most one point: no sign, no exponent, nothing a locale might read.
    int points = 0;
    int digits = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c.unicode() >= '0' && c.unicode() <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    // Empty text and a lone point have no digits. Twelve digits stay within the 15 significant
    // ones that a double keeps.
    if (digits == 0 || digits > 12 || points > 1)
        return std::nullopt;
    return Currency::fromDouble(t.toDouble());
}

QString formatPrice(Currency price)
{
    return TextWriter::formatNumber(price.toDouble());
}

} // namespace nb
