#include "draws/results_file.h"

#include "draws/results_fields.h"
#include "draws/results_layout.h"
#include "draws/results_rows.h"
#include "games/game_presets.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace nb {

namespace {

QByteArray utf16AsUtf8(const QByteArray& bytes)
{
    QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                          QStringConverter::Flag::Default);
    return QString(decode(QByteArrayView(bytes).sliced(2))).toUtf8();
}

// The format from the layout found, with the numbers per draw the user gave or the
// file's: number columns beyond them are left out like a bonus.
void takeLayout(const ResultsLayout& layout, const ResultsOptions& options, ResultsFormat& format)
{
    format.separator = layout.separator;
    format.hasHeader = layout.header;
    format.dateColumn = layout.dateColumn;
    format.dateFields = layout.dateFields;
    format.headerGap = layout.headerGap;
    format.oneColumn = layout.oneColumn;
    format.bonusColumns = layout.bonus;

    format.fileNumbers = layout.oneColumn ? layout.countInColumn : int(layout.run.size());
    if (options.game) {
        // The main numbers, then the bonus in the columns right after them, whatever
        // their headings say, or in the columns a heading names as the bonus.
        const GameShape& game = *options.game;
        format.game = options.game;
        format.numbers = game.mainCount + game.bonusCount;
        format.highest = qMax(game.mainHighest, game.bonusHighest);
        format.numberColumns = layout.run;
        if (!game.hasBonus())
            return;
        // A column of the whole draw is split by the game; a bonus beside a column of the
        // main numbers is read after them, and so is one headed as the bonus that stands
        // before them.
        if (layout.oneColumn && layout.countInColumn == game.mainCount && layout.bonus.size() == game.bonusCount)
            format.numberColumns += layout.bonus;
        else if (!layout.oneColumn)
            format.numberColumns += layout.bonus;
        else
            return;
        format.fileNumbers += int(layout.bonus.size());
        format.fileBonus = int(layout.bonus.size());
        format.bonusColumns.clear();
        return;
    }
    const int fileNumbers = layout.oneColumn ? layout.countInColumn : int(layout.run.size());
    format.numbers = options.numbers > 0 ? options.numbers : fileNumbers;
    if (layout.oneColumn) {
        format.numberColumns = layout.run;
    } else {
        format.numberColumns = layout.run.mid(0, format.numbers);
        for (qsizetype k = format.numbers; k < layout.run.size(); ++k)
            format.bonusColumns.append(layout.run[k]);
    }
    std::sort(format.bonusColumns.begin(), format.bonusColumns.end());
}

// The most common count of numbers in one column of the sample's data lines: how many a
// column given as a list holds.
int usualCountInColumn(const QList<ResultsLine>& sample, const ResultsLayout& layout, int column)
{
    QHash<int, int> counts;
    LineFields fields;
    QList<int> numbers;
    for (qsizetype i = layout.header ? 1 : 0; i < sample.size(); ++i) {
        numbers.clear();
        if (fields.split(sample[i].text, layout.separator) && numberList(fields.value(column), numbers))
            ++counts[int(numbers.size())];
    }
    int usual = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(usual) || (it.value() == counts.value(usual) && it.key() > usual))
            usual = it.key();
    return usual;
}

int widestLine(const QList<ResultsLine>& sample, QChar separator)
{
    LineFields fields;
    int widest = 0;
    for (const ResultsLine& line : sample)
        if (fields.split(line.text, separator))
            widest = qMax(widest, int(fields.size()));
    return widest;
}

QString columnList(const QList<int>& columns)
{
    QStringList out;
    for (const int c : columns)
        out << QString::number(c + 1);
    return out.join(QStringLiteral(", "));
}

