/*
 * Turns a player's request into a design problem on the numbers 1..v and turns a finished design
 * back into the player's tickets. checkRequest() has to pass first, because designShape()
 * subtracts the keys without testing anything. wheelFromDesign() then maps design numbers onto the
 * numbers that are not keys and puts the keys on every ticket. Everything works on its arguments
 * alone, so no state is kept between calls.
 */
#include "wheels/wheel.h"

#include <algorithm>
#include <limits>
#include <set>

namespace nb {

QString checkRequest(const WheelRequest& request)
{
    const int k = request.ticketSize;
    const int v = int(request.numbers.size());
    std::set<int> seen;
    for (int n : request.numbers) {
        if (n < 1 || n > MaxWheelNumber)
            return QStringLiteral("The number %1 is not between 1 and %2.").arg(n).arg(MaxWheelNumber);
        if (!seen.insert(n).second)
            return QStringLiteral("The number %1 is given twice.").arg(n);
    }
    std::set<int> keys;
    // `seen` is complete by now, so a key found in it is also in range and needs no range test of
    // its own.
    for (int n : request.keys) {
        if (!seen.count(n))
            return QStringLiteral("The key number %1 is not among your numbers.").arg(n);
        if (!keys.insert(n).second)
            return QStringLiteral("The key number %1 is given twice.").arg(n);
    }
    if (k < 1)
        return QStringLiteral("A ticket must hold at least one number.");
    if (request.t < 1)
        return QStringLiteral("The guarantee must be at least 1.");
    if (request.t > request.m)
        return QStringLiteral("The guarantee %1 if %2 asks for more matches than numbers drawn.")
            .arg(request.t)
            .arg(request.m);
    if (request.m > k)
        return QStringLiteral("The guarantee %1 if %2 needs tickets of at least %2 numbers.")
            .arg(request.t)
            .arg(request.m);
    if (v < k)
        return QStringLiteral("A wheel of tickets of %1 numbers needs at least %1 numbers; %2 given.")
            .arg(k)
            .arg(v);
    // With t <= m <= k <= v settled above, fewer keys than t leaves every field of the design
    // shape at least 1 once the keys are taken out.
    if (int(keys.size()) >= request.t)
        return QStringLiteral("Key numbers must be fewer than the guarantee (%1).").arg(request.t);
    return {};
}

DesignShape designShape(const WheelRequest& request)
{
    // Ten numbers with two keys, tickets of 6 and "3 if 4" give v = 8, k = 4, t = 1, m = 2.
    const int keys = int(request.keys.size());
    return {int(request.numbers.size()) - keys, request.ticketSize - keys, request.t - keys,
            request.m - keys};
}

WheelRequest normalizedRequest(const WheelRequest& request)
{
    WheelRequest sorted = request;
    std::sort(sorted.numbers.begin(), sorted.numbers.end());
    std::sort(sorted.keys.begin(), sorted.keys.end());
    return sorted;
}

std::vector<int> wheeledNumbers(const WheelRequest& request)
{
    // Numbers 9, 4, 7 with key 7 give 4, 9: design number 1 stands for 4 and 2 for 9.
    std::vector<int> out;
    for (int n : normalizedRequest(request).numbers) {
        if (std::find(request.keys.begin(), request.keys.end(), n) == request.keys.end())
            out.push_back(n);
    }
    return out;
}

std::vector<Ticket> relabelled(const std::vector<Ticket>& design, const std::vector<int>& labels)
{
    std::vector<Ticket> out;
    out.reserve(design.size());
    for (const Ticket& ticket : design) {
        Ticket mapped;
        mapped.reserve(ticket.size());
        // at() throws for a design number outside 1..labels.size(); 0 wraps to a huge index and
        // throws too.
        for (int n : ticket)
            mapped.push_back(labels.at(std::size_t(n - 1)));
        std::sort(mapped.begin(), mapped.end());
        out.push_back(std::move(mapped));
    }
    return out;
}

Wheel wheelFromDesign(const WheelRequest& request, const std::vector<Ticket>& design)
{
    Wheel wheel;
    wheel.request = normalizedRequest(request);
    wheel.tickets = relabelled(design, wheeledNumbers(request));
    for (Ticket& ticket : wheel.tickets) {
        // The keys are not among the labels, so this adds no duplicate; it only breaks the order,
        // which the sort restores.
        ticket.insert(ticket.end(), wheel.request.keys.begin(), wheel.request.keys.end());
        std::sort(ticket.begin(), ticket.end());
    }
    return wheel;
}

std::vector<Ticket> fullDesign(int v, int k)
{
    std::vector<Ticket> out;
    if (k < 1 || k > v)
        return out;
    Ticket ticket(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i)
        ticket[std::size_t(i)] = i + 1;
    for (;;) {
        out.push_back(ticket);
        // Place i can hold at most v - k + i + 1. The rightmost place below its limit goes up by
        // one and the places after it restart just above: with v = 5 and k = 3, 1 4 5 is followed
        // by 2 3 4. When every place is at its limit, the list is complete.
        int i = k - 1;
        while (i >= 0 && ticket[std::size_t(i)] == v - k + i + 1)
            --i;
        if (i < 0)
            return out;
        ++ticket[std::size_t(i)];
        for (int j = i + 1; j < k; ++j)
            ticket[std::size_t(j)] = ticket[std::size_t(j - 1)] + 1;
    }
}

QString guaranteeText(int t, int m, int k)
{
    if (t == m && m == k)
        return QStringLiteral("full wheel");
    return QStringLiteral("%1 if %2").arg(t).arg(m);
}

} // namespace nb
