#include "draws/results_file.h"

#include "platform/windows1252.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace nb {

namespace {

constexpr int SampleLines = 200;   // lines looked at to recognise the format
constexpr double EnoughDates = 0.6; // share of sampled lines whose field makes a date column
constexpr double Enough = 0.8;      // share of dated lines a number column must fit
constexpr int MostNumbers = 10;    // what a database holds
constexpr int MostHighest = 60;
constexpr int PreviewRows = 10;

// --- Text -----------------------------------------------------------------------------

QString decode(const QByteArray& bytes, QString& encoding)
{
    encoding = QStringLiteral("UTF-8");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    encoding = QStringLiteral("Windows-1252");
    return fromWindows1252(bytes);
}

struct Line {
    int number = 0; // 1-based
    QString text;
};

// Non-blank lines; CR LF, LF and a lone CR all end a line.
QList<Line> splitLines(const QString& text)
{
    QList<Line> lines;
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        QStringView view = QStringView(text).mid(start, i - start);
        if (!view.trimmed().isEmpty())
            lines.append(Line{number, view.toString()});
        if (!end && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
        ++number;
    }
    return lines;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Fields of a line. Quoted fields may hold the separator; "" inside quotes is a quote.
// With ' ' as the separator any run of blanks separates.
QStringList splitFields(QStringView line, QChar sep)
{
    QStringList fields;
    fields.reserve(16);
    const qsizetype n = line.size();
    qsizetype i = 0;
    const bool blanks = sep == QLatin1Char(' ');
    auto atSeparator = [&](qsizetype k) { return blanks ? isBlank(line[k]) : line[k] == sep; };
    while (true) {
        while (i < n && isBlank(line[i]) && (blanks || line[i] != sep))
            ++i;
        if (blanks && i >= n)
            break;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                const qsizetype start = i;
                while (i < n && line[i] != QLatin1Char('"'))
                    ++i;
                field += line.mid(start, i - start);
                if (i >= n)
                    break;
                if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            const qsizetype rest = i;
            while (i < n && !atSeparator(i))
                ++i;
            field += line.mid(rest, i - rest).trimmed();
        } else {
            const qsizetype start = i;
            while (i < n && !atSeparator(i))
                ++i;
            field = line.mid(start, i - start).trimmed().toString();
        }
        fields.append(field);
        if (i >= n)
            break;
        ++i; // the separator
    }
    return fields;
}

QString joinFields(const QStringList& fields, int first, int count, QChar sep)
{
    if (first + count > fields.size())
        return {};
    if (count == 1)
        return fields[first];
    QString joined = fields[first];
    for (int k = first + 1; k < first + count; ++k) {
        joined += sep;
        joined += fields[k];
    }
    return joined;
}

// --- Numbers --------------------------------------------------------------------------

std::optional<int> wholeNumber(QStringView s)
{
    if (s.isEmpty() || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// Integers separated by blanks or dashes; false when anything else is there.
bool numberList(QStringView s, QList<int>& out)
{
    out.clear();
    int v = 0;
    int digits = 0;
    for (const QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (++digits > 9)
                return false;
            v = v * 10 + (c.unicode() - '0');
        } else if (isBlank(c) || c == QLatin1Char('-')) {
            if (digits)
                out.append(v);
            v = digits = 0;
        } else {
            return false;
        }
    }
    if (digits)
        out.append(v);
    return true;
}

bool namesBonus(const QString& header)
{
    const QString h = header.toLower();
    for (const char* word : {"bonus", "extra", "super", "powerball", "power ball", "additional"})
        if (h.contains(QLatin1String(word)))
            return true;
    return false;
}

// --- Dates ----------------------------------------------------------------------------

enum class DateShape {
    None,      // not written as a date
    Bad,       // written as a date that does not exist
    Ok,        // a date
    Ambiguous, // figures with the year last: day and month order to be decided
};

struct DateRead {
    DateShape shape = DateShape::None;
    QDate date;
    int a = 0, b = 0, year = 0; // Ambiguous: a/b/year
};

int fullYear(int year, int digits)
{
    if (digits == 4)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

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

DateRead dated(int y, int m, int d)
{
    DateRead r;
    r.date = QDate(y, m, d);
    r.shape = r.date.isValid() ? DateShape::Ok : DateShape::Bad;
    return r;
}

DateRead readDate(QStringView text)
{
    struct Token {
        bool number;
        int value;
        int digits;
        QString word;
        QChar before; // the separator before it
    };
    QVarLengthArray<Token, 6> tokens;
    QChar pending;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            int v = 0;
            int digits = 0;
            while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
                v = v * 10 + (text[i].unicode() - '0');
                ++digits;
                ++i;
            }
            if (digits > 4 || tokens.size() == 5)
                return {};
            tokens.append(Token{true, v, digits, QString(), pending});
            pending = QChar();
        } else if (c.isLetter()) {
            const qsizetype start = i;
            while (i < n && text[i].isLetter())
                ++i;
            if (tokens.size() == 5)
                return {};
            tokens.append(Token{false, 0, 0, text.mid(start, i - start).toString().toLower(), pending});
            pending = QChar();
        } else if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('/')
                   || c == QLatin1Char('.') || c == QLatin1Char('\t')) {
            if (pending.isNull() || pending == QLatin1Char(' '))
                pending = c == QLatin1Char('\t') ? QLatin1Char(' ') : c;
            ++i;
        } else {
            return {};
        }
    }
    int first = 0;
    if (!tokens.isEmpty() && !tokens[0].number && isWeekday(tokens[0].word))
        first = 1;
    if (tokens.size() - first != 3)
        return {};
    const Token& t1 = tokens[first];
    const Token& t2 = tokens[first + 1];
    const Token& t3 = tokens[first + 2];
    const bool yearLast = t3.number && (t3.digits == 2 || t3.digits == 4);

    if (t1.number && t2.number && t3.number) {
        const QChar sep = t2.before;
        if (sep != t3.before || !(sep == QLatin1Char('-') || sep == QLatin1Char('/') || sep == QLatin1Char('.')))
            return {};
        if (t1.digits == 4 && t2.digits <= 2 && t3.digits <= 2)
            return dated(t1.value, t2.value, t3.value);
        if (t1.digits <= 2 && t2.digits <= 2 && yearLast) {
            DateRead r;
            r.shape = DateShape::Ambiguous;
            r.a = t1.value;
            r.b = t2.value;
            r.year = fullYear(t3.value, t3.digits);
            return r;
        }
        return {};
    }
    if (!yearLast)
        return {};
    const int year = fullYear(t3.value, t3.digits);
    if (t1.number && !t2.number && t1.digits <= 2) {
        const int month = monthOf(t2.word);
        return month ? dated(year, month, t1.value) : DateRead{};
    }
    if (!t1.number && t2.number && t2.digits <= 2) {
        const int month = monthOf(t1.word);
        return month ? dated(year, month, t2.value) : DateRead{};
    }
    return {};
}