// The format from the roles the user gave, over the separator and header recognised.
// Empty when the roles can be read, else why not.
QString takeRoles(const ResultsLayout& layout, const QList<ColumnRole>& roles, const QList<ResultsLine>& sample,
                  const ResultsOptions& options, ResultsFormat& format)
{
    format.separator = layout.separator;
    format.hasHeader = layout.header;
    QList<int> dates, mains, bonus, draws;
    for (int c = 0; c < roles.size(); ++c) {
        switch (roles[c]) {
        case ColumnRole::Date: dates << c; break;
        case ColumnRole::Main: mains << c; break;
        case ColumnRole::Bonus: bonus << c; break;
        case ColumnRole::Draw: draws << c; break;
        case ColumnRole::LeftOut: break;
        }
    }
    if (dates.isEmpty())
        return QStringLiteral("The columns given name no date column.");
    if (dates.last() - dates.first() + 1 != dates.size())
        return QStringLiteral("The date is given in columns %1, which do not stand together.").arg(columnList(dates));
    const int widest = widestLine(sample, layout.separator);
    for (int c = int(roles.size()) - 1; c >= widest; --c)
        if (roles[c] != ColumnRole::LeftOut)
            return QStringLiteral("Column %1 is given a role, but the file's lines have %2 columns.")
                .arg(c + 1)
                .arg(widest);
    if (draws.size() > 1)
        return QStringLiteral("Columns %1 are each given as the whole draw; one column holds it.").arg(columnList(draws));
    if (!draws.isEmpty() && !mains.isEmpty())
        return QStringLiteral("Column %1 is given as the whole draw, so columns %2 cannot hold main numbers.")
            .arg(draws.first() + 1)
            .arg(columnList(mains));
    if (draws.isEmpty() && mains.isEmpty())
        return QStringLiteral("The columns given name no column of main numbers.");

    format.dateColumn = dates.first();
    format.dateFields = int(dates.size());
    // The header's one-word date over the rows' longer one, as recognised.
    format.headerGap = format.dateColumn == layout.dateColumn && format.dateFields == layout.dateFields ? layout.headerGap : 0;
    // One column for the main numbers holds them as a list when the draws have several.
    const int lone = draws.isEmpty() ? mains.first() : draws.first();
    const int inLone = mains.size() <= 1 ? usualCountInColumn(sample, layout, lone) : 0;

    if (options.game) {
        const GameShape& game = *options.game;
        const QString shape = formatShape(game);
        format.game = options.game;
        format.numbers = game.mainCount + game.bonusCount;
        format.highest = qMax(game.mainHighest, game.bonusHighest);
        format.oneColumn = !draws.isEmpty() || (mains.size() == 1 && game.mainCount > 1);
        if (!draws.isEmpty() && !bonus.isEmpty())
            return QStringLiteral("Column %1 is given as the whole draw, bonus included, so columns %2 cannot hold "
                                  "the bonus.")
                .arg(draws.first() + 1)
                .arg(columnList(bonus));
        if (!format.oneColumn && mains.size() != game.mainCount)
            return QStringLiteral("The columns given hold %1 main numbers; a %2 draw has %3.")
                .arg(mains.size())
                .arg(shape)
                .arg(game.mainCount);
        if (draws.isEmpty() && bonus.size() != game.bonusCount)
            return QStringLiteral("The columns given hold %1 bonus numbers; a %2 draw has %3.")
                .arg(bonus.size())
                .arg(shape)
                .arg(game.bonusCount);
        format.numberColumns = (draws.isEmpty() ? mains : draws) + bonus;
        format.fileNumbers = format.numbers;
        format.fileBonus = int(bonus.size());
        return {};
    }
    if (!bonus.isEmpty())
        return QStringLiteral("A classic database keeps no bonus numbers: give columns %1 as left out.")
            .arg(columnList(bonus));
    format.oneColumn = mains.size() <= 1 && inLone > 1;
    format.numberColumns = format.oneColumn || mains.isEmpty() ? QList<int>{lone} : mains;
    format.fileNumbers = format.oneColumn ? inLone : int(format.numberColumns.size());
    format.numbers = options.numbers > 0 ? options.numbers : format.fileNumbers;
    if (options.numbers > 0 && !options.shapeFixed && format.fileNumbers != options.numbers)
        return QStringLiteral("The columns given hold %1 numbers a draw; %2 numbers per draw were asked for.")
            .arg(format.fileNumbers)
            .arg(options.numbers);
    return {};
}

// The user's order, else the one a day above 12 shows (the more such dates win, day
// first on a tie), else the locale's.
void decideOrder(const RowTallies& tallies, const ResultsOptions& options, ResultsFormat& format)
{
    if (options.order) {
        format.order = *options.order;
    } else if (tallies.dayFirst || tallies.monthFirst) {
        format.order = tallies.dayFirst >= tallies.monthFirst ? DateOrder::DayMonth : DateOrder::MonthDay;
        format.orderFromValues = true;
    } else {
        format.order = options.localeOrder;
    }
}

