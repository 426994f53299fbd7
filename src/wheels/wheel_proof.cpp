/*
 * Counts, by going through every possible set of drawn numbers, what a wheel's tickets are sure to
 * match. SubsetWalk does the enumeration and reports groups of sets with their best match to a
 * callback. proveWheel() and matchShares() both run it, differing in how many numbers are drawn,
 * in the match at which a branch may be cut short, and in what they tally. A stop or a total too
 * large to count leaves `complete` false, which must be looked at before the counts are used.
 */
#include "wheels/wheel_proof.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace nb {

namespace {

// A total of this value makes proveWheel() and matchShares() give up before walking, with
// `complete` false.
constexpr std::uint64_t Overflow = std::numeric_limits<std::uint64_t>::max();

QString grouped(std::uint64_t n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(n));
}

// Walks the r-subsets of the non-key numbers depth first, keeping for each ticket how many
// of the chosen numbers (keys included) it holds, and the best of those counts. Once the
// best reaches `settled`, every completion below has that best too, so the whole subtree is
// counted at once: the proof of a covering visits little more than its t-subsets.
class SubsetWalk {
public:
    SubsetWalk(const Wheel& wheel, int drawn, const std::atomic<bool>* stop)
        : m_stop(stop)
    {
        const WheelRequest& request = wheel.request;
        const int keys = int(request.keys.size());
        std::vector<int> freeIndex(MaxWheelNumber + 1, -1);
        std::vector<bool> isKey(MaxWheelNumber + 1, false);
        for (int n : request.keys)
            isKey[std::size_t(n)] = true;
        // Free numbers get dense indexes in request order: with numbers 1 2 3 4 5 and key 3,
        // number 4 gets index 2. The walk works on these indexes, and freeNumber() turns them
        // back.
        for (int n : request.numbers) {
            if (!isKey[std::size_t(n)]) {
                freeIndex[std::size_t(n)] = int(m_freeNumbers.size());
                m_freeNumbers.push_back(n);
            }
        }
        m_free = int(m_freeNumbers.size());
        // Every key is taken as drawn, so only the rest is chosen: 6 drawn with 2 keys leaves 4 to
        // choose.
        m_choose = drawn - keys;
        m_incidence.resize(std::size_t(m_free));
        m_count.assign(wheel.tickets.size(), 0);
        for (std::size_t i = 0; i < wheel.tickets.size(); ++i) {
            // A number written twice on a ticket is still one number.
            Ticket ticket = wheel.tickets[i];
            std::sort(ticket.begin(), ticket.end());
            ticket.erase(std::unique(ticket.begin(), ticket.end()), ticket.end());
            for (int n : ticket) {
                if (n < 1 || n > MaxWheelNumber)
                    continue;
                // Keys are counted once here and stay in the ticket's count for the whole walk.
                // Only free numbers enter the incidence lists, and a number outside the request
                // enters neither.
                if (isKey[std::size_t(n)])
                    ++m_count[i];
                else if (freeIndex[std::size_t(n)] >= 0)
                    m_incidence[std::size_t(freeIndex[std::size_t(n)])].push_back(int(i));
            }
            m_rootBest = std::max(m_rootBest, m_count[i]);
        }
        m_binomial.assign(std::size_t(m_free + 1), std::vector<std::uint64_t>(std::size_t(m_choose + 1), 0));
        for (int n = 0; n <= m_free; ++n)
            for (int r = 0; r <= m_choose; ++r)
                m_binomial[std::size_t(n)][std::size_t(r)] = binomial(n, r);
    }

    std::uint64_t total() const { return m_choose < 0 ? 0 : binomial(m_free, m_choose); }

    // Calls leaf(best, count, chosen) for each settled subtree or full subset; false when stopped.
    template<typename Leaf>
    bool run(int settled, Leaf&& leaf)
    {
        m_settled = settled;
        m_stopped = false;
        m_chosen.clear();
        // Starts from the best match the keys alone give. If that already reaches `settled`, the
        // whole walk is a single leaf. Each visit undoes its own counting, even after a stop, so
        // the tables are ready for another run.
        visit(0, m_rootBest, leaf);
        return !m_stopped;
    }

    int freeNumber(int index) const { return m_freeNumbers[std::size_t(index)]; }

private:
    template<typename Leaf>
    void visit(int next, int best, Leaf& leaf)
    {
        const int depth = int(m_chosen.size());
        // Adding numbers can only raise the best match, so a branch that reached `settled` need
        // not be followed. A leaf below `settled` therefore always has its full set of chosen
        // numbers and a count of 1.
        if (best >= m_settled || depth == m_choose) {
            // The count is the ways to fill the remaining places from index `next` on. With 10
            // free numbers, 6 to choose and indexes 0, 1, 2 taken, it is C(7, 3) = 35.
            leaf(best, m_binomial[std::size_t(m_free - next)][std::size_t(m_choose - depth)], m_chosen);
            return;
        }
        // The flag is read once in 4096 visits that get this far, to keep its cost out of the
        // walk. Relaxed order is enough, as only the flag itself is read.
        if (m_stop && (++m_polls & 0xFFF) == 0 && m_stop->load(std::memory_order_relaxed))
            m_stopped = true;
        // Indexes only ascend, so each set is met once. The upper bound leaves enough numbers to
        // finish: with 10 free and 6 to choose, the first index goes no higher than 4.
        for (int i = next; i <= m_free - (m_choose - depth) && !m_stopped; ++i) {
            int newBest = best;
            // Only tickets holding the new number change, and the others are already in `best`, so
            // there is no need to look at every ticket.
            for (int ticket : m_incidence[std::size_t(i)])
                newBest = std::max(newBest, ++m_count[std::size_t(ticket)]);
            m_chosen.push_back(i);
            visit(i + 1, newBest, leaf);
            m_chosen.pop_back();
            // Must mirror the counting above exactly, or the next index would start from wrong
            // counts.
            for (int ticket : m_incidence[std::size_t(i)])
                --m_count[std::size_t(ticket)];
        }
    }

