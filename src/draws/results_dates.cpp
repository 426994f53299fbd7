#include "draws/results_dates.h"

#include <QVarLengthArray>

#include <optional>

namespace nb {

namespace {

int nameIndex(const QString& word, const std::initializer_list<const char*>& names)
{
    if (word.size() < 3)
        return 0;
    int index = 1;
    for (const char* name : names) {
        if (QLatin1String(name).startsWith(word))
            return index;
        ++index;
    }
    return 0;
}

int monthOf(const QString& word)
{
    return nameIndex(word, {"january", "february", "march", "april", "may", "june", "july", "august",
                            "september", "october", "november", "december"});
}

bool isWeekday(const QString& word)
{
    return nameIndex(word, {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) != 0;
}

WrittenDate dated(int y, int m, int d)
{
    WrittenDate r;
    r.date = QDate(y, m, d);
    r.shape = r.date.isValid() ? DateShape::Ok : DateShape::Bad;
    return r;
}

// A run of digits or of letters in a date, with the separator written before it.
struct DateToken {
    bool number;
    int value;
    int digits;
    QString word; // lower case
    QChar before;
};

using DateTokens = QVarLengthArray<DateToken, 6>;

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('/')
           || c == QLatin1Char('.') || c == QLatin1Char('\t') || c == QLatin1Char(';');
}

// At most five tokens; false for anything else in the text, or a number of over four digits.
bool dateTokens(QStringView text, DateTokens& tokens)
{
    QChar pending;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            int v = 0;
            int digits = 0;
            while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
                // No part of a date has more than four figures; a longer run would overflow.
                if (++digits > 4)
                    return false;
                v = v * 10 + (text[i].unicode() - '0');
                ++i;
            }
            if (tokens.size() == 5)
                return false;
            tokens.append(DateToken{true, v, digits, QString(), pending});
            pending = QChar();
        } else if (c.isLetter()) {
            const qsizetype start = i;
            while (i < n && text[i].isLetter())
                ++i;
            if (tokens.size() == 5)
                return false;
            tokens.append(DateToken{false, 0, 0, text.mid(start, i - start).toString().toLower(), pending});
            pending = QChar();
        } else if (isDateSeparator(c)) {
            // A comma, dash, slash or dot outweighs the blanks around it.
            if (pending.isNull() || pending == QLatin1Char(' '))
                pending = c == QLatin1Char('\t') ? QLatin1Char(' ') : c;
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Three numbers: year first (2024-12-16), or year last with day and month to decide.
// Separated by a comma, semicolon or blanks they are a date in three fields of a table
// (12,16,2024): only with a four-digit year, which no draw number has.
WrittenDate figuresDate(const DateToken& t1, const DateToken& t2, const DateToken& t3, bool yearLast)
{
    const QChar sep = t2.before;
    if (sep != t3.before)
        return {};
    const bool written = sep == QLatin1Char('-') || sep == QLatin1Char('/') || sep == QLatin1Char('.');
    const bool fields = sep == QLatin1Char(',') || sep == QLatin1Char(';') || sep == QLatin1Char(' ');
    if (!written && !(fields && (t1.digits == 4 || t3.digits == 4)))
        return {};
    if (t1.digits == 4 && t2.digits <= 2 && t3.digits <= 2)
        return dated(t1.value, t2.value, t3.value);
    if (t1.digits <= 2 && t2.digits <= 2 && yearLast) {
        WrittenDate r;
        r.shape = DateShape::Ambiguous;
        r.a = t1.value;
        r.b = t2.value;
        r.year = fullYear(t3.value, t3.digits);
        r.shortYear = t3.digits == 2;
        return r;
    }
    return {};
}

// yyyymmdd, as some lotteries' downloads write it: eight figures, a year from 1900 to
// 2099 (so that no other number of eight figures is taken for a date).
std::optional<WrittenDate> compactDate(QStringView text)
{
    if (text.size() != 8)
        return std::nullopt;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
    const int year = text.left(4).toInt();
    if (year < 1900 || year > 2099)
        return std::nullopt;
    return dated(year, text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// The date of an ISO date-time ("2024-01-03 00:00:00", "2024-01-03T20:59:00Z"): the time
// after a blank or a T is left out. Empty when there is no such time.
QStringView withoutTime(QStringView text)
{
    // A plain loop: the field is short, and a call to indexOf() costs more than the search.
    qsizetype colon = 0;
    while (colon < text.size() && text[colon] != QLatin1Char(':'))
        ++colon;
    if (colon == text.size())
        return {};
    qsizetype start = colon;
    while (start > 0 && text[start - 1].isDigit())
        --start;
    if (start == 0 || start == colon || (text[start - 1] != QLatin1Char(' ') && text[start - 1] != QLatin1Char('T')))
        return {};
    for (qsizetype i = colon; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool last = i + 1 == text.size();
        if (!(c.isDigit() || c == QLatin1Char(':') || c == QLatin1Char('.') || (last && c == QLatin1Char('Z'))))
            return {};
    }
    return text.left(start - 1).trimmed();
}

} // namespace

int fullYear(int year, int digits)
{
    if (digits == 4)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

WrittenDate readWrittenDate(QStringView text)
{
    if (const std::optional<WrittenDate> compact = compactDate(text))
        return *compact;
    if (const QStringView day = withoutTime(text); !day.isEmpty())
        return readWrittenDate(day);
    DateTokens tokens;
    if (!dateTokens(text, tokens))
        return {};
    int first = 0;
    if (!tokens.isEmpty() && !tokens[0].number && isWeekday(tokens[0].word))
        first = 1;
    if (tokens.size() - first != 3)
        return {};
    const DateToken& t1 = tokens[first];
    const DateToken& t2 = tokens[first + 1];
    const DateToken& t3 = tokens[first + 2];
    const bool yearLast = t3.number && (t3.digits == 2 || t3.digits == 4);

    if (t1.number && t2.number && t3.number)
        return figuresDate(t1, t2, t3, yearLast);
    if (!yearLast)
        return {};
    // A month's name before or after the day.
    const int year = fullYear(t3.value, t3.digits);
    if (t1.number && !t2.number && t1.digits <= 2) {
        const int month = monthOf(t2.word);
        return month ? dated(year, month, t1.value) : WrittenDate{};
    }
    if (!t1.number && t2.number && t2.digits <= 2) {
        const int month = monthOf(t1.word);
        return month ? dated(year, month, t2.value) : WrittenDate{};
    }
    return {};
}

QDate resolveDate(const WrittenDate& written, DateOrder order)
{
    if (written.shape == DateShape::Ok)
        return written.date;
    if (written.shape != DateShape::Ambiguous)
        return {};
    switch (order) {
    case DateOrder::MonthDay:
        return QDate(written.year, written.a, written.b);
    case DateOrder::YearMonthDay:
        // 24-12-16 is 16 December 2024; a four-digit year last cannot come first, and its
        // date is read day first.
        if (written.shortYear)
            return QDate(fullYear(written.a, 2), written.b, written.year % 100);
        break;
    case DateOrder::DayMonth:
        break;
    }
    return QDate(written.year, written.b, written.a);
}

} // namespace nb