QDate resolve(const DateRead& r, DateOrder order)
{
    if (r.shape == DateShape::Ok)
        return r.date;
    if (r.shape != DateShape::Ambiguous)
        return {};
    return order == DateOrder::DayMonth ? QDate(r.year, r.b, r.a) : QDate(r.year, r.a, r.b);
}

// --- Recognising ----------------------------------------------------------------------

struct Split {
    int line;
    QStringList fields;
};

struct Recognised {
    int dateColumn = -1;
    int dateFields = 1;
    bool header = false;
    bool oneColumn = false;
    QList<int> run;       // the adjacent number columns (or the one column)
    QList<int> bonus;     // named bonus columns, and number columns right after the draw's
    int countInColumn = 0; // the usual count in the one column
};

// Finds the date column and the draw's numbers in the sampled lines, or fails.
bool recognise(const QList<Split>& sample, QChar sep, Recognised& out)
{
    if (sample.isEmpty())
        return false;
    // The first line may be a header: the other lines decide, unless it is the only one.
    const qsizetype from = sample.size() > 1 ? 1 : 0;
    const qsizetype rows = sample.size() - from;
    int widest = 0;
    for (const Split& s : sample)
        widest = qMax(widest, int(s.fields.size()));

    for (int c = 0; c < widest && out.dateColumn < 0; ++c) {
        for (int span = 1; span <= 4 && c + span <= widest; ++span) {
            int dates = 0;
            for (qsizetype k = from; k < sample.size(); ++k)
                if (readDate(joinFields(sample[k].fields, c, span, sep)).shape != DateShape::None)
                    ++dates;
            if (dates >= EnoughDates * rows) {
                out.dateColumn = c;
                out.dateFields = span;
                break;
            }
        }
    }
    if (out.dateColumn < 0)
        return false;
    out.header = readDate(joinFields(sample[0].fields, out.dateColumn, out.dateFields, sep)).shape == DateShape::None;
    const QStringList header = out.header ? sample[0].fields : QStringList();

    // The rows that carry a date say what the columns hold.
    QList<const QStringList*> dataRows;
    for (qsizetype k = out.header ? 1 : 0; k < sample.size(); ++k)
        if (readDate(joinFields(sample[k].fields, out.dateColumn, out.dateFields, sep)).shape != DateShape::None)
            dataRows.append(&sample[k].fields);
    if (dataRows.isEmpty())
        return false;

    auto singleNumbers = [&](int col) {
        int fit = 0;
        for (const QStringList* f : dataRows) {
            if (col < f->size()) {
                const std::optional<int> v = wholeNumber((*f)[col]);
                if (v && *v >= 1 && *v <= MostHighest)
                    ++fit;
            }
        }
        return fit >= Enough * dataRows.size();
    };
    auto numberLists = [&](int col) {
        int fit = 0;
        QList<int> values;
        for (const QStringList* f : dataRows)
            if (col < f->size() && numberList((*f)[col], values) && values.size() >= 2)
                ++fit;
        return fit >= Enough * dataRows.size();
    };
    auto bonusHeader = [&](int col) { return col < header.size() && namesBonus(header[col]); };

    const int afterDate = out.dateColumn + out.dateFields;
    int col = afterDate;
    for (; col < widest; ++col) {
        if (bonusHeader(col))
            continue;
        if (singleNumbers(col)) {
            while (col < widest && !bonusHeader(col) && singleNumbers(col))
                out.run.append(col++);
            break;
        }
        if (numberLists(col)) {
            out.oneColumn = true;
            out.run.append(col++);
            break;
        }
    }
    if (out.run.isEmpty())
        return false;
    // Single numbers right after the draw's (a bonus ball without a header).
    if (out.oneColumn)
        while (col < widest && singleNumbers(col))
            out.bonus.append(col++);
    for (int c = afterDate; c < widest; ++c)
        if (bonusHeader(c) && !out.bonus.contains(c))
            out.bonus.append(c);

    if (out.oneColumn) {
        QMap<int, int> counts;
        QList<int> values;
        for (const QStringList* f : dataRows)
            if (out.run[0] < f->size() && numberList((*f)[out.run[0]], values))
                ++counts[int(values.size())];
        int best = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > best) {
                best = it.value();
                out.countInColumn = it.key();
            }
    }
    return true;
}

} // namespace

