#include "draws/results_layout.h"

#include "draws/results_dates.h"

#include <QMap>

namespace nb {

namespace {

constexpr double EnoughDates = 0.6; // share of sampled lines whose field makes a date column
constexpr double Enough = 0.8;      // share of dated lines a number column must fit

// The fields of the first lines.
using Sample = QList<QStringList>;

bool namesBonus(const QString& header)
{
    const QString h = header.toLower();
    for (const char* word : {"bonus", "extra", "super", "powerball", "power ball", "additional"})
        if (h.contains(QLatin1String(word)))
            return true;
    return false;
}

bool isDateAt(const QStringList& fields, int column, int span, QChar sep)
{
    return readWrittenDate(joinFields(fields, column, span, sep)).shape != DateShape::None;
}

// The first column (and the fields it spans) that holds a date in enough lines. The
// first line may be a header: the other lines decide, unless it is the only one.
bool findDateColumn(const Sample& sample, int widest, QChar sep, ResultsLayout& out)
{
    const qsizetype from = sample.size() > 1 ? 1 : 0;
    const qsizetype rows = sample.size() - from;
    for (int c = 0; c < widest; ++c) {
        for (int span = 1; span <= 4 && c + span <= widest; ++span) {
            int dates = 0;
            for (qsizetype k = from; k < sample.size(); ++k)
                if (isDateAt(sample[k], c, span, sep))
                    ++dates;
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
    DatedRows(const Sample& sample, const ResultsLayout& layout, QChar sep, int highest)
        : m_highest(highest)
    {
        for (qsizetype k = layout.header ? 1 : 0; k < sample.size(); ++k)
            if (isDateAt(sample[k], layout.dateColumn, layout.dateFields, sep))
                m_rows.append(&sample[k]);
    }

    bool isEmpty() const { return m_rows.isEmpty(); }
    const QList<const QStringList*>& rows() const { return m_rows; }

    // Enough rows hold one number in 1..highest in this column.
    bool singleNumbers(int col) const
    {
        int fit = 0;
        for (const QStringList* f : m_rows) {
            if (col < f->size()) {
                const std::optional<int> v = wholeNumber((*f)[col]);
                if (v && *v >= 1 && *v <= m_highest)
                    ++fit;
            }
        }
        return fit >= Enough * m_rows.size();
    }

    // Enough rows hold two or more numbers in this column.
    bool numberLists(int col) const
    {
        int fit = 0;
        QList<int> values;
        for (const QStringList* f : m_rows)
            if (col < f->size() && numberList((*f)[col], values) && values.size() >= 2)
                ++fit;
        return fit >= Enough * m_rows.size();
    }

    // The count of numbers most rows hold in this column; a row with none is no draw and
    // has no say (else a column mostly empty would make draws of no number).
    int usualCount(int col) const
    {
        QMap<int, int> counts;
        QList<int> values;
        for (const QStringList* f : m_rows)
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
    QList<const QStringList*> m_rows;
    int m_highest = ResultsMostHighest;
};

// The draw's numbers after the date: a run of single numbers (stopping at a column named
// as a bonus) or one column of number lists; then the columns left out beside them.
bool findNumberColumns(const DatedRows& dated, const QStringList& header, int widest, ResultsLayout& out)
{
    auto bonusHeader = [&](int col) { return col < header.size() && namesBonus(header[col]); };
    const int afterDate = out.dateColumn + out.dateFields;
    int col = afterDate;
    for (; col < widest; ++col) {
        if (bonusHeader(col))
            continue;
        if (dated.singleNumbers(col)) {
            while (col < widest && !bonusHeader(col) && dated.singleNumbers(col))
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
    if (out.oneColumn)
        while (col < widest && dated.singleNumbers(col))
            out.bonus.append(col++);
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
    if (sample.isEmpty())
        return std::nullopt;
    int widest = 0;
    for (const QStringList& fields : sample)
        widest = qMax(widest, int(fields.size()));
    ResultsLayout layout;
    layout.separator = sep;
    if (!findDateColumn(sample, widest, sep, layout))
        return std::nullopt;
    layout.header = !isDateAt(sample[0], layout.dateColumn, layout.dateFields, sep);
    const DatedRows dated(sample, layout, sep, highest);
    if (dated.isEmpty())
        return std::nullopt;
    const QStringList header = layout.header ? sample[0] : QStringList();
    if (!findNumberColumns(dated, header, widest, layout))
        return std::nullopt;
    return layout;
}

} // namespace

std::optional<ResultsLayout> recogniseLayout(const QList<ResultsLine>& lines, int highest)
{
    // A semicolon table may hold decimal commas, a comma table blanks inside a field.
    const qsizetype sampleSize = qMin<qsizetype>(lines.size(), ResultsSampleLines);
    for (const QChar sep : {QChar(u'\t'), QChar(u';'), QChar(u','), QChar(u' ')}) {
        if (sep != QLatin1Char(' ')) {
            bool seen = false;
            for (qsizetype k = 0; k < sampleSize && !seen; ++k)
                seen = lines[k].text.contains(sep);
            if (!seen)
                continue;
        }
        Sample sample;
        sample.reserve(sampleSize);
        for (qsizetype k = 0; k < sampleSize; ++k)
            sample.append(splitFields(lines[k].text, sep));
        if (std::optional<ResultsLayout> layout = recognise(sample, sep, highest))
            return layout;
    }
    return std::nullopt;
}

} // namespace nb
