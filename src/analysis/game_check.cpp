/*
 * Checks tickets against a game's stored draws and words the outcome for reports and tables.
 * parseGameTicket turns typed text into a ticket, gameDrawsInRange picks positions in db.draws,
 * and checkGameTicket matches the ticket at those positions and fills a GameTicketCheck. The text
 * functions then read that result together with the same database and ticket, because it holds
 * positions and counts, not the drawn numbers. Positions are 0-based, and 1 is added only where a
 * record number is shown.
 */
#include "analysis/game_check.h"

#include "analysis/check_report.h"
#include "platform/dates.h"
#include "shell/field_entry.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace nb {

namespace {

// Whole numbers separated by blanks, commas or semicolons; false with the reason.
bool readNumbers(QStringView text, QList<int>& numbers, QString& error)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QStringList parts = text.toString().split(separators, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.toInt(&ok);
        // toInt accepts a leading sign, so signed parts are refused by hand. In "3 + 7 +8" the
        // first '+' divides the ticket and the part "+8" ends up here.
        if (!ok || part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-'))) {
            error = QStringLiteral("'%1' is not a whole number").arg(part);
            return false;
        }
        numbers.append(v);
    }
    // Blank text also succeeds, with nothing appended; the caller's count checks have to deal with
    // it.
    return true;
}

bool holds(const QList<int>& numbers, int n)
{
    return numbers.contains(n);
}

// The drawn numbers four wide, the ones in `marked` in brackets, so the columns line up.
QString markedDraw(std::span<const quint8> drawn, const QList<int>& marked)
{
    QString out;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        const int n = drawn[i];
        // A marked 12 becomes "[12]" and a plain one " 12 ", so the digits stand in the same place
        // either way.
        if (holds(marked, n))
            out += rightJustify(QStringLiteral("[%1]").arg(n), 4);
        else
            out += rightJustify(QString::number(n), 3) + QLatin1Char(' ');
    }
    return out;
}

QString expectedText(double expected)
{
    // A jackpot tier is expected far less than once: two decimals would show 0.00.
    if (expected == 0 || expected >= 0.005)
        return QString::number(expected, 'f', 2);
    // Two significant digits keep a small value readable: 0.00034 stays 0.00034.
    return QString::number(expected, 'g', 2);
}

QString oddsText(const Chance& chance)
{
    // Dividing as doubles keeps the fraction: 3 ways out of 10 read "1 in 3.33". From 100 up the
    // decimals are dropped.
    const double oneIn = double(chance.outOf) / double(chance.ways);
    return QStringLiteral("1 in ") + QString::number(oneIn, 'f', oneIn >= 100 ? 0 : 2);
}

} // namespace

std::optional<GameTicket> parseGameTicket(const QString& text, const GameShape& shape, QString& error)
{
    GameTicket t;
    // Only the first '+' divides the text; without one, the whole text is main numbers and `plus`
    // stays -1.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (!readNumbers(QStringView(text).left(plus < 0 ? text.size() : plus), t.main, error))
        return std::nullopt;
    if (plus >= 0 && !readNumbers(QStringView(text).mid(plus + 1), t.bonus, error))
        return std::nullopt;
    const int count = int(t.main.size());
    if (count < shape.ticketMin || count > shape.ticketMax) {
        error = shape.ticketMin == shape.ticketMax
                    ? QStringLiteral("%1 numbers where a ticket has %2").arg(count).arg(shape.ticketMin)
                    : QStringLiteral("%1 numbers where a ticket has %2 to %3")
                          .arg(count)
                          .arg(shape.ticketMin)
                          .arg(shape.ticketMax);
        return std::nullopt;
    }
    // A separate pool needs the '+' and the exact count. For the other kinds a '+' is refused even
    // with nothing after it.
    if (shape.bonusKind == BonusKind::SeparatePool) {
        if (plus < 0 || t.bonus.size() != shape.bonusCount) {
            error = QStringLiteral("a ticket has %1 bonus number(s) after a '+'").arg(shape.bonusCount);
            return std::nullopt;
        }
    } else if (plus >= 0) {
        error = shape.bonusKind == BonusKind::Supplementary
                    ? QStringLiteral("the supplementaries are drawn from the main pool: a ticket has no bonus numbers")
                    : QStringLiteral("the game has no bonus numbers");
        return std::nullopt;
    }
    // The draw's check knows each pool's range and repeats; a keno ticket may hold more
    // numbers than a draw has places, so its main numbers are checked here.
    for (qsizetype i = 0; i < t.main.size(); ++i) {
        if (t.main[i] < 1 || t.main[i] > shape.mainHighest) {
            error = QStringLiteral("%1 is not within 1 to %2").arg(t.main[i]).arg(shape.mainHighest);
            return std::nullopt;
        }
        // indexOf gives the first position of the value, so a repeat shows at its second place: in
        // 5 9 5 the last 5 is at 2 but is found at 0.
        if (t.main.indexOf(t.main[i]) != i) {
            error = QStringLiteral("%1 is there twice").arg(t.main[i]);
            return std::nullopt;
        }
    }
    if (shape.bonusKind == BonusKind::SeparatePool) {
        // Only the bonus numbers are handed over, since the loop above has dealt with the main
        // ones.
        const DrawCheck check = checkDraw(shape, {}, std::span<const int>(t.bonus.cbegin(), t.bonus.cend()));
        if (!check.ok()) {
            error = describeDrawFault(shape, check);
            return std::nullopt;
        }
    }
    return t;
}

