#include "draws/results_draws_of_day.h"

#include "draws/results_dates.h"
#include "draws/results_file.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <utility>

namespace nb {

namespace {

constexpr double Enough = 0.8;    // share of dated rows a number column must fit
constexpr int MostLabels = 6;     // words naming the draws of a day: "Midday", "Evening"
constexpr int MostDrawsADay = 99; // draws numbered 1..n in a day

// When in the day a heading or a label puts a draw: midday ones come before the rest,
// evening ones after (and are the main draw).
enum class TimeOfDay { Day = 0, Unknown = 1, Evening = 2 };

TimeOfDay timeOfDay(const QString& text)
{
    const QStringList words = plainHeading(text).split(u' ', Qt::SkipEmptyParts);
    for (const QString& w : words) {
        for (const char* day : {"midday", "noon", "afternoon", "day", "midi", "matin", "mittag", "mediodia", "dia"})
            if (w == QLatin1String(day))
                return TimeOfDay::Day;
        for (const char* evening : {"evening", "eve", "night", "soir", "abend", "noche", "sera", "wieczor"})
            if (w == QLatin1String(evening))
                return TimeOfDay::Evening;
    }
    return TimeOfDay::Unknown;
}

QString timeName(TimeOfDay t)
{
    return t == TimeOfDay::Day ? QStringLiteral("midday") : QStringLiteral("evening");
}

// The last number in a heading ("boule 1 second tirage": 1), or -1.
int headingNumber(const QString& heading)
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    int number = -1;
    for (auto it = digits.globalMatch(heading); it.hasNext();)
        number = it.next().captured(1).toInt();
    return number;
}

// The dated rows of the sample, each with its date as written.
struct SampledRows {
    QStringList header;
    QList<QStringList> rows;
    QStringList dates;
    int widest = 0;
};

SampledRows sampledRows(const QList<ResultsLine>& sample, const ResultsLayout& layout)
{
    SampledRows out;
    for (qsizetype k = 0; k < sample.size(); ++k) {
        QStringList fields = splitFields(sample[k].text, layout.separator);
        if (k == 0 && layout.header) {
            out.header = fields;
            // The header's one-field date: its headings stand as many fields to the left.
            for (int g = 0; g < layout.headerGap; ++g)
                out.header.insert(layout.dateColumn + 1, QString());
            continue;
        }
        const QString date = joinFields(fields, layout.dateColumn, layout.dateFields, layout.separator);
        if (readWrittenDate(date).shape == DateShape::None)
            continue;
        out.widest = qMax(out.widest, int(fields.size()));
        out.rows.append(std::move(fields));
        out.dates.append(date);
    }
    return out;
}

bool isDateField(const ResultsLayout& layout, int column)
{
    return column >= layout.dateColumn && column < layout.dateColumn + layout.dateFields;
}

// A label as compared: a number without its leading zeros, a word as written.
QString labelKey(QStringView text)
{
    const std::optional<int> v = wholeNumber(text);
    return v ? QString::number(*v) : text.toString();
}

// Whether `column` names the draw of the day: rows of one date never share a value, some
// dates have several rows, and the values are a few words or each date's 1..n.
bool isLabelColumn(const SampledRows& s, int column, bool sampleFull)
{
    QHash<QString, QList<QString>> byDate;
    QStringList order;
    QSet<QString> words;
    bool numeric = true;
    for (qsizetype r = 0; r < s.rows.size(); ++r) {
        const QString value = s.rows[r].value(column);
        const std::optional<int> v = wholeNumber(value);
        QList<int> list;
        if (!v) {
            numeric = false;
            if (value.isEmpty() || (numberList(value, list) && !list.isEmpty()))
                return false;
            words.insert(value);
        }
        auto& values = byDate[s.dates[r]];
        if (values.isEmpty())
            order.append(s.dates[r]);
        const QString key = labelKey(value);
        if (values.contains(key))
            return false;
        values.append(key);
    }
    if (!numeric && words.size() > MostLabels)
        return false;
    int repeated = 0;
    for (qsizetype d = 0; d < order.size(); ++d) {
        const QList<QString>& values = byDate[order[d]];
        if (values.size() >= 2)
            ++repeated;
        // Numbered draws run 1..n on each date (the sample may end inside the last one).
        if (numeric && !(sampleFull && d == order.size() - 1)) {
            QList<int> n;
            for (const QString& v : values)
                n.append(v.toInt());
            std::sort(n.begin(), n.end());
            for (qsizetype k = 0; k < n.size(); ++k)
                if (n[k] != k + 1)
                    return false;
        }
    }
    return repeated >= 2;
}

DayDraw labelledDraw(const QString& key)
{
    DayDraw d;
    d.label = key;
    d.name = wholeNumber(key) ? QStringLiteral("draw %1").arg(key)
        : key.isEmpty()       ? QStringLiteral("unnamed draw")
                              : key;
    return d;
}

// The draws a label column names, in the order of the day.
void takeLabels(const SampledRows& s, int column, DrawsOfDay& days)
{
    days.kind = DrawsOfDay::Kind::Labels;
    days.labelColumn = column;
    QStringList seen;
    for (const QStringList& row : s.rows) {
        const QString key = labelKey(row.value(column));
        if (!seen.contains(key))
            seen.append(key);
    }
    const bool numeric =
        std::all_of(seen.cbegin(), seen.cend(), [](const QString& k) { return wholeNumber(k).has_value(); });
    QList<std::pair<std::tuple<int, int, qsizetype>, QString>> sorted;
    for (qsizetype k = 0; k < seen.size(); ++k) {
        const int number = numeric ? seen[k].toInt() : headingNumber(seen[k]);
        sorted.append({{numeric ? 1 : int(timeOfDay(seen[k])), number, k}, seen[k]});
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [rank, key] : sorted)
        days.draws.append(labelledDraw(key));
    days.mainDraw = 0;
    for (qsizetype k = 0; k < days.draws.size(); ++k)
        if (!numeric && timeOfDay(days.draws[k].label) == TimeOfDay::Evening) {
            days.mainDraw = int(k);
            break;
        }
}

// The columns after the date that hold one number (or a list of them) in enough rows,
// and the usual count of a list column.
struct NumberColumns {
    QList<int> singles;
    QList<int> lists;
    QHash<int, int> listCount;
};

NumberColumns numberColumns(const SampledRows& s, const ResultsLayout& layout, int highest, int skip)
{
    NumberColumns out;
    const qsizetype rows = s.rows.size();
    for (int c = layout.dateColumn + layout.dateFields; c < s.widest; ++c) {
        if (c == skip || (c < s.header.size() && namesNoNumber(s.header[c])))
            continue;
        int singles = 0;
        int lists = 0;
        QHash<int, int> counts;
        QList<int> values;
        for (const QStringList& row : s.rows) {
            const QString field = row.value(c);
            if (const std::optional<int> v = wholeNumber(field)) {
                singles += *v >= 1 && *v <= highest;
            } else if (numberList(field, values) && values.size() >= 2) {
                ++lists;
                ++counts[int(values.size())];
            }
        }
        if (singles >= Enough * rows) {
            out.singles.append(c);
        } else if (lists >= Enough * rows) {
            out.lists.append(c);
            int best = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > best) {
                    best = it.value();
                    out.listCount[c] = it.key();
                }
        }
    }
    return out;
}