// Why a file's columns cannot be read as the game's draws: a draw of another shape is
// refused whole, never cut to the game's. Which column is the bonus is only sure when the
// file has exactly the game's K + B numbers.
QString gameShapeError(const GameShape& game, const ResultsFormat& format, const RowTallies& tallies, qsizetype rowCount)
{
    const QString shape = formatShape(game);
    if (format.fileNumbers != format.numbers) {
        if (game.hasBonus())
            return QStringLiteral("The file has %1 numbers a draw; a %2 draw needs exactly %3 (%4 main numbers, "
                                  "then %5 bonus).")
                .arg(format.fileNumbers)
                .arg(shape)
                .arg(format.numbers)
                .arg(game.mainCount)
                .arg(game.bonusCount);
        return QStringLiteral("The file has %1 numbers a draw; a %2 draw has %3 numbers.")
            .arg(format.fileNumbers)
            .arg(shape)
            .arg(format.numbers);
    }
    // Columns headed as a bonus are the bonus: the main numbers are never made up with them.
    if (format.fileBonus > 0 && format.fileBonus != game.bonusCount)
        return QStringLiteral("The file has %1 numbers a draw, %2 of them headed as a bonus; a %3 draw has %4 main "
                              "numbers, then %5 bonus.")
            .arg(format.fileNumbers)
            .arg(format.fileBonus)
            .arg(shape)
            .arg(game.mainCount)
            .arg(game.bonusCount);
    if (tallies.rowsBeyondPool * 2 > rowCount)
        return QStringLiteral("The numbers in this file go up to %1 in most rows; a %2 draw's go up to %3.")
            .arg(tallies.largest)
            .arg(shape)
            .arg(qMax(game.mainHighest, game.bonusHighest));
    return {};
}

// The highest number, and whether a database can hold the shape. `declared`: the
// numbers and the highest are those the file's own "# shape:" line gives.
ReadResult decideShape(const RowTallies& tallies, qsizetype rowCount, const ResultsOptions& options,
                       bool declared, ResultsFormat& format)
{
    using Fault = ReadResult::Fault;
    if (options.game) {
        const QString why = gameShapeError(*options.game, format, tallies, rowCount);
        return why.isEmpty() ? ReadResult{} : ReadResult::failed(Fault::BeyondLimits, why);
    }
    format.highest = options.highest > 0 ? options.highest : tallies.highestSeen;
    if (declared) {
        // The file's word on its game holds: a row beyond it is rejected, never a reason
        // to widen the game; a file that contradicts it in most rows is refused.
        const GameShape& shape = *format.declaredShape;
        if (!shape.hasBonus() && format.fileNumbers != format.numbers)
            return ReadResult::failed(Fault::BeyondLimits,
                                      QStringLiteral("The file has %1 numbers a draw; its \"# shape:\" line says %2.")
                                          .arg(format.fileNumbers)
                                          .arg(formatShape(shape)));
        if (tallies.rowsBeyondPool * 2 > rowCount)
            return ReadResult::failed(Fault::BeyondLimits,
                                      QStringLiteral("The numbers in this file go up to %1 in most rows; its \"# shape:\" "
                                                     "line says %2.")
                                          .arg(tallies.largest)
                                          .arg(formatShape(shape)));
    }
    // A database's own shape: a file of other draws is refused whole, never cut to it.
    if (options.shapeFixed && format.fileNumbers != format.numbers)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The file has %1 numbers a draw; the database's draws have %2 numbers "
                                                 "up to %3.")
                                      .arg(format.fileNumbers)
                                      .arg(format.numbers)
                                      .arg(format.highest));
    if (options.shapeFixed && tallies.rowsBeyondPool * 2 > rowCount)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The numbers in this file go up to %1 in most rows; the database's "
                                                 "draws have %2 numbers up to %3.")
                                      .arg(tallies.largest)
                                      .arg(format.numbers)
                                      .arg(format.highest));
    if (options.numbers <= 0 && format.numbers > ResultsMostNumbers)
        return ReadResult::failed(Fault::BeyondLimits,
                                  QStringLiteral("The draws in this file have %1 numbers; a database holds at most %2.")
                                      .arg(format.numbers)
                                      .arg(ResultsMostNumbers));
    if (options.highest <= 0 && tallies.rowsAbove * 2 > rowCount)
        return ReadResult::failed(
            Fault::BeyondLimits,
            QStringLiteral("The numbers in this file go up to %1; a database holds numbers up to %2.")
                .arg(tallies.largest)
                .arg(ResultsMostHighest));
    if (format.highest < 1 || format.numbers < 1)
        return ReadResult::failed(Fault::NotThisKind, QStringLiteral("No draw numbers were found in the file."));
    return {};
}

