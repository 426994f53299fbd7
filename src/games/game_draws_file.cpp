/*
 * Reads and writes game databases as comma-separated text: a version line, '#' header lines, a
 * column line, then one line a draw. Reader takes its lines from Lines, keeps the header apart
 * until the column line settles the game, then fills the draws, and stops at the first fault with
 * its line number. Writing checks the whole database with unwritable() before it opens anything,
 * and commits at the end. The table form has no version line, so readGameDraws() does not take it
 * back.
 */
#include "games/game_draws_file.h"

#include "platform/text_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace nb {

namespace {

constexpr int FormatVersion = 1;
// readVersion() spells these words again as its prefix, so the two must change together.
const QString VersionLine = QStringLiteral("# numbrava draws %1").arg(FormatVersion);
// No line of ours comes near this; a longer one is no draws file (and would stall a screen).
constexpr qsizetype MaxLineLength = 64 * 1024;

// The lines of a file, numbered from 1; CR LF, LF and a lone CR all end a line.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : m_data(bytes)
    {
        // A UTF-8 byte order mark is stepped over, or the first line would not begin with '#'.
        if (m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    // Gives a view into the bytes, not a copy, so they must outlive both this object and the line.
    // A last line without an ending is still returned, and an ending at the very end adds no empty
    // line. Empty lines are numbered as well, so the number agrees with an editor's.
    bool next(QByteArrayView& line, int& number)
    {
        const qsizetype size = m_data.size();
        if (m_pos >= size)
            return false;
        const char* data = m_data.constData();
        qsizetype end = m_pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        line = QByteArrayView(data + m_pos, end - m_pos);
        m_pos = end;
        // CR LF is stepped over as one ending; taken apart, each would add an empty line and shift
        // the numbers in the messages.
        if (m_pos < size)
            m_pos += data[m_pos] == '\r' && m_pos + 1 < size && data[m_pos + 1] == '\n' ? 2 : 1;
        number = ++m_number;
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    int m_number = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

// Blank, or commas only: a spreadsheet's empty row.
bool isEmptyRow(QByteArrayView line)
{
    // No draw is lost by skipping such a row: a date may be missing, but a draw has at least one
    // main number.
    for (const char c : line)
        if (!isBlank(c) && c != ',')
            return false;
    return true;
}

std::optional<QString> utf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error, where a decoder with state would
    // wait for the rest.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type is spelled out because the decoding happens on conversion to QString, and
    // hasError() tells of it only afterwards.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A '#' line as the program writes it, or as a spreadsheet saves it again: quoted when
// it holds a comma, padded with commas to the table's width.
std::optional<QString> commentText(QByteArrayView line)
{
    line = trimmed(line);
    if (line.startsWith('"')) {
        // Undoes headerLine(): a doubled quote stands for one, and a single quote ends the text,
        // with whatever follows ignored as padding. The field "# title: A, ""B""",, gives # title:
        // A, "B" back.
        QByteArray inside;
        qsizetype i = 1;
        for (; i < line.size(); ++i) {
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    inside += '"';
                    ++i;
                    continue;
                }
                break;
            }
            inside += line[i];
        }
        return utf8(inside);
    }
    // Padding cannot be told from commas that end the value, so both go here. A line from the
    // writer keeps its commas because it is quoted.
    while (!line.isEmpty() && (line.back() == ',' || isBlank(line.back())))
        line.chop(1);
    return utf8(line);
}

// Three digits at most, so the sum cannot overflow. Leading zeros are accepted, "07" being 7, and
// the range is left to checkDraw().
std::optional<int> smallNumber(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 3)
        return std::nullopt;
    int v = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// yyyy-mm-dd exactly; nullopt when not so written or no such day.
std::optional<QDate> isoDate(QByteArrayView f)
{
    // The length is tested first, which makes the fixed positions below valid to read.
    if (f.size() != 10 || f[4] != '-' || f[7] != '-')
        return std::nullopt;
    const auto digits = [&](int from, int count) -> int {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (f[i] < '0' || f[i] > '9')
                return -1;
            v = v * 10 + (f[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4);
    const int m = digits(5, 2);
    const int d = digits(8, 2);
    // Refuses the year 0000 and parts with something other than digits, for which the lambda gives
    // -1. Month 13 or February 30 is left for QDate to refuse.
    if (y < 1 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Fills from the right and pads with zeros: 7 in a width of 2 gives "07". The buffer sets the
// limit of four places, and a value with more digits than the width loses its front ones.
void appendDigits(QString& out, int value, int width)
{
    char16_t digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out.append(QStringView(digits, width));
}

// yyyy-mm-dd, for a year of 1 to 9999.
void appendIsoDate(QString& out, const QDate& date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    appendDigits(out, y, 4);
    out.append(QLatin1Char('-'));
    appendDigits(out, m, 2);
    out.append(QLatin1Char('-'));
    appendDigits(out, d, 2);
}

// ",n" for a number of the draw.
void appendNumber(QString& out, int value)
{
    out.append(QLatin1Char(','));
    // Two digits are enough because both pools stop at 99. A limit of 100 or more would need
    // another place here, since 100 / 10 is no single digit.
    if (value >= 10)
        out.append(QChar(u'0' + char16_t(value / 10)));
    out.append(QChar(u'0' + char16_t(value % 10)));
}

// Shared by the writer and the reader's check, so the two agree. A game of 5/69+1/26 gives
// Date,1,2,3,4,5,B1.
QStringList columnNames(const GameShape& shape)
{
    QStringList names{QStringLiteral("Date")};
    for (int k = 1; k <= shape.mainCount; ++k)
        names.append(QString::number(k));
    for (int k = 1; k <= shape.bonusCount; ++k)
        names.append(QStringLiteral("B%1").arg(k));
    return names;
}

// Takes exactly three steps in the order add, days, next; "0 7 7" is the default rule.
std::optional<AutoDateRule> readAutoDate(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    int steps[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        steps[i] = parts[i].toInt(&ok);
        if (!ok || steps[i] < 0 || steps[i] > 7)
            return std::nullopt;
    }
    return AutoDateRule{steps[0], steps[1], steps[2]};
}

// What the '#' lines before the columns say.
struct Header {
    // Unset until its line is read; the column line is refused without it.
    std::optional<GameShape> shape;
    QString name;
    QString title;
    AutoDateRule autoDate;
    QStringList seen; // keys read, to refuse a second line of one
};

// Reads one file once. The draws grow in m_draws and move to the result only when the whole file
// is good, so a failed read hands back no half-filled database. The bytes are held by reference
// and must live as long as the reader.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_lines(bytes), m_bytes(bytes) {}

    GameDrawsRead read();

private:
    bool fail(int line, const QString& why)
    {
        m_result.line = line;
        m_result.error = why;
        return false;
    }
    bool readAll();
    bool readVersion();
    bool readHeaderLine(const QString& text, int line);
    bool readColumns(QByteArrayView line, int number);
    bool readRow(QByteArrayView line, int number);

    Lines m_lines;
    const QByteArray& m_bytes;
    GameDrawsRead m_result;
    Header m_header;
    GameDraws m_draws;
    int m_columns = 0;    // fields of the column line
    int m_needed = 0;     // fields a draw needs: the date, K and B
};

bool Reader::readVersion()
{
    QByteArrayView line;
    int number = 0;
    while (m_lines.next(line, number)) {
        if (isEmptyRow(line))
            continue;
        // Tested before commentText() and the decoder copy the line.
        if (line.size() > MaxLineLength)
            return fail(number, QStringLiteral("not a draws file: its first line is longer than 64 KiB"));
        const std::optional<QString> text = commentText(line);
        const QString prefix = QStringLiteral("# numbrava draws ");
        if (!text || !text->startsWith(prefix))
            return fail(number, QStringLiteral("not a draws file: its first line must be \"%1\"").arg(VersionLine));
        const QString version = text->mid(prefix.size()).trimmed();
        // Only the part before the first point decides: "1.2" is read as version 1, while "2.0" is
        // refused as later.
        const QString major = version.section(QLatin1Char('.'), 0, 0);
        bool ok = false;
        const int value = major.toInt(&ok);
        if (!ok || value < 1)
            return fail(number, QStringLiteral("not a draws file: \"%1\" names no version").arg(*text));
        if (value > FormatVersion)
            return fail(number, QStringLiteral("written by a later version of the program (draws format %1)").arg(version));
        return true;
    }
    return fail(0, QStringLiteral("the file is empty"));
}

bool Reader::readHeaderLine(const QString& text, int line)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return true; // a remark
    // The text begins with '#', which position 1 skips. In "# shape: 6/49" the colon is at 7, so
    // six characters are taken and trimmed to "shape". Only the first colon parts key from value,
    // so a title may hold more of them.
    const QString key = text.mid(1, colon - 1).trimmed().toLower();
    const QString value = text.mid(colon + 1).trimmed();
    const bool known = key == QLatin1String("shape") || key == QLatin1String("game") || key == QLatin1String("title")
                       || key == QLatin1String("auto-date");
    if (!known)
        return true; // a later version's addition
    // Comes after the test for known keys, so remarks and unknown keys may repeat.
    if (m_header.seen.contains(key))
        return fail(line, QStringLiteral("a second \"%1\" line").arg(key));
    m_header.seen.append(key);
    if (key == QLatin1String("shape")) {
        QString why;
        m_header.shape = parseShape(value, &why);
        if (!m_header.shape)
            return fail(line, QStringLiteral("the game's shape: %1").arg(why));
    } else if (key == QLatin1String("game")) {
        if (value.size() > GameNameLength)
            return fail(line, QStringLiteral("a game's name is at most %1 characters").arg(GameNameLength));
        m_header.name = value;
    } else if (key == QLatin1String("title")) {
        m_header.title = value;
    } else {
        const std::optional<AutoDateRule> rule = readAutoDate(value);
        if (!rule)
            return fail(line, QStringLiteral("the auto-date rule is three steps of 0 to 7 days"));
        m_header.autoDate = *rule;
    }
    return true;
}

// The turning point of the read: it settles the game from the header lines seen so far, and
// readRow() relies on the shape and the two field counts set here.
bool Reader::readColumns(QByteArrayView line, int number)
{
    if (!m_header.shape)
        return fail(number, QStringLiteral("no \"# shape:\" line before the columns"));
    const GameShape& shape = *m_header.shape;
    const QStringList expected = columnNames(shape);
    const std::optional<QString> text = utf8(line);
    if (!text)
        return fail(number, QStringLiteral("the line is not UTF-8 text"));
    QStringList names = text->split(QLatin1Char(','));
    for (QString& name : names)
        name = name.trimmed();
    // Further columns to the right are allowed and case does not matter. Date,1,2,3,4,5,6,Notes
    // suits a 6/49 game, with 8 columns of which 7 are needed.
    bool same = names.size() >= expected.size();
    for (qsizetype i = 0; same && i < expected.size(); ++i)
        same = names[i].compare(expected[i], Qt::CaseInsensitive) == 0;
    if (!same)
        return fail(number, QStringLiteral("the columns must begin %1 for a game of %2")
                                .arg(expected.join(QLatin1Char(',')), formatShape(shape)));
    m_columns = int(names.size());
    m_needed = int(expected.size());
    m_draws.game.shape = shape;
    // A file without a name is called by its shape, which gameNameAndShape() then shows once.
    m_draws.game.name = m_header.name.isEmpty() ? formatShape(shape) : m_header.name;
    m_draws.title = m_header.title;
    m_draws.autoDate = m_header.autoDate;
    return true;
}

bool Reader::readRow(QByteArrayView line, int number)
{
    // Asked before the row is added, so draw 500,000 still fits and the next is refused.
    if (m_draws.draws.size() >= size_t(GameLimits::MaxDraws))
        return fail(number, QStringLiteral("a game database holds at most %L1 draws").arg(GameLimits::MaxDraws));
    const GameShape& shape = m_draws.game.shape;
    GameDraw draw;
    std::array<int, GameLimits::MaxMainCount> main{};
    std::array<int, GameLimits::MaxBonusCount> bonus{};
    int field = 0;
    qsizetype start = 0;
    // Goes round once for each field and leaves at the end of the line. A comma at the very end
    // therefore gives one more, empty field.
    while (true) {
        qsizetype end = start;
        while (end < line.size() && line[end] != ',')
            ++end;
        const QByteArrayView f = trimmed(line.sliced(start, end - start));
        if (field == 0) {
            // An empty date is no fault; the draw keeps its invalid date.
            if (!f.isEmpty()) {
                const std::optional<QDate> date = isoDate(f);
                if (!date)
                    return fail(number, QStringLiteral("\"%1\" is not a date written yyyy-mm-dd")
                                            .arg(QString::fromUtf8(f.first(std::min<qsizetype>(f.size(), 20)))));
                draw.date = *date;
            }
        } else if (field < m_needed) {
            const std::optional<int> v = smallNumber(f);
            if (!v)
                return fail(number, f.isEmpty() ? QStringLiteral("column %1 holds no number").arg(field + 1)
                                                : QStringLiteral("\"%1\" is not a number")
                                                      .arg(QString::fromUtf8(f.first(std::min<qsizetype>(f.size(), 20)))));
            // Field 0 is the date, so main numbers start at field 1. For 5/69+1/26, fields 1 to 5
            // fill main 0 to 4, and field 6 fills bonus 6 - 1 - 5 = 0.
            if (field <= shape.mainCount)
                main[size_t(field - 1)] = *v;
            else
                bonus[size_t(field - 1 - shape.mainCount)] = *v;
        }
        ++field;
        // Counted inside the loop, so an overlong row stops at the first field too many, even an
        // empty one.
        if (field > m_columns)
            return fail(number, QStringLiteral("more fields than the %1 columns").arg(m_columns));
        if (end >= line.size())
            break;
        start = end + 1;
    }
    // Past this test each place of the game has been filled from the line, so full spans can be
    // checked.
    if (field < m_needed)
        return fail(number, QStringLiteral("%1 fields, a draw has %2").arg(field).arg(m_needed));
    const DrawCheck check = checkDraw(shape, std::span<const int>(main.data(), size_t(shape.mainCount)),
                                      std::span<const int>(bonus.data(), size_t(shape.bonusCount)));
    if (!check.ok())
        return fail(number, describeDrawFault(shape, check));
    // Narrowed only after checkDraw() has passed the numbers: 300 would turn into 44 in a quint8
    // and look valid.
    for (int k = 0; k < shape.mainCount; ++k)
        draw.main[size_t(k)] = quint8(main[size_t(k)]);
    for (int k = 0; k < shape.bonusCount; ++k)
        draw.bonus[size_t(k)] = quint8(bonus[size_t(k)]);
    m_draws.draws.push_back(draw);
    return true;
}

GameDrawsRead Reader::read()
{
    if (readAll()) {
        // The room was reserved by counting lines, header and empty ones included, so some may be
        // left over.
        m_draws.draws.shrink_to_fit();
        m_result.draws = std::move(m_draws);
    }
    return m_result;
}

bool Reader::readAll()
{
    if (!readVersion())
        return false;
    QByteArrayView line;
    int number = 0;
    bool columns = false;
    // One place for each line feed and one for a last line without it, capped at the most draws
    // allowed. A file with lone CRs reserves a single place and the vector grows as usual.
    m_draws.draws.reserve(size_t(std::min<qsizetype>(m_bytes.count('\n') + 1, GameLimits::MaxDraws)));
    while (m_lines.next(line, number)) {
        if (line.size() > MaxLineLength)
            return fail(number, QStringLiteral("the line is longer than 64 KiB"));
        if (isEmptyRow(line))
            continue;
        // After the column line, each row that is not empty must be a draw; a '#' line there fails
        // as a bad date.
        if (columns) {
            if (!readRow(line, number))
                return false;
            continue;
        }
        const QByteArrayView t = trimmed(line);
        // The first line that is not a '#' line, plain or quoted, has to be the column line.
        if (!t.startsWith('#') && !t.startsWith("\"#")) {
            if (!readColumns(line, number))
                return false;
            columns = true;
            continue;
        }
        const std::optional<QString> text = commentText(line);
        if (!text)
            return fail(number, QStringLiteral("the line is not UTF-8 text"));
        if (!readHeaderLine(*text, number))
            return false;
    }
    // A column line with no draws after it is fine and gives an empty database.
    if (!columns)
        return fail(0, QStringLiteral("the file ends before its column line"));
    return true;
}

} // namespace

QString GameDrawsRead::message() const
{
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(error) : error;
}

GameDrawsRead readGameDraws(const QByteArray& bytes)
{
    return Reader(bytes).read();
}

GameDrawsRead readGameDrawsFile(const QString& path, FileVersion* version)
{
    QString why;
    const std::optional<QByteArray> bytes = readFileBytes(path, &why, version);
    if (!bytes) {
        // The reason goes into the same field as a parsing fault, so callers look in one place for
        // either.
        GameDrawsRead result;
        result.error = why;
        return result;
    }
    return readGameDraws(*bytes);
}

// A header value must stay on one line: after a line break, the rest of a title would be read as
// the column line. Each CR or LF turns into a blank, then the ends are trimmed.
QString storedHeaderText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

namespace {

// "# key: value", quoted as a spreadsheet quotes a field when the value holds a comma or a
// quote, so that the comma stays in the value (the reader drops a spreadsheet's padding).
QString headerLine(const QString& key, const QString& value)
{
    QString line = QStringLiteral("# %1: %2").arg(key, value);
    if (!line.contains(QLatin1Char(',')) && !line.contains(QLatin1Char('"')))
        return line;
    // Quotes inside are doubled before the outer pair is added, or the outer ones would be doubled
    // too. The title A, "B" gives "# title: A, ""B""" as its line.
    line.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + line + QLatin1Char('"');
}

// The years that fit the four digits of appendIsoDate() and that isoDate() accepts.
const QDate FirstDay(1, 1, 1);
const QDate LastDay(9999, 12, 31);

// Why the database cannot be written as a file the reader takes back, or empty.
QString unwritable(const GameDraws& d)
{
    // The shape is checked first because the later steps use its counts: mainOf() and bonusOf()
    // make spans of that length over fixed arrays, and a count above the limit would run past
    // them.
    const GameShape& shape = d.game.shape;
    const QString why = shapeError(shape);
    if (!why.isEmpty())
        return QStringLiteral("the game's shape: %1").arg(why);
    // Measured in the form that is written, after line breaks and outer blanks are dealt with.
    if (storedHeaderText(d.game.name).size() > GameNameLength)
        return QStringLiteral("a game's name is at most %1 characters").arg(GameNameLength);
    // Measured as UTF-8 bytes of the finished line, since the reader's limit counts bytes. Accents
    // and doubled quotes can take a title over it that has fewer characters.
    if (headerLine(QStringLiteral("title"), storedHeaderText(d.title)).toUtf8().size() > MaxLineLength)
        return QStringLiteral("the title is longer than 64 KiB");
    const AutoDateRule& r = d.autoDate;
    for (const int step : {r.add, r.days, r.next})
        if (step < 0 || step > 7)
            return QStringLiteral("the auto-date rule is three steps of 0 to 7 days");
    if (d.draws.size() > size_t(GameLimits::MaxDraws))
        return QStringLiteral("a game database holds at most %L1 draws").arg(GameLimits::MaxDraws);
    for (size_t i = 0; i < d.draws.size(); ++i) {
        const GameDraw& draw = d.draws[i];
        if (!draw.date.isNull() && !(draw.date.isValid() && draw.date >= FirstDay && draw.date <= LastDay))
            return QStringLiteral("draw %1 has a date outside the years 1 to 9999").arg(i + 1);
        // Also stops the zeros that gameDatabaseToSave() leaves for numbers no pool can hold.
        // Draws are counted from 1 in the message.
        const DrawCheck check = checkDraw(shape, draw);
        if (!check.ok())
            return QStringLiteral("draw %1: %2").arg(i + 1).arg(describeDrawFault(shape, check));
    }
    return {};
}

// The column line and one line a draw.
void writeTable(TextWriter& w, const GameDraws& d)
{
    for (const QString& column : columnNames(d.game.shape))
        w.word(column);
    w.endLine();
    // Each draw line is made here and handed to the writer whole: item by item, a history
    // of 100,000 draws took the writer four times as long.
    QString row;
    for (const GameDraw& draw : d.draws) {
        row.clear();
        // Without a date the row starts with its first comma, which the reader takes as an empty
        // date field.
        if (!draw.date.isNull())
            appendIsoDate(row, draw.date);
        // Main numbers first, then the bonus, in the order of columnNames().
        for (const quint8 v : d.mainOf(draw))
            appendNumber(row, v);
        for (const quint8 v : d.bonusOf(draw))
            appendNumber(row, v);
        w.word(row);
        w.endLine();
    }
}

// The whole file, or with `table` only the column line and the draws.
bool writeDraws(const GameDraws& d, const QString& path, QString* error, bool table,
                const std::optional<FileVersion>& expected = std::nullopt, FileVersion* written = nullptr)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Done before there is a writer, so a refused database leaves the file at the path alone.
    const QString why = unwritable(d);
    if (!why.isEmpty())
        return fail(why);
    const GameShape& shape = d.game.shape;
    TextWriter w(path);
    if (!w.open())
        return fail(w.errorString());
    if (expected)
        w.expectVersion(*expected);
    if (!table) {
        const QString name = storedHeaderText(d.game.name);
        w.word(VersionLine);
        w.endLine();
        w.word(headerLine(QStringLiteral("game"), name.isEmpty() ? formatShape(shape) : name));
        w.endLine();
        // The shape has to stand somewhere before the column line, which the reader checks against
        // it. The order among the header lines is free.
        w.word(headerLine(QStringLiteral("shape"), formatShape(shape)));
        w.endLine();
        w.word(headerLine(QStringLiteral("title"), storedHeaderText(d.title)));
        w.endLine();
        w.word(QStringLiteral("# auto-date: %1 %2 %3").arg(d.autoDate.add).arg(d.autoDate.days).arg(d.autoDate.next));
        w.endLine();
    } else {
        // The game travels with the table, for the results reader to take back.
        const QString name = storedHeaderText(d.game.name);
        // The table leaves an empty name out, where the full file puts the shape's text in its
        // place.
        if (!name.isEmpty()) {
            w.word(headerLine(QStringLiteral("game"), name));
            w.endLine();
        }
        w.word(headerLine(QStringLiteral("shape"), formatShape(shape)));
        w.endLine();
    }
    writeTable(w, d);
    if (!w.commit())
        return fail(w.errorString());
    // Filled only after the commit succeeded; on a failure the caller's version stays as it was.
    if (written)
        *written = w.result().written;
    return true;
}

} // namespace

bool writeGameDrawsFile(const GameDraws& d, const QString& path, QString* error,
                        const std::optional<FileVersion>& expected, FileVersion* written)
{
    return writeDraws(d, path, error, false, expected, written);
}

bool writeGameDrawsTable(const GameDraws& d, const QString& path, QString* error)
{
    return writeDraws(d, path, error, true);
}

bool isGameDrawsFileName(const QString& path)
{
    // Looks at the name alone, at what follows its last dot and in either case; the file is not
    // opened.
    return QFileInfo(path).suffix().compare(QLatin1String(GameDrawsSuffix), Qt::CaseInsensitive) == 0;
}

} // namespace nb