// Names the groups by the time of day their headings give, else first/second or draw n,
// and puts them in the order of the day with the evening one as the main draw.
void nameGroups(const QStringList& header, QList<DayDraw>& groups, int& mainDraw)
{
    QList<TimeOfDay> times;
    for (const DayDraw& g : groups) {
        TimeOfDay t = TimeOfDay::Unknown;
        for (const int c : g.columns)
            if (c < header.size() && timeOfDay(header[c]) != TimeOfDay::Unknown)
                t = timeOfDay(header[c]);
        times.append(t);
    }
    const bool timed = std::count(times.cbegin(), times.cend(), TimeOfDay::Unknown) == 0
        && std::count(times.cbegin(), times.cend(), TimeOfDay::Day) == 1;
    for (qsizetype k = 0; k < groups.size(); ++k)
        groups[k].name = timed   ? timeName(times[k])
            : groups.size() == 2 ? (k == 0 ? QStringLiteral("first draw") : QStringLiteral("second draw"))
                                 : QStringLiteral("draw %1").arg(k + 1);
    mainDraw = 0;
    if (timed) {
        std::stable_sort(groups.begin(), groups.end(), [](const DayDraw& a, const DayDraw& b) {
            return a.name == timeName(TimeOfDay::Day) && a.name != b.name;
        });
        mainDraw = int(groups.size()) - 1;
    }
}

