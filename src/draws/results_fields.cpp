/*
 * Turns the bytes of a results table into decoded lines, lines into fields, and fields into whole
 * numbers. The ResultsLines constructor settles the encoding, reads past the leading lines that
 * only describe the table and leaves the cursor at the table's first line, where rewind() also
 * returns. Line ends, line numbers and decoding are handled in next(); the constructor and
 * readAt() go through it and so move the same cursor. LineFields::split() then makes views into a
 * line's text, so reading another line into the same ResultsLine leaves earlier fields stale. The
 * joining and number functions at the end keep no state.
 */
#include "draws/results_fields.h"

#include "platform/windows1252.h"

#include <QUtf8StringView>

#include <algorithm>
#include <cstring>

namespace nb {

namespace {

// "# key: value" as a line before the table, as written or as a spreadsheet saves it
// again (quoted when it holds a comma, padded with separators): the key in lower case and
// the value, or nothing for any other line. A heading such as "#,Date,1,2" is no such line.
std::optional<QPair<QString, QString>> declaration(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        if (text.indexOf(QLatin1Char('"'), 1) < 0)
            return std::nullopt;
        // Takes the first quoted field alone, so the padding after its closing quote is dropped:
        // "# game: A, B",, becomes # game: A, B.
        QString inside;
        qsizetype i = 1;
        for (; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    inside += QLatin1Char('"');
                    ++i;
                    continue;
                }
                break;
            }
            inside += text[i];
        }
        text = inside.trimmed();
    } else {
        // Without quotes the padding is cut from the end: # shape: 6/49;;; becomes # shape: 6/49.
        while (!text.isEmpty() && (text.back() == QLatin1Char(',') || text.back() == QLatin1Char(';')
                                   || isBlankOrTab(text.back())))
            text.chop(1);
    }
    if (!text.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QString key = text.mid(1, colon - 1).trimmed().toLower();
    // Letters and dashes only, so a heading or remark that happens to hold a colon stays in the
    // table: "# Draw 1: x" fails on the blank and the digit.
    if (key.isEmpty()
        || !std::all_of(key.cbegin(), key.cend(), [](QChar c) { return (c >= u'a' && c <= u'z') || c == u'-'; }))
        return std::nullopt;
    return QPair<QString, QString>{key, text.mid(colon + 1).trimmed()};
}

} // namespace

ResultsLines::ResultsLines(const QByteArray& bytes) : m_bytes(bytes)
{
    // With a byte-order mark m_utf8 keeps its default of true and the bytes are not checked;
    // without one the whole content must be valid UTF-8, or each line is read as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_first = 3;
    else
        m_utf8 = QUtf8StringView(bytes).isValidUtf8();
    // A spreadsheet's "sep=;" first line names the separator and is no line of the table.
    const QByteArrayView rest = QByteArrayView(bytes).sliced(m_first);
    // Eight bytes are enough to see "sep=", the one separator character and the line end after it.
    // A longer first line such as "sep=;x" is left as a line of the table.
    const QByteArrayView head = rest.first(qMin<qsizetype>(rest.size(), 8));
    if (head.startsWith("sep=") && head.size() >= 5 && (head.size() == 5 || head[5] == '\r' || head[5] == '\n')) {
        m_separator = QChar(QLatin1Char(head[4]));
        m_first += 5;
        // The skipped line still counts, so the numbers given later match the lines of the file.
        m_firstNumber = 1;
        if (m_first < bytes.size() && bytes[m_first] == '\r')
            ++m_first;
        if (m_first < bytes.size() && bytes[m_first] == '\n')
            ++m_first;
    }
    m_pos = m_first;
    m_number = m_firstNumber;
    // The lines that say what the table holds; a draws file's version line with them.
    for (ResultsLine line; next(line);) {
        const std::optional<QPair<QString, QString>> d = declaration(line.text);
        if (!d && !line.text.startsWith(QLatin1String("# numbrava draws ")))
            break;
        // A file of nothing but such lines keeps no more than a header holds.
        if (d && m_declared.size() < 16 && declared(d->first).isNull())
            m_declared.append(*d);
        // The start moves only past a line that was accepted, even one whose key is repeated or no
        // longer stored. The line that ends the loop has been read already, so the cursor is set
        // back below and next() gives it again as the first of the table.
        m_first = m_pos;
        m_firstNumber = m_number;
    }
    m_pos = m_first;
    m_number = m_firstNumber;
}

QString ResultsLines::declared(QStringView key) const
{
    // The first entry of a key wins over later ones.
    for (const auto& [k, value] : m_declared)
        if (k == key)
            return value;
    return {};
}