// Why the game a file says it holds cannot be read as `options` ask: a database's or a
// game's own shape is another, or a database cannot hold it. Empty when it can.
QString declaredShapeConflict(const GameShape& declared, const ResultsOptions& options)
{
    const QString said = QStringLiteral("The file's draws are of %1 (its \"# shape:\" line); ").arg(formatShape(declared));
    if (options.game)
        return declared == *options.game ? QString()
                                         : said + QStringLiteral("the database's game is %1.").arg(formatShape(*options.game));
    if (options.shapeFixed)
        return declared.mainCount == options.numbers && declared.mainHighest == options.highest
                   ? QString()
                   : said + QStringLiteral("the database's draws have %1 numbers up to %2.")
                                .arg(options.numbers)
                                .arg(options.highest);
    if (declared.mainCount > ResultsMostNumbers || declared.mainHighest > ResultsMostHighest)
        return said + QStringLiteral("a database holds at most %1 numbers up to %2.")
                          .arg(ResultsMostNumbers)
                          .arg(ResultsMostHighest);
    return {};
}

// The game the lines before the table name, or why their shape cannot be read.
std::optional<Game> gameOfDeclarations(const ResultsLines& lines, QString* why)
{
    const QString text = lines.declared(u"shape");
    if (text.isEmpty())
        return std::nullopt;
    QString fault;
    const std::optional<GameShape> shape = parseShape(text, &fault);
    if (!shape) {
        *why = QStringLiteral("The file's \"# shape: %1\" line names no game: %2").arg(text.left(40), fault);
        return std::nullopt;
    }
    const QString name = lines.declared(u"game").left(GameNameLength);
    // A preset of that name and rules brings its price, draw days and help along.
    if (const Game* preset = findPreset(name); preset && preset->shape == *shape)
        return *preset;
    return Game{name.isEmpty() ? formatShape(*shape) : name, *shape, {}, {}, {}};
}

} // namespace

std::optional<Game> declaredGame(const QByteArray& bytes)
{
    // The declarations stand in the first lines: a UTF-16 file's are read from its start.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArray text = utf16 ? utf16AsUtf8(bytes.left(64 * 1024)) : QByteArray();
    const ResultsLines lines(utf16 ? text : bytes);
    QString why;
    return gameOfDeclarations(lines, &why);
}

QList<ColumnRole> columnRoles(const ResultsTable& table)
{
    const ResultsFormat& f = table.format;
    QList<ColumnRole> roles(qMax(table.columnCount, f.dateColumn + f.dateFields), ColumnRole::LeftOut);
    for (int c = f.dateColumn; c >= 0 && c < f.dateColumn + f.dateFields; ++c)
        roles[c] = ColumnRole::Date;
    const int mainColumns = f.game && !f.oneColumn ? f.game->mainCount : int(f.numberColumns.size());
    for (qsizetype k = 0; k < f.numberColumns.size(); ++k) {
        const int c = f.numberColumns[k];
        if (c >= roles.size())
            roles.resize(c + 1, ColumnRole::LeftOut);
        if (f.oneColumn && k == 0)
            roles[c] = f.game && f.game->hasBonus() && f.numberColumns.size() == 1 ? ColumnRole::Draw : ColumnRole::Main;
        else
            roles[c] = k < mainColumns && !(f.oneColumn && k > 0) ? ColumnRole::Main : ColumnRole::Bonus;
    }
    return roles;
}

namespace {

QString roleText(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Date: return QStringLiteral("date");
    case ColumnRole::Main: return QStringLiteral("main numbers");
    case ColumnRole::Bonus: return QStringLiteral("bonus");
    case ColumnRole::Draw: return QStringLiteral("the draw");
    case ColumnRole::LeftOut: break;
    }
    return QStringLiteral("left out");
}

} // namespace

QString describeColumns(const ResultsTable& table)
{
    const ResultsFormat& f = table.format;
    // Runs of the same role are written as a range; a column of a draw of the day not
    // read, or naming the draw, says so.
    QStringList roles;
    for (const ColumnRole role : columnRoles(table))
        roles.append(roleText(role));
    for (qsizetype c = 0; c < roles.size(); ++c)
        if (const QString role = drawOfDayRole(table.drawsOfDay, int(c)); !role.isEmpty())
            roles[c] = role;
    QStringList parts;
    for (qsizetype c = 0; c < roles.size();) {
        qsizetype end = c;
        while (end + 1 < roles.size() && roles[end + 1] == roles[c])
            ++end;
        parts << (end == c ? QStringLiteral("%1 %2").arg(c + 1).arg(roles[c])
                           : QStringLiteral("%1-%2 %3").arg(c + 1).arg(end + 1).arg(roles[c]));
        c = end + 1;
    }
    QString line = QStringLiteral("columns: ") + parts.join(QStringLiteral(", "));
    // The order of day and month, when the values did not decide it.
    if (f.numericDates && !f.orderFromValues)
        line += f.order == DateOrder::DayMonth   ? QStringLiteral("; dates read day first")
                : f.order == DateOrder::MonthDay ? QStringLiteral("; dates read month first")
                                                 : QStringLiteral("; dates read year first");
    return line;
}