// Two or more groups of numbers on each row: several columns of number lists of one
// count, or single number columns whose headings start their numbering again (1..6,
// 1..6). Without headings a long run is one draw: its count says no more.
bool findGroups(const SampledRows& s, const ResultsLayout& layout, int highest, DrawsOfDay& days)
{
    const NumberColumns n = numberColumns(s, layout, highest, -1);
    QList<DayDraw> groups;
    if (n.lists.size() >= 2) {
        const int count = n.listCount.value(n.lists[0]);
        for (const int c : n.lists)
            if (n.listCount.value(c) != count)
                return false;
        for (qsizetype k = 0; k < n.lists.size(); ++k) {
            DayDraw g;
            g.columns = {n.lists[k]};
            g.main = {n.lists[k]};
            g.listCount = count;
            const int next = k + 1 < n.lists.size() ? n.lists[k + 1] : INT_MAX;
            for (const int c : n.singles)
                if (c > n.lists[k] && c < next) {
                    g.columns.append(c);
                    g.bonus.append(c);
                }
            groups.append(g);
        }
    } else if (n.lists.isEmpty() && n.singles.size() >= 2) {
        auto bonusNamed = [&](int c) { return c < s.header.size() && namesBonus(s.header[c]); };
        DayDraw current;
        int last = -1;
        for (const int c : n.singles) {
            const int number = c < s.header.size() && !bonusNamed(c) ? headingNumber(s.header[c]) : -1;
            if (number >= 0 && last >= 0 && number <= last && !current.main.isEmpty()) {
                groups.append(current);
                current = {};
            }
            if (number >= 0)
                last = number;
            current.columns.append(c);
            (bonusNamed(c) ? current.bonus : current.main).append(c);
        }
        groups.append(current);
    }
    if (groups.size() < 2)
        return false;
    // A second draw may come without the first's bonus: a game with one is then refused it.
    for (const DayDraw& g : groups)
        if (g.main.size() != groups[0].main.size())
            return false;
    days.kind = DrawsOfDay::Kind::Groups;
    days.draws = groups;
    nameGroups(s.header, days.draws, days.mainDraw);
    return true;
}

// Calls `f` with each line after the header, split into its fields.
template<typename F>
void forEachDataLine(ResultsLines& lines, bool hasHeader, QChar separator, F f)
{
    // The header is the first line that can be read into fields, as the reader takes it.
    LineFields fields;
    ResultsLine line;
    bool header = hasHeader;
    lines.rewind();
    while (lines.next(line)) {
        if (line.tooLong || !fields.split(line.text, separator))
            continue;
        if (!std::exchange(header, false))
            f(line, fields);
    }
}

