/*
 * Turns wheels into text and back, and writes them to disk. Parsing goes strictly from the top:
 * the opening words and version, five labelled lines, the request as a whole, the number of lines,
 * then each ticket against that request. Each step relies on the ones before it, and the first
 * that fails ends the parse with a reason and no wheel. Formatting builds the bytes in memory, and
 * both the wheel file and the CSV then go through saveWholeFile().
 */
#include "wheels/wheel_file.h"

#include "platform/text_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

namespace nb {

namespace {

const QByteArray Magic = "Numbrava wheel ";
constexpr int FormatVersion = 1;

WheelFileResult refused(const QString& why)
{
    return {std::nullopt, why};
}

// The text after "label: " on a line, or nullopt when the line has another label.
std::optional<QString> field(const QString& line, const QString& label)
{
    // The colon is part of the prefix, so "keys:" with nothing after it gives an empty text, which
    // callers can tell from the nullopt of a wrong label.
    const QString prefix = label + QLatin1Char(':');
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.mid(prefix.size()).trimmed();
}

} // namespace

QString numberListText(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(' '));
}

// Blank text gives an empty list, not nullopt. That is what lets the keys line be empty, and why
// callers that need a number test for it themselves.
std::optional<std::vector<int>> parseNumberList(const QString& text)
{
    std::vector<int> out;
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Three characters at most keep the value within 999, so toInt() below cannot overflow.
        // Leading zeros pass: "007" is read as 7.
        if (part.size() > 3)
            return std::nullopt;
        // Only the ASCII digits pass, so signs, as in "-1" or "+5", and the digits of other
        // scripts are refused before toInt() sees them.
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        out.push_back(part.toInt());
    }
    return out;
}

WheelFileResult parseWheel(const QByteArray& bytes)
{
    QList<QByteArray> raw = bytes.split('\n');
    QStringList lines;
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromUtf8(line);
    }
    // Blank lines at the end must go before lines are counted, or they would be taken for extra
    // tickets. A blank line between tickets stays and counts as a ticket line.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    // The test is on the raw bytes, so a byte order mark in front is enough to refuse the file.
    // Once it passes, the first line is known to start with Magic, and the version can be cut out
    // after it.
    if (lines.isEmpty() || !bytes.startsWith(Magic))
        return refused(QStringLiteral("This is not a wheel file."));
    bool ok = false;
    const int version = lines[0].mid(Magic.size()).trimmed().toInt(&ok);
    if (!ok || version < 1)
        return refused(QStringLiteral("This is not a wheel file."));
    if (version > FormatVersion)
        return refused(QStringLiteral("The wheel file is of a newer version (%1) than this program reads.").arg(version));

    const QStringList labels = {QStringLiteral("numbers"), QStringLiteral("keys"), QStringLiteral("ticket size"),
                                QStringLiteral("guarantee"), QStringLiteral("tickets")};
    QStringList values;
    for (int i = 0; i < labels.size(); ++i) {
        const int lineNo = i + 2;
        const std::optional<QString> value = lineNo <= lines.size() ? field(lines[lineNo - 1], labels[i]) : std::nullopt;
        if (!value)
            return refused(QStringLiteral("Line %1 should begin with \"%2:\".").arg(lineNo).arg(labels[i]));
        values << *value;
    }

    Wheel wheel;
    WheelRequest& request = wheel.request;
    const std::optional<std::vector<int>> numbers = parseNumberList(values[0]);
    // An empty list is refused here but allowed for the keys below.
    if (!numbers || numbers->empty())
        return refused(QStringLiteral("Line 2: the numbers are not whole numbers separated by blanks."));
    const std::optional<std::vector<int>> keys = parseNumberList(values[1]);
    if (!keys)
        return refused(QStringLiteral("Line 3: the key numbers are not whole numbers separated by blanks."));
    request.numbers = *numbers;
    request.keys = *keys;
    const std::optional<std::vector<int>> size = parseNumberList(values[2]);
    if (!size || size->size() != 1)
        return refused(QStringLiteral("Line 4: the ticket size is not one whole number."));
    request.ticketSize = size->front();
    const QStringList guarantee = values[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool okT = false;
    bool okM = false;
    // The count of parts is tested first, as the tests after it index into them.
    if (guarantee.size() != 3 || guarantee[1] != QLatin1String("if") || guarantee[0].size() > 3
        || guarantee[2].size() > 3)
        return refused(QStringLiteral("Line 5: the guarantee is not of the form \"3 if 6\"."));
    request.t = guarantee[0].toInt(&okT);
    request.m = guarantee[2].toInt(&okM);
    if (!okT || !okM)
        return refused(QStringLiteral("Line 5: the guarantee is not of the form \"3 if 6\"."));
    // The request is checked as written and only then normalized; the ticket checks below use the
    // normalized one.
    const QString why = checkRequest(request);
    if (!why.isEmpty())
        return refused(why);
    request = normalizedRequest(request);

    const std::optional<std::vector<int>> count = parseNumberList(values[4].size() > 7 ? QStringLiteral("x") : values[4]);
    if (!count || count->size() != 1 || count->front() > MaxWheelFileTickets)
        return refused(QStringLiteral("Line 6: the count of tickets is not a whole number up to %1.")
                           .arg(MaxWheelFileTickets));
    const int tickets = count->front();
    const int first = 7;
    // Six lines come before the tickets. With 14 announced the file must have 20 lines; with 19
    // the message says it ends after 13 of its 14. Settling the count here also means the loop
    // below can fetch every line without testing the length.
    if (lines.size() - (first - 1) < tickets)
        return refused(QStringLiteral("The file ends after %1 of its %2 tickets.")
                           .arg(std::max<qsizetype>(0, lines.size() - (first - 1)))
                           .arg(tickets));
    // The line named is the first one too many: 7 + 14 = 21 for 14 tickets.
    if (lines.size() - (first - 1) > tickets)
        return refused(QStringLiteral("Line %1: more tickets than the %2 the file announces.")
                           .arg(first + tickets)
                           .arg(tickets));

    const std::set<int> players(request.numbers.begin(), request.numbers.end());
    wheel.tickets.reserve(std::size_t(tickets));
    for (int i = 0; i < tickets; ++i) {
        const int lineNo = first + i;
        std::optional<std::vector<int>> ticket = parseNumberList(lines[lineNo - 1]);
        if (!ticket)
            return refused(QStringLiteral("Line %1: a ticket is whole numbers separated by blanks.").arg(lineNo));
        // Sorting comes first because the search for a repeated number and the binary search for
        // the keys both need ascending order. It also means tickets are kept ascending, whatever
        // their order in the file.
        std::sort(ticket->begin(), ticket->end());
        if (int(ticket->size()) != request.ticketSize)
            return refused(QStringLiteral("Line %1: the ticket holds %2 numbers, not %3.")
                               .arg(lineNo)
                               .arg(ticket->size())
                               .arg(request.ticketSize));
        if (std::adjacent_find(ticket->begin(), ticket->end()) != ticket->end())
            return refused(QStringLiteral("Line %1: the ticket holds a number twice.").arg(lineNo));
        for (int n : *ticket)
            if (!players.count(n))
                return refused(QStringLiteral("Line %1: %2 is not among the wheel's numbers.").arg(lineNo).arg(n));
        for (int key : request.keys)
            if (!std::binary_search(ticket->begin(), ticket->end(), key))
                return refused(QStringLiteral("Line %1: the ticket lacks the key number %2.").arg(lineNo).arg(key));
        wheel.tickets.push_back(std::move(*ticket));
    }
    return {std::move(wheel), {}};
}