bool isResultsFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt") || suffix == QLatin1String("tsv");
}

ResultsTable readResults(const QByteArray& bytes, const ResultsOptions& options)
{
    ResultsTable table;
    ResultsFormat& format = table.format;
    const QList<Line> lines = splitLines(decode(bytes, format.encoding));
    if (lines.isEmpty()) {
        table.error = QStringLiteral("The file holds no lines.");
        return table;
    }

    // Try the separators from the most to the least specific: a semicolon table may
    // hold decimal commas, a comma table blanks inside a field.
    const qsizetype sampleSize = qMin<qsizetype>(lines.size(), SampleLines);
    Recognised found;
    bool recognised = false;
    for (const QChar sep : {QChar(u'\t'), QChar(u';'), QChar(u','), QChar(u' ')}) {
        if (sep != QLatin1Char(' ')) {
            bool seen = false;
            for (qsizetype k = 0; k < sampleSize && !seen; ++k)
                seen = lines[k].text.contains(sep);
            if (!seen)
                continue;
        }
        QList<Split> sample;
        sample.reserve(sampleSize);
        for (qsizetype k = 0; k < sampleSize; ++k)
            sample.append(Split{lines[k].number, splitFields(lines[k].text, sep)});
        Recognised r;
        if (recognise(sample, sep, r)) {
            found = r;
            format.separator = sep;
            recognised = true;
            break;
        }
    }
    if (!recognised) {
        table.error = QStringLiteral("No column of dates followed by the draw's numbers was found.");
        return table;
    }

    const QChar sep = format.separator;
    format.hasHeader = found.header;
    format.dateColumn = found.dateColumn;
    format.dateFields = found.dateFields;
    format.oneColumn = found.oneColumn;
    format.bonusColumns = found.bonus;

    const int fileNumbers = found.oneColumn ? found.countInColumn : int(found.run.size());
    format.numbers = options.numbers > 0 ? options.numbers : fileNumbers;
    if (found.oneColumn) {
        format.numberColumns = found.run;
    } else {
        format.numberColumns = found.run.mid(0, format.numbers);
        for (qsizetype k = format.numbers; k < found.run.size(); ++k)
            format.bonusColumns.append(found.run[k]);
    }
    std::sort(format.bonusColumns.begin(), format.bonusColumns.end());

    // Every line read once: its date as written and its numbers.
    struct Parsed {
        int line;
        QString dateText;
        DateRead date;
        QList<int> numbers;
        int missing = 0;    // number fields that are empty or absent
        QString notNumber;  // the first field that is no whole number
    };
    QList<Parsed> parsed;
    parsed.reserve(lines.size());
    int dayFirst = 0;
    int monthFirst = 0;
    int highestSeen = 0;
    int rowsAbove = 0;
    int largest = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QStringList fields = splitFields(lines[k].text, sep);
        table.columnCount = qMax(table.columnCount, int(fields.size()));
        if (k == 0 && found.header) {
            format.header = fields;
            continue;
        }
        if (table.firstRows.size() < PreviewRows) {
            table.firstRows.append(fields);
            table.firstRowLines.append(lines[k].number);
        }
        Parsed p;
        p.line = lines[k].number;
        p.dateText = joinFields(fields, format.dateColumn, format.dateFields, sep);
        p.date = readDate(p.dateText);
        if (p.date.shape == DateShape::Ambiguous) {
            format.numericDates = true;
            if (p.date.a > 12 && p.date.b <= 12)
                ++dayFirst;
            else if (p.date.b > 12 && p.date.a <= 12)
                ++monthFirst;
        }
        if (found.oneColumn) {
            const int c = format.numberColumns[0];
            const QString field = c < fields.size() ? fields[c] : QString();
            if (field.isEmpty())
                p.missing = format.numbers;
            else if (!numberList(field, p.numbers))
                p.notNumber = field;
        } else {
            for (const int c : format.numberColumns) {
                const QString field = c < fields.size() ? fields[c] : QString();
                if (field.isEmpty()) {
                    ++p.missing;
                    continue;
                }
                const std::optional<int> v = wholeNumber(field);
                if (!v) {
                    if (p.notNumber.isEmpty())
                        p.notNumber = field;
                    continue;
                }
                p.numbers.append(*v);
            }
            p.missing += format.numbers - int(format.numberColumns.size());
        }
        bool above = false;
        for (const int v : p.numbers) {
            largest = qMax(largest, v);
            if (v > MostHighest)
                above = true;
            else
                highestSeen = qMax(highestSeen, v);
        }
        if (above)
            ++rowsAbove;
        parsed.append(std::move(p));
    }

    if (options.order) {
        format.order = *options.order;
    } else if (dayFirst || monthFirst) {
        format.order = dayFirst >= monthFirst ? DateOrder::DayMonth : DateOrder::MonthDay;
        format.orderFromValues = true;
    } else {
        format.order = options.localeOrder;
    }

    format.highest = options.highest > 0 ? options.highest : highestSeen;
    if (options.numbers <= 0 && format.numbers > MostNumbers)
        table.error = QStringLiteral("The draws in this file have %1 numbers; a database holds at most %2.")
                          .arg(format.numbers)
                          .arg(MostNumbers);
    else if (options.highest <= 0 && rowsAbove * 2 > parsed.size())
        table.error = QStringLiteral("The numbers in this file go up to %1; a database holds numbers up to %2.")
                          .arg(largest)
                          .arg(MostHighest);
    else if (format.highest < 1)
        table.error = QStringLiteral("No draw numbers were found in the file.");

    for (const Parsed& p : parsed) {
        auto reject = [&](const QString& reason) { table.rejected.append(RejectedRow{p.line, reason}); };
        if (p.date.shape == DateShape::None) {
            reject(QStringLiteral("no date"));
            continue;
        }
        const QDate date = resolve(p.date, format.order);
        if (!date.isValid()) {
            reject(QStringLiteral("no such date: %1").arg(p.dateText));
            continue;
        }
        if (!p.notNumber.isEmpty()) {
            reject(QStringLiteral("not a number: %1").arg(p.notNumber));
            continue;
        }
        const int count = int(p.numbers.size());
        if (p.missing > 0 || count < format.numbers) {
            reject(QStringLiteral("too few numbers: %1 of %2").arg(count).arg(format.numbers));
            continue;
        }
        if (count > format.numbers) {
            reject(QStringLiteral("too many numbers: %1 of %2").arg(count).arg(format.numbers));
            continue;
        }
        const auto outside = std::find_if(p.numbers.cbegin(), p.numbers.cend(),
                                          [&](int v) { return v < 1 || v > format.highest; });
        if (outside != p.numbers.cend()) {
            reject(QStringLiteral("number %1 out of range 1..%2").arg(*outside).arg(format.highest));
            continue;
        }
        QList<int> sorted = p.numbers;
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.cbegin(), sorted.cend());
        if (twice != sorted.cend()) {
            reject(QStringLiteral("number %1 repeated").arg(*twice));
            continue;
        }
        table.rows.append(ResultRow{p.line, date, p.numbers});
    }
    return table;
}

} // namespace nb