// Calls `f` with each data line's number and its draw of the day, by its label; labels
// first seen past the sampled lines join `days.draws` (-1 for a line past the most).
template<typename F>
void labelEachLine(ResultsLines& lines, bool hasHeader, QChar separator, DrawsOfDay& days, F f)
{
    QHash<QString, int> index;
    for (qsizetype k = 0; k < days.draws.size(); ++k)
        index.insert(days.draws[k].label, int(k));
    forEachDataLine(lines, hasHeader, separator, [&](const ResultsLine& line, const LineFields& fields) {
        const QString key = labelKey(fields.value(days.labelColumn));
        auto it = index.constFind(key);
        if (it == index.cend()) {
            // A draw the first lines did not show; past the most a day, none of them.
            if (days.draws.size() >= MostDrawsADay) {
                f(line.number, -1);
                return;
            }
            days.draws.append(labelledDraw(key));
            it = index.insert(key, int(days.draws.size() - 1));
        }
        f(line.number, *it);
    });
}

// Drops the items flagged, in order.
template<typename T>
int dropFlagged(QList<T>& items, const std::vector<bool>& flagged)
{
    qsizetype kept = 0;
    for (qsizetype k = 0; k < items.size(); ++k)
        if (!flagged[size_t(k)])
            items[kept++] = std::move(items[k]);
    const int dropped = int(items.size() - kept);
    items.resize(kept);
    return dropped;
}

} // namespace

QString drawNoun(const QString& name)
{
    return name.endsWith(QLatin1String("draw")) ? name : name + QStringLiteral(" draw");
}

std::optional<DrawChoice> parseDrawChoice(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("main"))
        return DrawChoice{};
    if (t == QLatin1String("second"))
        return DrawChoice{DrawChoice::Kind::Second, 0};
    if (t == QLatin1String("all"))
        return DrawChoice{DrawChoice::Kind::All, 0};
    const std::optional<int> n = wholeNumber(t);
    if (n && *n >= 1 && *n <= MostDrawsADay)
        return DrawChoice{DrawChoice::Kind::Number, *n};
    return std::nullopt;
}

namespace {

DrawsOfDay findInSample(const QList<ResultsLine>& sample, const ResultsLayout& layout, int highest);

} // namespace

DrawsOfDay findDrawsOfDay(const QList<ResultsLine>& sample, const ResultsLayout& layout, int highest)
{
    // Recognising a game reads the same first lines once for each shape it tries: the last
    // answer stands while the lines, the layout and the limit are the same.
    struct Last {
        QStringList texts;
        ResultsLayout layout;
        int highest = -1;
        DrawsOfDay days;
    };
    thread_local Last last;
    bool same = last.texts.size() == sample.size() && last.highest == highest && last.layout == layout;
    for (qsizetype k = 0; same && k < sample.size(); ++k)
        same = last.texts[k] == sample[k].text;
    if (same)
        return last.days;
    last.texts.clear();
    for (const ResultsLine& line : sample)
        last.texts.append(line.text);
    last.layout = layout;
    last.highest = highest;
    last.days = findInSample(sample, layout, highest);
    return last.days;
}

namespace {

DrawsOfDay findInSample(const QList<ResultsLine>& sample, const ResultsLayout& layout, int highest)
{
    DrawsOfDay days;
    const SampledRows s = sampledRows(sample, layout);
    if (s.rows.size() < 2)
        return days;
    // Only dates given more than once can have a column naming their draws.
    QSet<QString> dates;
    bool repeated = false;
    for (qsizetype k = 0; k < s.dates.size() && !repeated; ++k) {
        repeated = dates.contains(s.dates[k]);
        dates.insert(s.dates[k]);
    }
    const bool sampleFull = sample.size() >= ResultsSampleLines;
    for (int c = 0; repeated && c < s.widest; ++c)
        if (!isDateField(layout, c) && isLabelColumn(s, c, sampleFull)) {
            takeLabels(s, c, days);
            return days;
        }
    // Groups are told by their headings, or by several columns of lists.
    if (layout.header || layout.oneColumn)
        findGroups(s, layout, highest, days);
    return days;
}

} // namespace

