#include "platform/dates.h"

#include <QStringList>

namespace nb {

namespace {

bool isSeparatorChar(QChar c)
{
    // Skips blanks and invisible direction marks (some locales put them around '/').
    return !c.isSpace() && c.category() != QChar::Other_Format && !c.isLetterOrNumber()
        && c != QLatin1Char('\'');
}

// Reads the order of day, month and year and the first separator from a short date
// format. False when the format is not purely numeric (month names, weekdays, ...).
bool numericOrder(const QString& format, QString& order, QChar& separator)
{
    order.clear();
    separator = QChar();
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted literal: allowed only after the three fields (e.g. a year suffix).
            if (order.size() < 3)
                return false;
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i;
            while (j < n && format.at(j) == c)
                ++j;
            const qsizetype run = j - i;
            if (c == QLatin1Char('d') && run <= 2)
                order += QLatin1Char('d');
            else if (c == QLatin1Char('M') && run <= 2)
                order += QLatin1Char('M');
            else if (c == QLatin1Char('y') && (run == 2 || run == 4))
                order += QLatin1Char('y');
            else
                return false;
            i = j;
            continue;
        }
        if (order.size() == 1 && separator.isNull() && isSeparatorChar(c))
            separator = c;
        ++i;
    }
    if (order.size() != 3 || separator.isNull())
        return false;
    return order.contains(QLatin1Char('d')) && order.contains(QLatin1Char('M'))
        && order.contains(QLatin1Char('y'));
}

// A field of one or two digits (day, month) or of two or four digits (year).
bool readField(const QString& text, bool year, int& value)
{
    const qsizetype len = text.size();
    if (year ? (len != 2 && len != 4) : (len < 1 || len > 2))
        return false;
    value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    if (year && len == 2)
        value += value < 30 ? 2000 : 1900;
    return true;
}

} // namespace

DateService::DateService(const QLocale& locale, const QDate& today) : m_today(today)
{
    QString order;
    QChar separator;
    if (locale.language() != QLocale::C
        && numericOrder(locale.dateFormat(QLocale::ShortFormat), order, separator)) {
        m_separator = separator;
        if (order == QLatin1String("Mdy"))
            m_order = Order::MDY;
        else if (order == QLatin1String("dMy"))
            m_order = Order::DMY;
        else
            m_order = Order::YMD; // yMd; the rare other orders also read best year first
    } else {
        m_separator = QLatin1Char('-');
        m_order = Order::YMD;
    }
    const QString sep(m_separator);
    switch (m_order) {
    case Order::MDY:
        m_pattern = QLatin1String("MM") + sep + QLatin1String("dd") + sep + QLatin1String("yyyy");
        break;
    case Order::DMY:
        m_pattern = QLatin1String("dd") + sep + QLatin1String("MM") + sep + QLatin1String("yyyy");
        break;
    case Order::YMD:
        m_pattern = QLatin1String("yyyy") + sep + QLatin1String("MM") + sep + QLatin1String("dd");
        break;
    }
}

QString DateService::format(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    // Built by hand: QDate::toString would print years below 1000 with fewer digits.
    const QString d = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString m = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString y = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString sep(m_separator);
    switch (m_order) {
    case Order::MDY:
        return m + sep + d + sep + y;
    case Order::DMY:
        return d + sep + m + sep + y;
    case Order::YMD:
        break;
    }
    return y + sep + m + sep + d;
}

QDate DateService::parse(const QString& text) const
{
    // The date box takes '/', '-' and '.' besides the locale's own separator; the two
    // separators of one date must be the same.
    const QString trimmed = text.trimmed();
    QChar separator = m_separator;
    for (const QChar c : {m_separator, QChar(u'/'), QChar(u'-'), QChar(u'.')}) {
        if (trimmed.contains(c)) {
            separator = c;
            break;
        }
    }
    const QStringList parts = trimmed.split(separator);
    if (parts.size() != 3)
        return QDate();
    int day = 0, month = 0, year = 0;
    bool ok = false;
    switch (m_order) {
    case Order::MDY:
        ok = readField(parts[0], false, month) && readField(parts[1], false, day)
            && readField(parts[2], true, year);
        break;
    case Order::DMY:
        ok = readField(parts[0], false, day) && readField(parts[1], false, month)
            && readField(parts[2], true, year);
        break;
    case Order::YMD:
        ok = readField(parts[0], true, year) && readField(parts[1], false, month)
            && readField(parts[2], false, day);
        break;
    }
    if (!ok)
        return QDate();
    return QDate(year, month, day); // invalid for 02/30 and the like
}

QDate DateService::today() const
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

} // namespace nb
