#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace nb {

// A signed 64-bit fixed-point amount with four decimals (the value times 10,000), the
// type of the ledger's grand total.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounded to four decimals, halves to the even digit; nullopt when the value is not
    // finite or does not fit.
    static std::optional<Currency> fromDouble(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Adds `other`; false (and no change) when the sum leaves the range.
    bool add(Currency other);

    constexpr bool operator==(const Currency&) const = default;

private:
    qint64 m_raw = 0;
};

// A decimal value as a digit string: value = digits * 10^-scale, digits without sign.
struct Scaled {
    bool negative = false;
    QString digits; // at least one digit
};

enum class Halves { ToEven, AwayFromZero };

// `value` rounded to `decimals` places, as the integer value * 10^decimals. The double is
// first taken at 15 significant digits, the precision the ledger file keeps, so 1.005
// counts as typed and not as its binary neighbour 1.00499999...
Scaled scaleDecimal(double value, int decimals, Halves halves);


} // namespace nb
