#include "draws/results_layout.h"

#include "draws/results_dates.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace nb {

// A heading as compared: lower case, accents gone, blanks, dots and underscores one blank.
QString plainHeading(const QString& header)
{
    QString out;
    bool blank = false;
    for (const QChar c : header.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace() || c == u'_' || c == u'.' || c == u'-') {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        out += c.toLower();
    }
    return out;
}

// The headings real results files give a bonus, in English, French, German, Spanish,
// Italian and Polish: words anywhere in the heading, and short names that are the whole
// heading ("PB", "ZZ", "L1", "S2", "B1").
bool namesBonus(const QString& header)
{
    const QString h = plainHeading(header);
    for (const char* word : {"bonus", "extra", "super", "powerball", "power ball", "additional", "lucky", "star",
                             "mega ball", "megaball", "thunderball", "chance", "etoile", "zusatz", "eurozahl", "sterne",
                             "complementa", "reintegro", "estrella", "jolly", "stella", "stelle", "dodatkow"})
        if (h.contains(QLatin1String(word)))
            return true;
    for (const char* whole : {"pb", "bn", "zz", "mb", "sz", "comp", "compl", "c", "r"})
        if (h == QLatin1String(whole))
            return true;
    // A letter and the bonus number's place: L1, S3, B1, E2 (and "ls 1").
    static const QRegularExpression placed(QStringLiteral("^(l|s|b|e|ls|st|pb) ?[1-3]$"));
    return placed.match(h).hasMatch();
}

// Headings of columns that stand among the draw's numbers and are none of them: the ball
// set or machine, a cycle, round or draw counter, money and winners. (Values alone cannot
// tell a counter: a made-up table's numbers may step by one too.)
bool namesNoNumber(const QString& header)
{
    const QString h = plainHeading(header);
    for (const char* word : {"ball set", "machine", "cycle", "round", "sequence", "counter", "jackpot", "draw no",
                             "draw nr", "draw number", "winner", "prize", "sales", "rollover", "tirage n", "ziehung n",
                             "sorteo n", "estrazione n", "losowanie n"})
        if (h.contains(QLatin1String(word)))
            return true;
    return h == QLatin1String("set") || h == QLatin1String("no") || h == QLatin1String("nr");
}

std::optional<std::array<int, 3>> namedDateParts(const QStringList& headings)
{
    if (headings.size() != 3)
        return std::nullopt;
    static const QList<QList<QLatin1String>> words = {
        {QLatin1String("year"), QLatin1String("annee"), QLatin1String("jahr"), QLatin1String("ano"),
         QLatin1String("anno"), QLatin1String("rok")},
        {QLatin1String("month"), QLatin1String("mois"), QLatin1String("monat"), QLatin1String("mes"),
         QLatin1String("mese"), QLatin1String("miesiac")},
        {QLatin1String("day"), QLatin1String("jour"), QLatin1String("tag"), QLatin1String("dia"),
         QLatin1String("giorno"), QLatin1String("dzien")},
    };
    std::array<int, 3> parts{-1, -1, -1};
    for (int field = 0; field < 3; ++field) {
        // A word of the heading names the part: "Draw Month", "Mes".
        const QStringList said = plainHeading(headings[field]).split(QLatin1Char(' '));
        for (int part = 0; part < 3; ++part) {
            const bool named = std::any_of(said.cbegin(), said.cend(), [&](const QString& w) {
                return words[part].contains(QLatin1String(w.toLatin1()));
            });
            if (!named)
                continue;
            if (parts[size_t(part)] >= 0)
                return std::nullopt;
            parts[size_t(part)] = field;
        }
    }
    if (std::find(parts.cbegin(), parts.cend(), -1) != parts.cend())
        return std::nullopt;
    return parts;
}