// Writes the wheel as it is held, without checking it. The five labelled lines must keep the order
// and wording that parseWheel() expects.
QByteArray formatWheel(const Wheel& wheel)
{
    const WheelRequest& r = wheel.request;
    QString text = QStringLiteral("Numbrava wheel %1\n").arg(FormatVersion);
    text += QStringLiteral("numbers: %1\n").arg(numberListText(r.numbers));
    text += r.keys.empty() ? QStringLiteral("keys:\n") : QStringLiteral("keys: %1\n").arg(numberListText(r.keys));
    text += QStringLiteral("ticket size: %1\n").arg(r.ticketSize);
    text += QStringLiteral("guarantee: %1 if %2\n").arg(r.t).arg(r.m);
    text += QStringLiteral("tickets: %1\n").arg(wheel.tickets.size());
    for (const Ticket& ticket : wheel.tickets)
        text += numberListText(ticket) + QLatin1Char('\n');
    return text.toUtf8();
}

// The file's name is added only when reading fails; a refusal from parseWheel() is passed on as it
// is.
WheelFileResult readWheelFile(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = readFileBytes(path, &error);
    if (!bytes)
        return refused(QStringLiteral("%1 cannot be read: %2").arg(fileNamePart(path), error));
    return parseWheel(*bytes);
}

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Returns false so that a caller can set the reason and leave in one expression. `error` may
    // be null.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    // A path that does not exist yet passes, so new files can be made; an existing folder is
    // refused before anything is written.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("%1 is not a regular file").arg(fileNamePart(path)));
    const SaveResult saved = saveFileBytes(path, bytes);
    // fail() runs only when saving went wrong, so `error` is left untouched on success.
    return saved.ok || fail(saved.error);
}

bool writeWheelFile(const QString& path, const Wheel& wheel, QString* error)
{
    return saveWholeFile(path, formatWheel(wheel), error);
}

// The header gets its columns from the ticket size, while each row has as many as its ticket
// holds. Rows are numbered from 1, and no field needs quotes because the rows hold only whole
// numbers.
QByteArray wheelCsv(const Wheel& wheel)
{
    QString text = QStringLiteral("Ticket");
    for (int i = 1; i <= wheel.request.ticketSize; ++i)
        text += QStringLiteral(",Number %1").arg(i);
    text += QStringLiteral("\r\n");
    int row = 0;
    for (const Ticket& ticket : wheel.tickets) {
        text += QString::number(++row);
        for (int n : ticket)
            text += QLatin1Char(',') + QString::number(n);
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool writeWheelCsv(const QString& path, const Wheel& wheel, QString* error)
{
    return saveWholeFile(path, wheelCsv(wheel), error);
}

} // namespace nb