QString ResultsLines::encoding() const
{
    return m_utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

void ResultsLines::rewind()
{
    m_pos = m_first;
    m_number = m_firstNumber;
}

qsizetype ResultsLines::mostDraws() const
{
    qsizetype ends = 1;
    const char* at = m_bytes.constData();
    const char* const end = at + m_bytes.size();
    while (const void* lf = std::memchr(at, '\n', size_t(end - at))) {
        ++ends;
        at = static_cast<const char*>(lf) + 1;
    }
    // The byte count keeps a file of mostly empty lines from reserving a row for each: 100 bytes
    // with 30 line feeds give min(31, 13) = 13.
    return qMin(ends, m_bytes.size() / 8 + 1);
}

bool ResultsLines::readAt(qsizetype start, int number, ResultsLine& line)
{
    m_pos = start;
    // One less, because next() counts up before it hands out the line. Reading goes on after this
    // line, so a caller in the middle of a pass loses its place.
    m_number = number - 1;
    return next(line);
}

bool ResultsLines::next(ResultsLine& line)
{
    const char* data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    while (m_pos < n) {
        const qsizetype start = m_pos;
        // A line ends at LF, CR LF or a lone CR: memchr finds them much faster than a loop.
        const void* lf = std::memchr(data + start, '\n', size_t(n - start));
        qsizetype end = lf ? static_cast<const char*>(lf) - data : n;
        // The search for CR stops at the LF found, so the nearer of the two ends the line.
        if (const void* cr = std::memchr(data + start, '\r', size_t(end - start)))
            end = static_cast<const char*>(cr) - data;
        m_pos = end;
        if (m_pos < n && data[m_pos] == '\r' && m_pos + 1 < n && data[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        // Counted before the blank check, so skipped blank lines keep their numbers.
        ++m_number;
        qsizetype first = start;
        while (first < end && (data[first] == ' ' || data[first] == '\t'))
            ++first;
        if (first == end)
            continue; // blanks only
        line.number = m_number;
        line.start = start;
        line.tooLong = end - start > ResultsLongestLine;
        // The limit is in bytes, not characters. A size of 0 sends a line too long through the
        // ASCII branch, which empties the text left from the line before.
        const qsizetype size = line.tooLong ? 0 : end - start;
        // Most lines are plain ASCII, the same in both encodings: widened into the text
        // the line already has, with no allocation for each line.
        const uchar* in = reinterpret_cast<const uchar*>(data + start);
        bool ascii = true;
        qsizetype i = 0;
        // Eight bytes at a time: the mask keeps the top bit of each byte, which is set only
        // outside ASCII. The loop after it tests the remaining bytes, up to seven.
        for (quint64 word; ascii && i + 8 <= size; i += 8) {
            std::memcpy(&word, in + i, 8);
            ascii = !(word & 0x8080808080808080ull);
        }
        for (; ascii && i < size; ++i)
            ascii = !(in[i] & 0x80);
        if (ascii) {
            line.text.resize(size);
            char16_t* out = reinterpret_cast<char16_t*>(line.text.data());
            for (qsizetype k = 0; k < size; ++k)
                out[k] = in[k];
        } else {
            const QByteArrayView bytes(data + start, size);
            line.text = m_utf8 ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
        }
        return true;
    }
    return false;
}

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

namespace {

// Trimmed as QStringView::trimmed() trims, without its call for the fields (nearly all)
// that start and end with a plain character.
QStringView trimmedField(QStringView field)
{
    if (field.isEmpty())
        return field;
    const char16_t first = field.front().unicode();
    const char16_t last = field.back().unicode();
    // Other characters go to Qt, since some blanks, such as the no-break space, lie beyond ASCII.
    if (first > u' ' && first < 0x80 && last > u' ' && last < 0x80)
        return field;
    return field.trimmed();
}

} // namespace

bool LineFields::split(QStringView line, QChar sep)
{
    m_fields.clear();
    m_unquoted.clear();
    const QChar* const text = line.data();
    const qsizetype n = line.size();
    const char16_t separator = sep.unicode();
    const bool blanks = separator == u' ';
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    const auto atSeparator = [&](qsizetype k) {
        const char16_t c = text[k].unicode();
        return blanks ? blank(c) : c == separator;
    };
    qsizetype i = 0;
    while (true) {
        // A tab that is itself the separator must not be skipped as a blank, or empty fields
        // between tabs would vanish and later columns would shift.
        while (i < n && blank(text[i].unicode()) && (blanks || text[i].unicode() != separator))
            ++i;
        // Trailing blanks add no field when blanks separate. With any other separator a trailing
        // one does: "a," gives "a" and an empty field.
        if (blanks && i >= n)
            break;
        // Tested before a field is added, so a line of exactly ResultsMostFields passes and the
        // next field refuses it.
        if (m_fields.size() == ResultsMostFields) {
            m_fields.clear();
            m_unquoted.clear();
            return false;
        }
        if (i < n && text[i] == QLatin1Char('"')) {
            // As written when nothing but the separator follows the closing quote and no
            // quote is doubled inside; else unquoted into a text of its own.
            const qsizetype open = ++i;
            bool doubled = false;
            qsizetype quote = n; // the closing quote, n when there is none
            while (i < n) {
                while (i < n && text[i] != QLatin1Char('"'))
                    ++i;
                if (i >= n)
                    break;
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    doubled = true;
                    i += 2;
                    continue;
                }
                quote = i++;
                break;
            }
            // Just past the closing quote, or the end of the line when the quote is never closed;
            // the field then runs to the end, separators included.
            const qsizetype close = i;
            while (i < n && !atSeparator(i))
                ++i;
            // Text between the closing quote and the separator is kept and joined on: "ab" c gives
            // abc.
            const QStringView rest = line.mid(close, i - close).trimmed();
            if (!doubled && rest.isEmpty()) {
                m_fields.append(line.mid(open, qMin(quote, close) - open));
            } else {
                QString field;
                if (doubled) {
                    for (qsizetype k = open; k < close; ++k) {
                        if (text[k] == QLatin1Char('"')) {
                            // A pair gives one quote and is stepped over whole, so that its second
                            // half is not taken for the start of another pair.
                            if (k + 1 < close && text[k + 1] == QLatin1Char('"'))
                                field += text[++k];
                            continue; // the closing quote
                        }
                        field += text[k];
                    }
                } else {
                    field = line.mid(open, qMin(quote, close) - open).toString();
                }
                field += rest;
                m_unquoted.append(field);
                // Views the text held by the list, because the local string is gone at the end of
                // this block.
                m_fields.append(QStringView(m_unquoted.last()));
            }
        } else {
            const qsizetype start = i;
            if (blanks) {
                while (i < n && !blank(text[i].unicode()))
                    ++i;
            } else {
                while (i < n && text[i].unicode() != separator)
                    ++i;
            }
            m_fields.append(trimmedField(line.mid(start, i - start)));
        }
        if (i >= n)
            break;
        ++i; // the separator
    }
    return true;
}

QStringList LineFields::toList() const
{
    QStringList list;
    list.reserve(m_fields.size());
    for (const QStringView f : m_fields)
        list.append(f.toString());
    return list;
}

QStringList splitFields(QStringView line, QChar sep)
{
    LineFields fields;
    return fields.split(line, sep) ? fields.toList() : QStringList();
}

namespace {

// Needs a count of at least 1, as the first field is taken before the loop. Fields 12, May and
// 2024 joined by a blank give "12 May 2024", so a date cut by its own separator can be read whole.
// Quotes removed by split() are not put back.
template <typename Fields>
QString joined(const Fields& fields, int first, int count, QChar sep)
{
    if (first < 0 || first + count > fields.size())
        return {};
    QString joined;
    joined += fields[first];
    for (int k = first + 1; k < first + count; ++k) {
        joined += sep;
        joined += fields[k];
    }
    return joined;
}

} // namespace

QString joinFields(const QStringList& fields, int first, int count, QChar sep)
{
    return joined(fields, first, count, sep);
}

QString joinFields(const LineFields& fields, int first, int count, QChar sep)
{
    return joined(fields, first, count, sep);
}

std::optional<int> wholeNumber(QStringView s)
{
    // Nine digits reach 999999999, which fits an int, so the sum below cannot overflow. Signs and
    // blanks are refused; leading zeros are accepted but count as digits.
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

// An empty text gives true and an empty list, so callers must look at the count too. On false, out
// may still hold the numbers read before the odd character.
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
        } else if (isBlankOrTab(c) || c == QLatin1Char('-') || c == QLatin1Char(',')) {
            // The digit count, not the value, tells whether a number is open, so 0 is kept and a
            // run of separators adds nothing: "8, 12 - 0" gives 8, 12, 0. A dash only separates,
            // so "-5" gives 5.
            if (digits)
                out.append(v);
            v = digits = 0;
        } else {
            return false;
        }
    }
    // The last number has no separator after it to close it.
    if (digits)
        out.append(v);
    return true;
}

} // namespace nb