namespace {

constexpr double EnoughDates = 0.6; // share of sampled lines whose field makes a date column
constexpr double Enough = 0.8;      // share of dated lines a number column must fit

// The fields of the first lines.
using Sample = std::vector<LineFields>;

bool isDateAt(const LineFields& fields, int column, int span, QChar sep)
{
    if (span == 1)
        return readWrittenDate(fields.value(column)).shape != DateShape::None;
    return readWrittenDate(joinFields(fields, column, span, sep)).shape != DateShape::None;
}

// The first column (and the fields it spans) that holds a date in enough lines. The
// first line may be a header: the other lines decide, unless it is the only one.
bool findDateColumn(const Sample& sample, int widest, QChar sep, ResultsLayout& out)
{
    const qsizetype count = qsizetype(sample.size());
    const qsizetype from = count > 1 ? 1 : 0;
    const qsizetype rows = count - from;
    for (int c = 0; c < widest; ++c) {
        for (int span = 1; span <= 4 && c + span <= widest; ++span) {
            // Given up once too many lines hold no date there for enough of them to.
            const double mostMisses = rows - EnoughDates * rows;
            int dates = 0;
            int misses = 0;
            for (qsizetype k = from; k < count && misses <= mostMisses; ++k)
                isDateAt(sample[size_t(k)], c, span, sep) ? ++dates : ++misses;
            if (dates >= EnoughDates * rows) {
                out.dateColumn = c;
                out.dateFields = span;
                return true;
            }
        }
    }
    return false;
}

// The columns of the lines that carry a date: they say what the columns hold.
class DatedRows {
public:
    // `undated`: every line past the header, dated or not.
    DatedRows(const Sample& sample, const ResultsLayout& layout, QChar sep, int highest, bool undated = false)
        : m_highest(highest)
    {
        for (size_t k = layout.header ? 1 : 0; k < sample.size(); ++k)
            if (undated || isDateAt(sample[k], layout.dateColumn, layout.dateFields, sep))
                m_rows.append(&sample[k]);
    }

    bool isEmpty() const { return m_rows.isEmpty(); }
    const QList<const LineFields*>& rows() const { return m_rows; }

    // Enough rows hold one number in 1..highest in this column.
    bool singleNumbers(int col) const { return numbersIn(col) >= Enough * m_rows.size(); }

    // Most rows do: a column of the run that a few damaged values do not end, its bad
    // rows being refused each with its reason.
    bool mostlyNumbers(int col) const { return 2 * numbersIn(col) > m_rows.size(); }

    // Enough rows hold two or more numbers in this column. Joined by commas they must be
    // draw numbers: 1234,56 is an amount with a decimal comma.
    bool numberLists(int col) const
    {
        int fit = 0;
        QList<int> values;
        const auto inRange = [&] {
            return std::all_of(values.cbegin(), values.cend(), [&](int v) { return v >= 1 && v <= m_highest; });
        };
        for (const LineFields* f : m_rows)
            if (col < f->size() && numberList((*f)[col], values) && values.size() >= 2
                && (!(*f)[col].contains(QLatin1Char(',')) || inRange()))
                ++fit;
        return fit >= Enough * m_rows.size();
    }

    // The count of numbers most rows hold in this column; a row with none is no draw and
    // has no say (else a column mostly empty would make draws of no number).
    int usualCount(int col) const
    {
        QMap<int, int> counts;
        QList<int> values;
        for (const LineFields* f : m_rows)
            if (col < f->size() && numberList((*f)[col], values) && !values.isEmpty())
                ++counts[int(values.size())];
        int best = 0;
        int count = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > best) {
                best = it.value();
                count = it.key();
            }
        return count;
    }

private:
    // The rows that hold one number in 1..highest in this column.
    int numbersIn(int col) const
    {
        int fit = 0;
        for (const LineFields* f : m_rows) {
            if (col < f->size()) {
                const std::optional<int> v = wholeNumber((*f)[col]);
                if (v && *v >= 1 && *v <= m_highest)
                    ++fit;
            }
        }
        return fit;
    }

    QList<const LineFields*> m_rows;
    int m_highest = ResultsMostHighest;
};

