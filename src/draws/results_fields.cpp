#include "draws/results_fields.h"

#include "platform/windows1252.h"

#include <QStringDecoder>

namespace nb {

QString decodeResults(const QByteArray& bytes, QString& encoding)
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

QList<ResultsLine> splitResultsLines(const QString& text)
{
    QList<ResultsLine> lines;
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        QStringView view = QStringView(text).mid(start, i - start);
        if (!view.trimmed().isEmpty())
            lines.append(ResultsLine{number, view.toString()});
        if (!end && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
        ++number;
    }
    return lines;
}

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringList splitFields(QStringView line, QChar sep)
{
    QStringList fields;
    fields.reserve(16);
    const qsizetype n = line.size();
    qsizetype i = 0;
    const bool blanks = sep == QLatin1Char(' ');
    auto atSeparator = [&](qsizetype k) { return blanks ? isBlankOrTab(line[k]) : line[k] == sep; };
    while (true) {
        while (i < n && isBlankOrTab(line[i]) && (blanks || line[i] != sep))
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
        } else if (isBlankOrTab(c) || c == QLatin1Char('-')) {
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

} // namespace nb
