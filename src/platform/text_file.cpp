#include "platform/text_file.h"

#include "platform/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace nb {

namespace {

// The files here are a few kilobytes; anything far larger is not one of ours, and
// reading it whole would only tie up memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
// No text of ours comes near this; a longer one is refused rather than laid out on screen.
constexpr qsizetype MaxItemLength = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isSeparator(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional fraction (either side may be empty, not both),
// optional exponent.
bool looksNumeric(const QByteArray& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

bool allDigits(const QString& s, qsizetype minLen, qsizetype maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// yyyy-mm-dd, one- or two-digit month and day accepted.
QDate parseIsoDate(const QString& s)
{
    const QStringList parts = s.split(QLatin1Char('-'));
    if (parts.size() != 3 || !allDigits(parts[0], 1, 4) || !allDigits(parts[1], 1, 2)
        || !allDigits(parts[2], 1, 2))
        return QDate();
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// The format has no escape for a double quote and no line break inside a text.
QString withoutQuotesOrBreaks(const QString& value)
{
    QString safe = value;
    safe.replace(QLatin1Char('"'), QLatin1Char('\''));
    safe.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return safe;
}

} // namespace

std::optional<qint16> TextItem::toInt16() const
{
    if (kind != Kind::Number || number != std::floor(number) || number < -32768.0 || number > 32767.0)
        return std::nullopt;
    return qint16(number);
}

std::optional<QByteArray> readFileBytes(const QString& path, QString* error, FileVersion* version)
{
    const auto fail = [error](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (version) {
        *version = FileVersion{};
        version->path = path;
    }
    QFile file(path);
    // A missing file or a folder opens at once and fails with the system's reason; anything
    // else that is no regular file is refused before it is opened.
    if (info.isFile() || !info.exists() || info.isDir()) {
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.errorString());
    }
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));
    if (info.size() > MaxFileSize)
        return fail(QStringLiteral("larger than 64 MiB"));
    // In pieces: one read of the largest size would reserve that much for every file.
    // Room for what the file says it holds, so that a large file is not copied as it grows.
    QByteArray bytes;
    bytes.reserve(info.size() + 1);
    while (bytes.size() <= MaxFileSize) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > MaxFileSize)
        return fail(QStringLiteral("larger than 64 MiB"));
    if (version)
        *version = versionOfRead(path, file.handle(), bytes);
    return bytes;
}

bool TextReader::open(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    setData(bytes.value_or(QByteArray()));
    return bytes.has_value();
}

void TextReader::setData(const QByteArray& bytes)
{
    m_data = bytes;
    m_pos = 0;
    m_itemStart = 0;
    m_linesCountedTo = 0;
    m_line = 1;
    m_afterComma = false;
    m_tooLong = false;
}

bool TextReader::atEnd() const
{
    return m_tooLong || (m_pos >= m_data.size() && !m_afterComma);
}

int TextReader::line() const
{
    for (; m_linesCountedTo < m_itemStart; ++m_linesCountedTo) {
        const char c = m_data[m_linesCountedTo];
        if (c == '\n' || (c == '\r' && (m_linesCountedTo + 1 >= m_data.size() || m_data[m_linesCountedTo + 1] != '\n')))
            ++m_line;
    }
    return m_line;
}

std::optional<TextItem> TextReader::next()
{
    if (m_tooLong)
        return std::nullopt;
    m_itemStart = m_pos;
    if (m_pos >= m_data.size()) {
        if (!m_afterComma)
            return std::nullopt;
        m_afterComma = false;
        return TextItem{}; // the item after a comma at the very end
    }
    TextItem item = readItem();
    if (m_tooLong)
        return std::nullopt;
    skipSeparator();
    return item;
}

TextItem TextReader::readItem()
{
    const qsizetype n = m_data.size();
    while (m_pos < n && isBlank(m_data[m_pos]))
        ++m_pos;
    m_itemStart = m_pos;

    TextItem item;
    if (m_pos < n && m_data[m_pos] == '"') {
        const qsizetype start = m_pos + 1;
        qsizetype close = m_data.indexOf('"', start);
        if (close < 0)
            close = n; // an unterminated text runs to the end of the file
        if (close - start > MaxItemLength) {
            m_tooLong = true;
            return item;
        }
        item.kind = TextItem::Kind::Text;
        item.text = fromWindows1252(QByteArrayView(m_data.constData() + start, close - start));
        m_pos = close < n ? close + 1 : n;
        // Whatever follows the closing quote up to the next separator is dropped.
        while (m_pos < n && !isSeparator(m_data[m_pos]))
            ++m_pos;
        return item;
    }

    const qsizetype start = m_pos;
    while (m_pos < n && !isSeparator(m_data[m_pos]))
        ++m_pos;
    qsizetype end = m_pos;
    while (end > start && isBlank(m_data[end - 1]))
        --end;
    if (end - start > MaxItemLength) {
        m_tooLong = true;
        return item;
    }
    const QByteArray raw = m_data.mid(start, end - start);
    if (raw.isEmpty())
        return item; // Empty

    if (raw.size() >= 2 && raw.startsWith('#') && raw.endsWith('#')) {
        item.kind = TextItem::Kind::Date;
        item.text = fromWindows1252(raw.mid(1, raw.size() - 2));
        item.date = parseIsoDate(item.text);
        return item;
    }

    item.text = fromWindows1252(raw);
    if (looksNumeric(raw)) {
        bool ok = false;
        const double value = raw.toDouble(&ok);
        if (ok && std::isfinite(value)) {
            item.kind = TextItem::Kind::Number;
            item.number = value;
            return item;
        }
    }
    item.kind = TextItem::Kind::Word;
    return item;
}

void TextReader::skipSeparator()
{
    const qsizetype n = m_data.size();
    m_afterComma = false;
    if (m_pos >= n)
        return;
    const char c = m_data[m_pos++];
    if (c == ',') {
        m_afterComma = true;
    } else if (c == '\r' && m_pos < n && m_data[m_pos] == '\n') {
        ++m_pos;
    }
}

TextWriter::TextWriter(const QString& path) : m_path(path) {}

bool TextWriter::open()
{
    m_result.error = saveRefusal(m_path);
    if (!m_result.error.isEmpty())
        m_failed = true;
    return !m_failed;
}

void TextWriter::separator()
{
    if (m_lineOpen)
        m_buffer += ',';
    m_lineOpen = true;
}

void TextWriter::number(double value)
{
    if (!std::isfinite(value))
        m_failed = true;
    separator();
    m_buffer += formatNumber(value).toLatin1();
}

void TextWriter::integer(qint64 value)
{
    separator();
    m_buffer += QByteArray::number(value);
}

void TextWriter::text(const QString& value)
{
    separator();
    m_buffer += '"';
    m_buffer += toWindows1252(withoutQuotesOrBreaks(value));
    m_buffer += '"';
}

QString TextWriter::storedText(const QString& value)
{
    return fromWindows1252(toWindows1252(withoutQuotesOrBreaks(value)));
}

void TextWriter::date(const QDate& value)
{
    separator();
    if (!value.isValid() || value.year() < 1 || value.year() > 9999) {
        m_failed = true;
        m_buffer += "##";
        return;
    }
    m_buffer += '#';
    m_buffer += QStringLiteral("%1-%2-%3")
                    .arg(value.year(), 4, 10, QLatin1Char('0'))
                    .arg(value.month(), 2, 10, QLatin1Char('0'))
                    .arg(value.day(), 2, 10, QLatin1Char('0'))
                    .toLatin1();
    m_buffer += '#';
}

void TextWriter::empty()
{
    separator();
}

void TextWriter::word(const QString& value)
{
    separator();
    m_buffer += value.toUtf8();
}

void TextWriter::endLine()
{
    m_buffer += "\r\n";
    m_lineOpen = false;
}

bool TextWriter::commit()
{
    if (m_failed) {
        if (m_result.error.isEmpty())
            m_result.error = QStringLiteral("it would hold a date or number that the file cannot store");
        return false;
    }
    m_result = saveFileBytes(m_path, m_buffer, m_expected);
    m_failed = !m_result.ok;
    return m_result.ok;
}

QString TextWriter::errorString() const
{
    return m_result.error;
}

QString TextWriter::formatNumber(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0"); // -0 too
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    QString sign = negative ? QStringLiteral("-") : QString();

    if (magnitude < 1e15 && magnitude == std::floor(magnitude))
        return sign + QString::number(qint64(magnitude));

    // Round to 15 significant digits: d.dddddddddddddde±XX
    const QString sci = QString::number(magnitude, 'e', 14);
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(1) + sci.mid(2, ePos - 2);
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    if (exponent >= -7 && exponent < 21) {
        if (exponent < 0)
            return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        const qsizetype intLen = exponent + 1;
        if (digits.size() <= intLen)
            return sign + digits + QString(intLen - digits.size(), QLatin1Char('0'));
        return sign + digits.left(intLen) + QLatin1Char('.') + digits.mid(intLen);
    }
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += QLatin1Char('.') + digits.mid(1);
    const QString rounded = sign + mantissa + QLatin1Char('e') + QString::number(exponent);
    // Next to the largest double, rounding up to 15 digits overflows; such a value keeps
    // the digits it needs, or it could not be read back.
    if (!std::isfinite(rounded.toDouble()))
        return QString::number(value, 'g', 17);
    return rounded;
}

QString fileNamePart(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace nb