// The draw's numbers after the date: a run of single numbers (stopping at a column named
// as a bonus) or one column of number lists; then the columns left out beside them.
bool findNumberColumns(const DatedRows& dated, const QStringList& header, int widest, ResultsLayout& out)
{
    auto bonusHeader = [&](int col) { return col < header.size() && namesBonus(header[col]); };
    auto noNumber = [&](int col) {
        return col < header.size() && namesNoNumber(header[col]);
    };
    const int afterDate = out.dateColumn + out.dateFields;
    int col = afterDate;
    for (; col < widest; ++col) {
        if (bonusHeader(col) || noNumber(col))
            continue;
        if (dated.singleNumbers(col)) {
            // Once the run has begun, a column of a few bad values goes on with it.
            while (col < widest && !bonusHeader(col) && !noNumber(col)
                   && (dated.singleNumbers(col) || (!out.run.isEmpty() && dated.mostlyNumbers(col))))
                out.run.append(col++);
            break;
        }
        if (dated.numberLists(col)) {
            out.oneColumn = true;
            out.run.append(col++);
            break;
        }
    }
    if (out.run.isEmpty())
        return false;
    // Single numbers right after the draw's (a bonus ball without a header).
    if (out.oneColumn) {
        while (col < widest && !noNumber(col) && dated.singleNumbers(col))
            out.bonus.append(col++);
        // Where a heading names the bonus, a number beside it that none names is none.
        bool named = false;
        for (int c = afterDate; c < widest; ++c)
            named = named || bonusHeader(c);
        if (named)
            out.bonus.removeIf([&](int c) { return !bonusHeader(c); });
    }
    for (int c = afterDate; c < widest; ++c)
        if (bonusHeader(c) && !out.bonus.contains(c))
            out.bonus.append(c);
    if (out.oneColumn)
        out.countInColumn = dated.usualCount(out.run[0]);
    return true;
}

// Finds the date column and the draw's numbers in the sampled lines, or fails.
std::optional<ResultsLayout> recognise(const Sample& sample, QChar sep, int highest)
{
    if (sample.empty())
        return std::nullopt;
    int widest = 0;
    for (const LineFields& fields : sample)
        widest = qMax(widest, int(fields.size()));
    ResultsLayout layout;
    layout.separator = sep;
    if (!findDateColumn(sample, widest, sep, layout))
        return std::nullopt;
    layout.header = !isDateAt(sample[0], layout.dateColumn, layout.dateFields, sep);
    const DatedRows dated(sample, layout, sep, highest);
    if (dated.isEmpty())
        return std::nullopt;
    QStringList header = layout.header ? sample[0].toList() : QStringList();
    // A date the rows write in several fields ("Dec 16, 2024") has one heading: the
    // headings after it stand as many fields to the left.
    if (layout.dateFields > 1 && header.size() == widest - (layout.dateFields - 1)) {
        layout.headerGap = layout.dateFields - 1;
        for (int k = 0; k < layout.headerGap; ++k)
            header.insert(layout.dateColumn + 1, QString());
    }
    if (!findNumberColumns(dated, header, widest, layout))
        return std::nullopt;
    return layout;
}

} // namespace