std::optional<QList<ColumnRole>> parseColumnRoles(const QString& text, QString* why)
{
    const auto refuse = [why](const QString& reason) -> std::optional<QList<ColumnRole>> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1String("columns:"), Qt::CaseInsensitive))
        rest = rest.mid(8);
    // The order of day and month the line may end with is told by --dates.
    if (const qsizetype tail = rest.indexOf(QLatin1Char(';')); tail >= 0) {
        if (!rest.mid(tail + 1).trimmed().startsWith(QLatin1String("dates read"), Qt::CaseInsensitive))
            return refuse(QStringLiteral("'%1' is no column and role.").arg(rest.mid(tail + 1).trimmed()));
        rest.truncate(tail);
    }
    static const QList<QPair<QString, ColumnRole>> names = {
        {QStringLiteral("date"), ColumnRole::Date},        {QStringLiteral("main numbers"), ColumnRole::Main},
        {QStringLiteral("main"), ColumnRole::Main},        {QStringLiteral("bonus"), ColumnRole::Bonus},
        {QStringLiteral("the draw"), ColumnRole::Draw},    {QStringLiteral("draw"), ColumnRole::Draw},
        {QStringLiteral("left out"), ColumnRole::LeftOut}, {QStringLiteral("skip"), ColumnRole::LeftOut},
    };
    static const QRegularExpression item(QStringLiteral("^(\\d{1,4})(?:\\s*-\\s*(\\d{1,4}))?\\s*(?:=|\\s)\\s*(.+)$"));
    QList<ColumnRole> roles;
    QList<bool> given;
    for (const QString& raw : rest.split(QLatin1Char(','))) {
        const QString part = raw.simplified();
        if (part.isEmpty())
            continue;
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            return refuse(QStringLiteral("'%1' is no column and role such as 3-8=main.").arg(part));
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        if (first < 1 || last < first)
            return refuse(QStringLiteral("'%1': columns are counted from 1, the lower first.").arg(part));
        if (last > ResultsMostFields)
            return refuse(QStringLiteral("'%1': a line has at most %2 columns.").arg(part).arg(ResultsMostFields));
        const QString name = m.captured(3).toLower();
        const auto named = std::find_if(names.cbegin(), names.cend(), [&](const auto& n) { return n.first == name; });
        // The printed line's other draws of the day, and the column naming the draw, are
        // found in the file again: given back, they are left out here.
        const bool ofTheDay = name == QLatin1String("draw of the day") || name.endsWith(QLatin1String(" (left out)"));
        if (named == names.cend() && !ofTheDay)
            return refuse(QStringLiteral("'%1': the roles are date, main, bonus, draw and skip.").arg(part));
        const ColumnRole role = ofTheDay ? ColumnRole::LeftOut : named->second;
        if (roles.size() < last) {
            roles.resize(last, ColumnRole::LeftOut);
            given.resize(last, false);
        }
        for (int c = first - 1; c < last; ++c) {
            if (given[c])
                return refuse(QStringLiteral("column %1 is given more than once.").arg(c + 1));
            given[c] = true;
            roles[c] = role;
        }
    }
    if (roles.isEmpty())
        return refuse(QStringLiteral("no column is given a role."));
    return roles;
}

bool isResultsFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt") || suffix == QLatin1String("tsv");
}