QString gameTicketText(const GameTicket& ticket)
{
    QStringList parts;
    for (const int n : ticket.main)
        parts << QString::number(n);
    if (!ticket.bonus.isEmpty()) {
        parts << QStringLiteral("+");
        for (const int n : ticket.bonus)
            parts << QString::number(n);
    }
    return parts.join(QLatin1Char(' '));
}

QList<int> gameDrawsInRange(const GameDraws& db, const DrawRange& range)
{
    return drawsInRangeOf(db.draws, range);
}

// Expects a ticket that fits the game, as parseGameTicket returns it, and valid positions in
// `draws`. The table from match counts to tier position is built once, so each draw needs one
// match and one lookup.
GameTicketCheck checkGameTicket(const GameDraws& db, const QList<int>& draws, const GameTicket& ticket, int atLeast,
                                qsizetype maxHits)
{
    const GameShape& shape = db.game.shape;
    GameTicketCheck c;
    const QList<PrizeTier> tiers = prizeTiers(shape, int(ticket.main.size()));
    // Where each (main, bonus) tier stands in the list; -1 for one that cannot happen.
    std::array<std::array<int, GameLimits::MaxBonusCount + 1>, GameLimits::MaxMainCount + 1> index;
    for (auto& row : index)
        row.fill(-1);
    // A tier's position in this list is also its rank, the best first, and c.tiers keeps the same
    // order so that one index serves both.
    for (qsizetype t = 0; t < tiers.size(); ++t) {
        index[size_t(tiers[t].main)][size_t(tiers[t].bonus)] = int(t);
        c.tiers.append({tiers[t], 0, tiers[t].chance.expected(draws.size())});
    }
    // The numbers are narrowed to bytes for matchTicket, and a value above 255 would wrap round to
    // a different number.
    std::vector<quint8> main(ticket.main.cbegin(), ticket.main.cend());
    std::vector<quint8> bonus(ticket.bonus.cbegin(), ticket.bonus.cend());
    for (const int i : draws) {
        const GameDraw& d = db.draws[size_t(i)];
        const TierMatch m = matchTicket(shape, main, bonus, db.mainOf(d), db.bonusOf(d));
        const int t = index[size_t(m.main)][size_t(m.bonus)];
        if (t < 0)
            continue; // a draw outside its pools (the reader refuses those) reaches no tier
        ++c.tiers[t].draws;
        // A lower index is a better tier, and an equal one replaces the draw already noted. Tiers
        // 3, 1, 1 at positions 10, 20, 30 leave best = 1 and bestDraw = 30, which is the newest
        // only while `draws` is in table order.
        if (c.best < 0 || t <= c.best) {
            c.best = t;
            c.bestDraw = i;
        }
        // The threshold looks at main matches alone: with atLeast = 3, 3+0 is a hit and 2+1 is
        // not. Hits beyond maxHits are still counted, so the caller can tell how many the list
        // lacks.
        if (m.main >= atLeast) {
            if (c.hits.size() < maxHits)
                c.hits.append({i, m});
            else
                ++c.hitsLeftOut;
        }
    }
    return c;
}