std::optional<int> chosenDraw(const DrawsOfDay& days, const DrawChoice& choice)
{
    const int count = days.found() ? int(days.draws.size()) : 1;
    switch (choice.kind) {
    case DrawChoice::Kind::Main:
        return days.mainDraw;
    case DrawChoice::Kind::All:
        return -1;
    case DrawChoice::Kind::Second:
        // The first draw of the day that is not the main one.
        if (count < 2)
            return std::nullopt;
        return days.mainDraw == 0 ? 1 : 0;
    case DrawChoice::Kind::Number:
        if (choice.number < 1 || choice.number > count)
            return std::nullopt;
        return choice.number - 1;
    }
    return std::nullopt;
}

QString noSuchDrawText(const DrawsOfDay& days, const DrawChoice& choice)
{
    const QString wanted = choice.kind == DrawChoice::Kind::Second ? QStringLiteral("second draw")
                                                                   : QStringLiteral("draw %1").arg(choice.number);
    if (!days.found())
        return QStringLiteral("The file holds one draw a day; there is no %1.").arg(wanted);
    QStringList names;
    for (const DayDraw& d : days.draws)
        names.append(d.name);
    return QStringLiteral("The file holds %1 draws a day (%2); there is no %3.")
        .arg(days.draws.size())
        .arg(names.join(QStringLiteral(", ")), wanted);
}

ResultsLayout layoutOfDraw(const ResultsLayout& layout, const DrawsOfDay& days, int index)
{
    ResultsLayout out = layout;
    if (days.kind == DrawsOfDay::Kind::Labels) {
        out.run.removeAll(days.labelColumn);
        out.bonus.removeAll(days.labelColumn);
        return out;
    }
    if (days.kind != DrawsOfDay::Kind::Groups || index < 0 || index >= days.draws.size())
        return out;
    const DayDraw& draw = days.draws[index];
    out.oneColumn = draw.listCount > 0;
    out.countInColumn = draw.listCount;
    out.run = draw.main;
    out.bonus = draw.bonus;
    return out;
}

int linesOfOtherGroups(ResultsLines& lines, bool hasHeader, QChar separator, const DrawsOfDay& days, int index)
{
    QList<int> others;
    for (qsizetype k = 0; k < days.draws.size(); ++k)
        if (k != index)
            others += days.draws[k].columns;
    int count = 0;
    forEachDataLine(lines, hasHeader, separator, [&](const ResultsLine&, const LineFields& fields) {
        count += std::any_of(others.cbegin(), others.cend(), [&](int c) { return !fields.value(c).isEmpty(); });
    });
    return count;
}

void settleDrawsOfDay(ResultsLines& lines, ResultsTable& table, DrawsOfDay days, int index, bool highestFromFile)
{
    ResultsFormat& f = table.format;
    days.chosen = index;
    days.leftOut = 0;
    if (days.kind == DrawsOfDay::Kind::Groups) {
        if (index >= 0)
            days.leftOut = linesOfOtherGroups(lines, f.hasHeader, f.separator, days, index);
    } else if (days.kind == DrawsOfDay::Kind::Labels) {
        // Rows and rejections stand in file order, as the lines come.
        QList<ResultRow>& rows = table.rows;
        QList<RejectedRow>& rejected = table.rejected;
        std::vector<bool> otherRow(size_t(rows.size()));
        std::vector<bool> otherRejected(size_t(rejected.size()));
        qsizetype r = 0;
        qsizetype j = 0;
        labelEachLine(lines, f.hasHeader, f.separator, days, [&](int line, int draw) {
            while (r < rows.size() && rows[r].line < line)
                ++r;
            if (r < rows.size() && rows[r].line == line) {
                rows[r].drawOfDay = draw;
                otherRow[size_t(r)] = index >= 0 && draw != index;
            }
            while (j < rejected.size() && rejected[j].line < line)
                ++j;
            if (j < rejected.size() && rejected[j].line == line)
                otherRejected[size_t(j)] = index >= 0 && draw != index;
        });
        if (index >= 0) {
            // Another draw's line is left out, whether or not it would make a draw.
            const int droppedRows = dropFlagged(rows, otherRow);
            const int droppedRejections = dropFlagged(rejected, otherRejected);
            table.rejectedCount -= droppedRejections;
            days.leftOut = droppedRows + droppedRejections;
            if (highestFromFile && !table.rows.isEmpty()) {
                int largest = 1;
                for (const ResultRow& row : table.rows)
                    for (const int v : row.numbers)
                        largest = qMax(largest, v);
                f.highest = largest;
            }
        }
    }
    days.leftOutNames = days.leftOut > 0 ? otherDrawNames(days, index) : QString();
    table.drawsOfDay = std::move(days);
}