ResultsTable readResults(const QByteArray& bytes, const ResultsOptions& options)
{
    ResultsTable table;
    ResultsFormat& format = table.format;
    // UTF-16 text (with its byte-order mark) is read as the same text in UTF-8.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArray asUtf8 = utf16 ? utf16AsUtf8(bytes) : QByteArray();
    ResultsLines lines(utf16 ? asUtf8 : bytes);
    format.encoding = utf16 ? QStringLiteral("UTF-16") : lines.encoding();
    // What the file says it holds fills in what the caller left open, and must be what a
    // database already holds.
    ResultsOptions given = options;
    bool declaredPool = false;
    {
        QString why;
        const std::optional<Game> declared = gameOfDeclarations(lines, &why);
        if (!why.isEmpty()) {
            table.status = ReadResult::failed(ReadResult::Fault::NotThisKind, why);
            return table;
        }
        if (declared) {
            format.declaredShape = declared->shape;
            format.declaredName = declared->name;
            if (const QString conflict = declaredShapeConflict(declared->shape, options); !conflict.isEmpty()) {
                table.status = ReadResult::failed(ReadResult::Fault::BeyondLimits, conflict);
                return table;
            }
            if (!options.game && !options.shapeFixed) {
                declaredPool = options.numbers <= 0 && options.highest <= 0;
                if (given.numbers <= 0)
                    given.numbers = declared->shape.mainCount;
                if (given.highest <= 0)
                    given.highest = declared->shape.mainHighest;
            }
        }
    }
    // The first lines that are not too long show the layout.
    QList<ResultsLine> sample;
    bool anyLine = false;
    for (ResultsLine line; sample.size() < ResultsSampleLines && lines.next(line);) {
        anyLine = true;
        if (!line.tooLong)
            sample.append(line);
    }
    if (!anyLine) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind, QStringLiteral("The file holds no lines."));
        return table;
    }
    // For a game the columns are found by what any game holds; each row is then checked
    // against the game's own pools, so a number beyond them is named on its line.
    const int highest = options.game ? qMax(GameLimits::MaxMainHighest, GameLimits::MaxBonusHighest) : ResultsMostHighest;
    const std::optional<ResultsLayout> layout = recogniseLayout(sample, highest, lines.declaredSeparator());
    if (!layout) {
        // What was found and what is missing, and the lines as read for the preview.
        const UnrecognisedLayout seen = describeUnrecognised(sample, highest, lines.declaredSeparator());
        table.status = ReadResult::failed(
            ReadResult::Fault::NotThisKind,
            QStringLiteral("No column of dates followed by the draw's numbers was found: %1.").arg(seen.found));
        format.separator = seen.separator;
        previewLines(sample, seen.separator, table);
        return table;
    }
    // Several draws a day: one of them is read (or each in turn), the others left out.
    // Columns the user gave say which group is read: only a column naming the draw is kept.
    DrawsOfDay days = findDrawsOfDay(sample, *layout, highest);
    if (options.columns && days.kind == DrawsOfDay::Kind::Groups)
        days = {};
    const std::optional<int> drawIndex = chosenDraw(days, options.draw);
    if (!drawIndex) {
        table.status = ReadResult::failed(ReadResult::Fault::NotThisKind, noSuchDrawText(days, options.draw));
        return table;
    }
    if (*drawIndex < 0 && days.kind == DrawsOfDay::Kind::Groups)
        return readEveryGroup(bytes, options, days);
    const ResultsLayout found = days.found() ? layoutOfDraw(*layout, days, *drawIndex) : *layout;
    // Roles the user gave that cannot be read are refused; the rows are still read as
    // recognised, for the preview.
    QString refusal;
    if (options.columns) {
        refusal = takeRoles(found, *options.columns, sample, given, format);
        if (!refusal.isEmpty()) {
            const QString encoding = format.encoding;
            const std::optional<GameShape> declaredShape = format.declaredShape;
            const QString declaredName = format.declaredName;
            format = ResultsFormat{};
            format.encoding = encoding;
            format.declaredShape = declaredShape;
            format.declaredName = declaredName;
        }
    }
    if (!options.columns || !refusal.isEmpty())
        takeLayout(found, given, format);

    RowTallies tallies;
    tallies.limit = highest;
    if (options.game)
        tallies.poolHighest = qMax(options.game->mainHighest, options.game->bonusHighest);
    else if (options.shapeFixed || declaredPool)
        tallies.poolHighest = given.highest;
    PendingRows pending;
    readRows(lines, table, tallies, pending);
    decideOrder(tallies, options, format);
    table.status = decideShape(tallies, tallies.rows, given, declaredPool, format);
    if (!refusal.isEmpty())
        table.status = ReadResult::failed(ReadResult::Fault::BeyondLimits, refusal);
    judgeRows(lines, table, pending);
    if (days.found())
        settleDrawsOfDay(lines, table, days, *drawIndex, !options.game && given.highest <= 0);
    return table;
}

} // namespace nb
