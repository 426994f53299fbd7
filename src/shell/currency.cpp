/*
 * Turns doubles into exact decimal amounts by working on their printed digits instead of in
 * binary. scaleDecimal cuts the digit string at the rounding position and carries by hand;
 * Currency::fromDouble calls it for four places and builds the raw integer from the result,
 * refusing what does not fit.
 */
#include "shell/currency.h"

#include <cmath>
#include <limits>

namespace nb {

namespace {

// Adds one, carrying leftwards through the nines: "129" becomes "130", and "999" becomes "000" and
// then "1000".
void incrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
    }
    digits.prepend(QLatin1Char('1'));
}

} // namespace

Scaled scaleDecimal(double value, int decimals, Halves halves)
{
    Scaled out;
    // The sign stays set for -0.0 and for a small negative value that rounds to "0".
    out.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out.digits = QStringLiteral("0");
        return out;
    }
    const QString sci = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    const QString digits = sci.left(1) + sci.mid(2, ePos - 2);
    const int exponent = sci.mid(ePos + 1).toInt();

    // Digits that stay in front of the rounding position.
    const qsizetype keep = qsizetype(exponent) + 1 + decimals;
    // 1.005 to two places has exponent 0, so keep is 3: kept "100", dropped "500000000000".
    // AwayFromZero gives 101, ToEven stays at 100.
    QString kept;
    QString dropped;
    if (keep <= 0) {
        // With keep 0 the value can still round up to one unit: 0.006 to two places drops "6..."
        // and becomes "1", that is 0.01.
        kept = QStringLiteral("0");
        dropped = keep == 0 ? digits : QString(); // below the first dropped place: too small
    } else if (keep >= digits.size()) {
        kept = digits + QString(keep - digits.size(), QLatin1Char('0'));
    } else {
        kept = digits.left(keep);
        dropped = digits.mid(keep);
    }

    bool up = false;
    if (!dropped.isEmpty() && dropped[0] >= QLatin1Char('5')) {
        if (halves == Halves::AwayFromZero || dropped[0] > QLatin1Char('5')) {
            up = true;
        } else {
            // Only a five followed by nothing but zeros is a true half; then an odd last digit
            // goes up and an even one stays.
            bool exactHalf = true;
            for (qsizetype i = 1; i < dropped.size(); ++i)
                if (dropped[i] != QLatin1Char('0'))
                    exactHalf = false;
            const int last = kept.back().unicode() - '0';
            up = !exactHalf || (last % 2 == 1);
        }
    }
    if (up)
        incrementDigits(kept);
    qsizetype lead = 0;
    while (lead < kept.size() - 1 && kept[lead] == QLatin1Char('0'))
        ++lead;
    out.digits = kept.mid(lead);
    return out;
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Far outside the range: no need to build hundreds of digits.
    if (std::fabs(value) > 1e16)
        return std::nullopt;
    const Scaled scaled = scaleDecimal(value, 4, Halves::ToEven);
    quint64 magnitude = 0;
    for (QChar c : scaled.digits) {
        const quint64 digit = quint64(c.unicode() - '0');
        // Tested before multiplying, so the next step cannot wrap: 1e16 passes the check above,
        // but scaled it is 1e20, more than 64 bits hold.
        if (magnitude > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // The negative side of qint64 reaches one further than the positive.
    const quint64 limit = scaled.negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                          : quint64(std::numeric_limits<qint64>::max());
    if (magnitude > limit)
        return std::nullopt;
    // Negated as unsigned, because the magnitude 2^63 has no positive qint64 to negate.
    const qint64 raw = scaled.negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return fromRaw(raw);
}

bool Currency::add(Currency other)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
        return false;
    m_raw = sum;
    return true;
}

} // namespace nb