ResultsTable readEveryGroup(const QByteArray& bytes, const ResultsOptions& options, const DrawsOfDay& days)
{
    ResultsTable all;
    QList<RejectedRow> rejected;
    for (qsizetype k = 0; k < days.draws.size(); ++k) {
        ResultsOptions one = options;
        one.draw = DrawChoice{DrawChoice::Kind::Number, int(k + 1)};
        ResultsTable table = readResults(bytes, one);
        if (!table.status) {
            table.status.reason =
                QStringLiteral("The %1 cannot be read: %2").arg(drawNoun(days.draws[k].name), table.status.reason);
            return table;
        }
        if (k == 0) {
            all = table;
            all.rows.clear();
            all.rejectedCount = 0;
        }
        for (ResultRow& row : table.rows) {
            row.drawOfDay = int(k);
            all.rows.append(std::move(row));
        }
        // A line refused for each draw alike ("no date") is told once.
        for (const RejectedRow& r : table.rejected) {
            const bool told = std::any_of(rejected.cbegin(), rejected.cend(), [&](const RejectedRow& x) {
                return x.line == r.line && x.reason == r.reason;
            });
            if (told) {
                --table.rejectedCount;
                continue;
            }
            rejected.append(r.reason.startsWith(QLatin1String("no "))
                                ? r
                                : RejectedRow{r.line, QStringLiteral("%1: %2").arg(days.draws[k].name, r.reason)});
        }
        all.rejectedCount += table.rejectedCount;
    }
    // The draws of a line stand in the order of the day.
    std::stable_sort(all.rows.begin(), all.rows.end(),
                     [](const ResultRow& a, const ResultRow& b) { return a.line < b.line; });
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
    if (rejected.size() > ResultsMostRejections)
        rejected.resize(ResultsMostRejections);
    all.rejected = std::move(rejected);
    all.drawsOfDay = days;
    all.drawsOfDay.chosen = -1;
    all.drawsOfDay.leftOut = 0;
    return all;
}

QString otherDrawNames(const DrawsOfDay& days, int index)
{
    QStringList names;
    for (qsizetype k = 0; k < days.draws.size(); ++k)
        if (k != index)
            names.append(days.draws[k].name);
    return names.join(QStringLiteral(", "));
}

QString leftOutDrawsText(const DrawsOfDay& days)
{
    if (days.leftOut <= 0)
        return {};
    return QStringLiteral("%1 left out as other draws of the day (%2)").arg(days.leftOut).arg(days.leftOutNames);
}

QString drawOfDayRole(const DrawsOfDay& days, int column)
{
    if (days.kind == DrawsOfDay::Kind::Labels)
        return column == days.labelColumn ? QStringLiteral("draw of the day") : QString();
    if (days.kind != DrawsOfDay::Kind::Groups)
        return {};
    for (qsizetype k = 0; k < days.draws.size(); ++k) {
        const QString& name = days.draws[k].name;
        if (!days.draws[k].columns.contains(column) || k == days.chosen)
            continue;
        const QString role = drawNoun(name);
        return days.chosen < 0 ? role : role + QStringLiteral(" (left out)");
    }
    return {};
}

} // namespace nb