    const std::atomic<bool>* m_stop;
    std::vector<int> m_freeNumbers;
    int m_free = 0;
    int m_choose = 0;
    std::vector<std::vector<int>> m_incidence; // free number -> tickets holding it
    std::vector<int> m_count;                  // ticket -> chosen numbers (and keys) on it
    int m_rootBest = 0;
    int m_settled = 0;
    // [n][r] is C(n, r), worked out once so that a leaf only looks it up.
    std::vector<std::vector<std::uint64_t>> m_binomial;
    std::vector<int> m_chosen;
    std::uint64_t m_polls = 0;
    bool m_stopped = false;
};

} // namespace

WheelProof proveWheel(const Wheel& wheel, const std::atomic<bool>* stop)
{
    WheelProof proof;
    const WheelRequest& request = wheel.request;
    SubsetWalk walk(wheel, request.m, stop);
    proof.checked = walk.total();
    if (proof.checked == Overflow) {
        proof.complete = false;
        return proof;
    }
    proof.complete = walk.run(request.t, [&](int best, std::uint64_t count, const std::vector<int>& chosen) {
        if (best >= request.t) {
            proof.covered += count;
        } else if (proof.failure.empty()) {
            // The first failing set in walk order is kept. The walk knows only free numbers, so
            // the keys are put back before sorting.
            proof.failure = request.keys;
            for (int index : chosen)
                proof.failure.push_back(walk.freeNumber(index));
            std::sort(proof.failure.begin(), proof.failure.end());
        }
    });
    return proof;
}

QString proofText(const Wheel& wheel, const WheelProof& proof)
{
    const WheelRequest& r = wheel.request;
    const QString counts = QStringLiteral("(%1 of %2)").arg(grouped(proof.covered), grouped(proof.checked));
    const QString withKeys = r.keys.empty() ? QString() : QStringLiteral(" with your key numbers");
    // Comes before holds(), which is also false for a stopped check and would report a failure
    // that was never found.
    if (!proof.complete)
        return QStringLiteral("Check stopped before the end: nothing is proved");
    if (!proof.holds()) {
        QStringList example;
        for (int n : proof.failure)
            example << QString::number(n);
        return QStringLiteral("Check failed: %1 of %2 sets of %3 of your numbers%4 meet no ticket in %5, "
                              "for example %6")
            .arg(grouped(proof.checked - proof.covered), grouped(proof.checked))
            .arg(r.m)
            .arg(withKeys)
            .arg(r.t)
            .arg(example.join(QLatin1Char(' ')));
    }
    if (r.m == r.t)
        return QStringLiteral("Checked: every %1 of your %2 numbers%3 are on one ticket %4")
            .arg(r.t)
            .arg(r.numbers.size())
            .arg(withKeys, counts);
    return QStringLiteral("Checked: every %1 of your %2 numbers%3 meet one ticket in at least %4 %5")
        .arg(r.m)
        .arg(r.numbers.size())
        .arg(withKeys)
        .arg(r.t)
        .arg(counts);
}

// A `j` below 0 counts as 0, and one above the last slot gives 0. With 5, 3 and 2 sets at matches
// 2, 3 and 4, at least 3 gives 5 / 10 = 0.5.
double MatchShares::atLeast(int j) const
{
    if (total == 0)
        return 0;
    std::uint64_t reached = 0;
    for (std::size_t i = std::size_t(std::max(j, 0)); i < bestMatch.size(); ++i)
        reached += bestMatch[i];
    return double(reached) / double(total);
}

MatchShares matchShares(const Wheel& wheel, int drawn, const std::atomic<bool>* stop)
{
    MatchShares shares;
    shares.drawn = drawn;
    const WheelRequest& request = wheel.request;
    // Keeps the count left to choose from going below zero in SubsetWalk; the result then has no
    // slots and is not complete.
    if (drawn < int(request.keys.size()) || drawn > int(request.numbers.size())) {
        shares.complete = false;
        return shares;
    }
    // No match can exceed the numbers drawn, nor the ticket size: 4 drawn with tickets of 6 gives
    // slots 0 to 4. Cutting branches only at this ceiling keeps each best match exact, where a
    // lower one would lump higher matches together.
    const int most = std::min(request.ticketSize, drawn);
    shares.bestMatch.assign(std::size_t(most + 1), 0);
    SubsetWalk walk(wheel, drawn, stop);
    if (walk.total() == Overflow) {
        shares.complete = false;
        return shares;
    }
    shares.complete = walk.run(most, [&](int best, std::uint64_t count, const std::vector<int>&) {
        shares.bestMatch[std::size_t(std::min(best, most))] += count;
        shares.total += count;
    });
    return shares;
}

QString shareText(const MatchShares& shares, int j)
{
    const double percent = shares.atLeast(j) * 100;
    QString text = QString::number(percent, 'f', 0);
    // Rounding would show 0.3 as 0 and 99.7 as 100, which read as never and always, so these
    // become "under 1" and "over 99".
    if (percent > 0 && text == QLatin1String("0"))
        text = QStringLiteral("under 1");
    else if (percent < 100 && text == QLatin1String("100"))
        text = QStringLiteral("over 99");
    return QStringLiteral("%1 if %2: %3 % of such draws").arg(j).arg(shares.drawn).arg(text);
}

} // namespace nb
