/*
 * Keeps the best design found for each shape in a text file: a header line, then for each design a
 * line with its shape and ticket count, followed by its tickets. readDesignCache() and
 * parseDesignCache() load it, cachedDesign() looks up a shape, and storeDesign() reads the file
 * again, merges one design and saves the whole. Parsing stops at the first damaged line and sets
 * `error`, but the designs completed before it stay in the result.
 */
#include "wheels/wheel_cache.h"

#include "platform/file_save.h"
#include "platform/text_file.h"
#include "wheels/wheel_file.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace nb {

namespace {

const QByteArray Header = "Numbrava design cache 1";

} // namespace

DesignCache parseDesignCache(const QByteArray& bytes)
{
    DesignCache cache;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Blank lines are dropped only at the end; one between designs or tickets is reported as
    // damage.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return cache;
    if (lines[0] != Header) {
        cache.error = QStringLiteral("This is not a design cache.");
        return cache;
    }
    // `at` is the index of a design's head line. Messages count lines from 1, hence at + 1 for the
    // head and at + i + 1 for its i-th ticket.
    qsizetype at = 1;
    while (at < lines.size()) {
        const QString head = QString::fromUtf8(lines[at]);
        const std::optional<std::vector<int>> fields =
            head.startsWith(QLatin1String("design ")) ? parseNumberList(head.mid(7)) : std::nullopt;
        if (!fields || fields->size() != 5) {
            cache.error = QStringLiteral("Line %1 should begin a design: \"design v k t m tickets\".").arg(at + 1);
            return cache;
        }
        CachedDesign design;
        design.shape = {(*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]};
        const DesignShape& s = design.shape;
        const int count = (*fields)[4];
        // The count must fit the lines left, so the ticket loop cannot run past the end: with 4
        // lines and the head at index 1, a count of 3 is refused because only 2 lines follow.
        if (s.t < 1 || s.t > s.m || s.m > s.k || s.k > s.v || s.v > MaxWheelNumber || count < 1
            || lines.size() - at - 1 < count) {
            cache.error = QStringLiteral("Line %1: the design is damaged.").arg(at + 1);
            return cache;
        }
        for (int i = 1; i <= count; ++i) {
            std::optional<std::vector<int>> ticket = parseNumberList(QString::fromUtf8(lines[at + i]));
            if (ticket)
                std::sort(ticket->begin(), ticket->end());
            // The size test comes first: s.k is at least 1, so front() and back() have an element
            // to read. After the sort those two bound every number, and a repeat shows up as equal
            // neighbours.
            if (!ticket || int(ticket->size()) != s.k || ticket->front() < 1 || ticket->back() > s.v
                || std::adjacent_find(ticket->begin(), ticket->end()) != ticket->end()) {
                cache.error = QStringLiteral("Line %1: the ticket is damaged.").arg(at + i + 1);
                return cache;
            }
            design.tickets.push_back(std::move(*ticket));
        }
        at += count + 1;
        cache.designs.push_back(std::move(design));
    }
    return cache;
}

QByteArray formatDesignCache(const DesignCache& cache)
{
    QByteArray out = Header + '\n';
    for (const CachedDesign& d : cache.designs) {
        out += QStringLiteral("design %1 %2 %3 %4 %5\n")
                   .arg(d.shape.v)
                   .arg(d.shape.k)
                   .arg(d.shape.t)
                   .arg(d.shape.m)
                   .arg(d.tickets.size())
                   .toUtf8();
        for (const Ticket& ticket : d.tickets)
            out += numberListText(ticket).toUtf8() + '\n';
    }
    return out;
}

DesignCache readDesignCache(const QString& path)
{
    // A cache file that does not exist yet is simply empty, without an error; only a file that is
    // there but unreadable gives one.
    if (!QFileInfo::exists(path))
        return {};
    QString error;
    const std::optional<QByteArray> bytes = readFileBytes(path, &error);
    if (!bytes) {
        DesignCache cache;
        cache.error = QStringLiteral("The design cache cannot be read: %1").arg(error);
        return cache;
    }
    return parseDesignCache(*bytes);
}

std::optional<std::vector<Ticket>> cachedDesign(const DesignCache& cache, const DesignShape& shape)
{
    // All four of v, k, t and m must match; a design for a stronger guarantee is not offered in
    // place of the one asked for.
    for (const CachedDesign& d : cache.designs)
        if (d.shape == shape)
            return d.tickets;
    return std::nullopt;
}

bool storeDesign(const QString& path, const DesignShape& shape, const std::vector<Ticket>& tickets, QString* error)
{
    // Another program storing a design waits, so that neither drops the other's.
    const FolderLock lock(path);
    // Read under the lock rather than taken from the caller, whose copy may be older than what
    // another program has stored since.
    DesignCache cache = readDesignCache(path);
    const auto same = std::find_if(cache.designs.begin(), cache.designs.end(),
                                   [&](const CachedDesign& d) { return d.shape == shape; });
    if (same != cache.designs.end()) {
        // A design already stored with as few tickets stays, and the call succeeds without
        // writing.
        if (same->tickets.size() <= tickets.size())
            return true;
        same->tickets = tickets;
    } else {
        cache.designs.push_back({shape, tickets});
    }
    return saveWholeFile(path, formatDesignCache(cache), error);
}

} // namespace nb
