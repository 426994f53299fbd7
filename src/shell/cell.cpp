/*
 * Reads a cell's variant in the form asked for. Each method tries the alternatives it can turn
 * into that form and otherwise returns a neutral value, so asking a cell of the wrong kind is no
 * error.
 */
#include "shell/cell.h"

#include "platform/dates.h"

namespace nb {

double Cell::toNumber() const
{
    if (const auto* i = std::get_if<qint16>(&m_value))
        return *i;
    if (const auto* d = std::get_if<double>(&m_value))
        return *d;
    return 0;
}

QDate Cell::toDate(const DateService& dates) const
{
    if (const auto* d = std::get_if<QDate>(&m_value))
        return *d;
    if (const auto* t = std::get_if<QString>(&m_value))
        return dates.parse(*t);
    return {};
}

QString Cell::toText(const DateService& dates) const
{
    if (const auto* i = std::get_if<qint16>(&m_value))
        return QString::number(*i);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3. From 1e15 up, 'g'
    // switches to an exponent.
    if (const auto* d = std::get_if<double>(&m_value))
        return QString::number(*d, 'g', 15);
    if (const auto* date = std::get_if<QDate>(&m_value))
        return dates.format(*date);
    if (const auto* t = std::get_if<QString>(&m_value))
        return *t;
    return {};
}

QString Cell::textValue() const
{
    if (const auto* t = std::get_if<QString>(&m_value))
        return *t;
    return {};
}

} // namespace nb