QString gameTierText(const GameShape& shape, const PrizeTier& tier, int ticketCount)
{
    return shape.hasBonus() ? tierLabel(shape, tier) : QStringLiteral("%1 of %2").arg(tier.main).arg(ticketCount);
}

QString tierCountsText(const GameShape& shape, const GameTicketCheck& check)
{
    QStringList cells;
    for (const GameTicketCheck::Tier& t : check.tiers)
        cells << QStringLiteral("%1:%2").arg(tierLabel(shape, t.tier)).arg(t.draws);
    return cells.join(QLatin1Char(' '));
}

QStringList gameSetReportLines(const GameDraws& db, int line, const GameTicket& ticket, const GameTicketCheck& check,
                               qsizetype draws, const DateService& dates)
{
    const GameShape& shape = db.game.shape;
    const int count = int(ticket.main.size());
    // The heading and the tier rows share these widths, which keeps their columns in line.
    const QList<int> widths{-8, -7, -10, -16};
    QStringList lines;
    lines << QStringLiteral("Set %1:  %2").arg(line).arg(gameTicketText(ticket));
    lines << fixedColumns({shape.hasBonus() ? QStringLiteral("Tier") : QStringLiteral("Matched"),
                           QStringLiteral("Draws"), QStringLiteral("Expected"), QStringLiteral("Odds")},
                          widths)
                 + QStringLiteral("  (a random ticket)");
    for (const GameTicketCheck::Tier& t : check.tiers)
        lines << fixedColumns({gameTierText(shape, t.tier, count), QString::number(t.draws), expectedText(t.expected),
                               oddsText(t.tier.chance)},
                              widths);
    // This test has to come before the lines below: best and bestDraw are -1 when no draw reached
    // a tier, and both are used as indexes there.
    if (check.best < 0 || draws == 0) {
        lines << QStringLiteral("No draws in this range.");
    } else {
        const GameDraw& best = db.draws[size_t(check.bestDraw)];
        const QString when = best.date.isValid() ? dates.format(best.date) : QStringLiteral("no date");
        lines << QStringLiteral("Best match: %1 on %2 (record %3)")
                     .arg(gameTierText(shape, check.tiers[check.best].tier, count), when)
                     .arg(check.bestDraw + 1);
    }
    return lines;
}

QStringList gameHitHeadings(const GameShape& shape)
{
    // The order must match the cells a caller takes from GameHitRow; Bonus comes before Matched,
    // so Matched is the last column in both layouts.
    QStringList headings{QStringLiteral("Set"), QStringLiteral("Record"), QStringLiteral("Date"),
                         QStringLiteral("Numbers")};
    if (shape.hasBonus())
        headings << QStringLiteral("Bonus");
    return headings << QStringLiteral("Matched");
}

GameHitRow gameHitRow(const GameDraws& db, int line, const GameTicket& ticket, const GameTicketCheck::Hit& hit)
{
    const GameShape& shape = db.game.shape;
    const GameDraw& d = db.draws[size_t(hit.draw)];
    GameHitRow row;
    row.line = line;
    row.record = hit.draw + 1;
    row.date = d.date;
    row.numbers = markedDraw(db.mainOf(d), ticket.main);
    // A supplementary meets the ticket's main numbers, a separate pool its bonus numbers.
    row.bonus = markedDraw(db.bonusOf(d), shape.bonusKind == BonusKind::Supplementary ? ticket.main : ticket.bonus);
    // A hit keeps just the two match counts, so a tier is rebuilt from them for its label.
    PrizeTier tier;
    tier.main = hit.match.main;
    tier.bonus = hit.match.bonus;
    row.tier = gameTierText(shape, tier, int(ticket.main.size()));
    // The factor is one more than the largest bonus count, so one more main match outweighs any
    // bonus. With a maximum of 2, 4+2 ranks 14 and 5+0 ranks 15.
    row.rank = hit.match.main * (GameLimits::MaxBonusCount + 1) + hit.match.bonus;
    return row;
}

} // namespace nb
