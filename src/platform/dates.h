#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace nb {

// Dates as the user types and reads them: the locale's short date format, made numeric
// with a four-digit year (en_US MM/dd/yyyy, en_GB dd/MM/yyyy, de dd.MM.yyyy); a locale whose
// short format names months falls back to yyyy-MM-dd.
class DateService {
public:
    explicit DateService(const QLocale& locale, const QDate& today = QDate::currentDate());

    // The numeric pattern in QDate's notation, e.g. "MM/dd/yyyy".
    QString pattern() const { return m_pattern; }

    QString format(const QDate& date) const;

    // Accepts the pattern's order with one- or two-digit day and month and a two- or
    // four-digit year (00..29 -> 2000s, 30..99 -> 1900s), separated by the locale's
    // separator, '/', '-' or '.' (the same one twice). Returns an invalid QDate for
    // anything that is not a real date.
    QDate parse(const QString& text) const;

    // Today's date (fixed in tests).
    QDate today() const;
    void setToday(const QDate& today) { m_today = today; }
    // Follow the system clock again.
    void followClock() { m_today = QDate(); }

private:
    enum class Order { MDY, DMY, YMD };
    QString m_pattern;
    QChar m_separator;
    Order m_order = Order::YMD;
    QDate m_today;
};

} // namespace nb