namespace {

// The separators tried, from the most to the least specific, that the lines hold.
QList<QChar> separatorsOf(const QList<ResultsLine>& lines, qsizetype sampleSize, QChar declared)
{
    if (!declared.isNull())
        return {declared};
    QList<QChar> out;
    for (const QChar sep : {QChar(u'\t'), QChar(u';'), QChar(u','), QChar(u' ')}) {
        bool seen = sep == QLatin1Char(' ');
        for (qsizetype k = 0; k < sampleSize && !seen; ++k)
            seen = lines[k].text.contains(sep);
        if (seen)
            out.append(sep);
    }
    return out;
}

QString separatorName(QChar sep)
{
    if (sep == QLatin1Char('\t'))
        return QStringLiteral("tabs");
    if (sep == QLatin1Char(' '))
        return QStringLiteral("blanks");
    return QStringLiteral("'%1'").arg(sep);
}

// Columns counted from 1, runs as ranges: "2-7", "2, 5".
QString columnsText(const QList<int>& columns)
{
    QStringList parts;
    for (qsizetype k = 0; k < columns.size();) {
        qsizetype end = k;
        while (end + 1 < columns.size() && columns[end + 1] == columns[end] + 1)
            ++end;
        parts << (end == k ? QString::number(columns[k] + 1)
                           : QStringLiteral("%1-%2").arg(columns[k] + 1).arg(columns[end] + 1));
        k = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

std::optional<ResultsLayout> recogniseSample(const QList<ResultsLine>& lines, int highest, QChar declared)
{
    // A semicolon table may hold decimal commas, a comma table blanks inside a field.
    const qsizetype sampleSize = qMin<qsizetype>(lines.size(), ResultsSampleLines);
    for (const QChar sep : separatorsOf(lines, sampleSize, declared)) {
        // Views into the lines: the sample costs no text of its own.
        Sample sample(static_cast<size_t>(sampleSize));
        for (qsizetype k = 0; k < sampleSize; ++k)
            sample[size_t(k)].split(lines[k].text, sep);
        if (std::optional<ResultsLayout> layout = recognise(sample, sep, highest))
            return layout;
    }
    return std::nullopt;
}

} // namespace

std::optional<ResultsLayout> recogniseLayout(const QList<ResultsLine>& lines, int highest, QChar declared)
{
    // Recognising a game reads the same file's first lines once for each shape it tries:
    // the last answer stands while the lines and the limits are the same.
    struct Last {
        QStringList texts;
        int highest = 0;
        QChar declared;
        std::optional<ResultsLayout> layout;
    };
    thread_local Last last;
    const qsizetype sampleSize = qMin<qsizetype>(lines.size(), ResultsSampleLines);
    bool same = last.texts.size() == sampleSize && last.highest == highest && last.declared == declared;
    for (qsizetype k = 0; same && k < sampleSize; ++k)
        same = last.texts[k] == lines[k].text;
    if (same)
        return last.layout;
    last.texts.clear();
    for (qsizetype k = 0; k < sampleSize; ++k)
        last.texts.append(lines[k].text);
    last.highest = highest;
    last.declared = declared;
    last.layout = recogniseSample(lines, highest, declared);
    return last.layout;
}

UnrecognisedLayout describeUnrecognised(const QList<ResultsLine>& lines, int highest, QChar declared)
{
    const qsizetype sampleSize = qMin<qsizetype>(lines.size(), ResultsSampleLines);
    // The separator that shows the most: a date column, else numbers, else most fields.
    int bestScore = -1;
    int bestWidest = 0;
    UnrecognisedLayout best;
    for (const QChar sep : separatorsOf(lines, sampleSize, declared)) {
        Sample sample(static_cast<size_t>(sampleSize));
        int widest = 0;
        for (qsizetype k = 0; k < sampleSize; ++k) {
            sample[size_t(k)].split(lines[k].text, sep);
            widest = qMax(widest, int(sample[size_t(k)].size()));
        }
        if (widest < 2)
            continue;
        ResultsLayout dated;
        const bool date = findDateColumn(sample, widest, sep, dated);
        // Columns that hold the draw's numbers in enough lines past the first (a header).
        ResultsLayout lines;
        lines.header = sampleSize > 1;
        const DatedRows all(sample, lines, sep, highest, true);
        QList<int> numbers;
        for (int c = 0; c < widest; ++c)
            if (all.singleNumbers(c) || all.numberLists(c))
                numbers.append(c);
        const QString columns = QStringLiteral("%1 columns separated by %2").arg(widest).arg(separatorName(sep));
        QString found;
        int score = 1;
        if (date) {
            const int after = dated.dateColumn + dated.dateFields;
            const bool before = std::any_of(numbers.cbegin(), numbers.cend(), [&](int c) { return c < dated.dateColumn; });
            found = QStringLiteral("found a date column (%1) but no run of numbers%2, in %3")
                        .arg(columnsText(QList<int>{dated.dateColumn}))
                        .arg(before && std::none_of(numbers.cbegin(), numbers.cend(), [&](int c) { return c >= after; })
                                 ? QStringLiteral(" after it")
                                 : QString())
                        .arg(columns);
            score = 3;
        } else if (!numbers.isEmpty()) {
            found = QStringLiteral("found numbers (%1 %2) but no date column, in %3")
                        .arg(numbers.size() == 1 ? QStringLiteral("column") : QStringLiteral("columns"),
                             columnsText(numbers), columns);
            score = 2;
        } else {
            found = QStringLiteral("found %1, with no date column and no numbers").arg(columns);
        }
        if (score > bestScore || (score == bestScore && widest > bestWidest)) {
            bestScore = score;
            bestWidest = widest;
            best.separator = sep;
            best.found = found;
        }
    }
    if (bestScore < 0)
        best.found = QStringLiteral("found one field a line: no tab, ';', ',' or blank divides the lines into columns");
    return best;
}

} // namespace nb
